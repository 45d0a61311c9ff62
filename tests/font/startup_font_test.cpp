/*
 * Follows the choice of the display font at start-up, from a settings file, a font list and
 * scripted answers to the family, messages and file that result. outcomes() lists the cases, Start
 * sets up the folder and context for one of them, and OutcomesTable plays each case twice:
 * startup_dispfontset() alone, then the whole setup_dispfont(). The order of preference is the
 * registered family if listed, then IPA明朝, then the user's choice, with IPA明朝 again if the chooser
 * is cancelled. The remaining tests start a whole Shell, and start twice over one folder.
 */
#include "app/font_commands.h"
#include "app/shell_fixture.h"
#include "font/display_font.h"
#include "font_fixture.h"
#include "io/object_stream.h"
#include "state/app_context.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// The default family. It is also the result when the chooser is cancelled, even though the list
// lacks it then.
const QString mincho = QStringLiteral("IPA明朝");

// Stands in for the system's fonts, so a case can lack the default on a machine that has it. The
// default is listed under the shown name IPAMincho with IPA明朝 only among its names, so finding it
// takes a look through all names of a family.
FontList installed(bool with_default)
{
    FontList list{{QStringLiteral("IPAGothic"), {"IPAGothic", "IPAゴシック"}},
                  {QStringLiteral("DejaVu Sans"), {"DejaVu Sans"}}};
    if (with_default)
        list.push_back({QStringLiteral("IPAMincho"), {"IPAMincho", "IPA明朝"}});
    return list;
}

// The settings file before start-up: none, or these bytes.
std::optional<QByteArray> registered(const Value &family)
{
    // Takes a Value rather than a text so that a case can register something that is no family
    // name, such as 12.
    return write_object_stream(ValueDict{{"subfontname", family}});
}

// One row of the table: the first fields set the scene, those from family on are what must come of
// it.
struct Outcome {
    const char *what;
    std::optional<QByteArray> file;
    bool default_installed;
    // An empty text is an answer too, namely Cancel; only nullopt means that no chooser is
    // expected.
    std::optional<QString> chooser;   // the chooser's answer; none: it must not open
    std::optional<bool> register_yes; // the registration answer; none: not asked
    QString family;
    // The way the family was found: "init" for the registered one, "default", "choice" for the
    // user's pick, "cancel" for a chooser left without one.
    QString how;
    // The messages of the whole step, in the order they must appear.
    std::vector<ScriptedDialogs::Shown> shown;
    std::optional<QByteArray> file_after; // none: as before
};

const ScriptedDialogs::Shown load_error{"error", "ロードエラー",
                                        "kinbox_init.dicからロードできません"};
// The chooser is recorded by its title alone, so the text stays empty.
const ScriptedDialogs::Shown chooser_shown{"dialog", "フォント名選択ダイアログ", QString()};
ScriptedDialogs::Shown question(const QString &family)
{
    return {"yesno", "初期フォント", family + "を初期フォントとして登録しますか？"};
}
ScriptedDialogs::Shown registered_info(const QString &family)
{
    return {"info", "初期フォント", family + "を初期フォントとして登録しました"};
}
// Closes each start in which the user chose a family, whether or not it was registered; a
// registered or default family is taken without a word.
ScriptedDialogs::Shown chosen_info(const QString &family)
{
    return {"info", "表示フォント", family + "が表示フォントに選択されました"};
}

