#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QIODevice;

// One element of an SVG drawing: its name, its attributes in the order they
// were set, its text content and its child elements.
struct SvgElement {
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    std::vector<SvgElement> children;

    // Sets an attribute, replacing an earlier value of the same name.
    void set(const QString &attribute, const QString &value);
    // The attribute's value, or an empty text when it is not set.
    QString attribute(const QString &attribute) const;
    void append(SvgElement child) { children.push_back(std::move(child)); }
};

// An XML document whose root element is an SVG root element.
struct SvgDocument {
    SvgElement root;

    // The document's XML text in UTF-8, with its XML declaration.
    QByteArray to_xml() const;
};

// A new, empty document: an SVG root element in the SVG namespace.
SvgDocument new_svg_document();

// Receives a drawing element by element: each element's start, its
// attributes, its text, its children, its end. Attribute values given as
// Latin-1 are plain ASCII such as numbers and colours. An element's name
// must stay valid until its end.
class SvgSink
{
  public:
    virtual ~SvgSink() = default;
    virtual void start_element(QLatin1StringView name) = 0;
    virtual void attribute(QLatin1StringView name, QLatin1StringView value) = 0;
    virtual void attribute(QLatin1StringView name, QStringView value) = 0;
    virtual void characters(QStringView text) = 0;
    virtual void end_element() = 0;
};

// Writes the XML text of a document as it is given, element by element,
// without holding the document: UTF-8, markup escaped, a line break before
// each child element and before the end of an element that has children.
// The text goes out in large pieces to the function given, or stays in the
// writer to be taken at the end.
class SvgWriter : public SvgSink
{
  public:
    using Output = std::function<bool(QByteArrayView)>;

    // Begins with the XML declaration. Without an output the whole text is
    // kept for take().
    explicit SvgWriter(Output output = {});

    void start_element(QLatin1StringView name) override;
    void attribute(QLatin1StringView name, QLatin1StringView value) override;
    void attribute(QLatin1StringView name, QStringView value) override;
    void characters(QStringView text) override;
    void end_element() override;

    // Ends the document and hands out what is left; false when the output
    // failed at any time.
    bool finish();
    // The text kept, after finish(), when there is no output.
    QByteArray take() const { return QByteArray(buffer_.get(), qsizetype(used_)); }

    // Text written apart, in the room it was written in.
    struct Piece {
        std::unique_ptr<char[]> room;
        std::size_t capacity = 0;
        std::size_t size = 0;
        std::string_view text() const { return {room.get(), size}; }
    };
    // A writer of elements that stand as children of an element another
    // writer has open, so that parts of a drawing can be written apart (on
    // several threads) and joined: no declaration, and each element on a
    // line of its own as there. It writes into the room of `used`, a piece
    // taken before, when it has any; take_piece() gives the text, which the
    // other writer takes with append_children().
    static SvgWriter for_children(Piece used);
    // The text written so far; the writer is left without room.
    Piece take_piece();
    // The text of a children's writer as children of the element open now,
    // as if its elements had been written here.
    void append_children(std::string_view text);

  private:
    struct Children {
    };
    explicit SvgWriter(Children) {}

    struct Open {
        QLatin1StringView name;
        bool has_children = false;
    };
    // Room for `bytes` more bytes after the text: the callers write into it
    // directly and say where they stopped, as a character at a time through
    // the string's own appending cost most of the writing.
    char *room(std::size_t bytes);
    void reserve(std::size_t capacity);
    void written(const char *end);
    template <class Text> void put_attribute(QLatin1StringView name, Text value);
    void close_start_tag();
    void flush_if_full();

    Output output_;
    // The text is its first used_ bytes; the rest is room never set, since
    // setting it would cost as much as writing it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::vector<Open> open_;
    bool start_tag_open_ = false;
    bool failed_ = false;
};

// Room for one number as the drawing writes it.
struct SvgNumber {
    char digits[32];
};

// A number as the drawing writes it: at most ten significant digits, no
// trailing zeros, an exponent only for very large or small values.
QLatin1StringView svg_number(double value, SvgNumber &room);
