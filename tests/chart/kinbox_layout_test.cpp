/*
 * Boxes are made through KinboxSheet, which fills in the real attribute dialog, and the items they
 * leave on the canvas are then found by tag and compared with exact places, fonts and line
 * options. Tests that change a box's members afterwards call one of its show methods before
 * reading the canvas, because that call carries the new values over. Each test builds a fresh
 * sheet, so the first box has number 1 and literal tags such as "1diag" can be used.
 */
#include "chart/kinbox_sheet.h"
#include "state/tags.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace
{

using Placed = std::tuple<QString, QString, double, double>; // field, text, x, y

// Every text item of the box, in drawing order.
std::vector<Placed> texts_of(KinboxSheet &sheet, const Kinbox &box)
{
    std::vector<Placed> found;
    for (const int id : sheet.canvas.find_withtag(tags::atrb(box.absid))) {
        // The first two coordinates of a text item are its anchor point, and the third tag (index
        // 2) is the field name.
        const QList<double> c = sheet.canvas.coords(id);
        found.emplace_back(sheet.canvas.gettags(id).value(2), *sheet.canvas.itemcget(id).text, c[0],
                           c[1]);
    }
    return found;
}

// The lookup goes by field tag over the whole sheet, so the result belongs to one box just as long
// as the sheet holds one box.
std::vector<std::pair<double, double>> places_of(KinboxSheet &sheet, const QString &field)
{
    std::vector<std::pair<double, double>> found;
    for (const int id : sheet.canvas.find_withtag(field)) {
        const QList<double> c = sheet.canvas.coords(id);
        found.emplace_back(c[0], c[1]);
    }
    return found;
}

using Row = std::pair<QString, std::pair<double, double>>; // text, place

// The text items of a field with their places, in drawing order.
std::vector<Row> rows_of(KinboxSheet &sheet, const QString &field)
{
    std::vector<Row> found;
    for (const int id : sheet.canvas.find_withtag(field)) {
        const QList<double> c = sheet.canvas.coords(id);
        found.push_back({*sheet.canvas.itemcget(id).text, {c[0], c[1]}});
    }
    return found;
}

} // namespace

TEST(KinboxLayout, WorkedExamplePlacesEveryText)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田太郎", "昭和5", "平成2年", "東京都"});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kukei, (QList<double>{50, 50, 130, 200}));
    // The box spans x 50 to 130 and y 50 to 200. The relationship stands one font size inside the
    // right edge (130 - 10 = 120) and starts 3 below the top, with rows 13 apart. Birth and death
    // grow upwards from a last row at 184, so three rows start at 158 and four at 145. Four name
    // rows of 16 start at 125 - 32 = 93.
    const std::vector<Placed> expected{
        {"zoku", "長", 120, 53},   {"zoku", "男", 120, 66},   {"name", "山", 90, 93},
        {"name", "田", 90, 109},   {"name", "太", 90, 125},   {"name", "郎", 90, 141},
        {"birth", "昭", 120, 158}, {"birth", "和", 120, 171}, {"birth", "5", 120, 184},
        {"die", "平", 60, 145},    {"die", "成", 60, 158},    {"die", "2", 60, 171},
        {"die", "年", 60, 184},    {"addr", "東", 138, 113},  {"addr", "京", 138, 123},
        {"addr", "都", 138, 133}};
    EXPECT_EQ(texts_of(sheet, *box), expected);

    // The fields share everything but the third tag and the font size, so one loop can check all
    // the items.
    for (const int id : sheet.canvas.find_withtag(tags::atrb(box->absid))) {
        const QStringList t = sheet.canvas.gettags(id);
        EXPECT_EQ(t, (QStringList{"kinbox", "box", t.value(2), "1atrb"}));
        const ItemOptions o = sheet.canvas.itemcget(id);
        EXPECT_EQ(*o.anchor, "n");
        EXPECT_EQ(*o.fill, "black");
        const int size = t.value(2) == "name" ? 12 : t.value(2) == "addr" ? 8 : 10;
        EXPECT_EQ(*o.font, (CanvasFont{"IPA明朝", size, false, false}));
    }
    const ItemOptions rect = sheet.canvas.itemcget(box->kuid);
    EXPECT_EQ(sheet.canvas.gettags(box->kuid), (QStringList{"kinbox", "box"}));
    EXPECT_EQ(*rect.fill, "#E4E4E4");
    EXPECT_EQ(*rect.outline, "black");
    EXPECT_EQ(*rect.width, 1);
}

