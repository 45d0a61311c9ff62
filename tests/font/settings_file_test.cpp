#include "font/settings_file.h"
#include "io/object_stream.h"
#include "support/scripted_dialogs.h"
#include "support/device_targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

struct SettingsFolder {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QString path = dir.filePath(QStringLiteral("kinbox_init.dic"));

    void write(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

const QString load_title = QStringLiteral("ロードエラー");
const QString load_text = QStringLiteral("kinbox_init.dicからロードできません");

} // namespace

TEST(SettingsFile, MissingFileIsAnEmptyDictionaryWithoutMessage)
{
    SettingsFolder folder;
    const Value read = kinboxdic_load(folder.dialogs, folder.path);
    EXPECT_TRUE(read.is_dict());
    EXPECT_EQ(read.dict().size(), 0u);
    EXPECT_TRUE(folder.dialogs.shown().empty());
}

TEST(SettingsFile, UnreadableFilesAreReportedAndTakenAsEmpty)
{
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const QByteArray whole = write_object_stream(ValueDict{{"subfontname", "IPAGothic"}});
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"not a stream", QByteArray("subfontname=IPAGothic\n")},
        {"cut short", whole.left(whole.size() - 3)},
        {"a list", write_object_stream(ValueList{Value("IPAGothic")})},
        {"a text", write_object_stream(Value("IPAGothic"))},
    };
    for (const Case &c : cases) {
        SettingsFolder folder;
        folder.write(c.bytes);
        const Value read = kinboxdic_load(folder.dialogs, folder.path);
        EXPECT_TRUE(read.is_dict()) << c.what;
        EXPECT_EQ(read.dict().size(), 0u) << c.what;
        ASSERT_EQ(folder.dialogs.shown().size(), 1u) << c.what;
        EXPECT_EQ(folder.dialogs.shown()[0].kind, QStringLiteral("error"));
        EXPECT_EQ(folder.dialogs.shown()[0].title, load_title);
        EXPECT_EQ(folder.dialogs.shown()[0].text, load_text);
    }

    // A folder where the file should be cannot be read either.
    SettingsFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path));
    EXPECT_EQ(kinboxdic_load(folder.dialogs, folder.path).dict().size(), 0u);
    ASSERT_EQ(folder.dialogs.shown().size(), 1u);
    EXPECT_EQ(folder.dialogs.shown()[0].text, load_text);
}

TEST(SettingsFile, SavedDictionaryReadsBackWhole)
{
    SettingsFolder folder;
    folder.write(write_object_stream(ValueDict{{"subfontname", "Old"}, {"other", 1}}));
    const Value settings = ValueDict{{"subfontname", "IPA明朝"}};
    ASSERT_TRUE(kinboxdic_save(folder.dialogs, settings, folder.path));
    EXPECT_EQ(folder.bytes(), write_object_stream(settings));
    EXPECT_EQ(kinboxdic_load(folder.dialogs, folder.path), settings);
    EXPECT_TRUE(folder.dialogs.shown().empty());
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kinbox_init.dic")});
}

TEST(SettingsFile, FailedWriteIsReportedAndLeavesTheFileAlone)
{
    SettingsFolder folder;
    const QString missing_folder = folder.dir.filePath(QStringLiteral("gone/kinbox_init.dic"));
    EXPECT_FALSE(kinboxdic_save(folder.dialogs, ValueDict{{"subfontname", "X"}}, missing_folder));
    EXPECT_FALSE(QFile::exists(missing_folder));

    // Where a folder stands in the file's place, the folder stays.
    ASSERT_TRUE(QDir().mkpath(folder.path));
    EXPECT_FALSE(kinboxdic_save(folder.dialogs, ValueDict{{"subfontname", "X"}}, folder.path));
    EXPECT_TRUE(QFileInfo(folder.path).isDir());

    ASSERT_EQ(folder.dialogs.shown().size(), 2u);
    for (const auto &shown : folder.dialogs.shown()) {
        EXPECT_EQ(shown.kind, QStringLiteral("error"));
        EXPECT_EQ(shown.title, QStringLiteral("セーブエラー"));
        EXPECT_EQ(shown.text, QStringLiteral("kinbox_init.dicへ書き出しできません"));
    }
}

// A device or a pipe in the file's place is written into and stays; a device
// that takes nothing is a failed write.
TEST(SettingsFile, DevicesAndPipesAreWrittenIntoAsTheyStand)
{
    ScriptedDialogs dialogs;
    const Value settings = ValueDict{{"subfontname", "IPA明朝"}};
    Fifo fifo;
    ASSERT_GE(fifo.fd, 0);
    EXPECT_TRUE(kinboxdic_save(dialogs, settings, fifo.path));
    EXPECT_EQ(fifo.read_available(), write_object_stream(settings));
    EXPECT_TRUE(fifo.intact());
    EXPECT_TRUE(dialogs.shown().empty());

    const FullDevice full;
    if (full.path.isEmpty())
        GTEST_SKIP() << "no device node can be made";
    EXPECT_FALSE(kinboxdic_save(dialogs, settings, full.path));
    EXPECT_TRUE(full.intact());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("セーブエラー"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("kinbox_init.dicへ書き出しできません"));
}

// Where the working directory cannot be written, the per-user folder holds
// the settings; start-up reads the file that would be written, else the
// other. A missing folder stands for an unwritable one (a test may run as
// root, who may write into any folder); a folder without write permission is
// tried too where that holds.
TEST(SettingsFile, UnwritableWorkingDirectoryGivesWayToTheUserFolder)
{
    struct Case {
        bool writable;
        bool in_cwd;  // the working directory holds a settings file
        bool in_user; // so does the user folder
        bool read_user;
        bool write_user;
    };
    const Case cases[] = {
        {true, false, false, false, false}, {true, true, false, false, false},
        {true, false, true, true, false},   {true, true, true, false, false},
        {false, false, false, true, true},  {false, false, true, true, true},
        {false, true, false, false, true},  {false, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "writable " << c.writable << ", in cwd " << c.in_cwd
                                        << ", in user folder " << c.in_user);
        QTemporaryDir dir;
        const QString cwd = dir.filePath(QStringLiteral("cwd"));
        const QString user = dir.filePath(QStringLiteral("config/kinbox"));
        const QString path = QDir(cwd).filePath(QStringLiteral("kinbox_init.dic"));
        const QString user_path = QDir(user).filePath(QStringLiteral("kinbox_init.dic"));
        if (c.in_cwd || c.writable) {
            ASSERT_TRUE(QDir().mkpath(cwd));
        }
        if (c.in_cwd)
            QFile(path).open(QIODevice::WriteOnly);
        if (c.in_user) {
            ASSERT_TRUE(QDir().mkpath(user));
            QFile(user_path).open(QIODevice::WriteOnly);
        }
        if (!c.writable && c.in_cwd) {
            QFile::setPermissions(cwd, QFile::ReadOwner | QFile::ExeOwner);
            if (QFileInfo(cwd).isWritable())
                continue;
        }
        EXPECT_EQ(settings_read_path(path, user), c.read_user ? user_path : path);
        EXPECT_EQ(settings_write_path(path, user), c.write_user ? user_path : path);
        EXPECT_EQ(QFileInfo(user).isDir(), c.in_user || c.write_user);
        QFile::setPermissions(cwd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Without a user folder the working directory's file is the only one.
        EXPECT_EQ(settings_read_path(path, QString()), path);
        EXPECT_EQ(settings_write_path(path, QString()), path);
    }
}
