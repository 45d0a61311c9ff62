#include "canvas/canvas_color.h"

#include <QHash>

namespace
{

// Colours remembered at most; past this the memory starts afresh.
constexpr qsizetype max_remembered = 1024;

} // namespace

QColor parse_canvas_color(const QString &text)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        return {};
    if (!name.startsWith(u'#')) {
        name.remove(u' ');
        name = name.toLower();
    }
    QColor color = QColor::fromString(name);
    return color.isValid() ? color : QColor(Qt::black);
}

// A chart names a handful of colours for hundreds of thousands of items:
// each is read once.
QColor canvas_color(const QString &text)
{
    static QHash<QString, QColor> known;
    // Mostly the same text object as the time before; the copy kept holds
    // its storage, which cannot pass to another text meanwhile.
    static QString last;
    static QColor last_color;
    if (text.constData() == last.constData() && text.size() == last.size())
        return last_color;
    auto found = known.constFind(text);
    if (found == known.constEnd()) {
        if (known.size() >= max_remembered)
            known.clear();
        found = known.insert(text, parse_canvas_color(text));
    }
    last = text;
    last_color = *found;
    return last_color;
}
