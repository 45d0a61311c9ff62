/*
 * Drives saving, opening, clearing and backing up charts end to end. A FileSheet draws boxes and
 * writes them into its own temporary folder, and another FileSheet opens the result; the two are
 * then compared by their registry bytes and by their drawn picture. Answers to dialogs are queued
 * before the command that asks for them, and the texts shown and files requested are read back
 * afterwards. Refused and failed commands are judged by what stayed the same: states, picture,
 * title, file name and modified flag. The disk tests mount a small file system and skip themselves
 * when that is not permitted.
 */
#include "app/line_commands.h"
#include "app/memo_commands.h"
#include "chart/line_kind_dialog.h"
#include "chart/memo_dialog.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "chart/routing.h"
#include "chart/setsuzoku.h"
#include "chart_file_fixture.h"
#include "edit/backups.h"
#include "edit/sheet_size.h"
#include "edit_fixture.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <tuple>

namespace
{

using Answer = DialogService::Answer;

// Five texts per box, in the order add_box takes them. The line breaks inside names and the empty
// fourth text of the second and third rows are deliberate: both have to survive a save and an
// open.
const QStringList family_texts[] = {
    {"被相続人", "山田\n太郎", "昭和1年1月1日", "令和5年3月1日", "東京都千代田区一丁目"},
    {"配偶者", "山田\n花子", "昭和3年2月2日", "", "東京都千代田区一丁目"},
    {"長男", "山田\n一郎", "昭和30年4月4日", "", "大阪府大阪市北区"},
};

// A style record unlike the initial one in every group.
Value custom_styles()
{
    // The position of a group is its meaning: other tests read group 0 and item 6 of group 6 by
    // index. A record that has lost one of its groups is refused on opening, so keep the number of
    // groups when changing values.
    return ValueList{ValueList{11, 1, 0},
                     ValueList{14, 1, 1},
                     ValueList{9, 0, 1},
                     ValueList{9, 0, 0},
                     ValueList{7, 1, 0},
                     ValueList{ValueList{4, 2}, 2},
                     ValueList{"#102030", "navy", "#304050", "red", "green", "blue", "#FFF0E0"},
                     ValueList{3, 2, ValueList{3, 3}, "#800000"}};
}

// On an empty sheet the boxes get the ids 1, 2 and 3 in this order. Tests rely on that order, such
// as taking the third registry entry as the child, and on the places: the mouse positions used
// further down are worked out from them.
void add_family(FileSheet &sheet)
{
    sheet.add_box(0, 0, family_texts[0]);
    sheet.add_box(1, 0, family_texts[1]);
    sheet.add_box(1, 2, family_texts[2]);
}

// Counts what was shown since the last clear_shown. The comparison gives 0 or 1, so it is added
// directly.
std::size_t count_shown(const FileSheet &sheet, const QString &kind)
{
    std::size_t n = 0;
    for (const auto &shown : sheet.dialogs.shown())
        n += shown.kind == kind;
    return n;
}

TEST(ChartFiles, ChartComesBackAsSavedWithItsLooksSheetFontAndStyles)
{
    FileSheet a;
    a.ctx.doc.default_box_styles = custom_styles();
    add_family(a);
    set_sheet_size(a.ctx, 3000, 2600);
    // The receiving sheet starts with another font, so opening has to change it and say so. With
    // the same font on both sides the font checks below would have nothing to detect.
    a.ctx.dispfontname = QStringLiteral("IPAGothic");
    const QString file = a.path(QStringLiteral("山田家.sav"));
    a.save_as(file);
    EXPECT_EQ(a.title(), QStringLiteral("相続関係図：山田家.sav（%1）").arg(file));
    EXPECT_EQ(a.ctx.doc.filepathname(), file);
    EXPECT_FALSE(a.ctx.doc.is_modified());

    // The chart in the other window has changes: No to the prompt backs it
    // up before the file replaces it.
    FileSheet b;
    // This box exists to make the second chart modified, as an unmodified one would be replaced
    // without a prompt. The answer must be queued before open_chart, which asks while it runs.
    b.add_box(4, 4, {"長女", "佐藤\n美咲"});
    b.dialogs.answer_yesnocancel(Answer::No);
    ASSERT_TRUE(open_chart(b.ctx, file));
    EXPECT_EQ(get_bkflist(b.ctx).size(), 1);

    EXPECT_EQ(registry_states(b.ctx), registry_states(a.ctx));
    // Sorted, because one chart was drawn box by box and the other by opening a file, which stacks
    // the parts differently. The last comparison of this test is unsorted: there both charts came
    // from a file, so the stacking order has to agree as well.
    EXPECT_EQ(chart_picture(b.canvas, true), chart_picture(a.canvas, true));
    EXPECT_EQ(b.ctx.doc.absidnow, a.ctx.doc.absidnow);
    EXPECT_EQ(b.ctx.doc.default_box_styles, custom_styles());
    EXPECT_EQ(b.ctx.doc.xmax(), 3000);
    EXPECT_EQ(b.ctx.doc.ymax(), 2600);
    EXPECT_EQ(b.canvas.scrollregion(), QRectF(0, 0, 3000, 2600));
    EXPECT_EQ(grid_positions(b.canvas, QStringLiteral("upper")),
              grid_positions(a.canvas, QStringLiteral("upper")));
    EXPECT_EQ(grid_positions(b.canvas, QStringLiteral("left")),
              grid_positions(a.canvas, QStringLiteral("left")));
    EXPECT_EQ(b.ctx.dispfontname, QStringLiteral("IPAGothic"));
    // The first sheet was given dispfontname alone; opening has to bring tatefont along with it.
    EXPECT_EQ(b.ctx.tatefont, QStringLiteral("IPAGothic"));
    EXPECT_EQ(b.fontlabels, 1);
    EXPECT_EQ(b.dialogs.shown().back().title, QStringLiteral("表示フォントの変更"));
    EXPECT_EQ(b.dialogs.shown().back().text,
              QStringLiteral("表示用フォントを保存データのIPAGothicに変更します。"));
    EXPECT_EQ(b.title(), a.title());
    EXPECT_EQ(b.ctx.doc.filepathname(), file);
    EXPECT_FALSE(b.ctx.doc.is_modified());
    // Every registry entry names the rectangle its box now has.
    for (const KinboxEntry &entry : b.ctx.doc.kinboxlist)
        EXPECT_EQ(entry.cid, std::dynamic_pointer_cast<Kinbox>(entry.obj)->kuid);

    // Written again, the opened chart gives the same states.
    const QString again = b.path(QStringLiteral("again.sav"));
    // A second round trip catches values that load correctly but are written differently
    // afterwards. The third sheet is new and unmodified, so opening there needs no queued answer.
    ASSERT_TRUE(saveto(b.ctx, again));
    FileSheet c;
    ASSERT_TRUE(open_chart(c.ctx, again));
    EXPECT_EQ(registry_states(c.ctx), registry_states(a.ctx));
    EXPECT_EQ(chart_picture(c.canvas), chart_picture(b.canvas));
}

// Clearing has two halves: what belongs to the chart goes back to its start, while the display
// font and the box styles stay. Both kinds are given unusual values first, so that keeping and
// resetting can be told apart.
TEST(ChartFiles, NewClearsChartUndoAndCopyBufferButKeepsFontAndStyles)
{
    FileSheet s;
    s.ctx.doc.default_box_styles = custom_styles();
    add_family(s);
    s.save_as(s.path(QStringLiteral("a.sav")));
    set_sheet_size(s.ctx, 4000, 3000);
    s.ctx.copy_buf = ValueList{1, 2};
    s.ctx.enable_paste = true;
    s.ctx.dispfontname = QStringLiteral("IPAGothic");
    // Guards the later check: an undo list that was empty from the start would prove nothing.
    ASSERT_FALSE(s.ctx.doc.undolist().empty());
    // Drawing and resizing have left the chart modified. Without this line init_kinbox would ask
    // whether to save, and no answer is queued.
    s.ctx.doc.clear_modified();

    ASSERT_TRUE(init_kinbox(s.ctx));
    EXPECT_TRUE(s.ctx.doc.kinboxlist.empty());
    EXPECT_EQ(s.ctx.doc.absidnow, 1);
    EXPECT_TRUE(s.ctx.doc.filepathname().isEmpty());
    EXPECT_TRUE(s.ctx.doc.undolist().empty());
    EXPECT_EQ(s.ctx.copy_buf, Value(QString()));
    EXPECT_FALSE(s.ctx.enable_paste);
    EXPECT_TRUE(s.canvas.find_withtag(tags::kinbox).isEmpty());
    EXPECT_EQ(s.canvas.scrollregion(), QRectF(0, 0, 2000, 2000));
    EXPECT_EQ(s.canvas.find_withtag(tags::gridline).size(), 45);
    EXPECT_EQ(s.title(), QStringLiteral("相続関係図"));
    EXPECT_FALSE(s.ctx.doc.is_modified());
    EXPECT_EQ(s.ctx.dispfontname, QStringLiteral("IPAGothic"));
    EXPECT_EQ(s.ctx.doc.default_box_styles, custom_styles());

    // absidnow is the next id to hand out, so after the reset to 1 the first new box gets id 1
    // again.
    EXPECT_EQ(s.add_box(0, 0, family_texts[0])->absid, 1);
}

// Goes through three answers on one sheet. Cancel stops the command, Yes without a file name falls
// back to a backup, and Yes with a name saves there. The number of backups goes 0, 1, 1.
TEST(ChartFiles, NewAsksFirstAndCancelKeepsEverything)
{
    FileSheet s;
    add_family(s);
    s.dialogs.answer_yesnocancel(Answer::Cancel);
    EXPECT_FALSE(init_kinbox(s.ctx));
    EXPECT_EQ(s.dialogs.shown().back().title, QStringLiteral("保存確認"));
    EXPECT_EQ(s.dialogs.shown().back().text,
              QStringLiteral("処理を続行する前に\n変更内容を保存しますか？"));
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);
    EXPECT_TRUE(s.ctx.doc.is_modified());
    EXPECT_TRUE(get_bkflist(s.ctx).isEmpty());

