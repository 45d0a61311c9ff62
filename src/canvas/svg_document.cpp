#include "canvas/svg_document.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace
{

// The writer hands its text out once this much has gathered.
constexpr qsizetype chunk_size = 1 << 20;

// The room a writer of children starts with: enough for a piece of a
// drawing, so that it seldom grows.
constexpr std::size_t piece_room = 1 << 19;

// The longest form one UTF-16 unit of a text can take: "&quot;".
constexpr std::size_t max_bytes_per_unit = 6;

char *put(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char *put(char *out, QLatin1StringView text)
{
    return put(out, std::string_view(text.data(), std::size_t(text.size())));
}

char *put_utf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Markup characters become references; in attribute values also tab, line
// feed and carriage return, which a reader would otherwise turn into
// blanks. Other control characters, the non-characters U+FFFE and U+FFFF
// and halves of surrogate pairs standing alone cannot appear in XML and are
// left out.
char *put_escaped(char *out, char32_t c, bool in_attribute)
{
    switch (c) {
    case u'<':
        return put(out, "&lt;");
    case u'>':
        return put(out, "&gt;");
    case u'&':
        return put(out, "&amp;");
    case u'"':
        return put(out, "&quot;");
    case u'\t':
        return put(out, in_attribute ? "&#9;" : "\t");
    case u'\n':
        return put(out, in_attribute ? "&#10;" : "\n");
    case u'\r':
        return put(out, in_attribute ? "&#13;" : "\r");
    default:
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c < 0xE000))
            return out;
        return put_utf8(out, c);
    }
}

bool plain_ascii(char16_t u)
{
    return u < 0x80 && u >= 0x20 && u != u'<' && u != u'>' && u != u'&' && u != u'"';
}

// Room for the text: max_bytes_per_unit bytes per unit.
char *put_escaped(char *out, QStringView text, bool in_attribute)
{
    const qsizetype n = text.size();
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (plain_ascii(u)) {
            *out++ = char(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            out = put_utf8(out, QChar::surrogateToUcs4(u, units[i + 1]));
            ++i;
        } else {
            out = put_escaped(out, u, in_attribute);
        }
    }
    return out;
}

char *put_escaped(char *out, QLatin1StringView text, bool in_attribute)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (plain_ascii(u))
            *out++ = c;
        else
            out = put_escaped(out, char32_t(u), in_attribute);
    }
    return out;
}

void write_element(SvgSink &sink, const SvgElement &element)
{
    const QByteArray name = element.name.toLatin1();
    sink.start_element(QLatin1StringView(name));
    for (const auto &[attribute, value] : element.attributes)
        sink.attribute(QLatin1StringView(attribute.toLatin1()), QStringView(value));
    if (!element.text.isEmpty())
        sink.characters(element.text);
    for (const SvgElement &child : element.children)
        write_element(sink, child);
    sink.end_element();
}

} // namespace

void SvgElement::set(const QString &attribute, const QString &value)
{
    for (auto &pair : attributes) {
        if (pair.first == attribute) {
            pair.second = value;
            return;
        }
    }
    attributes.append({attribute, value});
}

QString SvgElement::attribute(const QString &attribute) const
{
    for (const auto &[name, value] : attributes) {
        if (name == attribute)
            return value;
    }
    return {};
}

QByteArray SvgDocument::to_xml() const
{
    SvgWriter writer;
    write_element(writer, root);
    writer.finish();
    return writer.take();
}

