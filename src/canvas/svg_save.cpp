#include "canvas/svg_save.h"

#include "canvas/canvas.h"
#include "canvas/svg_convert.h"

namespace
{

QString fixed(double value)
{
    return QString::asprintf("%0.3f", value);
}

} // namespace

QByteArray svg_drawing(const Canvas &canvas, double margin)
{
    SvgDocument document = new_svg_document();
    for (SvgElement &element : svg_convert(canvas))
        document.root.append(std::move(element));

    QList<double> box = canvas.bbox(QStringLiteral("all"));
    if (box.size() != 4)
        box = {0, 0, 0, 0};
    const double x1 = box[0] - margin, y1 = box[1] - margin;
    const double dx = box[2] + margin - x1, dy = box[3] + margin - y1;
    document.root.set(QStringLiteral("width"), fixed(dx));
    document.root.set(QStringLiteral("height"), fixed(dy));
    document.root.set(QStringLiteral("viewBox"),
                      QString::asprintf("%0.3f %0.3f %0.3f %0.3f", x1, y1, dx, dy));

    return document.to_xml();
}