    // Yes, then a cancelled Save As: the chart goes to a backup instead.
    s.dialogs.answer_yesnocancel(Answer::Yes);
    // An empty name stands for a file dialog that was cancelled.
    s.dialogs.answer_file(QString());
    EXPECT_TRUE(init_kinbox(s.ctx));
    const QStringList backups = get_bkflist(s.ctx);
    ASSERT_EQ(backups.size(), 1);
    FileSheet check;
    // get_bkflist gives bare file names, so they are joined to bkfdir. Opening the backup in a
    // separate sheet shows that it holds the whole chart, not just that a file exists.
    ASSERT_TRUE(open_chart(check.ctx, QDir(s.ctx.bkfdir).filePath(backups[0])));
    EXPECT_EQ(check.ctx.doc.kinboxlist.size(), 3u);

    // Yes and a name: saved there, no backup.
    add_family(s);
    // The previous step emptied the sheet, so the family had to be added again for there to be
    // something to ask about.
    s.dialogs.answer_yesnocancel(Answer::Yes);
    s.dialogs.answer_file(s.path(QStringLiteral("kept.sav")));
    EXPECT_TRUE(init_kinbox(s.ctx));
    // Still the one backup of the step before; a second would mean that a successful save was
    // backed up too.
    EXPECT_EQ(get_bkflist(s.ctx).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(s.path(QStringLiteral("kept.sav"))));
}

