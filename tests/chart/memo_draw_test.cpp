/*
 * Checks how a memo's text is turned into canvas items, in vertical columns and in horizontal
 * lines. Each test creates a memo through a scripted dialog, then reads the items back by the
 * memo's tag and compares text, position, anchor, font and colour. Answers are queued before the
 * command that opens the dialog, and style commands act on the memo held in ctx.cur_insta.
 */
#include "chart/memo_sheet.h"

#include <gtest/gtest.h>

namespace
{

struct Item {
    QString text;
    QList<double> at;
    QString anchor;

    bool operator==(const Item &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. value()
// gives 0 for a missing coordinate, so a malformed item still prints.
void PrintTo(const Item &item, std::ostream *os)
{
    *os << item.text.toStdString() << " @ " << item.at.value(0) << "," << item.at.value(1) << " "
        << item.anchor.toStdString();
}

std::vector<Item> items_of(MemoSheet &sheet, int aid)
{
    std::vector<Item> found;
    for (const int id : sheet.canvas.find_withtag(tags::memo_of(aid))) {
        const ItemOptions o = sheet.canvas.itemcget(id);
        found.push_back({*o.text, sheet.canvas.coords(id), *o.anchor});
    }
    return found;
}

const QString two_lines = QStringLiteral("AB12\n##CD##X");

} // namespace

// Letters become full-width with a cell each, while the digits 12 share one cell. Both columns
// therefore have three cells, at y 300, 310 and 320.
TEST(MemoDraw, VerticalColumnsRunLeftFromTheAnchorOneCellPerRow)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(500, 300, two_lines);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->absid, 1);
    // 8 points make rows of 10; the second column stands 11 to the left.
    const std::vector<Item> expected = {{"Ａ", {500, 300}, "n"}, {"Ｂ", {500, 310}, "n"},
                                        {"12", {500, 320}, "n"}, {"Ｃ", {489, 300}, "n"},
                                        {"Ｄ", {489, 310}, "n"}, {"Ｘ", {489, 320}, "n"}};
    EXPECT_EQ(items_of(sheet, 1), expected);
    for (const int id : sheet.canvas.find_withtag("1memo")) {
        const ItemOptions o = sheet.canvas.itemcget(id);
        EXPECT_EQ(*o.fill, "black");
        EXPECT_EQ(*o.font, (CanvasFont{"IPA明朝", 8, false, false}));
        EXPECT_EQ(sheet.canvas.gettags(id), (QStringList{"kinbox", "memo", "1memo"}));
    }
    EXPECT_EQ(memo->coords, (QList<double>{500, 300}));
    EXPECT_TRUE(memo->displayed);
    EXPECT_FALSE(memo->empty);
}

// Half-width and full-width markers both vanish, which leaves CDXz as the second line, at 200 +
// 16.
TEST(MemoDraw, HorizontalLinesDropTheMarkersAndAnchorTopLeft)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(100, 200, two_lines + QStringLiteral("＃＃z"), false);
    sheet.ctx.cur_insta = memo;
    sheet.answer_style("12", true, true, "#ff0000");
    sheet.ctx.commands.memosize();

    // 12 points make rows of 16.
    const std::vector<Item> expected = {{"AB12", {100, 200}, "nw"}, {"CDXz", {100, 216}, "nw"}};
    EXPECT_EQ(items_of(sheet, 1), expected);
    for (const int id : sheet.canvas.find_withtag("1memo")) {
        const ItemOptions o = sheet.canvas.itemcget(id);
        EXPECT_EQ(*o.fill, "#ff0000");
        EXPECT_EQ(*o.font, (CanvasFont{"IPA明朝", 12, true, true}));
    }
}

TEST(MemoDraw, EveryCellOfAColumnMakesAnItemAndHoverColoursAllItems)
{
    MemoSheet sheet;
    // A first line holding only the marker gives an empty first column.
    sheet.add_memo(300, 300, "##\nあ");
    EXPECT_EQ(sheet.texts_of(1), (QStringList{"", "あ"}));
    EXPECT_EQ(sheet.canvas.coords(sheet.canvas.find_withtag("1memo")[1]),
              (QList<double>{289, 300}));

    // The second item lies in the hovered column, the first in the empty one. Its id must still
    // exist afterwards, so hovering recolours items rather than redrawing them.
    const int first = sheet.canvas.find_withtag("1memo")[1];
    sheet.mouse(QEvent::MouseMove, 289, 305, Qt::NoButton, Qt::NoButton);
    for (const int id : sheet.canvas.find_withtag("1memo"))
        EXPECT_EQ(*sheet.canvas.itemcget(id).fill, "orange");
    sheet.mouse(QEvent::MouseMove, 800, 600, Qt::NoButton, Qt::NoButton);
    for (const int id : sheet.canvas.find_withtag("1memo"))
        EXPECT_EQ(*sheet.canvas.itemcget(id).fill, "black");
    EXPECT_TRUE(sheet.canvas.exists(first));
}