TEST(KinboxLayout, NameColumnsSpreadAroundTheMiddle)
{
    struct Case {
        QString name;
        std::vector<std::pair<double, double>> rows;
    };
    // g = 16; the first (rightmost) column of n columns stands at 90 for one,
    // 90 + g / 2 for two, 90 + g for three and four; rows start at
    // 125 - int(k * g / 2) with k the most non-blank rows of a column.
    const std::vector<Case> cases{
        {"山田", {{90, 109}, {90, 125}}},
        {"山田\n太郎", {{98, 109}, {98, 125}, {82, 109}, {82, 125}}},
        {"山\n田\n太", {{106, 117}, {90, 117}, {74, 117}}},
        {"山\n田\n太\n郎", {{106, 117}, {90, 117}, {74, 117}, {58, 117}}},
        // The ideographic space takes a row but does not count for k.
        {"山田\u3000太郎", {{90, 93}, {90, 109}, {90, 125}, {90, 141}, {90, 157}}},
    };
    // For two columns of two rows, the first stands at 90 + 8 = 98, the next 16 further left at
    // 82, and both start at 125 - 16 = 109. One-row columns start at 125 - 8 = 117. In the last
    // case k is 4, so the start stays 93 although five rows are drawn, down to 157.
    for (const Case &c : cases) {
        KinboxSheet sheet;
        sheet.add_box(0, 0, {"", c.name, "", "", ""});
        EXPECT_EQ(places_of(sheet, "name"), c.rows) << c.name.toStdString();
    }
}

TEST(KinboxLayout, AddressColumnsStandInTheGapAndDropBlankRows)
{
    KinboxSheet sheet;
    // The blank between 代 and 田 leaves no gap here, unlike in a name: the second column has three
    // rows at 113, 123 and 133. With the right edge at 130, the columns stand at 130 + 5 + 10 + 3
    // = 148 and 130 + 5 + 3 = 138.
    sheet.add_box(0, 0, {"", "", "", "", "東京都\n千代\u3000田"});
    // a = 10: the first column at R + a / 2 + a + 3, the last at R + a / 2 + 3.
    EXPECT_EQ(places_of(sheet, "addr"),
              (std::vector<std::pair<double, double>>{
                  {148, 113}, {148, 123}, {148, 133}, {138, 113}, {138, 123}, {138, 133}}));
}

TEST(KinboxLayout, DateRowOfFourCharactersTakesTwoItems)
{
    KinboxSheet sheet;
    // The empty texts leave nothing to draw, so the items found below come from the vertical forms
    // set by hand, without going through the dialog.
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    box->tate_birth = "昭和\n元年十月";
    box->tate_die = "平成\n元年";
    box->show_kinbox();
    // Starts one row higher; the second half moves 3 to the right.
    EXPECT_EQ(rows_of(sheet, "birth"),
              (std::vector<Row>{{"昭和", {120, 158}}, {"元年", {120, 171}}, {"十月", {123, 184}}}));
    // Two plain rows end at 184 and so start at 171. The birth date above also has two rows, but
    // its split row counts as two, which moves its start up to 158.
    EXPECT_EQ(places_of(sheet, "die"),
              (std::vector<std::pair<double, double>>{{60, 171}, {60, 184}}));

    // A character outside the basic plane counts once.
    box->tate_die = "𠮷野家十";
    box->show_kinbox();
    // 𠮷 takes two QChars, so counting by QString length would give five and miss the split. The
    // single row would stand at 184; as two items it starts at 171, with the second half at 60 +
    // 3.
    EXPECT_EQ(rows_of(sheet, "die"), (std::vector<Row>{{"𠮷野", {60, 171}}, {"家十", {63, 184}}}));
}

TEST(KinboxLayout, TextsFollowTheRectangleWhereverItIs)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(1, 1, {"妻", "", "", "", ""});
    // This moves the rectangle's canvas item alone. The show_kinbox call that follows must place
    // the texts from the rectangle's present position, and kukei has to agree with it.
    sheet.canvas.move(box->kuid, 140, 0);
    box->show_kinbox();
    EXPECT_EQ(sheet.coords_of("zoku", "妻"), (QList<double>{410 - 10, 283}));
    EXPECT_EQ(box->kukei, (QList<double>{330, 280, 410, 430}));
}