TEST(ChartFiles, SaveAsProposesTheFilesNameOnlyOnceTheChartHasAFile)
{
    FileSheet s;
    add_family(s);
    // No file yet: no proposal; a name typed without extension is used as
    // typed.
    const QString typed = s.path(QStringLiteral("typed"));
    s.save_as(typed);
    const FileRequest first = s.dialogs.file_requests().back();
    EXPECT_TRUE(first.folder.isEmpty());
    EXPECT_TRUE(first.name.isEmpty());
    EXPECT_TRUE(first.defaultextension.isEmpty());
    EXPECT_TRUE(QFileInfo(typed).isFile());
    EXPECT_EQ(s.title(), QStringLiteral("相続関係図：typed（%1）").arg(typed));

    s.dialogs.answer_file(QString());
    EXPECT_FALSE(saveas(s.ctx));
    const FileRequest second = s.dialogs.file_requests().back();
    EXPECT_EQ(second.folder, s.folder.path());
    // The chart's file is called "typed", yet the proposal is "typed.sav": the extension is added
    // for the proposal, while the chart's own file name stays as it was typed.
    EXPECT_EQ(second.name, QStringLiteral("typed.sav"));
    EXPECT_EQ(second.defaultextension, QStringLiteral(".sav"));
    EXPECT_EQ(s.ctx.doc.filepathname(), typed);

    // Save writes to the file without asking.
    s.add_box(3, 3, family_texts[2]);
    const QByteArray before = file_bytes(typed);
    // Counting the requests before and after shows that no dialog was opened, whatever was asked
    // for earlier in the test.
    const std::size_t asked = s.dialogs.file_requests().size();
    saveover(s.ctx);
    EXPECT_EQ(s.dialogs.file_requests().size(), asked);
    EXPECT_NE(file_bytes(typed), before);
    EXPECT_FALSE(s.ctx.doc.is_modified());
}

