#include "chart/state_text.h"

#include <QByteArray>
#include <QHashFunctions>
#include <array>

namespace
{

// Longer texts are the user's own (names, addresses) and rarely repeat.
constexpr qsizetype max_shared = 32;

struct Remembered {
    QByteArray utf8;
    QString text;
};

} // namespace

QString state_text(const Value &value)
{
    const QByteArrayView utf8 = value.text_utf8();
    if (!value.is_text() || utf8.isEmpty() || utf8.size() > max_shared)
        return value.as_text();
    // Chart objects are read on the one event thread, as values are.
    static std::array<Remembered, 64> remembered;
    Remembered &slot = remembered[qHash(utf8) % remembered.size()];
    if (slot.utf8 != utf8) {
        slot.utf8 = utf8.toByteArray();
        slot.text = value.as_text();
    }
    return slot.text;
}
