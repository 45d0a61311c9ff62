/*
 * Builds and recognises the names of recovery copies and lists those in a folder. Both tests use
 * the pattern of recovery_pattern(), which the names from recovery_file_name() must go on
 * matching.
 */
#include "io/recovery_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

// The anchors at both ends refuse a name with anything added, so the ".lock" file beside a copy
// does not match.
QRegularExpression recovery_pattern()
{
    return QRegularExpression(QStringLiteral("\\Akinbox_recovery_[0-9]+_[0-9]{14}\\z"));
}

bool is_recovery_path(const QString &path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    // A bare name has no slash: lastIndexOf() gives -1, and mid(0) takes the whole name.
    return recovery_pattern()
        .match(slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1))
        .hasMatch();
}

QString recovery_file_name(qint64 pid, const QDateTime &when)
{
    return QStringLiteral("kinbox_recovery_%1_%2")
        .arg(pid)
        .arg(when.toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString recovery_lock_path(const QString &path)
{
    return path + QStringLiteral(".lock");
}

QStringList recovery_names(const QString &folder)
{
    const QRegularExpression pattern = recovery_pattern();
    QFileInfoList found;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (pattern.match(entry.fileName()).hasMatch())
            found.append(entry);
    }
    std::sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        // Equal times fall back to the names in descending order, so the result does not depend on
        // the folder's order.
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    QStringList names;
    for (const QFileInfo &entry : found)
        names.append(entry.fileName());
    return names;
}
