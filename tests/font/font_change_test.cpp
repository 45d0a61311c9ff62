/*
 * Changes the chart's display font through the Edit menu, changedispfont() or
 * changedispfont_sub(), and checks every place the family must reach: the context's font fields,
 * the menu label, the text items, the undo list and the settings file. The dialogs run in a fixed
 * order: the chooser, a question whether to register the family as the initial font, then a notice
 * of success or failure. Answers are queued before the command that opens the dialogs. Applying a
 * family is undoable, while writing it to the settings file is not.
 */
#include "app/font_commands.h"
#include "app/shell_fixture.h"
#include "chart/kinbox.h"
#include "chart/kinbox_dialog.h"
#include "chart/memo_dialog.h"
#include "edit/dispfont_change.h"
#include "font_fixture.h"
#include "io/object_stream.h"
#include "state/tags.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

const QString mincho = QStringLiteral("IPA明朝");

// The main window with two boxes full of text, its settings file in a
// folder of its own.
struct FontSheet : Shell {
    // Two boxes and two memos leave four undo records. Only the modified flag and the list of
    // shown dialogs are reset, so the history stays, and the tests count from four: one font
    // change makes five.
    FontSheet() : Shell(linux_env())
    {
        add_box(0, 0, {"長男", "山田太郎", "昭和10年1月2日", "平成20年3月4日", "東京都千代田区"});
        add_box(2, 0, {"妻", "山田花子", "昭和12年5月6日", "", "##大字某２３４５"});
        add_memo(600, 400, "遺産分割協議書\n別紙のとおり", true);
        add_memo(600, 700, "メモ horizontal", false);
        ctx.doc.clear_modified();
        dialogs.clear_shown();
    }