TEST(ChartFiles, NothingToSaveIsSaidAndNothingWritten)
{
    FileSheet s;
    const QString file = s.path(QStringLiteral("none.sav"));
    saveover(s.ctx);
    EXPECT_FALSE(saveas(s.ctx));
    // With a file name set, saveto has a place to write to, so its refusal can come from the empty
    // chart alone.
    s.ctx.doc.set_filepathname(file);
    EXPECT_FALSE(saveto(s.ctx));
    // File dialogs are recorded in this list too. Three entries, each of kind "info", therefore
    // also show that none of the three commands went on to ask for a file name.
    ASSERT_EQ(s.dialogs.shown().size(), 3u);
    for (const auto &shown : s.dialogs.shown()) {
        EXPECT_EQ(shown.kind, QStringLiteral("info"));
        EXPECT_EQ(shown.title, QStringLiteral("メッセージ"));
        EXPECT_EQ(shown.text, QStringLiteral("保存すべきデータがありません"));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(ChartFiles, CancelledPromptOfOpenLeavesTheChart)
{
    FileSheet other;
    add_family(other);
    const QString file = other.path(QStringLiteral("other.sav"));
    other.save_as(file);

    FileSheet s;
    s.add_box(2, 2, family_texts[0]);
    s.save_as(s.path(QStringLiteral("mine.sav")));
    // Added after saving, so the chart has both a file and unsaved changes. The prompt then
    // appears, and there is a file name and a title that a half-done open could overwrite.
    s.add_box(3, 3, family_texts[1]);
    const QString title = s.title();
    const std::string picture = chart_picture(s.canvas);

    s.dialogs.answer_yesnocancel(Answer::Cancel);
    EXPECT_FALSE(open_chart(s.ctx, file));
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 2u);
    EXPECT_EQ(chart_picture(s.canvas), picture);
    EXPECT_EQ(s.title(), title);
    EXPECT_TRUE(s.ctx.doc.is_modified());
    EXPECT_EQ(s.ctx.doc.filepathname(), s.path(QStringLiteral("mine.sav")));
}

// A cancelled file dialog leaves the sheet empty, and the same command works on the next try. The
// sheet has no changes, so no save prompt comes in between.
TEST(ChartFiles, OpenMenuCommandAsksForTheFile)
{
    FileSheet other;
    add_family(other);
    const QString file = other.path(QStringLiteral("other.sav"));
    other.save_as(file);

    FileSheet s;
    s.dialogs.answer_file(QString());
    loadfrom(s.ctx);
    EXPECT_TRUE(s.ctx.doc.kinboxlist.empty());
    s.dialogs.answer_file(file);
    loadfrom(s.ctx);
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);
    EXPECT_EQ(s.dialogs.file_requests().back().name, QString());
}

TEST(ChartFiles, FilesOfEarlierVersionsOpen)
{
    FileSheet s;
    const QString full = s.path(QStringLiteral("full.sav"));
    ASSERT_TRUE(write_cpython_chart(full, 3, 0, 0));
    ASSERT_TRUE(open_chart(s.ctx, full));
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);
    // Three boxes take the ids 1 to 3, which leaves 4 as the next one.
    EXPECT_EQ(s.ctx.doc.absidnow, 4);
    EXPECT_EQ(s.canvas.scrollregion(), QRectF(0, 0, 14100, 23100));
    EXPECT_EQ(s.ctx.doc.default_box_styles[0], Value(ValueList{10, 0, 0}));
    EXPECT_EQ(s.ctx.doc.default_box_styles[6][6], Value("#E4E4E4"));
    // Same font as in use: nothing said.
    EXPECT_EQ(s.fontlabels, 0);
    EXPECT_TRUE(s.dialogs.shown().empty());
    // Every box drew its rectangle and its texts.
    EXPECT_EQ(s.canvas.find_withtag(tags::box).size() > 3 * 3, true);
    for (const KinboxEntry &entry : s.ctx.doc.kinboxlist)
        EXPECT_EQ(s.canvas.type(entry.cid), QStringLiteral("rectangle"));
    EXPECT_FALSE(s.ctx.doc.is_modified());

    // An older file without the optional keys keeps sheet, styles and font.
    const QString old = s.path(QStringLiteral("old.sav"));
    ASSERT_TRUE(write_cpython_chart(old, 2, 0, 0, {"dispfontname", "xmax", "ymax", "boxstyles"}));
    FileSheet t;
    // Styles and font are set to something other than the starting values. Otherwise "kept as it
    // was" could not be told from "reset to the default" when the file lacks these keys.
    t.ctx.doc.default_box_styles = custom_styles();
    t.ctx.dispfontname = QStringLiteral("IPAGothic");
    ASSERT_TRUE(open_chart(t.ctx, old));
    EXPECT_EQ(t.ctx.doc.kinboxlist.size(), 2u);
    EXPECT_EQ(t.canvas.scrollregion(), QRectF(0, 0, 2000, 2000));
    EXPECT_EQ(t.ctx.doc.default_box_styles, custom_styles());
    EXPECT_EQ(t.ctx.dispfontname, QStringLiteral("IPAGothic"));
    EXPECT_TRUE(t.dialogs.shown().empty());
}