SvgDocument new_svg_document()
{
    SvgDocument document;
    document.root.name = QStringLiteral("svg");
    document.root.set(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    document.root.set(QStringLiteral("version"), QStringLiteral("1.1"));
    return document;
}

SvgWriter::SvgWriter(Output output) : output_(std::move(output))
{
    reserve(output_ ? std::size_t(chunk_size + chunk_size / 4) : 4096);
    used_ = std::size_t(put(buffer_.get(), R"(<?xml version="1.0" encoding="UTF-8"?>)") -
                        buffer_.get());
}

SvgWriter SvgWriter::for_children(Piece used)
{
    SvgWriter writer(Children{});
    writer.buffer_ = std::move(used.room);
    writer.capacity_ = writer.buffer_ ? used.capacity : 0;
    writer.reserve(piece_room);
    // The element open in the other writer, its start tag closed there.
    writer.open_.push_back({QLatin1StringView(), true});
    return writer;
}

SvgWriter::Piece SvgWriter::take_piece()
{
    Piece piece{std::move(buffer_), capacity_, used_};
    capacity_ = used_ = 0;
    return piece;
}

void SvgWriter::append_children(std::string_view text)
{
    if (text.empty())
        return;
    close_start_tag();
    open_.back().has_children = true;
    if (output_) {
        // Already in pieces of about the writer's own size: handed on as
        // they are, after what waits here.
        if (!failed_ && used_ > 0 && !output_(QByteArrayView(buffer_.get(), qsizetype(used_))))
            failed_ = true;
        used_ = 0;
        if (!failed_ && !output_(QByteArrayView(text.data(), qsizetype(text.size()))))
            failed_ = true;
        return;
    }
    written(put(room(text.size()), text));
}

void SvgWriter::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (used_ > 0)
        std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

char *SvgWriter::room(std::size_t bytes)
{
    if (capacity_ - used_ < bytes)
        reserve(std::max(2 * capacity_, used_ + bytes));
    return buffer_.get() + used_;
}

void SvgWriter::written(const char *end)
{
    used_ = std::size_t(end - buffer_.get());
}

void SvgWriter::close_start_tag()
{
    if (start_tag_open_) {
        *room(1) = '>';
        ++used_;
        start_tag_open_ = false;
    }
}

void SvgWriter::flush_if_full()
{
    if (!output_ || used_ < std::size_t(chunk_size))
        return;
    if (!failed_ && !output_(QByteArrayView(buffer_.get(), qsizetype(used_))))
        failed_ = true;
    used_ = 0;
}

void SvgWriter::start_element(QLatin1StringView name)
{
    flush_if_full();
    char *out = room(std::size_t(name.size()) + 3);
    if (!open_.empty()) {
        if (start_tag_open_) {
            *out++ = '>';
            start_tag_open_ = false;
        }
        open_.back().has_children = true;
        *out++ = '\n';
    }
    *out++ = '<';
    written(put(out, name));
    open_.push_back({name});
    start_tag_open_ = true;
}

template <class Text> void SvgWriter::put_attribute(QLatin1StringView name, Text value)
{
    char *out = room(std::size_t(name.size()) + max_bytes_per_unit * std::size_t(value.size()) + 4);
    *out++ = ' ';
    out = put(out, name);
    *out++ = '=';
    *out++ = '"';
    out = put_escaped(out, value, true);
    *out++ = '"';
    written(out);
}

void SvgWriter::attribute(QLatin1StringView name, QLatin1StringView value)
{
    put_attribute(name, value);
}

void SvgWriter::attribute(QLatin1StringView name, QStringView value)
{
    put_attribute(name, value);
}

void SvgWriter::characters(QStringView text)
{
    close_start_tag();
    written(put_escaped(room(max_bytes_per_unit * std::size_t(text.size())), text, false));
}

void SvgWriter::end_element()
{
    const Open element = open_.back();
    open_.pop_back();
    char *out = room(std::size_t(element.name.size()) + 4);
    if (start_tag_open_) {
        start_tag_open_ = false;
        written(put(out, "/>"));
        return;
    }
    if (element.has_children)
        *out++ = '\n';
    out = put(out, "</");
    out = put(out, element.name);
    *out++ = '>';
    written(out);
}

bool SvgWriter::finish()
{
    *room(1) = '\n';
    ++used_;
    if (output_) {
        if (!failed_ && !output_(QByteArrayView(buffer_.get(), qsizetype(used_))))
            failed_ = true;
        used_ = 0;
    }
    return !failed_;
}

namespace
{

// Whether a value between 1e-4 and 1e10 lies exactly halfway between two
// numbers of ten significant digits: its shortest digits are eleven ending
// in 5, and the value is that decimal exactly, that is 5 to the power of its
// fraction digits divides them. Only values of at most 14 binary digits
// after the point can be one.
bool ten_digit_tie(double value)
{
    const double scaled = std::ldexp(value, 15);
    if (scaled != std::trunc(scaled))
        return false;
    char shortest[32];
    const auto [end, error] =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (error != std::errc() || end[-1] != '5')
        return false;
    int significant = 0;
    int fraction = 0; // digits after the point
    bool after_point = false;
    std::uint64_t digits = 0;
    for (const char *p = shortest; p != end; ++p) {
        if (*p == '.')
            after_point = true;
        if (*p < '0' || *p > '9')
            continue;
        fraction += after_point;
        if (significant == 0 && *p == '0')
            continue;
        if (++significant > 11)
            return false;
        digits = digits * 10 + std::uint64_t(*p - '0');
    }
    if (significant != 11)
        return false;
    std::uint64_t five_power = 1;
    for (int i = 0; i < fraction; ++i)
        five_power *= 5;
    return digits % five_power == 0;
}

} // namespace

QLatin1StringView svg_number(double value, SvgNumber &room)
{
    char *const first = room.digits;
    char *const last = room.digits + sizeof room.digits;
    // Zero of either sign is "0".
    if (value == 0) {
        room.digits[0] = '0';
        return QLatin1StringView(first, 1);
    }
    // Between 1e-4 and 1e10 the ten-digit form has no exponent: the value
    // rounded to ten significant digits, trailing zeros dropped, ties away
    // from zero (the standard library rounds them to even).
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-4 && magnitude < 1e10) {
        // Most of a drawing's numbers are whole.
        if (value == std::trunc(value)) {
            const auto [end, error] = std::to_chars(first, last, std::int64_t(value));
            return QLatin1StringView(first, end - first);
        }
        const double rounded =
            ten_digit_tie(value) ? std::nextafter(value, std::copysign(HUGE_VAL, value)) : value;
        const auto [end, error] =
            std::to_chars(first, last, rounded, std::chars_format::general, 10);
        if (error == std::errc())
            return QLatin1StringView(first, end - first);
    }
    const QByteArray text = QString::number(value, 'g', 10).toLatin1();
    const qsizetype size = std::min<qsizetype>(text.size(), qsizetype(sizeof room.digits));
    std::copy_n(text.constData(), size, first);
    return QLatin1StringView(first, size);
}