    // Queues the dialog's answer first, since new_kinbox() opens the dialog while it runs. The
    // texts go in the order relation, name, birth, death, address; value() gives an empty string
    // for a missing one.
    void add_box(int col, int row, const QStringList &texts)
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([texts](Kinbox_dialog &d) {
            d.zoku_entry()->setText(texts.value(0));
            d.name_text()->setPlainText(texts.value(1));
            d.birth_entry()->setText(texts.value(2));
            d.die_entry()->setText(texts.value(3));
            d.addr_text()->setPlainText(texts.value(4));
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
        // Turns the column and row into the top left corner of the cell; the box spans xsize by
        // ysize from there.
        const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
        ctx.commands.new_kinbox(x0, y0, x0 + xsize, y0 + ysize);
    }

    // Adds a memo written vertically when tate is true, horizontally otherwise, so that font
    // changes are checked on both kinds of text.
    void add_memo(double x, double y, const QString &text, bool tate)
    {
        dialogs.answer_dialog_as<Memo_dialog>([text, tate](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            (tate ? d.tate_button() : d.yoko_button())->setChecked(true);
            d.ok_button()->click();
            // Returns what the OK click set as the dialog's result instead of assuming acceptance.
            return d.QDialog::result();
        });
        ctx.commands.new_memotext(x, y);
    }

    // The families of every text item of the chart.
    QSet<QString> text_families() const
    {
        // Being a set, it has exactly one element when all text items share a family, so a single
        // comparison shows that none was left behind.
        QSet<QString> families;
        // Items other than text are skipped before the font is dereferenced.
        for (const int id : ctx.canvas->find_withtag(tags::kinbox)) {
            if (ctx.canvas->type(id) == QStringLiteral("text"))
                families.insert(ctx.canvas->itemcget(id).font->family);
        }
        return families;
    }
    int text_count() const
    {
        int count = 0;
        for (const int id : ctx.canvas->find_withtag(tags::kinbox))
            count += ctx.canvas->type(id) == QStringLiteral("text");
        return count;
    }

    // Reads the first action of the font menu, the same one that opens the chooser and whose text
    // names the current family.
    QString label() const { return window->menus().fontmenu->actions().constFirst()->text(); }

    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike here. A test that cares about the difference asks QFile::exists().
    QByteArray settings_bytes() const
    {
        QFile file(ctx.dicfile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The chooser over a fixed list.
    FontSource fixed_source()
    {
        // Keeps the rest of the system source and replaces only the list of families, so these
        // tests do not depend on which fonts are installed.
        FontSource source = system_font_source(ctx);
        source.font_list = [] {
            return FontList{{QStringLiteral("IPA明朝"), {"IPAMincho", "IPA明朝"}},
                            {QStringLiteral("IPAGothic"), {"IPAGothic", "IPAゴシック"}}};
        };
        return source;
    }
};

// The exact bytes expected after a registration: a dictionary with the family as its only entry.
QByteArray settings_of(const QString &family)
{
    return write_object_stream(ValueDict{{"subfontname", family}});
}

} // namespace

// From the Edit menu with the system's fonts: choose the Gothic, register it,
// and undo the change.
TEST(FontChange, MenuChangeRegisteredThenUndone)
{
    // Makes sure there is enough text on the chart for the family checks below to mean something.
    FontSheet sheet;
    ASSERT_GT(sheet.text_count(), 10);
    EXPECT_EQ(sheet.text_families(), QSet<QString>{mincho});
    EXPECT_EQ(sheet.label(), QStringLiteral("「IPA明朝」を変更する"));

    // The chooser lists the family under the user's language's name.
    QString chosen;
    // The name is captured by reference and filled in while the menu action runs; the later checks
    // compare against whichever of the two names the list offered.
    sheet.dialogs.answer_dialog_as<FontSelect_dialog>([&chosen](FontSelect_dialog &d) {
        for (const QString &name : {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")}) {
            const auto found = d.fontlist()->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty()) {
                d.fontlist()->setCurrentItem(found.constFirst());
                chosen = name;
            }
        }
        d.okbutton()->click();
        return int(QDialog::Accepted);
    });
    sheet.dialogs.answer_yesno(true);
    sheet.window->menus().fontmenu->actions().constFirst()->trigger();
    ASSERT_FALSE(chosen.isEmpty());

    const auto &shown = sheet.dialogs.shown();
    // One chooser, one question and one notice, in that order.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, QStringLiteral("フォント名選択ダイアログ"));
    EXPECT_EQ(shown[1].text, chosen + QStringLiteral("を初期フォントとして登録しますか？"));
    EXPECT_EQ(shown[2].kind, QStringLiteral("info"));
    EXPECT_EQ(shown[2].text, chosen + QStringLiteral("を初期フォントとして登録しました"));

    EXPECT_EQ(sheet.ctx.dispfontname, chosen);
    EXPECT_EQ(sheet.ctx.tatefont, chosen);
    EXPECT_EQ(sheet.ctx.entryfont.family, chosen);
    EXPECT_EQ(sheet.label(), QStringLiteral("「") + chosen + QStringLiteral("」を変更する"));
    EXPECT_EQ(sheet.text_families(), QSet<QString>{chosen});
    EXPECT_EQ(sheet.settings_bytes(), settings_of(chosen));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    // The four additions plus one font change.
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 5u);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, undocode::CHGDSPFONT);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().target, undocode::ALL);
    // The record holds the family in use before the change, which is what undo has to apply again.
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp, Value(mincho));

    // As after a save: undo past it makes the chart modified.
    sheet.ctx.doc.clear_modified();
    // Remembered so that undo can be shown to neither lose nor duplicate text items when the
    // family changes back.
    const int texts = sheet.text_count();
    sheet.ctx.commands.undo();
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(sheet.ctx.dispfontname, mincho);
    EXPECT_EQ(sheet.ctx.tatefont, mincho);
    EXPECT_EQ(sheet.ctx.entryfont.family, mincho);
    EXPECT_EQ(sheet.label(), QStringLiteral("「IPA明朝」を変更する"));
    EXPECT_EQ(sheet.text_families(), QSet<QString>{mincho});
    EXPECT_EQ(sheet.text_count(), texts);
    // The registration is not undone.
    EXPECT_EQ(sheet.settings_bytes(), settings_of(chosen));
    // Undo asks nothing and announces nothing.
    EXPECT_EQ(sheet.dialogs.shown().size(), 3u);
}

TEST(FontChange, SameFamilyAgainNotRegistered)
{
    FontSheet sheet;
    answer_chooser(sheet.dialogs, mincho);
    sheet.dialogs.answer_yesno(false);
    changedispfont(sheet.ctx, sheet.fixed_source());

    // The chooser and the question only: after No there is no notice, and no settings file is
    // created.
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].kind, QStringLiteral("yesno"));
    EXPECT_FALSE(QFile::exists(sheet.ctx.dicfile));
    EXPECT_EQ(sheet.ctx.dispfontname, mincho);
    EXPECT_EQ(sheet.text_families(), QSet<QString>{mincho});
    // Choosing the family already in use still counts as a change: it adds a record, whose old
    // family equals the new one, and marks the chart modified.
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 5u);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp, Value(mincho));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
}

