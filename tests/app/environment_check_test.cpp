/*
 * Checks how helper programs are looked up and how the findings are shown to the user. The search
 * tests lay out files in a temporary directory and describe a system in a PlatformInfo, so that
 * Linux and Windows rules both run on one machine. The dialog tests go from a Chkres to table rows
 * and on to the dialog itself, which ScriptedDialogs answers in place of a user; the answer must
 * be registered before the call that opens the dialog.
 */
#include "app/environment_check.h"
#include "app/info_dialogs.h"
#include "state/app_context.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

void make_file(const QString &path, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    // Sets the whole permission set, so a file made with `executable` false carries no execute bit
    // whatever the process defaults are.
    file.setPermissions(permissions);
}

// Gives each test its own directory tree, which QTemporaryDir removes when the fixture is
// destroyed.
class SearchPath : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("other"));
        QDir(root.path()).mkpath(QStringLiteral("cwd"));
        // A directory named like a helper program: directories normally carry execute permission
        // too, so a search that tested only that bit would take it for the program.
        QDir(root.path()).mkpath(QStringLiteral("bin/poster"));
    }
    QString dir(const QString &name) const { return QDir(root.path()).filePath(name); }

    QTemporaryDir root;
};

} // namespace

TEST_F(SearchPath, PosixLooksForAnExecutableFileInEachDirectory)
{
    make_file(dir(QStringLiteral("other/inkscape")), true);
    make_file(dir(QStringLiteral("bin/xte")), false);
    make_file(dir(QStringLiteral("cwd/lpr")), true);
    // The entries are joined with ':' as on Linux, and the extension list stays empty. The working
    // directory is given but is not on the path, so the lpr in it must not be found yet.
    PlatformInfo platform{QStringLiteral("Linux"),
                          dir(QStringLiteral("bin")) + ':' + dir(QStringLiteral("other")),
                          QString(), dir(QStringLiteral("cwd"))};
    EXPECT_TRUE(on_search_path(QStringLiteral("inkscape"), platform));
    EXPECT_FALSE(on_search_path(QStringLiteral("xte"), platform)) << "not executable";
    EXPECT_FALSE(on_search_path(QStringLiteral("poster"), platform)) << "a directory";
    EXPECT_FALSE(on_search_path(QStringLiteral("lpr"), platform)) << "not on the path";

    // An empty entry stands for the working directory.
    platform.path = dir(QStringLiteral("bin")) + QStringLiteral("::");
    // "bin::" splits into bin and two empty entries, so lpr in cwd is now found.
    EXPECT_TRUE(on_search_path(QStringLiteral("lpr"), platform));

    const Chkres chkres = start_check(platform);
    EXPECT_EQ(chkres.os, QStringLiteral("Linux"));
    // The new path no longer holds `other`, where the inkscape file lies.
    EXPECT_FALSE(chkres.inkscape);
    // An optional holding false means looked for and not found; an empty one means not looked for.
    EXPECT_EQ(chkres.xte, std::optional<bool>(false));
    EXPECT_EQ(chkres.poster, std::optional<bool>(false));
    EXPECT_EQ(chkres.lpr, std::optional<bool>(true));
    EXPECT_TRUE(chkres.run);
}

TEST_F(SearchPath, WindowsTriesTheExecutableExtensionsAndTheWorkingDirectory)
{
    // None of these files gets an execute bit: here the extension decides, not the permissions.
    make_file(dir(QStringLiteral("bin/inkscape.COM")), false);
    make_file(dir(QStringLiteral("bin/xte.txt")), false);
    // Lies in the working directory only, outside both path entries. The later search for
    // "poster.exe" succeeds only if that directory is tried as well and no further extension is
    // added to the name.
    make_file(dir(QStringLiteral("cwd/poster.exe")), false);
    PlatformInfo platform{QStringLiteral("Windows"),
                          dir(QStringLiteral("other")) + ';' + dir(QStringLiteral("bin")),
                          QStringLiteral(".COM;.EXE;.BAT"), dir(QStringLiteral("cwd"))};
    EXPECT_TRUE(on_search_path(QStringLiteral("inkscape"), platform));
    EXPECT_FALSE(on_search_path(QStringLiteral("xte"), platform));
    // A name that already ends in an executable extension is tried as given.
    EXPECT_TRUE(on_search_path(QStringLiteral("poster.exe"), platform));

    // Only Linux looks for the helper programs.
    const Chkres chkres = start_check(platform);
    EXPECT_EQ(chkres.os, QStringLiteral("Windows"));
    EXPECT_TRUE(chkres.inkscape);
    EXPECT_FALSE(chkres.xte.has_value());
    EXPECT_FALSE(chkres.poster.has_value());
    EXPECT_FALSE(chkres.lpr.has_value());
}

TEST(EnvironmentCheck, CurrentPlatformIsNamed)
{
    // Without an argument the check describes the machine the test runs on, so this test expects
    // to run on Linux.
    const Chkres chkres = start_check();
    EXPECT_EQ(chkres.os, QStringLiteral("Linux"));
    EXPECT_TRUE(chkres.run);
    EXPECT_TRUE(chkres.xte.has_value());
}