TEST(ChartFiles, DisplayFontNotInstalledIsTakenOnlyWhenWanted)
{
    FileSheet a;
    add_family(a);
    a.ctx.dispfontname = QStringLiteral("NoSuchFamily");
    const QString file = a.path(QStringLiteral("font.sav"));
    a.save_as(file);

    for (const bool take : {false, true}) {
        // A new sheet for each answer, so that both start from the default font and a label count
        // of 0. Refusing the font does not refuse the chart: its three boxes are opened either
        // way.
        FileSheet s;
        s.dialogs.answer_yesno(take);
        ASSERT_TRUE(open_chart(s.ctx, file));
        EXPECT_EQ(s.dialogs.shown().back().title, QStringLiteral("表示フォントの確認"));
        EXPECT_EQ(s.dialogs.shown().back().text,
                  QStringLiteral("システムには存在しませんが、表示フォントを\n"
                                 "保存データのNoSuchFamilyに変更しますか？"));
        EXPECT_EQ(s.ctx.dispfontname,
                  take ? QStringLiteral("NoSuchFamily") : QStringLiteral("IPA明朝"));
        EXPECT_EQ(s.fontlabels, take ? 1 : 0);
        EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);
    }
}

// One unusable file: how its content is made and which message it has to give. The name serves
// both as the file's name and as the label in a failure report.
struct BadFile {
    const char *name;
    // Gets the bytes of a good chart so that a case can spoil one detail of it; cases that need no
    // chart ignore the argument.
    std::function<QByteArray(const QByteArray &chart)> bytes; // from a good chart's
    const char *message;
};

// Works on its own copy, so a case changes a single key and the rest of the chart stays valid. The
// refusal can then be put down to that key.
Value with(const Value &chart, const char *key, Value value)
{
    Value changed = chart;
    changed.mutable_dict().set(Value(key), std::move(value));
    return changed;
}

// Does not look at whether the reading succeeded. The test asserts that the good chart can be read
// before it runs the cases, and it has to stay in that order.
Value chart_value(const QByteArray &chart)
{
    return read_object_stream(chart).value;
}

// For content that cannot be read as an object stream at all, including one that names an unknown
// class, and for a file that does not exist.
const char *const cannot_load = "保存データがロードできません";
// For a stream that reads well but whose value breaks a rule of the chart's layout.
const char *const not_a_chart = "保存データ形式が異なります";

