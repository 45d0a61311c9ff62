#include "font/settings_file.h"

#include "io/object_stream.h"
#include "state/dialog_service.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write_object_stream(dictionary, file) && file.commit())
        return true;
    file.cancelWriting();
    dialogs.showerror(QStringLiteral("セーブエラー"),
                      QStringLiteral("kinbox_init.dicへ書き出しできません"));
    return false;
}
