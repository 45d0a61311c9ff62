#include "canvas/svg_document.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace
{

// The writer hands its text out once this much has gathered.
constexpr qsizetype chunk_size = 1 << 20;

void append_utf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Markup characters become references; in attribute values also tab, line
// feed and carriage return, which a reader would otherwise turn into
// blanks. Other control characters, the non-characters U+FFFE and U+FFFF
// and halves of surrogate pairs standing alone cannot appear in XML and are
// left out.
void append_escaped(std::string &out, char32_t c, bool in_attribute)
{
    switch (c) {
    case u'<':
        out.append("&lt;");
        return;
    case u'>':
        out.append("&gt;");
        return;
    case u'&':
        out.append("&amp;");
        return;
    case u'"':
        out.append("&quot;");
        return;
    case u'\t':
        out.append(in_attribute ? "&#9;" : "\t");
        return;
    case u'\n':
        out.append(in_attribute ? "&#10;" : "\n");
        return;
    case u'\r':
        out.append(in_attribute ? "&#13;" : "\r");
        return;
    default:
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c < 0xE000))
            return;
        append_utf8(out, c);
    }
}

void append_escaped(std::string &out, QStringView text, bool in_attribute)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x80 || u < 0x20 || u == u'<' || u == u'>' || u == u'&' || u == u'"') {
            if (QChar::isHighSurrogate(u) && i + 1 < n &&
                QChar::isLowSurrogate(text[i + 1].unicode())) {
                append_utf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
                ++i;
                continue;
            }
            append_escaped(out, u, in_attribute);
            continue;
        }
        out.push_back(char(u));
    }
}

void append_escaped(std::string &out, QLatin1StringView text, bool in_attribute)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || u < 0x20 || u == '<' || u == '>' || u == '&' || u == '"')
            append_escaped(out, char32_t(u), in_attribute);
        else
            out.push_back(c);
    }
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
    buffer_.reserve(output_ ? std::size_t(chunk_size + chunk_size / 4) : 4096);
    buffer_.append(R"(<?xml version="1.0" encoding="UTF-8"?>)");
}

void SvgWriter::close_start_tag()
{
    if (start_tag_open_) {
        buffer_.push_back('>');
        start_tag_open_ = false;
    }
}

void SvgWriter::flush_if_full()
{
    if (!output_ || buffer_.size() < std::size_t(chunk_size))
        return;
    if (!failed_ && !output_(QByteArrayView(buffer_.data(), qsizetype(buffer_.size()))))
        failed_ = true;
    buffer_.clear();
}

void SvgWriter::start_element(QLatin1StringView name)
{
    flush_if_full();
    if (!open_.empty()) {
        close_start_tag();
        open_.back().has_children = true;
        buffer_.push_back('\n');
    }
    buffer_.push_back('<');
    buffer_.append(name.data(), name.size());
    open_.push_back({name});
    start_tag_open_ = true;
}

void SvgWriter::attribute(QLatin1StringView name, QLatin1StringView value)
{
    buffer_.push_back(' ');
    buffer_.append(name.data(), name.size());
    buffer_.append("=\"");
    append_escaped(buffer_, value, true);
    buffer_.push_back('"');
}

void SvgWriter::attribute(QLatin1StringView name, QStringView value)
{
    buffer_.push_back(' ');
    buffer_.append(name.data(), name.size());
    buffer_.append("=\"");
    append_escaped(buffer_, value, true);
    buffer_.push_back('"');
}

void SvgWriter::characters(QStringView text)
{
    close_start_tag();
    append_escaped(buffer_, text, false);
}

void SvgWriter::end_element()
{
    const Open element = open_.back();
    open_.pop_back();
    if (start_tag_open_) {
        buffer_.append("/>");
        start_tag_open_ = false;
        return;
    }
    if (element.has_children)
        buffer_.push_back('\n');
    buffer_.append("</");
    buffer_.append(element.name.data(), element.name.size());
    buffer_.push_back('>');
}

bool SvgWriter::finish()
{
    buffer_.push_back('\n');
    if (output_) {
        if (!failed_ && !output_(QByteArrayView(buffer_.data(), qsizetype(buffer_.size()))))
            failed_ = true;
        buffer_.clear();
    }
    return !failed_;
}

QLatin1StringView svg_number(double value, SvgNumber &room)
{
    char *const first = room.digits;
    char *const last = room.digits + sizeof room.digits;
    // Zero of either sign is "0".
    if (value == 0) {
        room.digits[0] = '0';
        return QLatin1StringView(first, 1);
    }
    // The shortest digits that read back as the value are its ten-digit form
    // whenever there are at most ten of them and no exponent is called for;
    // any other number is left to the library, which also decides ties.
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-4 && magnitude < 1e10) {
        const auto [end, error] = std::to_chars(first, last, value, std::chars_format::fixed);
        if (error == std::errc()) {
            int significant = 0;
            bool leading = true;
            for (const char *p = first; p != end; ++p) {
                if (*p < '0' || *p > '9')
                    continue;
                if (leading && *p == '0')
                    continue;
                leading = false;
                ++significant;
            }
            if (significant <= 10)
                return QLatin1StringView(first, end - first);
        }
    }
    const QByteArray text = QString::number(value, 'g', 10).toLatin1();
    const qsizetype size = std::min<qsizetype>(text.size(), qsizetype(sizeof room.digits));
    std::copy_n(text.constData(), size, first);
    return QLatin1StringView(first, size);
}
