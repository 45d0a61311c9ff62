/*
 * Checks the conversion of a canvas to SVG at three levels: the attributes of the elements that
 * svg_convert returns, the bytes of the finished document, and the pixels it renders to. The byte
 * tests compare what write_svg_drawing streams with a reference built in memory from the same
 * elements, so both must use the same margin and number format. The last test renders document and
 * canvas side by side, then shifts one text to show that the comparison notices it.
 */
#include "canvas/canvas.h"
#include "canvas/svg_compare.h"
#include "canvas/svg_convert.h"
#include "canvas/svg_pieces.h"
#include "canvas/svg_save.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// At 12 points a row of this font is 12 * 96 / 72 = 16 units high, the step that the line spacing
// checks below rely on.
const CanvasFont mincho{"IPA明朝", 12};

// The document for the canvas with the export's margin.
QByteArray saved(const Canvas &canvas)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed write is recorded but does not stop the test, so the caller goes on with whatever
    // bytes reached the buffer.
    EXPECT_TRUE(write_svg_drawing(canvas, 30, buffer));
    return buffer.data();
}

// The document for the canvas built element by element in one piece, framed
// as the export frames it.
SvgDocument whole_document(const Canvas &canvas)
{
    SvgDocument document = new_svg_document();
    // The elements are moved out of the temporary vector, which the loop keeps alive until it
    // ends; their order becomes the order of the root's children.
    for (SvgElement &element : svg_convert(canvas))
        document.root.append(std::move(element));
    // The canvas must hold at least one item: with nothing to measure, bbox gives an empty list
    // and the indexing below would be out of range.
    const QList<double> box = canvas.bbox("all");
    // The order of the declarations matters, as dx and dy use x1 and y1. For a box from 48 to 272,
    // x1 is 18 and dx is 272 + 30 - 18 = 284, the box's 224 plus a margin on both sides.
    const double x1 = box[0] - 30, y1 = box[1] - 30, dx = box[2] + 30 - x1, dy = box[3] + 30 - y1;
    // These strings have to equal the export's byte for byte, so the three decimals are kept even
    // for whole numbers.
    document.root.set("width", QString::asprintf("%0.3f", dx));
    document.root.set("height", QString::asprintf("%0.3f", dy));
    document.root.set("viewBox", QString::asprintf("%0.3f %0.3f %0.3f %0.3f", x1, y1, dx, dy));
    return document;
}

QString attr(const SvgElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name));
}

} // namespace

TEST(SvgSave, FrameOfThirtyUnitsWithThreeDecimals)
{
    // A rectangle of outline width 3 over (50, 50, 270, 200) covers the
    // bounding box (48, 48, 272, 202).
    Canvas canvas;
    canvas.create_rectangle(50, 50, 270, 200, {.fill = "#E4E4E4", .outline = "black", .width = 3});
    // The outline reaches 1.5 units beyond the edge, to 48.5 and 271.5 across, and the box is
    // rounded outwards from there. The frame values below are derived from these four numbers.
    ASSERT_EQ(canvas.bbox("all"), (QList<double>{48, 48, 272, 202}));
    const QByteArray svg = saved(canvas);

    QXmlStreamReader reader(svg);
    ASSERT_EQ(reader.readNext(), QXmlStreamReader::StartDocument);
    EXPECT_EQ(reader.documentEncoding(), u"UTF-8");
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), u"svg");
    EXPECT_EQ(reader.namespaceUri(), u"http://www.w3.org/2000/svg");
    EXPECT_EQ(reader.attributes().value("width"), u"284.000");
    EXPECT_EQ(reader.attributes().value("height"), u"214.000");
    EXPECT_EQ(reader.attributes().value("viewBox"), u"18.000 18.000 284.000 214.000");
    // The reader parses only as far as it is asked to, so it has to reach the end before hasError
    // can speak for the whole document.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST(SvgSave, TextsAreWrittenAsUtf8AndMarkupIsEscaped)
{
    Canvas canvas;
    const QString text = QStringLiteral("相続 <&> \"𠮷\"");
    canvas.create_text(100, 100, {.font = mincho, .text = text, .anchor = "nw"});
    const QByteArray svg = saved(canvas);
    // The search stops before the quotation marks, which XML allows in text either plain or
    // escaped; reading the text back below covers them.
    EXPECT_TRUE(svg.contains(QStringLiteral("相続 &lt;&amp;&gt;").toUtf8()));
    // This character lies outside the basic plane and is a surrogate pair in a QString. It must
    // come out as one four-byte UTF-8 sequence, not as two halves.
    EXPECT_TRUE(svg.contains(QStringLiteral("𠮷").toUtf8()));
    QXmlStreamReader reader(svg);
    QString read;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            read = reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(read, text);
}

