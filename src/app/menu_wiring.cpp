#include "app/menu_wiring.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace
{

const char *const served_property = "kinbox_served";

} // namespace

void set_served_check(QAction *entry, ServedCheck served)
{
    entry->setProperty(served_property, QVariant::fromValue(std::move(served)));
}

bool entry_served(const QAction *entry)
{
    const QVariant check = entry->property(served_property);
    if (check.isValid())
        return check.value<ServedCheck>()();
    if (const QMenu *below = entry->menu()) {
        const QList<QAction *> entries = below->actions();
        return std::any_of(entries.begin(), entries.end(), [](const QAction *sub) {
            return !sub->isSeparator() && entry_served(sub);
        });
    }
    return true;
}

void disable_unserved_entries(QMenu *menu)
{
    // The entries disabled here get their own state back when the menu
    // closes, so that the menu's rules keep deciding it between openings.
    auto disabled = std::make_shared<QList<QPointer<QAction>>>();
    // Runs after the handlers connected before it, which apply the rules.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, disabled] {
        for (QAction *entry : menu->actions()) {
            if (!entry->isSeparator() && entry->isEnabled() && !entry_served(entry)) {
                entry->setEnabled(false);
                disabled->append(entry);
            }
        }
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [disabled] {
        for (const QPointer<QAction> &entry : std::as_const(*disabled)) {
            if (entry)
                entry->setEnabled(true);
        }
        disabled->clear();
    });
    for (QAction *entry : menu->actions()) {
        if (QMenu *below = entry->menu())
            disable_unserved_entries(below);
    }
}
