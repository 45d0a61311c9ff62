#pragma once

#include <fstream>
#include <string>

// The resident size of this process in megabytes.
inline double resident_megabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Under the address sanitizer freed memory waits in quarantine and every
// allocation is padded: the process's size then tells nothing of the memory
// the pools reuse or give back, and tests check only what they found.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool resident_size_follows_pools = false;
#else
constexpr bool resident_size_follows_pools = true;
#endif
