/*
 * Derives the window title from the chart's path and sets it again at each path change.
 */
#include "app/window_title.h"

#include "state/chart_document.h"

#include <QWidget>

QString chart_title(const ChartDocument &doc)
{
    const QString base = QStringLiteral("相続関係図");
    const QString &path = doc.filepathname();
    if (path.isEmpty())
        return doc.from_backup() ? base + QStringLiteral("：") : base;
    // Either separator may occur, so both become slashes in a copy: "C:\a\b.txt" gives "b.txt".
    // Without one, lastIndexOf gives -1 and the whole path is the name.
    const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("%1：%2（%3）")
        .arg(base, slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1), path);
}

void follow_chart_title(QWidget &window, const ChartDocument &doc)
{
    window.setWindowTitle(chart_title(doc));
    QObject::connect(&doc, &ChartDocument::filePathChanged, &window,
                     [&window, &doc] { window.setWindowTitle(chart_title(doc)); });
}
