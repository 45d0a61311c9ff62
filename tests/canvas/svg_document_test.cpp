/*
 * Holds the SVG output to the library's own: numbers to QString::number with ten significant
 * digits, documents to QXmlStreamWriter byte for byte. The number test compares a fixed list and
 * seeded random doubles. The writer test builds one document through both writers, then checks the
 * tree form, SvgDocument with to_xml, in the same way. SvgWriter hands its bytes to a callback
 * whose return value tells whether the output succeeded; the last test makes it fail.
 */
#include "canvas/svg_document.h"

#include <QXmlStreamWriter>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

// The drawing's numbers read as the library's ten-digit form of them,
// rounding of ties included: integers, binary fractions, negative values,
// values needing an exponent, random bit patterns, values of eleven digits
// and more with ties among them.
TEST(SvgNumber, WritesTheLibrarysTenDigitForm)
{
    // 11399.015625 has eleven significant digits ending in 5, an exact tie at ten; 99999.99999999
    // carries through all its nines to 100000.
    std::vector<double> cases{0,       -0.0, 1,      -1,           0.5,           57.34375,
                              1e10,    1e-5, 0.0001, 9999999999.0, 12345678901.,  1234567890.5,
                              -88.125, 1e21, 5e-324, 11399.015625, 99999.99999999};
    std::mt19937_64 random(25);
    for (int i = 0; i < 200000; ++i) {
        switch (i % 5) {
        case 0:
            // Converted to double before the subtraction, as the unsigned remainder would wrap
            // around instead of going negative.
            cases.push_back((double(random() % 4000000) - 2000000) / 64.0);
            break;
        case 1:
            cases.push_back(std::ldexp(double(random() % 1000000000), -int(random() % 24)));
            break;
        case 2:
            // Halves with ten integer digits, such as 6172839450.5, are exact ties at the tenth
            // digit.
            cases.push_back(double(random() % 100000000000) / 2.0);
            break;
        case 3:
            // The shift leaves 53 bits, which a double holds exactly.
            cases.push_back(std::ldexp(double(random() >> 11), -int(random() % 70)));
            break;
        default: {
            // Random bits read as a double reach exponents the other cases don't; NaN and
            // infinities are dropped.
            const std::uint64_t bits = random();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (std::isfinite(v))
                cases.push_back(v);
        }
        }
    }
    for (const double v : cases) {
        SvgNumber room;
        ASSERT_EQ(QString(svg_number(v, room)), QString::number(v, 'g', 10)) << v;
    }
}

// Element by element, the writer gives the bytes of the library's XML
// writer for the same document: declaration, escaping of every character in
// texts and attributes, empty elements, line breaks around children.
TEST(SvgWriter, WritesWhatTheLibrarysXmlWriterWrites)
{
    QString every;
    // Control characters are included, U+0000 is not.
    for (char32_t c = 1; c < 0x300; ++c)
        every += QChar(char16_t(c));
    // The last character lies outside the BMP, so it is a surrogate pair in the QString.
    every += QStringLiteral("相続\uFFFE\uFFFF\uFFFD𠮷");

    QByteArray expected;
    {
        QXmlStreamWriter xml(&expected);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("svg"));
        xml.writeAttribute(QStringLiteral("a"), every);
        // QXmlStreamWriter breaks no lines unless auto-formatting is on, so the expected breaks
        // are written as text.
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeStartElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), QStringLiteral("1.5"));
        xml.writeEndElement();
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeCharacters(every);
        xml.writeEndElement();
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeEndElement();
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeEndElement();
        xml.writeEndDocument();
    }

    QByteArray chunks;
    SvgWriter writer([&chunks](QByteArrayView chunk) {
        chunks += chunk;
        return true;
    });
    // No declaration or line breaks are requested here: SvgWriter has to supply both by itself.
    writer.start_element(QLatin1StringView("svg"));
    writer.attribute(QLatin1StringView("a"), QStringView(every));
    writer.start_element(QLatin1StringView("rect"));
    writer.attribute(QLatin1StringView("x"), QLatin1StringView("1.5"));
    writer.end_element();
    writer.start_element(QLatin1StringView("g"));
    writer.start_element(QLatin1StringView("text"));
    writer.characters(every);
    writer.end_element();
    writer.end_element();
    writer.end_element();
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(chunks, expected);

    SvgDocument document = new_svg_document();
    // Only the text element is added; the xmlns and version attributes expected below come from
    // new_svg_document.
    document.root.append(SvgElement{QStringLiteral("text"), {}, every, {}});
    QByteArray whole;
    {
        QXmlStreamWriter xml(&whole);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("svg"));
        xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeCharacters(every);
        xml.writeEndElement();
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    EXPECT_EQ(document.to_xml(), whole);
}

TEST(SvgWriter, AFailedOutputIsReported)
{
    int calls = 0;
    SvgWriter writer([&calls](QByteArrayView) {
        ++calls;
        return false;
    });
    writer.start_element(QLatin1StringView("svg"));
    // 3 << 20 is 3145728 characters, followed by more elements, so there is plenty left to write
    // after the refusal.
    const QString long_text(3 << 20, u'x');
    writer.characters(long_text);
    writer.start_element(QLatin1StringView("g"));
    writer.end_element();
    writer.end_element();
    EXPECT_FALSE(writer.finish());
    // Once the callback has returned false it must not be called again, not even by finish.
    EXPECT_EQ(calls, 1);
}
