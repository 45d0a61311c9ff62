#pragma once

#include "state/app_context.h"

#include <QAction>
#include <QMenu>
#include <functional>

// Whether the command behind an entry is there; kept on the entry.
using ServedCheck = std::function<bool()>;
Q_DECLARE_METATYPE(ServedCheck)

// Marks an entry as running a command that `served` reports present.
void set_served_check(QAction *entry, ServedCheck served);

// Whether an entry can run: its command is there, or, for a cascade, some
// entry below it can run. Entries without a command always can.
bool entry_served(const QAction *entry);

// While the menu (and each cascade below it) is open, entries that cannot run
// are disabled, whatever the menu's own rules made of them.
void disable_unserved_entries(QMenu *menu);

// Adds an entry that runs a command slot. The slot is read when the entry is
// chosen, so that a part may fill it after the menus are built.
inline QAction *add_command(QMenu *menu, const QString &label, AppContext &ctx,
                            Commands::Command Commands::*slot)
{
    QAction *entry = menu->addAction(label);
    QObject::connect(entry, &QAction::triggered, menu, [&ctx, slot] {
        if (const auto &command = ctx.commands.*slot)
            command();
    });
    set_served_check(entry, [&ctx, slot] { return bool(ctx.commands.*slot); });
    return entry;
}

// Adds an entry that runs a command slot taking one argument.
template <class Arg, class Argument>
QAction *add_command(QMenu *menu, const QString &label, AppContext &ctx,
                     std::function<void(Arg)> Commands::*slot, Argument argument)
{
    QAction *entry = menu->addAction(label);
    QObject::connect(entry, &QAction::triggered, menu, [&ctx, slot, argument] {
        if (const auto &command = ctx.commands.*slot)
            command(argument);
    });
    set_served_check(entry, [&ctx, slot] { return bool(ctx.commands.*slot); });
    return entry;
}

// The first entry of the menu with that label (mnemonic markers ignored), or
// nullptr.
inline QAction *find_entry(const QMenu *menu, const QString &label)
{
    for (QAction *entry : menu->actions()) {
        if (!entry->isSeparator() && QString(entry->text()).remove(QChar('&')) == label)
            return entry;
    }
    return nullptr;
}
