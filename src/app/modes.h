#pragma once

#include "state/mode.h"

#include <QString>
#include <functional>
#include <vector>

struct AppContext;
class History;
class QMenu;

// How each editing mode shows in the menus: the radio entry, the label of
// the mode cascade and its colours ("" = the menu's own colour).
struct ModeLook {
    Mode mode;
    QString radio;
    QString label;
    QString fcolor;
    QString bcolor;
};

const std::vector<ModeLook> &mode_table();
const ModeLook &mode_look(Mode mode);

// Relabels and recolours the mode cascade.
using LabelSet =
    std::function<void(const QString &label_name, const QString &fcolor, const QString &bcolor)>;

// Runs after every change of `mode`: removes the press handler of the
// previous mode, shows the new mode on the cascade and installs the new
// mode's press handler (add_kinbox in Box, add_memotext in Tex).
void mode_change(AppContext &ctx, const LabelSet &label_set);

// Runs before any menu of the menu bar opens: a half-made line or a pending
// memo link is cancelled.
void pre_menu_bar(AppContext &ctx);

// "元に戻す" is enabled while there is a step to undo, "やり直し" while there
// is one to redo.
void follow_history(const History &history, QMenu *editmenu);
