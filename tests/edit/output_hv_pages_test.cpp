/*
 * Drives the dialog that asks for the two sheet counts of a split printout, through its fields,
 * buttons and keys. The tests build a fresh dialog over a sheet of its own, act on it, then read
 * its result list and the messages recorded by the sheet's dialogs. The last test reaches the
 * dialog through psout instead, with the answers queued before the call.
 */
#include "edit/hv_pages.h"
#include "edit/output_external.h"
#include "edit/output_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

// The sheet is declared before the dialog because members are built in that order and the dialog's
// constructor takes sheet.ctx. It also outlives the dialog.
struct Dialog {
    Dialog() : pages(sheet.ctx, nullptr, QStringLiteral("分割枚数指定")) {}
    OutputSheet sheet;
    HV_pages pages;
};

void key(QWidget *target, int code)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(HvPages, TitleLabelsAndFocus)
{
    Dialog d;
    EXPECT_EQ(d.pages.windowTitle(), u"分割枚数指定");
    EXPECT_EQ(d.pages.settings().e1text, u"A4分割\u3000縦枚数:");
    EXPECT_EQ(d.pages.settings().e2text, u"A4分割\u3000横枚数:");
    EXPECT_TRUE(d.pages.entry1()->text().isEmpty());
    EXPECT_TRUE(d.pages.entry2()->text().isEmpty());
    EXPECT_TRUE(d.pages.result.isEmpty());
}

TEST(HvPages, CountsAtOk)
{
    struct Case {
        const char *first, *second;
        QList<int> result;
        QString error; // title/text of the error box, empty for none
    };
    const QString digits = QStringLiteral("入力エラー/1\u301c99までの半角数字");
    const QString one_page = QStringLiteral("分割数量/分割指定ができていません。");
    // Blanks around a count are dropped, but a leading zero, a sign or a full-width digit is
    // refused, so the text itself is checked and not just its number. 1 by 1 passes as digits and
    // is refused because it divides nothing.
    const Case cases[] = {
        {"1", "2", {1, 2}, {}},   {" 2 ", "99", {2, 99}, {}}, {"10", "1", {10, 1}, {}},
        {"1", "1", {}, one_page}, {"0", "2", {}, digits},     {"100", "2", {}, digits},
        {"05", "2", {}, digits},  {"2", "", {}, digits},      {"", "", {}, digits},
        {"２", "2", {}, digits},  {"+2", "2", {}, digits},    {"2a", "2", {}, digits},
    };
    for (const Case &c : cases) {
        Dialog d;
        d.pages.entry1()->setText(QString::fromUtf8(c.first));
        d.pages.entry2()->setText(QString::fromUtf8(c.second));
        d.pages.okbutton()->click();
        EXPECT_EQ(d.pages.result, c.result) << c.first << "," << c.second;
        const auto &shown = d.sheet.dialogs.shown();
        if (c.error.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << c.first << "," << c.second;
            // The dialog's result member hides QDialog::result(), hence the qualified call.
            EXPECT_EQ(d.pages.QDialog::result(), QDialog::Accepted);
        } else {
            // Two bad fields still give one message, as the pair of empty ones shows.
            ASSERT_EQ(shown.size(), 1u) << c.first << "," << c.second;
            EXPECT_EQ(shown[0].kind, u"error");
            EXPECT_EQ(shown[0].title + u'/' + shown[0].text, c.error) << c.first << "," << c.second;
        }
    }
}

TEST(HvPages, LeavingAFieldChecksItButLetsAnEmptyOnePass)
{
    for (const char *text : {"", "7", "0", "100"}) {
        Dialog d;
        d.pages.entry2()->setText(QString::fromUtf8(text));
        d.pages.field_left(d.pages.entry2());
        // An empty field passes here, although OK refuses it.
        const bool good = QString::fromUtf8(text) == u"" || QString::fromUtf8(text) == u"7";
        EXPECT_EQ(d.sheet.dialogs.shown().size(), good ? 0u : 1u) << text;
        EXPECT_TRUE(d.pages.result.isEmpty());
    }
}

TEST(HvPages, ReturnIsOkAndEscapeCancels)
{
    {
        Dialog d;
        d.pages.entry1()->setText(QStringLiteral("2"));
        d.pages.entry2()->setText(QStringLiteral("3"));
        key(d.pages.entry2(), Qt::Key_Return);
        EXPECT_EQ(d.pages.result, (QList<int>{2, 3}));
    }
    {
        Dialog d;
        d.pages.entry1()->setText(QStringLiteral("2"));
        d.pages.entry2()->setText(QStringLiteral("3"));
        key(d.pages.entry1(), Qt::Key_Escape);
        // Both counts are valid, so the empty result is due to Escape.
        EXPECT_TRUE(d.pages.result.isEmpty());
        EXPECT_EQ(d.pages.QDialog::result(), QDialog::Rejected);
    }
}

TEST(HvPages, CancelInPsoutStopsBeforeAnyOutput)
{
    OutputSheet sheet;
    sheet.family();
    sheet.dialogs.clear_shown();
    sheet.dialogs.answer_file(sheet.path(QStringLiteral("out.ps")));
    sheet.dialogs.answer_dialog_as<HV_pages>([](HV_pages &d) {
        d.entry1()->setText(QStringLiteral("2"));
        d.cancelbutton()->click();
        return int(QDialog::Rejected);
    });
    psout(sheet.ctx);
    // The file dialog comes first, the counts second. A third entry would mean that psout went on
    // after the cancel or complained about the empty second field.
    EXPECT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].kind, u"dialog");
    EXPECT_EQ(sheet.dialogs.shown()[1].title, u"分割枚数指定");
    EXPECT_EQ(sheet.dialogs.file_requests()[0].defaultextension, u".ps");
}
