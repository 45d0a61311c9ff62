#include "edit/form_texts.h"
#include "edit/ichiranzu_dialog.h"
#include "edit/output_ichiranzu.h"
#include "edit/print_fixture.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QSettings>
#include <gtest/gtest.h>

namespace
{

struct FormSheet : PrintSheet {
    FormSheet() : settings(path(QStringLiteral("settings.ini")), QSettings::IniFormat) {}

    // The heirs of a deceased father.
    void heirs()
    {
        add_box(0, 0,
                {"被相続人", "山田\u3000太郎", "昭和１０年１月２日", "令和５年３月４日",
                 "東京都千代田区"});
        add_box(1, 0, {"妻", "山田\u3000花子", "昭和１２年５月６日", "", "東京都"});
        add_box(0, 1, {"長男", "山田\u3000一郎", "昭和４０年７月８日", "", "神奈川県横浜市"});
    }

    // Answers the form dialog; `seen` gets the values it proposed.
    void answer_form(const IchiranzuValues &values, IchiranzuValues *seen = nullptr)
    {
        dialogs.answer_dialog_as<Ichiranzu_dialog>([=](Ichiranzu_dialog &d) {
            if (seen) {
                seen->with_title = d.title_check()->isChecked();
                seen->title = d.title_entry()->text();
                seen->date = d.date_entry()->text();
                seen->address = d.address_entry()->text();
                seen->name = d.name_entry()->text();
            }
            d.title_check()->setChecked(values.with_title);
            d.title_entry()->setText(values.title);
            d.date_entry()->setText(values.date);
            d.address_entry()->setText(values.address);
            d.name_entry()->setText(values.name);
            d.okbutton()->click();
            return d.QDialog::result();
        });
    }

    QSettings settings;
};

const IchiranzuValues signed_form{true,
                                  QStringLiteral("被相続人 山田 太郎 法定相続情報"),
                                  QStringLiteral("令和6年5月1日"),
                                  QStringLiteral("東京都千代田区霞が関1-1-1"),
                                  QStringLiteral("山田 一郎"),
                                  false};

} // namespace

// The page: A4 portrait, the chart and the texts, nothing in the bottom 5 cm
// nor in the 2 cm margins; the values are proposed again next time.
TEST(Ichiranzu, OnePageWithAFreeStripAndMargins)
{
    FormSheet sheet;
    sheet.heirs();
    const QStringList before = sheet.sheet_state();
    const QString file = sheet.path(QStringLiteral("form.pdf"));
    IchiranzuValues seen;
    sheet.answer_form(signed_form, &seen);
    sheet.dialogs.answer_file(file);
    ichiranzu_out(sheet.ctx, sheet.session, sheet.settings);
    EXPECT_EQ(seen.title, u"被相続人 山田\u3000太郎 法定相続情報");
    EXPECT_EQ(seen.date, era_date(QDate::currentDate()));
    EXPECT_EQ(sheet.dialogs.file_requests()[0].name, u"法定相続情報一覧図.pdf");
    EXPECT_EQ(sheet.dialogs.shown().back().text, file + QStringLiteral("に出力しました。"));

    const pdf::Info info = pdf::info(file);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.page.width(), 595.276, 0.5);
    EXPECT_NEAR(info.page.height(), 841.89, 0.5);
    const QString text = pdf::text(file);
    EXPECT_TRUE(text.contains(QStringLiteral("被相続人山田太郎法定相続情報")));
    EXPECT_TRUE(text.contains(QStringLiteral("作成日：令和6年5月1日")));
    EXPECT_TRUE(text.contains(QStringLiteral("作成者：東京都千代田区霞が関1-1-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("山田一郎")));

    const QImage page = pdf::page(file, 1, 72);
    ASSERT_EQ(page.size(), QSize(595, 842));
    const int margin = 57, strip = 142; // 2 cm, 5 cm
    EXPECT_TRUE(pdf::white(page, QRect(0, 842 - strip, 595, strip)));
    EXPECT_TRUE(pdf::white(page, QRect(0, 0, 595, margin)));
    EXPECT_TRUE(pdf::white(page, QRect(0, 0, margin, 842)));
    EXPECT_TRUE(pdf::white(page, QRect(595 - margin, 0, margin, 842)));
    // The texts within 2 cm above the strip, the chart above them.
    EXPECT_FALSE(pdf::white(page, QRect(margin, 842 - strip - margin, 595 - 2 * margin, margin)));
    EXPECT_FALSE(pdf::white(page, QRect(margin, 120, 595 - 2 * margin, 300)));
    sheet.expect_state(before);

    IchiranzuValues again;
    sheet.answer_form({false, {}, {}, {}, {}, false}, &again);
    sheet.dialogs.answer_file(QString());
    ichiranzu_out(sheet.ctx, sheet.session, sheet.settings);
    EXPECT_TRUE(again.with_title);
    EXPECT_EQ(again.address, signed_form.address);
    EXPECT_EQ(again.name, signed_form.name);
    // Cancelled at the file: nothing else was asked.
    EXPECT_EQ(sheet.dialogs.pending(), 0u);
}

// A chart too wide for the page at a readable size is written only when the
// user agrees; without a title and texts only the chart is on the page.
TEST(Ichiranzu, SmallTextIsWarnedAbout)
{
    for (const bool go_on : {false, true}) {
        FormSheet sheet;
        sheet.wide(8);
        const QString file = sheet.path(QStringLiteral("wide.pdf"));
        sheet.answer_form({false, {}, {}, {}, {}, false});
        sheet.dialogs.answer_yesno(go_on);
        if (go_on)
            sheet.dialogs.answer_file(file);
        ichiranzu_out(sheet.ctx, sheet.session, sheet.settings);
        const auto &asked = sheet.dialogs.shown()[sheet.dialogs.shown().size() - (go_on ? 3 : 1)];
        EXPECT_EQ(asked.kind, u"yesno");
        EXPECT_EQ(asked.title, u"法定相続情報一覧図");
        EXPECT_TRUE(asked.text.contains(QStringLiteral("7ポイントを下回ります"))) << go_on;
        EXPECT_EQ(QFileInfo::exists(file), go_on);
        if (go_on) {
            EXPECT_FALSE(pdf::text(file).contains(QStringLiteral("作成")));
        }
    }

    // Three boxes fit at 100 %: nothing to warn about.
    FormSheet sheet;
    sheet.heirs();
    sheet.answer_form(signed_form);
    sheet.dialogs.answer_file(QString());
    ichiranzu_out(sheet.ctx, sheet.session, sheet.settings);
    for (const auto &shown : sheet.dialogs.shown())
        EXPECT_NE(shown.kind, u"yesno");
}
