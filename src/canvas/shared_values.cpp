#include "canvas/shared_values.h"

#include <memory>

namespace
{

// Most texts of a chart are single characters, a box's vertical texts drawn
// a character per item: those are kept in a table by their code, found
// without hashing, in pages of 256 codes made as they are first met.
const QString &shared_char(char16_t code)
{
    using Page = std::array<QString, 256>;
    static std::array<std::unique_ptr<Page>, 256> pages;
    std::unique_ptr<Page> &page = pages[code >> 8];
    if (!page)
        page = std::make_unique<Page>();
    QString &kept = (*page)[code & 0xff];
    if (kept.isNull())
        kept = QString(QChar(code));
    return kept;
}

} // namespace

QString shared_text(const QString &text)
{
    if (text.size() == 1)
        return shared_char(text.front().unicode());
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

QString shared_text(QStringView text)
{
    if (text.size() == 1)
        return shared_char(text.front().unicode());
    return shared_text(text.toString());
}
