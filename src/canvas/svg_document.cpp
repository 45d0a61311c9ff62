#include "canvas/svg_document.h"

#include <QXmlStreamWriter>

namespace
{

void write_element(QXmlStreamWriter &writer, const SvgElement &element)
{
    writer.writeStartElement(element.name);
    for (const auto &[name, value] : element.attributes)
        writer.writeAttribute(name, value);
    if (!element.text.isEmpty())
        writer.writeCharacters(element.text);
    // A line break before each child of a container keeps the file readable;
    // blanks between elements draw nothing.
    for (const SvgElement &child : element.children) {
        writer.writeCharacters(QStringLiteral("\n"));
        write_element(writer, child);
    }
    if (!element.children.empty())
        writer.writeCharacters(QStringLiteral("\n"));
    writer.writeEndElement();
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
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // No automatic indentation: blanks added inside a text element would
    // become part of what it shows.
    writer.writeStartDocument();
    write_element(writer, root);
    writer.writeEndDocument();
    return xml;
}

SvgDocument new_svg_document()
{
    SvgDocument document;
    document.root.name = QStringLiteral("svg");
    document.root.set(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    document.root.set(QStringLiteral("version"), QStringLiteral("1.1"));
    return document;
}