TEST(FontChange, NoReplacesNothingAndYesReplacesTheWholeFile)
{
    FontSheet sheet;
    {
        // The inner scope closes the file, so its contents are written out before settings_bytes()
        // reads them.
        QFile file(sheet.ctx.dicfile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The extra entry tells replacing from merging: after Yes the file must equal
        // settings_of(mincho), which has no "other".
        file.write(write_object_stream(ValueDict{{"subfontname", "IPA明朝"}, {"other", 1}}));
    }
    const QByteArray before = sheet.settings_bytes();

    answer_chooser(sheet.dialogs, QStringLiteral("IPAGothic"));
    sheet.dialogs.answer_yesno(false);
    changedispfont(sheet.ctx, sheet.fixed_source());
    // No concerns the settings file alone; the chosen family still applies to the chart.
    EXPECT_EQ(sheet.settings_bytes(), before);
    EXPECT_EQ(sheet.ctx.dispfontname, QStringLiteral("IPAGothic"));
    EXPECT_EQ(sheet.text_families(), QSet<QString>{QStringLiteral("IPAGothic")});

    answer_chooser(sheet.dialogs, mincho);
    sheet.dialogs.answer_yesno(true);
    changedispfont(sheet.ctx, sheet.fixed_source());
    EXPECT_EQ(sheet.settings_bytes(), settings_of(mincho));
    // Four additions and two font changes, whatever the answers about registration were.
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 6u);
}

TEST(FontChange, FailedRegistrationIsNotAnnouncedAndTheFamilyStillApplies)
{
    FontSheet sheet;
    // The folder "gone" does not exist, and opening a file for writing does not create its folder,
    // so the registration fails.
    sheet.ctx.dicfile = sheet.settings_dir.filePath(QStringLiteral("gone/kinbox_init.dic"));
    answer_chooser(sheet.dialogs, QStringLiteral("IPAGothic"));
    sheet.dialogs.answer_yesno(true);
    changedispfont(sheet.ctx, sheet.fixed_source());

    const auto &shown = sheet.dialogs.shown();
    ASSERT_EQ(shown.size(), 3u);
    // An error takes the place of the success notice, and its text gives the file name without the
    // path.
    EXPECT_EQ(shown[2].kind, QStringLiteral("error"));
    EXPECT_EQ(shown[2].title, QStringLiteral("セーブエラー"));
    EXPECT_EQ(shown[2].text, QStringLiteral("kinbox_init.dicへ書き出しできません"));
    EXPECT_EQ(sheet.ctx.dispfontname, QStringLiteral("IPAGothic"));
    EXPECT_EQ(sheet.text_families(), QSet<QString>{QStringLiteral("IPAGothic")});
}

TEST(FontChange, CancelledChooserChangesNothing)
{
    FontSheet sheet;
    answer_chooser(sheet.dialogs, QString());
    changedispfont(sheet.ctx, sheet.fixed_source());
    // Only the chooser appeared: without a choice the registration question is not asked, and no
    // record is pushed.
    EXPECT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.ctx.dispfontname, mincho);
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    EXPECT_FALSE(sheet.ctx.doc.is_modified());

    // OK without a selection is no choice either.
    sheet.dialogs.answer_dialog_as<FontSelect_dialog>([](FontSelect_dialog &d) {
        // The dialog is accepted here, so the result code alone does not show that a family was
        // chosen.
        d.okbutton()->click();
        return int(QDialog::Accepted);
    });
    changedispfont(sheet.ctx, sheet.fixed_source());
    // The list of shown dialogs accumulates over the test: one chooser from each attempt.
    EXPECT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    EXPECT_EQ(sheet.label(), QStringLiteral("「IPA明朝」を変更する"));
}

TEST(FontChange, UndoneStepsComeBackInOrder)
{
    FontSheet sheet;
    // Applies names directly, without a chooser. The empty name in the third call is ignored, so
    // the label keeps the second family and the list grows from four to six, not seven.
    changedispfont_sub(sheet.ctx, QStringLiteral("IPAGothic"));
    changedispfont_sub(sheet.ctx, QStringLiteral("DejaVu Sans"));
    changedispfont_sub(sheet.ctx, QString());
    EXPECT_EQ(sheet.label(), QStringLiteral("「DejaVu Sans」を変更する"));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 6u);

    // Each undo applies the family stored in its record: first the Gothic that DejaVu Sans
    // replaced, then the original. The four records left are those of the boxes and memos.
    sheet.ctx.commands.undo();
    EXPECT_EQ(sheet.ctx.dispfontname, QStringLiteral("IPAGothic"));
    EXPECT_EQ(sheet.text_families(), QSet<QString>{QStringLiteral("IPAGothic")});
    sheet.ctx.commands.undo();
    EXPECT_EQ(sheet.ctx.dispfontname, mincho);
    EXPECT_EQ(sheet.label(), QStringLiteral("「IPA明朝」を変更する"));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    // The flag must be down again, or later edits would leave no undo records.
    EXPECT_FALSE(sheet.ctx.doc.undo_flg);
}
