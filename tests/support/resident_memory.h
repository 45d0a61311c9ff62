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

// How much a process may grow while its pools reuse memory: the address
// sanitizer keeps freed memory in quarantine, so that the process grows by
// what the general allocator freed whatever the pools do.
#if defined(__SANITIZE_ADDRESS__)
constexpr double reuse_slack_megabytes = 64;
#else
constexpr double reuse_slack_megabytes = 8;
#endif
