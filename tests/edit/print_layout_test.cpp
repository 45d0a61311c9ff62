/*
 * Checks the arithmetic of printing with no printer or document involved: how a chart, given only
 * as a size, is scaled and split into pages, where it lands on the form page, and which title and
 * dates are proposed. Sizes go in as sheet units and are compared in points, at 0.75 pt to the
 * unit, so a chart 2000 units wide prints 1500 pt wide at 100 %. The two layout tests run tables
 * of named cases, and a failure prints the name of its case.
 */
#include "edit/form_texts.h"
#include "edit/print_layout.h"

#include <gtest/gtest.h>

namespace
{

constexpr double mm = paper::pt_per_mm;
// A4 portrait with margins of 10 mm: 190 × 277 mm to print on.
const QSizeF a4_area(190 * mm, 277 * mm);

} // namespace

TEST(PrintLayout, ScaleAndTilesOfTheChartPages)
{
    struct Case {
        const char *name;
        QSizeF chart; // sheet units
        // An empty scale fits the chart to one page but does not enlarge it: 400 × 300 stays at 1.
        // With {false, 50} it prints at 50 %, on as many pages as that takes.
        PrintScale scale;
        double expected_scale;
        // Each page after the first adds the area less the overlap, 180 mm or about 510 pt across.
        // A drawing of 1500 pt has 961 pt left after the first 539, hence three columns.
        int columns;
        int rows;
    };
    // 718 × 1047 units fill the area at 100 %.
    const Case cases[] = {
        {"small fits at 100 %", {400, 300}, {}, 1, 1, 1},
        {"exactly the area", {190 * mm / 0.75, 277 * mm / 0.75}, {}, 1, 1, 1},
        {"wide fits the width", {2000, 300}, {}, 190 * mm / 1500, 1, 1},
        {"tall fits the height", {300, 3000}, {}, 277 * mm / 2250, 1, 1},
        {"wide at 100 %", {2000, 300}, {false, 100}, 1, 3, 1},
        {"wide at 50 %", {2000, 300}, {false, 50}, 0.5, 2, 1},
        {"small at 200 %", {400, 300}, {false, 200}, 2, 2, 1},
        {"both ways at 100 %", {1500, 2000}, {false, 100}, 1, 3, 2},
    };
    for (const Case &c : cases) {
        const PageTiling tiling = tile_pages(c.chart, a4_area, c.scale);
        EXPECT_NEAR(tiling.scale, c.expected_scale, 1e-9) << c.name;
        EXPECT_EQ(tiling.columns, c.columns) << c.name;
        EXPECT_EQ(tiling.rows, c.rows) << c.name;
        // The tiles cover the printed chart, each overlapping the next by
        // 10 mm; a single page holds it in its middle.
        const QPointF last = tiling.offset(tiling.columns - 1, tiling.rows - 1);
        EXPECT_GE(last.x() + a4_area.width(), tiling.drawing.width() - 1e-6) << c.name;
        EXPECT_GE(last.y() + a4_area.height(), tiling.drawing.height() - 1e-6) << c.name;
        // offset() is where a page begins within the drawing. A lone page begins before it, at
        // minus half the spare width, so -2 times the offset plus the drawing gives the whole
        // area.
        if (tiling.columns > 1)
            EXPECT_NEAR(tiling.offset(1, 0).x(), a4_area.width() - 10 * mm, 1e-9) << c.name;
        else
            EXPECT_NEAR(tiling.offset(0, 0).x() * -2 + tiling.drawing.width(), a4_area.width(),
                        1e-9)
                << c.name;
    }
}

TEST(PrintLayout, FormKeepsTheStripAndMarginsFree)
{
    struct Case {
        const char *name;
        QSizeF chart;
        bool texts;
        double expected_scale;
    };
    const double width = 170 * mm;                       // 210 - 2 × 20 mm
    const double height_with_texts = (297 - 105) * mm;   // 50 strip, 20 lines, 20 top, 15 title
    const double height_without_texts = (297 - 70) * mm; // 50 strip, 20 top
    const Case cases[] = {
        {"small at 100 %", {400, 300}, true, 1},
        {"wide fits the width", {2000, 300}, true, width / 1500},
        {"tall fits above the strip", {300, 3000}, true, height_with_texts / 2250},
        {"tall without texts", {300, 3000}, false, height_without_texts / 2250},
    };
    for (const Case &c : cases) {
        const FormLayout layout = form_layout(c.chart, c.texts, c.texts, c.texts);
        EXPECT_NEAR(layout.scale, c.expected_scale, 1e-9) << c.name;
        // Down to 247 mm, where the strip of 50 mm begins on a page of 297 mm.
        const QRectF allowed(20 * mm, 20 * mm, 170 * mm, 227 * mm);
        // Shrunk by a hair, since contains() has no tolerance and a chart fitted to the full 170
        // mm may overstep the edge by rounding.
        EXPECT_TRUE(allowed.contains(layout.chart.adjusted(1e-6, 1e-6, -1e-6, -1e-6))) << c.name;
        EXPECT_NEAR(layout.chart.center().x(), 105 * mm, 1e-9) << c.name;
        if (!c.texts)
            continue;
        // The title at the top; date and author within 2 cm above the strip,
        // below the chart.
        EXPECT_NEAR(layout.title.top(), 20 * mm, 1e-9) << c.name;
        EXPECT_LE(layout.title.bottom(), layout.chart.top() + 1e-9) << c.name;
        for (const QRectF &line : {layout.date, layout.author}) {
            EXPECT_GE(line.top(), 227 * mm - 1e-9) << c.name;
            EXPECT_LE(line.bottom(), 247 * mm + 1e-9) << c.name;
            EXPECT_GE(line.top(), layout.chart.bottom() - 1e-9) << c.name;
        }
        EXPECT_LT(layout.date.top(), layout.author.top()) << c.name;
    }
}

TEST(PrintLayout, ProposedTitleAndEraDates)
{
    EXPECT_EQ(proposed_title({}), u"法定相続情報");
    struct Case {
        QDate date;
        const char16_t *text;
    };
    // The days on either side of an era's change, where an error of one day would show. The first
    // year of an era is written 元 instead of 1.
    for (const Case &c :
         {Case{QDate(2024, 5, 1), u"令和6年5月1日"}, Case{QDate(2019, 5, 1), u"令和元年5月1日"},
          Case{QDate(2019, 4, 30), u"平成31年4月30日"}, Case{QDate(1989, 1, 7), u"昭和64年1月7日"},
          Case{QDate(1989, 1, 8), u"平成元年1月8日"}})
        EXPECT_EQ(era_date(c.date), QString::fromUtf16(c.text));
}
