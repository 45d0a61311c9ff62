#pragma once

#include <QString>
#include <optional>

// Findings about the platform, kept for the whole run as `chkres`. The
// programs looked for on Linux only stay unset elsewhere.
struct Chkres {
    QString os;
    bool inkscape = false;
    std::optional<bool> xte;
    std::optional<bool> poster;
    std::optional<bool> lpr;
    bool run = false;
};