// The drawing, written piece by piece as the items are converted, holds the
// bytes of the library's XML writer writing the converted elements under the
// root, as the export wrote them before it streamed.
TEST(SvgSave, StreamedDrawingHoldsTheBytesOfTheLibrarysXmlWriter)
{
    Canvas canvas;
    canvas.create_rectangle(
        50.5, 50, 130, 200.25,
        {.fill = "#E4E4E4", .outline = "dark gray", .width = 3, .dash = QList<int>{3, 5}});
    canvas.create_line({10, 20, 30, 20, 30, 60.125},
                       {.fill = "red", .width = 2, .dash = QList<int>{4}});
    canvas.create_text(100, 50,
                       {.fill = "blue",
                        .font = CanvasFont{"IPA明朝", 10, true, true},
                        .text = "山 <&>\"",
                        .anchor = "n"});
    canvas.create_text(
        100, 120,
        {.font = CanvasFont{"IPA Gothic", 8}, .text = "一行目\n\n三行目", .anchor = "nw"});
    canvas.create_text(300, 150, {.font = mincho, .text = "", .anchor = "e"});

    QByteArray expected;
    QXmlStreamWriter xml(&expected);
    // A std::function, because the lambda calls itself by name for the children, which a lambda
    // held in an auto variable cannot do through a capture.
    std::function<void(const SvgElement &)> write = [&](const SvgElement &element) {
        xml.writeStartElement(element.name);
        // Attributes have to be written before any text or child, since the first content closes
        // the start tag.
        for (const auto &[name, value] : element.attributes)
            xml.writeAttribute(name, value);
        if (!element.text.isEmpty())
            xml.writeCharacters(element.text);
        // A line break goes before each child and one more after the last, so every child starts
        // on its own line and an element without children gets no added white space that would
        // change the bytes.
        for (const SvgElement &child : element.children) {
            xml.writeCharacters(QStringLiteral("\n"));
            write(child);
        }
        if (!element.children.empty())
            xml.writeCharacters(QStringLiteral("\n"));
        xml.writeEndElement();
    };
    const SvgDocument document = whole_document(canvas);
    xml.writeStartDocument();
    write(document.root);
    xml.writeEndDocument();

    EXPECT_EQ(saved(canvas), expected);
    // Holding to_xml to the same bytes also makes it fit to serve as the reference in the next
    // test.
    EXPECT_EQ(document.to_xml(), expected);
}