std::vector<Outcome> outcomes()
{
    // The length is given because the bytes hold a zero: without it the array would end there,
    // after 4 bytes instead of 7.
    const QByteArray damaged("\x80\x02}q\x00X\x0b", 7);
    return {
        {"registered and installed",
         registered("IPAGothic"),
         true,
         {},
         {},
         "IPAGothic",
         "init",
         {},
         {}},
        {"registered under its other name",
         registered("IPAゴシック"),
         false,
         {},
         {},
         "IPAゴシック",
         "init",
         {},
         {}},
        {"registered but missing",
         registered("Gone Font"),
         true,
         {},
         {},
         mincho,
         "default",
         {},
         {}},
        {"no file", {}, true, {}, {}, mincho, "default", {}, {}},
        {"registered value not a text", registered(12), true, {}, {}, mincho, "default", {}, {}},
        {"damaged file", damaged, true, {}, {}, mincho, "default", {load_error}, {}},
        {"missing, default missing, chosen, not registered",
         registered("Gone Font"),
         false,
         QStringLiteral("DejaVu Sans"),
         false,
         "DejaVu Sans",
         "choice",
         {chooser_shown, question("DejaVu Sans"), chosen_info("DejaVu Sans")},
         {}},
        {"no file, default missing, chosen and registered",
         {},
         false,
         QStringLiteral("IPAGothic"),
         true,
         "IPAGothic",
         "choice",
         {chooser_shown, question("IPAGothic"), registered_info("IPAGothic"),
          chosen_info("IPAGothic")},
         registered("IPAGothic")},
        // Registering keeps the file's other settings.
        {"other settings kept, default missing, chosen and registered",
         write_object_stream(ValueDict{{"subfontname", "Gone Font"}, {"fuhu_double_line", true}}),
         false,
         QStringLiteral("IPAGothic"),
         true,
         "IPAGothic",
         "choice",
         {chooser_shown, question("IPAGothic"), registered_info("IPAGothic"),
          chosen_info("IPAGothic")},
         write_object_stream(ValueDict{{"subfontname", "IPAGothic"}, {"fuhu_double_line", true}})},
        {"damaged, default missing, chooser cancelled",
         damaged,
         false,
         QString(),
         {},
         mincho,
         "cancel",
         {load_error, chooser_shown},
         {}},
    };
}

// A start-up over the case's folder and fonts, with the real chooser
// answered as the case says.
struct Start {
    // ctx points at dialogs, so dialogs is declared first: members are destroyed in reverse order
    // and the pointer stays good until ctx is gone.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AppContext ctx;
    FontSource source;

