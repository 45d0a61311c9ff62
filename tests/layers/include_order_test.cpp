// Keeps the layers of src/ in order: a file includes only from its own folder
// or from a layer below it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

namespace
{

// Higher layers use lower ones. Folders of one rank do not use each other.
// The canvas takes its items' memory from the values' pool.
const std::map<QString, int> &layer_ranks()
{
    static const std::map<QString, int> ranks = {
        {QStringLiteral("io"), 0},    {QStringLiteral("canvas"), 1},
        {QStringLiteral("state"), 2}, {QStringLiteral("chart"), 3},
        {QStringLiteral("font"), 3},  {QStringLiteral("edit"), 4},
        {QStringLiteral("app"), 5},   {QString(), 6}, // src/main.cpp
    };
    return ranks;
}

// The folder of a path relative to src/, empty for files directly in src/.
QString layer_of(const QString &relative)
{
    const qsizetype slash = relative.indexOf(QChar('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// One line per include that reaches into the same rank or above, as
// "file:line: includes "target" (layer → layer)"; unknown folders are named too.
QStringList upward_includes(const QString &src)
{
    const auto &ranks = layer_ranks();
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList faults;
    QDirIterator files(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(src).relativeFilePath(path);
        const QString from = layer_of(relative);
        if (!ranks.count(from)) {
            faults << relative + QStringLiteral(": folder \"") + from +
                          QStringLiteral("\" has no place among the layers");
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults << relative + QStringLiteral(": cannot be read");
            continue;
        }
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const QRegularExpressionMatch match = include.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString target = match.captured(1);
            const QString to = layer_of(target);
            if (to == from)
                continue;
            const auto rank = ranks.find(to);
            if (rank == ranks.end() || rank->second >= ranks.at(from))
                faults << QStringLiteral("%1:%2: includes \"%3\" (%4 -> %5)")
                              .arg(relative)
                              .arg(number)
                              .arg(target, from.isEmpty() ? QStringLiteral("src") : from,
                                   to.isEmpty() ? QStringLiteral("src") : to);
        }
    }
    faults.sort();
    return faults;
}

} // namespace

TEST(Layers, NoFileIncludesFromItsOwnRankOrAbove)
{
    const QStringList faults = upward_includes(QStringLiteral(KINBOX_SOURCE_DIR "/src"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QChar('\n')).toStdString();
}

TEST(Layers, AnUpwardIncludeIsNamedWithFileAndLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("chart"));
    QFile file(dir.filePath(QStringLiteral("chart/box.cpp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#include \"state/grid.h\"\n#include \"chart/box.h\"\n"
               "#include \"edit/undo_box.h\"\n #include \"canvas/canvas.h\"\n");
    file.close();
    EXPECT_EQ(upward_includes(dir.path()),
              QStringList{QStringLiteral("chart/box.cpp:3: includes \"edit/undo_box.h\" "
                                         "(chart -> edit)")});
}
