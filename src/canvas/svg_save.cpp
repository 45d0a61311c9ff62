/*
 * Streams the canvas to the device as one svg element. The frame is worked out from the bounding
 * box first, since the root's attributes must go out before the items; finish() then tells whether
 * every write was whole.
 */
#include "canvas/svg_save.h"

#include "canvas/canvas.h"
#include "canvas/svg_document.h"
#include "canvas/svg_pieces.h"

#include <QIODevice>

namespace
{

using namespace Qt::Literals::StringLiterals;

QByteArray fixed(double value)
{
    return QString::asprintf("%0.3f", value).toLatin1();
}

} // namespace

bool write_svg_drawing(const Canvas &canvas, double margin, QIODevice &device,
                       const std::function<void()> &written)
{
    QList<double> box = canvas.bbox(QStringLiteral("all"));
    if (box.size() != 4)
        box = {0, 0, 0, 0};
    // A box from 10 to 110 with margin 5 starts at 5 and is 110 wide; without a box of four
    // numbers the frame is the margins alone, around the origin.
    const double x1 = box[0] - margin, y1 = box[1] - margin;
    const double dx = box[2] + margin - x1, dy = box[3] + margin - y1;

    SvgWriter writer([&device, &written](QByteArrayView chunk) {
        const bool whole = device.write(chunk.data(), chunk.size()) == chunk.size();
        if (written)
            written();
        return whole;
    });
    writer.start_element("svg"_L1);
    writer.attribute("xmlns"_L1, "http://www.w3.org/2000/svg"_L1);
    writer.attribute("version"_L1, "1.1"_L1);
    writer.attribute("width"_L1, QLatin1StringView(fixed(dx)));
    writer.attribute("height"_L1, QLatin1StringView(fixed(dy)));
    writer.attribute(
        "viewBox"_L1,
        QLatin1StringView(QString::asprintf("%0.3f %0.3f %0.3f %0.3f", x1, y1, dx, dy).toLatin1()));
    write_svg_items(canvas, writer);
    writer.end_element();
    return writer.finish();
}
