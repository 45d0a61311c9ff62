#include "font/settings_file.h"

#include "io/file_write.h"
#include "io/object_stream.h"
#include "state/dialog_service.h"

#include <QFile>
#include <QFileInfo>

Value kinboxdic_load(DialogService &dialogs, const QString &path)
{
    if (!QFileInfo::exists(path))
        return ValueDict{};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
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
