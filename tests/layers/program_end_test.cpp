// Only the application decides that the program ends: code below src/app
// reports errors and hands over, it never ends the process itself.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

// "file:line" of every call that ends the process outside src/app and
// src/main.cpp.
QStringList program_ends(const QString &src)
{
    static const QRegularExpression end_call(
        QStringLiteral(R"re(\b(exit|_Exit|quick_exit|abort)\s*\()re"));
    QStringList found;
    QDirIterator files(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(src).relativeFilePath(path);
        if (relative.startsWith(QStringLiteral("app/")) || !relative.contains(QChar('/')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << relative + QStringLiteral(": cannot be read");
            continue;
        }
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const QString line = in.readLine();
            if (end_call.match(line.section(QStringLiteral("//"), 0, 0)).hasMatch())
                found << QStringLiteral("%1:%2").arg(relative).arg(number);
        }
    }
    found.sort();
    return found;
}

} // namespace

TEST(Layers, OnlyTheApplicationEndsTheProgram)
{
    const QStringList found = program_ends(QStringLiteral(KINBOX_SOURCE_DIR "/src"));
    EXPECT_TRUE(found.isEmpty()) << found.join(QChar('\n')).toStdString();
}