// A large drawing is converted in pieces on several threads and joined in
// stacking order. Its first piece holds only empty texts, which write
// nothing, so that the root's start tag is still open when the second piece
// joins; deleted items leave holes in every piece, and lowered items change
// the order.
TEST(SvgSave, DrawingConvertedInPiecesHoldsTheBytesOfOnePiece)
{
    Canvas canvas;
    for (std::size_t i = 0; i < svg_piece_places + 10; ++i)
        canvas.create_text(10, 10, {.font = mincho, .text = "", .anchor = "n"});
    const char *const colours[] = {"black", "red", "#E4E4E4", "dark gray", ""};
    for (int i = 0; i < int(3 * svg_piece_places); ++i) {
        // Lays the items out in rows of 100, as i / 100 is a whole-number division: item 250
        // stands at x = 50 * 20 = 1000 and y = 2 * 30 = 60.
        const double x = i % 100 * 20, y = i / 100 * 30;
        const char *colour = colours[i % 5];
        int id = 0;
        // Four kinds against five colours: the two counts share no factor, so the rectangles and
        // the single-character texts each meet every colour in turn.
        switch (i % 4) {
        case 0:
            id = canvas.create_rectangle(x, y, x + 15, y + 25,
                                         {.fill = colour, .outline = "black", .width = 2});
            break;
        case 1:
            id = canvas.create_line({x, y, x + 10, y, x + 10, y + 20},
                                    {.fill = "blue", .width = 1, .dash = QList<int>{3, 5}});
            break;
        case 2:
            id = canvas.create_text(x, y,
                                    {.fill = colour, .font = mincho, .text = "相", .anchor = "n"});
            break;
        default:
            id = canvas.create_text(x, y,
                                    {.font = CanvasFont{"IPA Gothic", 8, true},
                                     .text = "一\n<&>",
                                     .anchor = "nw",
                                     .tags = QStringList{"low"}});
            break;
        }
        // Deletes items 3, 10, 17 and so on. Seven shares no factor with four either, so items of
        // every kind go missing.
        if (i % 7 == 3)
            canvas.delete_(id);
    }
    // From here on the stacking order differs from the order of creation, so output that followed
    // the ids would not match.
    canvas.tag_lower("low");
    // Makes sure the drawing is large enough to be split; otherwise the comparison below could
    // pass without any joining.
    ASSERT_GT(canvas.stacking_places(), 3 * svg_piece_places);

    EXPECT_EQ(saved(canvas), whole_document(canvas).to_xml());
}

TEST(SvgConvert, RectanglesCarryCornersFillOutlineWidthAndDash)
{
    Canvas canvas;
    // The corners are given bottom right first. The element must still start at the smaller ones,
    // (50, 50), with a positive width of 130 - 50 = 80 and height of 200 - 50 = 150.
    canvas.create_rectangle(
        130, 200, 50, 50,
        {.fill = "#E4E4E4", .outline = "dark gray", .width = 2, .dash = QList<int>{3, 5}});
    canvas.create_rectangle(10, 10, 20, 30, {.fill = "", .outline = ""});
    const std::vector<SvgElement> elements = svg_convert(canvas);
    ASSERT_EQ(elements.size(), 2u);
    const SvgElement &box = elements[0];
    EXPECT_EQ(box.name, u"rect");
    // The edge itself, not the outer side of the outline: SVG centres a stroke on the edge as the
    // canvas does, so the width of 2 must not shift it to 49.
    EXPECT_EQ(attr(box, "x"), u"50");
    EXPECT_EQ(attr(box, "y"), u"50");
    EXPECT_EQ(attr(box, "width"), u"80");
    EXPECT_EQ(attr(box, "height"), u"150");
    EXPECT_EQ(attr(box, "fill"), u"#e4e4e4");
    EXPECT_EQ(attr(box, "stroke"), u"#a9a9a9");
    EXPECT_EQ(attr(box, "stroke-width"), u"2");
    // SVG measures dashes in user units, so 3 and 5 are written as given, not divided by the
    // stroke width as a QPen needs them.
    EXPECT_EQ(attr(box, "stroke-dasharray"), u"3 5");
    EXPECT_EQ(attr(elements[1], "fill"), u"none");
    EXPECT_EQ(attr(elements[1], "stroke"), u"none");
    EXPECT_EQ(attr(elements[1], "stroke-dasharray"), u"");
}