    // whole_step tells which function will run. startup_dispfontset() only picks the family, so
    // the answer to the registration question is queued only for setup_dispfont(), which asks it.
    Start(const Outcome &c, bool whole_step)
    {
        ctx.dialogs = &dialogs;
        ctx.dicfile = dir.filePath(QStringLiteral("kinbox_init.dic"));
        if (c.file) {
            QFile file(ctx.dicfile);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.file);
        }
        // The source must be made first and its font list replaced after, or the system's list
        // would overwrite the case's. Its other functions stay as system_font_source() set them.
        source = system_font_source(ctx);
        source.font_list = [fonts = installed(c.default_installed)] { return fonts; };
        if (c.chooser)
            answer_chooser(dialogs, *c.chooser);
        if (c.register_yes && whole_step)
            dialogs.answer_yesno(*c.register_yes);
    }

    // A missing file reads as no bytes, which matches the expectation for a case that has no file
    // before or after.
    QByteArray file_bytes() const
    {
        QFile file(ctx.dicfile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(StartupFont, OutcomesTable)
{
    for (const Outcome &c : outcomes()) {
        SCOPED_TRACE(c.what);
        {
            // This run has its own Start in its own block, so the second run begins with a fresh
            // folder and no messages or used answers from the first.
            Start start(c, false);
            const StartupFont chosen =
                startup_dispfontset(*start.ctx.dialogs, start.source, start.ctx.dicfile, mincho,
                                    QStringLiteral("subfontname"));
            EXPECT_EQ(chosen.family, c.family);
            // Only this run can check how the family was found; the second reads the context,
            // where the family alone is looked at.
            EXPECT_EQ(chosen.how, c.how);
        }

        Start start(c, true);
        setup_dispfont(start.ctx, start.source);
        EXPECT_EQ(start.ctx.dispfontname, c.family);
        EXPECT_EQ(start.ctx.tatefont, c.family);
        EXPECT_EQ(start.ctx.entryfont.family, c.family);
        EXPECT_EQ(start.ctx.entryfont.size, 12);
        const auto &shown = start.dialogs.shown();
        // The count must agree before the loop, which indexes both lists. A mismatch ends the
        // whole test, so later cases are not run.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].kind, c.shown[i].kind) << i;
            EXPECT_EQ(shown[i].title, c.shown[i].title) << i;
            EXPECT_EQ(shown[i].text, c.shown[i].text) << i;
        }
        // Falls back from the expected new bytes to the old ones, then to none: a damaged file
        // must still hold its 7 damaged bytes after a cancelled chooser.
        EXPECT_EQ(start.file_bytes(), c.file_after.value_or(c.file.value_or(QByteArray())));
        // The settings in force are those the file holds afterwards.
        const ReadResult after = read_object_stream(start.file_bytes());
        // A missing or damaged file leaves an empty dictionary in force, not a null value.
        EXPECT_EQ(start.ctx.kinboxdic,
                  after.ok() && after.value.is_dict() ? after.value : Value(ValueDict{}));
    }
}

// The set-up's fonts: "IPA明朝" is installed under that name too, so a start
// in an empty folder asks nothing and the menu names it.
TEST(StartupFont, EmptyFolderStartsSilentlyWithTheDefaultFamily)
{
    Shell shell(linux_env());
    EXPECT_TRUE(shell.dialogs.shown().empty());
    EXPECT_EQ(shell.ctx.dispfontname, mincho);
    EXPECT_EQ(shell.ctx.tatefont, mincho);
    ASSERT_NE(shell.window->menus().fontmenu, nullptr);
    EXPECT_EQ(shell.window->menus().fontmenu->actions().constFirst()->text(),
              QStringLiteral("「IPA明朝」を変更する"));
    // Falling back to the default registers nothing, so no settings file appears.
    EXPECT_FALSE(QFile::exists(shell.ctx.dicfile));
}

// A desktop starts the program in a folder it cannot write: the family
// registered there is kept in the user folder and found at the next start.
TEST(StartupFont, RegistrationInAnUnwritableFolderIsFoundAtTheNextStart)
{
    QTemporaryDir dir;
    const auto start = [&dir](ScriptedDialogs &dialogs, AppContext &ctx) {
        ctx.dialogs = &dialogs;
        // The folder is never made, so writing there fails even for root, whom missing permissions
        // would not stop.
        ctx.dicfile = dir.filePath(QStringLiteral("unwritable/kinbox_init.dic"));
        ctx.dicuserdir = dir.filePath(QStringLiteral("config/kinbox"));
        FontSource source = system_font_source(ctx);
        // Without the default in the list the first start has to open the chooser.
        source.font_list = [] { return installed(false); };
        setup_dispfont(ctx, source);
    };

    ScriptedDialogs first_dialogs;
    AppContext first;
    answer_chooser(first_dialogs, QStringLiteral("IPAGothic"));
    first_dialogs.answer_yesno(true);
    start(first_dialogs, first);
    // Chooser, question, notice of registration, notice of choice: index 2 is the registration.
    ASSERT_EQ(first_dialogs.shown().size(), 4u);
    EXPECT_EQ(first_dialogs.shown()[2].text, registered_info(QStringLiteral("IPAGothic")).text);
    QFile file(dir.filePath(QStringLiteral("config/kinbox/kinbox_init.dic")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), *registered(QStringLiteral("IPAGothic")));

    ScriptedDialogs next_dialogs;
    // Context and dialogs are new, so only the file in the user folder can carry the family over.
    // No answers are queued, as nothing may be asked.
    AppContext next;
    start(next_dialogs, next);
    EXPECT_TRUE(next_dialogs.shown().empty());
    EXPECT_EQ(next.dispfontname, QStringLiteral("IPAGothic"));
}
