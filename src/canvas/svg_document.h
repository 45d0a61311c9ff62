#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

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
