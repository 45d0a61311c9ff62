#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool install_qt_japanese(QCoreApplication &app, QTranslator &translator)
{
    // Qt's own folder of translations, else one beside the program, where a
    // bundled program carries them.
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
    };
    for (const QString &folder : folders) {
        if (translator.load(QStringLiteral("qtbase_ja"), folder))
            return app.installTranslator(&translator);
    }
    return false;
}
