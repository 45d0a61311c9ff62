#pragma once

#include "canvas/canvas.h"

#include <QByteArray>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Rendering an exported drawing next to the canvas it came from.

// The viewBox of an SVG document as {x, y, width, height}, empty when the
// root has none.
inline QList<double> svg_viewbox(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            QList<double> values;
            for (const QString &part :
                 reader.attributes().value(QStringLiteral("viewBox")).toString().split(u' '))
                values.append(part.toDouble());
            return values.size() == 4 ? values : QList<double>{};
        }
    }
    return {};
}

inline QImage white_image(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The canvas's sheet area drawn at one pixel per sheet unit.
inline QImage render_canvas(const Canvas &canvas, const QRectF &area)
{
    QImage image = white_image(area.size().toSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    canvas.scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

// The drawing at one pixel per user unit of its viewBox.
inline QImage render_svg(const QByteArray &svg)
{
    const QList<double> box = svg_viewbox(svg);
    if (box.isEmpty())
        return {};
    QImage image = white_image(QSize(int(box[2]), int(box[3])));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// Pixels drawn in either image (not near white), and pixels whose colours
// differ by more than the tolerance in a channel.
struct PixelDifference {
    int ink = 0;
    int differing = 0;
};

inline PixelDifference compare_images(const QImage &a, const QImage &b, int tolerance = 96)
{
    PixelDifference result;
    if (a.size() != b.size()) {
        ADD_FAILURE() << "sizes differ";
        return result;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const auto inked = [](const QColor &c) {
                return c.red() < 240 || c.green() < 240 || c.blue() < 240;
            };
            if (inked(p) || inked(q))
                ++result.ink;
            if (std::abs(p.red() - q.red()) > tolerance ||
                std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance)
                ++result.differing;
        }
    }
    return result;
}

// The SVG rendered over its viewBox matches the canvas over the same area:
// at most `share` of the drawn pixels differ. On failure both images are
// kept in the temporary folder for a look.
inline void expect_same_drawing(const Canvas &canvas, const QByteArray &svg, double share,
                                const QString &name)
{
    const QList<double> box = svg_viewbox(svg);
    ASSERT_EQ(box.size(), 4);
    const QImage drawn = render_svg(svg);
    ASSERT_FALSE(drawn.isNull()) << "the SVG does not render";
    const QImage sheet = render_canvas(canvas, QRectF(box[0], box[1], box[2], box[3]));
    const PixelDifference diff = compare_images(sheet, drawn);
    EXPECT_GT(diff.ink, 0);
    EXPECT_LE(diff.differing, diff.ink * share)
        << diff.differing << " of " << diff.ink << " drawn pixels differ; see /tmp/"
        << name.toStdString() << "_{sheet,svg}.png";
    if (diff.differing > diff.ink * share) {
        sheet.save(QStringLiteral("/tmp/%1_sheet.png").arg(name));
        drawn.save(QStringLiteral("/tmp/%1_svg.png").arg(name));
    }
}
