#pragma once

#include "state/app_context.h"

#include <QAction>
#include <QMenu>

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