TEST(KinboxLayout, DiagonalLinesFollowTheStyle)
{
    KinboxSheet sheet;
    ValueList styles = sheet.ctx.doc.default_box_styles.items();
    // Slot 7 holds the diagonals' kind, width, dash pattern and colour. The changed record has to
    // be in the document before add_box, since the new box takes its looks from there.
    styles[7] = ValueList{constants::both_diag, 2, ValueList{4, 2}, "red"};
    sheet.ctx.doc.default_box_styles = styles;
    auto box = sheet.add_box(0, 0, {"長男", "", "", "", ""});

    const QList<int> diag = sheet.canvas.find_withtag(tags::diag_of(box->absid));
    ASSERT_EQ(diag.size(), 2);
    // The first line runs from bottom left to top right, the second from top left to bottom right;
    // the order matters for the indexes used here.
    EXPECT_EQ(sheet.canvas.coords(diag[0]), (QList<double>{50, 200, 130, 50}));
    EXPECT_EQ(sheet.canvas.coords(diag[1]), (QList<double>{50, 50, 130, 200}));
    EXPECT_EQ(sheet.canvas.gettags(diag[0]), (QStringList{"kinbox", "box", "diag", "1diag"}));
    const ItemOptions o = sheet.canvas.itemcget(diag[0]);
    EXPECT_EQ(*o.fill, "red");
    EXPECT_EQ(*o.width, 2);
    EXPECT_EQ(*o.dash, (QList<int>{4, 2}));
    // A new box shows them at once, below its texts.
    const QList<int> all = sheet.canvas.find_all();
    // find_all lists items from the bottom of the stack upwards, so a smaller index means drawn
    // underneath.
    EXPECT_LT(all.indexOf(diag[1]), all.indexOf(sheet.canvas.find_withtag("zoku").first()));

    // The same box goes through all the kinds, starting with two lines present, so the counts also
    // show that show_diagline removes the old lines before it draws.
    for (const auto &[kind, count] :
         {std::pair{constants::l_diag, 1}, {constants::r_diag, 1}, {constants::no_diag, 0}}) {
        box->diagline = kind;
        box->show_diagline();
        EXPECT_EQ(sheet.canvas.find_withtag(tags::diag_of(box->absid)).size(), count);
    }
    box->diagline = constants::r_diag;
    box->show_diagline();
    EXPECT_EQ(sheet.canvas.coords(tags::diag_of(box->absid)), (QList<double>{50, 50, 130, 200}));
}

TEST(KinboxLayout, ChangedLooksAreApplied)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "", "", "", ""});
    box->size_zoku = 12;
    box->zoku_bold = 1;
    box->zoku_italic = 1;
    box->zoku_color = "blue";
    box->bg_color = "white";
    box->dashptn = {3, 5};
    box->outlinewidth = 2;
    box->diagline = constants::l_diag;
    // One call has to bring over the text looks, the rectangle's options and the diagonal lines
    // together.
    box->show_chg_style();
    const int first = sheet.canvas.find_withtag("zoku").first();
    EXPECT_EQ(*sheet.canvas.itemcget(first).font, (CanvasFont{"IPA明朝", 12, true, true}));
    EXPECT_EQ(*sheet.canvas.itemcget(first).fill, "blue");
    // The column moves with the font size: 130 - 12 = 118, where size 10 gave 120.
    EXPECT_EQ(sheet.canvas.coords(first), (QList<double>{118, 53}));
    const ItemOptions rect = sheet.canvas.itemcget(box->kuid);
    EXPECT_EQ(*rect.fill, "white");
    EXPECT_EQ(*rect.dash, (QList<int>{3, 5}));
    EXPECT_EQ(*rect.width, 2);
    EXPECT_EQ(sheet.canvas.find_withtag("1diag").size(), 1);

    // The font family comes from the context and not from the box, so the box needs show_chg_font
    // to pick it up.
    sheet.ctx.tatefont = "IPAゴシック";
    box->show_chg_font();
    EXPECT_EQ(sheet.canvas.itemcget("zoku").font->family, "IPAゴシック");
}
