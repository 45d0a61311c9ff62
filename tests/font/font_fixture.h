#pragma once

#include "app/font_select_dialog.h"
#include "support/scripted_dialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// Answers the next font chooser: selects the family as a click would and
// presses OK, or presses Cancel when the family is empty.
inline void answer_chooser(ScriptedDialogs &dialogs, const QString &family)
{
    dialogs.answer_dialog_as<FontSelect_dialog>([family](FontSelect_dialog &d) {
        if (family.isEmpty()) {
            d.cancelbutton()->click();
            return int(QDialog::Rejected);
        }
        const QList<QListWidgetItem *> found = d.fontlist()->findItems(family, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << family.toStdString();
        if (!found.isEmpty())
            d.fontlist()->setCurrentItem(found.constFirst());
        d.okbutton()->click();
        return int(QDialog::Accepted);
    });
}
