#pragma once

#include <QString>

struct AppContext;

// True when the family is installed.
bool is_font_insystem(const QString &family);

// Makes `family` the font of the dialogs' entry fields (size 12) and of every
// box and memo text (`tatefont`).
void set_font_name(AppContext &ctx, const QString &family);