TEST(SvgConvert, LinesCarryPointsColourWidthDashAndFlatEnds)
{
    Canvas canvas;
    canvas.create_line({10, 20, 30, 20, 30, 60.5},
                       {.fill = "red", .width = 3, .dash = QList<int>{4}});
    const std::vector<SvgElement> elements = svg_convert(canvas);
    ASSERT_EQ(elements.size(), 1u);
    const SvgElement &line = elements[0];
    EXPECT_EQ(line.name, u"polyline");
    EXPECT_EQ(attr(line, "points"), u"10,20 30,20 30,60.5");
    // Has to be stated, because SVG fills a polyline with black by default and the bend would show
    // as a solid shape.
    EXPECT_EQ(attr(line, "fill"), u"none");
    EXPECT_EQ(attr(line, "stroke"), u"#ff0000");
    EXPECT_EQ(attr(line, "stroke-width"), u"3");
    // A single length is enough: SVG repeats a list of odd length, giving dashes of 4 and gaps of
    // 4.
    EXPECT_EQ(attr(line, "stroke-dasharray"), u"4");
    // The counterpart of the flat cap of the canvas pen; other caps would lengthen the line and
    // each dash.
    EXPECT_EQ(attr(line, "stroke-linecap"), u"butt");
}

TEST(SvgConvert, TextsCarryAnchorFontAndColour)
{
    Canvas canvas;
    const int n = canvas.create_text(100, 50,
                                     {.fill = "blue",
                                      .font = CanvasFont{"IPA明朝", 10, true, false},
                                      .text = "山",
                                      .anchor = "n"});
    canvas.create_text(
        100, 80,
        {.font = CanvasFont{"IPA Gothic", 8, false, true}, .text = "メモ", .anchor = "nw"});
    canvas.create_text(100, 120, {.font = mincho, .text = "一行目\n\n三行目", .anchor = "nw"});
    const std::vector<SvgElement> elements = svg_convert(canvas);
    ASSERT_EQ(elements.size(), 3u);

    // SVG places text by its baseline while the canvas anchor "n" is the middle of the top edge,
    // so x carries over unchanged and y has to move down into the row.
    const SvgElement &top_centre = elements[0];
    EXPECT_EQ(top_centre.name, u"text");
    EXPECT_EQ(top_centre.text, u"山");
    EXPECT_EQ(attr(top_centre, "x"), u"100");
    EXPECT_EQ(attr(top_centre, "text-anchor"), u"middle");
    // The baseline lies inside the row of 13 units that starts at y = 50.
    const double baseline = attr(top_centre, "y").toDouble();
    EXPECT_GT(baseline, 50 + 13 / 2.0);
    EXPECT_LE(baseline, 50 + 13);
    EXPECT_EQ(canvas.bbox(n)[1], 50);
    EXPECT_EQ(attr(top_centre, "font-family"), u"IPA明朝");
    // 10 points are 13.33 units, cut to 13 as on the canvas.
    EXPECT_EQ(attr(top_centre, "font-size"), u"13");
    EXPECT_EQ(attr(top_centre, "font-weight"), u"bold");
    EXPECT_EQ(attr(top_centre, "font-style"), u"");
    EXPECT_EQ(attr(top_centre, "fill"), u"#0000ff");

    const SvgElement &top_left = elements[1];
    EXPECT_EQ(attr(top_left, "text-anchor"), u"start");
    EXPECT_EQ(attr(top_left, "x"), u"100");
    // A family name with a space is put in quotes inside the attribute; the one without a space
    // above is written bare.
    EXPECT_EQ(attr(top_left, "font-family"), u"'IPA Gothic'");
    EXPECT_EQ(attr(top_left, "font-size"), u"10");
    EXPECT_EQ(attr(top_left, "font-style"), u"italic");
    EXPECT_EQ(attr(top_left, "fill"), u"#000000");

    // Lines of a text stand one row apart; an empty line draws nothing.
    const SvgElement &lines = elements[2];
    EXPECT_EQ(lines.name, u"g");
    // Three lines give two elements, because the empty middle one is left out. It still takes up a
    // row, so the last line stands 2 * 16 = 32 units below the first.
    ASSERT_EQ(lines.children.size(), 2u);
    EXPECT_EQ(lines.children[0].text, u"一行目");
    EXPECT_EQ(lines.children[1].text, u"三行目");
    EXPECT_DOUBLE_EQ(
        attr(lines.children[1], "y").toDouble() - attr(lines.children[0], "y").toDouble(), 2 * 16);
}