TEST(EnvironmentCheck, InstallationTexts)
{
    EXPECT_EQ(isinstalled(true), QStringLiteral("インストール済み"));
    EXPECT_EQ(isinstalled(false), QStringLiteral("未インストール"));
    EXPECT_EQ(isinstalled(std::nullopt), QStringLiteral("ー"));
    // Pins the mark to its code point U+30FC, as similar dashes are hard to tell apart by eye.
    EXPECT_EQ(isinstalled(std::nullopt), QString(QChar(0x30FC)));
}

TEST(InfoDialogs, EnvironmentRowsPerSystem)
{
    // The three helper fields are left unset, as after a check on Windows, and so show the mark
    // instead of "not installed".
    Chkres windows;
    windows.os = QStringLiteral("Windows");
    windows.inkscape = false;
    EXPECT_EQ(showenv_rows(windows),
              (QList<QStringList>{{QStringLiteral("os"), QStringLiteral("Windows")},
                                  {QStringLiteral("Inkscape"), QStringLiteral("未インストール")},
                                  {QStringLiteral("xte"), QStringLiteral("ー")},
                                  {QStringLiteral("poster"), QStringLiteral("ー")},
                                  {QStringLiteral("lpr"), QStringLiteral("ー")}}));
    Chkres linux;
    linux.os = QStringLiteral("Linux");
    linux.inkscape = true;
    linux.xte = true;
    linux.poster = false;
    linux.lpr = true;
    // Rows follow the order os, Inkscape, xte, poster, lpr, with the value in column 1. The single
    // false field, poster, shows that each row reads its own field.
    const QList<QStringList> rows = showenv_rows(linux);
    EXPECT_EQ(rows[1][1], QStringLiteral("インストール済み"));
    EXPECT_EQ(rows[2][1], QStringLiteral("インストール済み"));
    EXPECT_EQ(rows[3][1], QStringLiteral("未インストール"));
    EXPECT_EQ(rows[4][1], QStringLiteral("インストール済み"));
}

TEST(InfoDialogs, VersionDialogShowsHalfWidthAddresses)
{
    AppContext ctx;
    ScriptedDialogs dialogs;
    ctx.dialogs = &dialogs;
    // The addresses are kept full-width and shown half-width.
    for (const QChar ch : constants::homepage + constants::mailaddr)
        EXPECT_GE(ch.unicode(), 0xFF00);
    dialogs.answer_dialog_as<Showinfo_withClumns_dialog>([](Showinfo_withClumns_dialog &dialog) {
        EXPECT_EQ(dialog.cell(0, 0), QStringLiteral("バージョン"));
        EXPECT_EQ(dialog.cell(0, 1), QStringLiteral("kinbox_svg  0.7.02.08"));
        EXPECT_EQ(dialog.cell(1, 0), QStringLiteral("ホームページ"));
        // Full-width forms lie 0xFEE0 above their ASCII characters: U+FF48 minus 0xFEE0 is U+0068,
        // "h".
        EXPECT_EQ(dialog.cell(1, 1), QStringLiteral("https://www.example.org/kinbox/"));
        EXPECT_EQ(dialog.cell(2, 0), QStringLiteral("連絡先"));
        EXPECT_EQ(dialog.cell(2, 1), QStringLiteral("kinbox@example.org"));
        EXPECT_TRUE(dialog.okbutton()->isDefault());
        // Goes through the real button, so the result returned is the one the dialog set itself.
        dialog.okbutton()->click();
        return dialog.result();
    });
    verinfo(ctx);
    // The checks in the answer function run only if the dialog opens, so the count makes sure that
    // it did.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("バージョン表示"));
}

TEST(InfoDialogs, EnvironmentDialogTitleAndTable)
{
    AppContext ctx;
    ScriptedDialogs dialogs;
    ctx.dialogs = &dialogs;
    ctx.chkres.os = QStringLiteral("Darwin");
    dialogs.answer_dialog_as<Showinfo_withClumns_dialog>([](Showinfo_withClumns_dialog &dialog) {
        EXPECT_EQ(dialog.cell(0, 1), QStringLiteral("Darwin"));
        EXPECT_EQ(dialog.cell(4, 0), QStringLiteral("lpr"));
        EXPECT_EQ(dialog.cell(4, 1), QStringLiteral("ー"));
        // The table has rows 0 to 4; asking for a cell past the end gives an empty string.
        EXPECT_EQ(dialog.cell(5, 0), QString());
        dialog.okbutton()->click();
        return dialog.result();
    });
    showenv(ctx);
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("実行環境の表示"));
}

TEST(InfoDialogs, EmptyTableShowsOnlyTheButton)
{
    // The dialog is only built, not run, so no scripted answer is needed.
    Showinfo_withClumns_dialog dialog(nullptr, QStringLiteral("t"), {});
    EXPECT_EQ(dialog.findChildren<QLabel *>().size(), 0);
    EXPECT_EQ(dialog.findChildren<QPushButton *>().size(), 1);
}