// The first five cases fail while the stream is read, the others when its value is checked. The
// two id cases protect numbering: with boxes 1 to 3 present, an absidnow of 2 would hand out an id
// already in use.
const BadFile bad_files[] = {
    {"empty", [](const QByteArray &) { return QByteArray(); }, cannot_load},
    {"text", [](const QByteArray &) { return QByteArray("相続関係図\n"); }, cannot_load},
    {"png", [](const QByteArray &) { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
     cannot_load},
    {"truncated", [](const QByteArray &c) { return c.left(c.size() / 2); }, cannot_load},
    {"unknown class",
     [](const QByteArray &c) {
         // Both names have six letters, so lengths stored in the stream still fit and the unknown
         // class is what gets noticed. The search minds case, so the key "kinboxlist" is left
         // alone.
         QByteArray bytes = c;
         return bytes.replace("Kinbox", "Kinbax");
     },
     cannot_load},
    {"list",
     [](const QByteArray &) {
         return write_object_stream(ValueList{1, 2});
     },
     not_a_chart},
    {"no absidnow",
     [](const QByteArray &c) {
         Value v = chart_value(c);
         v.mutable_dict().remove("absidnow");
         return write_object_stream(v);
     },
     not_a_chart},
    {"entry of two",
     [](const QByteArray &c) {
         Value v = chart_value(c);
         Value entries = v["kinboxlist"];
         // An entry consists of the object, its canvas id and its own id; this drops the last of
         // the three.
         entries.mutable_items()[0].mutable_items().pop_back();
         return write_object_stream(with(v, "kinboxlist", entries));
     },
     not_a_chart},
    {"xmax zero",
     [](const QByteArray &c) { return write_object_stream(with(chart_value(c), "xmax", 0)); },
     not_a_chart},
    {"font a number",
     [](const QByteArray &c) {
         return write_object_stream(with(chart_value(c), "dispfontname", 12));
     },
     not_a_chart},
    {"styles of 7 groups",
     [](const QByteArray &c) {
         Value v = chart_value(c);
         Value styles = v["boxstyles"];
         styles.mutable_items().pop_back();
         return write_object_stream(with(v, "boxstyles", styles));
     },
     not_a_chart},
    {"absidnow below an id",
     [](const QByteArray &c) { return write_object_stream(with(chart_value(c), "absidnow", 2)); },
     not_a_chart},
    {"id not the object's",
     [](const QByteArray &c) {
         Value v = chart_value(c);
         Value entries = v["kinboxlist"];
         // Position 2 of an entry is the id. The first box is number 1, so writing 2 here makes
         // the entry disagree with the object it holds.
         entries.mutable_items()[0].mutable_items()[2] = 2;
         return write_object_stream(with(v, "kinboxlist", entries));
     },
     not_a_chart},
};

TEST(ChartFiles, DamagedAndForeignFilesAreRefusedBeforeAnythingChanges)
{
    FileSheet source;
    add_family(source);
    const QString good = source.path(QStringLiteral("good.sav"));
    source.save_as(good);
    const QByteArray chart = file_bytes(good);
    // If the good chart itself could not be read, each case below would be refused for the wrong
    // reason.
    ASSERT_TRUE(read_object_stream(chart).ok());

    FileSheet s;
    s.add_box(0, 0, family_texts[0]);
    s.save_as(s.path(QStringLiteral("mine.sav")));
    // Leaves the sheet with unsaved changes, so that an open which got past checking the file
    // would have to ask first. The refusal must come earlier than that prompt.
    s.add_box(1, 1, family_texts[1]);
    const QString title = s.title();
    const QByteArray states = registry_states(s.ctx);
    const std::string picture = chart_picture(s.canvas);

    for (const BadFile &bad : bad_files) {
        SCOPED_TRACE(bad.name);
        const QString file = s.path(QString::fromUtf8(bad.name));
        ASSERT_TRUE(put_file(file, bad.bytes(chart)));
        // Makes the count of one below apply to this case by itself.
        s.dialogs.clear_shown();
        // The prompt of New is not reached: the stand-in would fail on it.
        EXPECT_FALSE(open_chart(s.ctx, file));
        ASSERT_EQ(s.dialogs.shown().size(), 1u);
        EXPECT_EQ(s.dialogs.shown()[0].kind, QStringLiteral("error"));
        EXPECT_EQ(s.dialogs.shown()[0].title, QStringLiteral("ロードエラー"));
        EXPECT_EQ(s.dialogs.shown()[0].text, QString::fromUtf8(bad.message));
        EXPECT_EQ(registry_states(s.ctx), states);
        EXPECT_EQ(chart_picture(s.canvas), picture);
        EXPECT_EQ(s.title(), title);
        EXPECT_TRUE(s.ctx.doc.is_modified());
        EXPECT_EQ(s.ctx.doc.filepathname(), s.path(QStringLiteral("mine.sav")));
    }
    s.dialogs.clear_shown();
    EXPECT_FALSE(open_chart(s.ctx, s.path(QStringLiteral("missing.sav"))));
    EXPECT_EQ(s.dialogs.shown().at(0).text, QString::fromUtf8(cannot_load));
    EXPECT_EQ(count_shown(s, QStringLiteral("yesnocancel")), 0u);
}

TEST(ChartFiles, BackupOpensWithoutAFileAndModified)
{
    FileSheet a;
    add_family(a);
    const QString backup = a.path(QStringLiteral("2026.01.02_03-04-05_kinbox_unsaved_"));
    // Written by the same call as an ordinary chart and placed outside both backup folders, so the
    // file's name is what marks it as a backup.
    ASSERT_TRUE(saveto(a.ctx, backup));

    FileSheet s;
    ASSERT_TRUE(open_chart(s.ctx, backup));
    EXPECT_EQ(s.title(), QStringLiteral("相続関係図："));
    EXPECT_TRUE(s.ctx.doc.filepathname().isEmpty());
    EXPECT_TRUE(s.ctx.doc.is_modified());
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);

    // Save asks for a name, without a proposal.
    s.dialogs.answer_file(QString());
    saveover(s.ctx);
    // File dialogs are recorded among the shown ones, here with the kind "save". Being asked at
    // all shows that the backup was not taken for the chart's own file.
    EXPECT_EQ(s.dialogs.shown().back().kind, QStringLiteral("save"));
    EXPECT_TRUE(s.dialogs.file_requests().back().name.isEmpty());
    EXPECT_TRUE(s.ctx.doc.is_modified());
}

TEST(ChartFiles, SavedFileKeepsItsPermissions)
{
    FileSheet s;
    add_family(s);
    const QString file = s.path(QStringLiteral("shared.sav"));
    // The old content need not be a chart; the file is here for its permissions, which a newly
    // created replacement would not have by itself.
    ASSERT_TRUE(put_file(file, "old"));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
    ASSERT_TRUE(saveto(s.ctx, file));
    // Qt reports the rights of the current user in a separate group of bits, 0x0700, which depends
    // on who runs the test. The mask removes them: 0x4000, 0x2000 and 0x0040 remain, together
    // 0x6040.
    EXPECT_EQ(QFile::permissions(file) & 0x7077, permissions); // owner, group, others
    EXPECT_TRUE(read_chart_file(file).ok());
    // A device is written into, not replaced.
    ASSERT_TRUE(saveto(s.ctx, QStringLiteral("/dev/null")));
    // Had a finished file been renamed over the device, a regular file would now stand in its
    // place.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
}