TEST(SvgConvert, StackingOrderItemListAndTextConversion)
{
    Canvas canvas;
    const int a = canvas.create_rectangle(0, 0, 10, 10);
    const int b = canvas.create_line({0, 0, 10, 10});
    const int c = canvas.create_text(5, 5, {.font = mincho, .text = "abc"});
    canvas.tag_lower(c);
    std::vector<SvgElement> all = svg_convert(canvas);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, u"text");
    EXPECT_EQ(all[1].name, u"rect");
    EXPECT_EQ(all[2].name, u"polyline");

    // The ids are given as line, then text, yet the text comes out first: the list only selects
    // items, and the order is that of the stacking. The function passed in is applied to the text
    // before it is written.
    const std::vector<SvgElement> some =
        svg_convert(canvas, QList<int>{b, c}, [](const QString &t) { return t.toUpper(); });
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].text, u"ABC");
    EXPECT_EQ(some[1].name, u"polyline");
    canvas.delete_(a);
    EXPECT_EQ(svg_convert(canvas).size(), 2u);
}

// Rendered, the drawing matches the canvas: coordinates, widths, dashes,
// anchors and font sizes all show in the pixels. (Bold and italic stay out:
// the SVG renderer of the tests does not synthesise them for fonts without
// such faces as the canvas does; their attributes are checked above.)
TEST(SvgConvert, RenderedDrawingMatchesTheCanvas)
{
    Canvas canvas;
    canvas.create_rectangle(50, 50, 130, 200, {.fill = "#E4E4E4", .outline = "black"});
    canvas.create_rectangle(
        190, 50, 270, 200,
        {.fill = "white", .outline = "red", .width = 3, .dash = QList<int>{6, 4}});
    canvas.create_line({50, 50, 130, 200}, {.fill = "black", .width = 1});
    canvas.create_line({130, 125, 160, 125, 160, 260, 230, 260},
                       {.fill = "blue", .width = 2, .dash = QList<int>{3, 5}});
    for (int row = 0; row < 4; ++row)
        canvas.create_text(
            90, 60 + row * 16,
            {.font = mincho, .text = QString("山田花子").mid(row, 1), .anchor = "n"});
    canvas.create_text(230, 60,
                       {.fill = "dark green",
                        .font = CanvasFont{"IPA明朝", 16, false, false},
                        .text = "長男",
                        .anchor = "n"});
    canvas.create_text(60, 280,
                       {.font = CanvasFont{"IPAGothic", 8},
                        .text = "メモ 一行目\n二行目のほうが長い",
                        .anchor = "nw"});
    canvas.create_text(
        300, 150, {.font = CanvasFont{"IPA明朝", 10}, .text = "昭和２０年", .anchor = "center"});
    const QByteArray svg = saved(canvas);
    // Up to 3 percent of the inked pixels may differ, which leaves room for the two renderers to
    // smooth edges differently.
    expect_same_drawing(canvas, svg, 0.03, QStringLiteral("svg_convert_items"));

    // The comparison sees a text ten units off its place (a wrong anchor moves it
    // by half its width).
    QByteArray shifted = svg;
    const QString moved = QStringLiteral("x=\"230\"");
    // Without a match the replacement would do nothing, and the checks below would compare the
    // unshifted drawing with itself.
    ASSERT_TRUE(shifted.contains(moved.toUtf8()));
    shifted.replace(moved.toUtf8(), QByteArrayLiteral("x=\"240\""));
    const QList<double> box = svg_viewbox(shifted);
    const QImage sheet = render_canvas(canvas, QRectF(box[0], box[1], box[2], box[3]));
    // The unshifted drawing gives the level of difference that is there anyway. The shifted one
    // must exceed three times that, so the excess comes from the moved text and not from
    // smoothing.
    const PixelDifference same = compare_images(sheet, render_svg(svg));
    const PixelDifference diff = compare_images(sheet, render_svg(shifted));
    EXPECT_GT(diff.differing, diff.ink * 0.01)
        << diff.differing << " of " << diff.ink << "; " << same.differing << " unshifted";
    EXPECT_GT(diff.differing, 3 * same.differing) << same.differing << " unshifted";
}
