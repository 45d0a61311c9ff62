/*
 * Settings are loaded and saved here as one dictionary, and the place of the file is chosen
 * between the given path and a per-user folder. Callers first get a path from settings_read_path
 * or settings_write_path and then pass it to kinboxdic_load or kinboxdic_save.
 */
#include "font/settings_file.h"

#include "io/file_write.h"
#include "io/object_stream.h"
#include "state/dialog_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Value kinboxdic_load(DialogService &dialogs, const QString &path)
{
    // A missing file is normal, as before the first save, and gives no message.
    if (!QFileInfo::exists(path))
        return ValueDict{};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // A failed read and a value that is no dictionary both fall through to the one error
        // message below.
        const ReadResult read = read_object_stream(file);
        if (read.ok() && read.value.is_dict())
            return read.value;
    }
    dialogs.showerror(QStringLiteral("ロードエラー"),
                      QStringLiteral("kinbox_init.dicからロードできません"));
    return ValueDict{};
}

bool kinboxdic_save(DialogService &dialogs, const Value &dictionary, const QString &path)
{
    QString error;
    if (write_whole_file(
            path, [&dictionary](QIODevice &file) { return write_object_stream(dictionary, file); },
            error))
        return true;
    dialogs.showerror(QStringLiteral("セーブエラー"),
                      QStringLiteral("kinbox_init.dicへ書き出しできません"));
    return false;
}

namespace
{

bool folder_writable(const QString &path)
{
    // The path is made absolute first, so that a bare file name is judged by the working
    // directory.
    return QFileInfo(QFileInfo(path).absolutePath()).isWritable();
}

QString user_settings_path(const QString &path, const QString &userdir)
{
    return QDir(userdir).filePath(QFileInfo(path).fileName());
}

} // namespace

QString settings_write_path(const QString &path, const QString &userdir)
{
    if (userdir.isEmpty() || folder_writable(path))
        return path;
    QDir().mkpath(userdir);
    return user_settings_path(path, userdir);
}

QString settings_read_path(const QString &path, const QString &userdir)
{
    if (userdir.isEmpty())
        return path;
    const QString user = user_settings_path(path, userdir);
    const QString written = folder_writable(path) ? path : user;
    const QString other = written == path ? user : path;
    // With an unwritable folder, the file in userdir is preferred. If only `path` exists, that one
    // is read; after the next save into userdir, the user's file takes over. When neither exists,
    // the place for writing is given.
    return QFileInfo::exists(written) || !QFileInfo::exists(other) ? written : other;
}
