#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>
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
        // The items drawn one after another mostly name the very same few
        // value objects (a text's colour and anchor in turn); the copies kept
        // of them hold their storage, which therefore cannot pass to another
        // value meanwhile. An unused entry holds the empty value, number 0.
        for (const auto &known : t.recent)
            if (value.constData() == known.value.constData() && value.size() == known.value.size())
                return known.number;
        const auto found = t.numbers.constFind(value);
        std::uint32_t number = 0;
        if (found != t.numbers.constEnd()) {
            number = *found;
        } else {
            number = std::uint32_t(t.values.size());
            t.values.push_back(value);
            t.numbers.insert(value, number);
        }
        t.recent[t.next_recent] = {value, number};
        t.next_recent = (t.next_recent + 1) % t.recent.size();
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
        struct Recent {
            T value;
            std::uint32_t number = 0;
        };
        std::array<Recent, 4> recent;
        std::size_t next_recent = 0;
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
QString shared_text(const QString &text);
// The same for a part of a text. A single character is found by its code
// without a text of its own; a longer part is made a text first, to look
// it up.
QString shared_text(QStringView text);