// A failed save: the message, the chart still modified with its file and
// title, the old file as it was and nothing else left in its folder but the
// file's lock.
void expect_failed_save(FileSheet &s, const QString &folder, const QByteArray &old)
{
    // Callers must have put the old file under this very name in the folder.
    const QString target = QDir(folder).filePath(QStringLiteral("chart.sav"));
    ASSERT_EQ(s.dialogs.shown().back().kind, QStringLiteral("error"));
    EXPECT_EQ(s.dialogs.shown().back().title, QStringLiteral("セーブエラー"));
    EXPECT_EQ(s.dialogs.shown().back().text, QStringLiteral("データ保存に失敗しました"));
    EXPECT_TRUE(s.ctx.doc.is_modified());
    EXPECT_EQ(file_bytes(target), old);
    // Hidden files are listed as well, so a forgotten temporary file whose name starts with a dot
    // is found. Removing the lock's name from the list does nothing when there is no lock.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral(".chart.sav.kinbox-lock"));
    EXPECT_EQ(left, QStringList{"chart.sav"});
}

TEST(ChartFileFailures, FullDiskLeavesTheOldFile)
{
    FileSheet s;
    // Declared after the sheet and therefore destroyed before it: the disk is unmounted by the
    // time the sheet's temporary folder is deleted. Keep this order.
    SmallDisk disk(s.path(QStringLiteral("disk")), 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    const QString big = s.path(QStringLiteral("big.sav"));
    ASSERT_TRUE(write_cpython_chart(big, 300, 0, 0));
    // Makes sure the disk is too small: a chart of more than 128 KB cannot fit into 64 KB, whereas
    // the short old file does.
    ASSERT_GT(QFileInfo(big).size(), 128 * 1024);
    ASSERT_TRUE(open_chart(s.ctx, big));
    const QString target = s.path(QStringLiteral("disk/chart.sav"));
    const QByteArray old("an earlier chart");
    ASSERT_TRUE(put_file(target, old));
    // Name and flag are set by hand, since the chart was opened from another folder. saveover then
    // writes to the small disk without asking.
    s.ctx.doc.set_filepathname(target);
    s.ctx.doc.set_modified();
    saveover(s.ctx);
    expect_failed_save(s, s.path(QStringLiteral("disk")), old);
}

TEST(ChartFileFailures, ReadOnlyFolderLeavesTheOldFileTitleAndName)
{
    FileSheet s;
    SmallDisk disk(s.path(QStringLiteral("disk")), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    const QString target = s.path(QStringLiteral("disk/chart.sav"));
    const QByteArray old("an earlier chart");
    ASSERT_TRUE(put_file(target, old));
    // Has to come after the old file was written, because nothing can be created in the folder
    // from here on.
    ASSERT_TRUE(disk.make_read_only());
    add_family(s);
    s.save_as(s.path(QStringLiteral("mine.sav")));
    // Makes the chart modified again after its successful save; the helper expects the flag to be
    // still set after the failure.
    s.add_box(5, 5, family_texts[0]);
    const QString title = s.title();

    saveto(s.ctx, target);
    expect_failed_save(s, s.path(QStringLiteral("disk")), old);
    // Save As there: the chart keeps its own file and title.
    s.dialogs.answer_file(target);
    EXPECT_FALSE(saveas(s.ctx));
    expect_failed_save(s, s.path(QStringLiteral("disk")), old);
    EXPECT_EQ(s.ctx.doc.filepathname(), s.path(QStringLiteral("mine.sav")));
    EXPECT_EQ(s.title(), title);
}

} // namespace

TEST(ChartFiles, LinesAndMemosComeBackLinkedAndStyled)
{
    FileSheet a;
    install_line_commands(a.ctx);
    install_memo_commands(a.ctx);
    add_family(a);
    // Queues the answer to the dialog that asks for the kind of line: it picks one of the two
    // radio buttons and presses OK. Call it before the clicks that bring the dialog up.
    auto answer_kind = [&a](bool fuhu) {
        a.dialogs.answer_dialog_as<KonOyaDlg>([fuhu](KonOyaDlg &d) {
            (fuhu ? d.fuhu_button() : d.oyako_button())->setChecked(true);
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    };
    auto click = [&a](double x, double y) {
        a.press(x, y);
        a.release(x, y);
    };
    // A marriage line between the spouses, a child line hanging from it.
    a.ctx.set_mode(modes::Lin);
    answer_kind(true);
    // Presses on the lower edge of each box, below its texts.
    click(90, 199);
    // Columns are 140 apart, so the neighbouring box is pressed at 90 + 140 = 230. The child is in
    // the same column two rows down, at 199 + 2 × 230 = 659.
    click(230, 199);
    auto marriage = std::dynamic_pointer_cast<Setsuzoku>(a.ctx.doc.kinboxlist.back().obj);
    ASSERT_TRUE(marriage);
    // Taken from the line as drawn instead of written as fixed numbers, so the click still meets
    // the line if its route changes.
    const QPointF hang = get_fuhuline_cpoint(a.canvas.coords(marriage->lineid));
    click(hang.x(), hang.y());
    click(230, 659);
    ASSERT_EQ(a.ctx.doc.kinboxlist.size(), 5u);
    a.ctx.set_mode(modes::Nor);
    // The marriage line in a style of its own, double and with the mark of
    // a divorce.
    marriage->line_width = 3;
    marriage->dash_ptrn = {6, 2};
    marriage->line_color = QStringLiteral("red");
    marriage->double_line = true;
    marriage->divorce_mark = true;
    // The assignments above change the object's fields. This call passes them on to the drawn
    // line; without it the picture of this sheet would not show the style that the opened chart is
    // compared against.
    marriage->line_iconfig();
    // A free horizontal memo and one linked to the child.
    for (const auto &[x, y, tate] : {std::tuple{700.0, 700.0, false}, {420.0, 560.0, true}}) {
        // The capture makes a named copy because C++17 does not let a lambda capture a structured
        // binding directly.
        a.dialogs.answer_dialog_as<Memo_dialog>([tate = tate](Memo_dialog &d) {
            d.memo_text()->setPlainText(QStringLiteral("メモ\n##2行目"));
            (tate ? d.tate_button() : d.yoko_button())->setChecked(true);
            d.ok_button()->click();
            // Qualified so that the base dialog's result is returned even if Memo_dialog has a
            // member of the same name.
            return d.QDialog::result();
        });
        a.ctx.commands.new_memotext(x, y);
    }
    ASSERT_EQ(a.ctx.doc.kinboxlist.size(), 7u);
    auto child = std::dynamic_pointer_cast<Kinbox>(a.ctx.doc.kinboxlist[2].obj);
    // The last entry is the second memo, the vertical one. The boxes were added before lines and
    // memos, so index 2 is the child.
    auto linked = std::dynamic_pointer_cast<MemoText>(a.ctx.doc.kinboxlist.back().obj);
    link_memo(a.ctx, *linked, *child);

    const QString file = a.path(QStringLiteral("family.sav"));
    a.save_as(file);
    // CPython's pickle reads the file: the two attributes are plain
    // booleans of the marriage line, and the child line has none.
    EXPECT_TRUE(
        run_python(QStringLiteral("import pickle, sys\n"
                                  "class Kinbox: pass\n"
                                  "class Setsuzoku: pass\n"
                                  "class MemoText: pass\n"
                                  "chart = pickle.load(open(sys.argv[1], 'rb'))\n"
                                  "lines = {o.twoof: o for o, cid, aid in chart['kinboxlist']\n"
                                  "         if isinstance(o, Setsuzoku)}\n"
                                  "assert lines['fuhu'].double_line is True\n"
                                  "assert lines['fuhu'].divorce_mark is True\n"
                                  "assert not hasattr(lines['oyako'], 'double_line')\n"),
                   {file}));
    FileSheet b;
    // Installed before opening, so that the commands are in place when the lines and memos arrive
    // and when the opened chart is dragged below.
    install_line_commands(b.ctx);
    install_memo_commands(b.ctx);
    ASSERT_TRUE(open_chart(b.ctx, file));
    EXPECT_EQ(registry_states(b.ctx), registry_states(a.ctx));
    EXPECT_EQ(chart_picture(b.canvas, true), chart_picture(a.canvas, true));

    // What was opened still works: the child's step carries its linked memo
    // and re-routes its line; one undo puts both back.
    auto opened_child = std::dynamic_pointer_cast<Kinbox>(b.ctx.doc.kinboxlist[2].obj);
    const std::string before = chart_picture(b.canvas, true);
    b.press(230, 659);
    b.drag_to(370, 659);
    b.release(370, 659);
    // The drag goes one column to the right, 370 − 230 = 140, which takes this coordinate from 190
    // to 330.
    EXPECT_EQ(opened_child->kukei[0], 330);
    EXPECT_NE(chart_picture(b.canvas, true), before);
    undo(b.ctx);
    EXPECT_EQ(chart_picture(b.canvas, true), before);
}
