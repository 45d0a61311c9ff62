#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <deque>

// Values that many items hold alike (colour names, anchors, dash patterns),
// each kept once: an item holds the number of its value instead of a copy,
// which for the hundreds of thousands of items of a large chart is most of
// their size. Number 0 is the empty value. Values are never dropped; a
// program names few of them.
template <class T> class SharedValues
{
  public:
    static std::uint32_t number_of(const T &value)
    {
        Table &t = table();
        // The items drawn one after another mostly name the very same value
        // object; the copy kept of it holds its storage, which therefore
        // cannot pass to another value meanwhile.
        if (value.constData() == t.last.constData() && value.size() == t.last.size())
            return t.last_number;
        const auto found = t.numbers.constFind(value);
        std::uint32_t number = 0;
        if (found != t.numbers.constEnd()) {
            number = *found;
        } else {
            number = std::uint32_t(t.values.size());
            t.values.push_back(value);
            t.numbers.insert(value, number);
        }
        t.last = value;
        t.last_number = number;
        return number;
    }

    static const T &value(std::uint32_t number) { return table().values[number]; }

  private:
    struct Table {
        Table()
        {
            values.emplace_back();
            numbers.insert(values.back(), 0);
        }
        std::deque<T> values; // stays in place as it grows
        QHash<T, std::uint32_t> numbers;
        T last;
        std::uint32_t last_number = 0;
    };

    // Items live on the one event thread, as the whole canvas does.
    static Table &table()
    {
        static Table instance;
        return instance;
    }
};

// One copy of equal texts: the items of a chart draw the same characters over
// and over, and each would otherwise hold storage of its own. The copies
// handed out share the kept one's storage.
inline QString shared_text(const QString &text)
{
    // Past this many kept texts the memory starts afresh; texts handed out
    // stay valid.
    constexpr qsizetype max_kept = 1 << 16;
    static QHash<QString, QString> kept;
    const auto found = kept.constFind(text);
    if (found != kept.constEnd())
        return *found;
    if (kept.size() >= max_kept)
        kept.clear();
    kept.insert(text, text);
    return text;
}
