/*
 * A box is turned into its state value and rebuilt from it, directly or by way of the chart file
 * check and the object stream. The order of the keys counts as much as their values: the
 * construction keys come first, and attributes set by dragging follow in the order they first
 * appeared. Round trips compare the state of the rebuilt box with the original one, so an
 * attribute lost on either side shows up.
 */
#include "chart/kinbox_sheet.h"
#include "io/chart_attributes.h"
#include "io/object_stream.h"

#include <gtest/gtest.h>

namespace
{

// The keys come out in stored order, so comparing the lists catches a moved key as well as a
// missing one.
QStringList keys_of(const Value &state)
{
    QStringList keys;
    for (const ValueDict::Entry &entry : state.state())
        keys.append(entry.key.as_text());
    return keys;
}

// These are the keys of a box that has not been dragged; a new attribute has to be added here at
// its place in the writing order.
const QStringList construction_keys{
    "type",        "absid",        "kukei",      "skukei",        "lineids",     "memoids",
    "edit_cancel", "zoku",         "name",       "birth",         "die",         "addr",
    "tate_zoku",   "tate_name",    "tate_birth", "tate_die",      "tate_addr",   "size_zoku",
    "zoku_bold",   "zoku_italic",  "size_name",  "name_bold",     "name_italic", "size_birth",
    "birth_bold",  "birth_italic", "size_die",   "die_bold",      "die_italic",  "size_addr",
    "addr_bold",   "addr_italic",  "dashptn",    "outlinewidth",  "zoku_color",  "name_color",
    "birth_color", "die_color",    "addr_color", "outline_color", "bg_color",    "diagline",
    "diagwidth",   "diagptrn",     "diagcolor",  "zokufont",      "namefont",    "birthfont",
    "diefont",     "addrfont",     "kuid"};

} // namespace

TEST(KinboxState, HoldsTheAttributesInWritingOrder)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田\n太郎", "昭和5", "", "東京都"});
    const Value state = box->snapshot();
    EXPECT_TRUE(state.is_object_of("Kinbox"));
    EXPECT_EQ(keys_of(state), construction_keys);
    EXPECT_EQ(state["type"].as_text(), "box");
    EXPECT_EQ(state["absid"], Value(1));
    EXPECT_EQ(state["kukei"], Value(ValueList{50.0, 50.0, 130.0, 200.0}));
    EXPECT_EQ(state["skukei"], Value(ValueList{}));
    EXPECT_EQ(state["edit_cancel"], Value(false));
    EXPECT_EQ(state["name"].as_text(), "山田\n太郎");
    // The vertical form of a name is a list with one text per column, while the relationship is
    // one text with a line break between characters.
    EXPECT_EQ(state["tate_name"], Value(ValueList{"山\n田", "太\n郎"}));
    EXPECT_EQ(state["tate_zoku"].as_text(), "長\n男");
    EXPECT_EQ(state["size_name"], Value(12));
    EXPECT_EQ(state["bg_color"].as_text(), "#E4E4E4");
    EXPECT_EQ(state["dashptn"], Value(ValueList{}));
    // A font is a tuple of family and size. The words "bold" and "italic" are added when set, as
    // the rebuild test below shows.
    EXPECT_EQ(state["namefont"], Value::tuple({"IPA明朝", 12}));
    EXPECT_EQ(state["kuid"], Value(box->kuid));
}

TEST(KinboxState, DragAttributesFollowInTheOrderFirstSet)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    sheet.ctx.mode = modes::Box;
    // A drag in this mode leaves just the pointer position in the state, and that fixes evx and
    // evy as the first two extra keys.
    sheet.press(70, 100);
    sheet.drag_to(75, 100);
    sheet.release(75, 100);
    EXPECT_EQ(keys_of(box->to_state()), construction_keys + QStringList({"evx", "evy"}));

    sheet.ctx.mode = modes::Nor;
    sheet.press(70, 100);
    // There is no release yet, so the state is read in the middle of the drag, while skukei still
    // holds four coordinates.
    sheet.drag_to(80, 110);
    EXPECT_EQ(keys_of(box->to_state()),
              construction_keys + QStringList({"evx", "evy", "skuid", "x", "y", "xmov", "ymov"}));
    const Value state = box->to_state();
    // x keeps the place of the press (70), while evy follows the pointer to 110.
    EXPECT_EQ(state["x"], Value(70.0));
    EXPECT_EQ(state["evy"], Value(110.0));
    EXPECT_EQ(state["skukei"].size(), 4u);
    sheet.release(80, 110);
}

TEST(KinboxState, RebuildsTheSameStateWithoutDrawing)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", ""});
    // The font is changed directly and not redrawn, which is enough to bring both style words into
    // the state.
    box->namefont.bold = true;
    box->namefont.italic = true;
    // The drag adds its attributes to the state, so the rebuild has to restore those too.
    sheet.press(70, 100);
    sheet.drag_to(80, 100);
    sheet.release(80, 100);
    const Value state = box->to_state();
    EXPECT_EQ(state["namefont"], Value::tuple({"IPA明朝", 12, "bold", "italic"}));
    // These counts are taken before the rebuild to show that from_state draws nothing, uses up no
    // number and does not enter the box in the document's list. The caller holds the rebuilt box.
    const int items = int(sheet.canvas.find_all().size());
    const int next = sheet.ctx.doc.absidnow;

    const auto rebuilt = Kinbox::from_state(sheet.ctx, state);
    EXPECT_EQ(rebuilt->to_state(), state);
    EXPECT_EQ(sheet.canvas.find_all().size(), items);
    EXPECT_EQ(sheet.ctx.doc.absidnow, next);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
}

TEST(KinboxState, BoxBeforeItsFirstTextsAndOlderStates)
{
    KinboxSheet sheet;
    // Confirming five empty texts leaves the vertical forms of a new box as
    // they were: the empty text.
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    Value state = box->to_state();
    EXPECT_EQ(state["tate_name"], Value(""));
    EXPECT_EQ(state["tate_addr"], Value(""));
    // The vertical name is a plain text here but a list once it has been filled, so reading must
    // accept both and keep them apart.
    EXPECT_EQ(Kinbox::from_state(sheet.ctx, state)->to_state(), state);

    // A chart written before boxes kept their memos has no `memoids`.
    state.mutable_state().remove("memoids");
    // The missing key has to read as an empty list and not as a failure.
    EXPECT_TRUE(Kinbox::from_state(sheet.ctx, state)->memoids.isEmpty());
}

TEST(KinboxState, PassesTheChartFileCheckAndSurvivesTheObjectStream)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "昭和5", "", "東京都"});
    // The box is dragged first so that the check and the stream also meet the drag attributes.
    sheet.press(65, 100);
    sheet.drag_to(75, 105);
    sheet.release(75, 105);
    const Value state = box->snapshot();
    // The check receives the bare attributes, with the class passed separately. It must return
    // them unchanged, since the result is compared with the whole dictionary.
    const CheckedState checked = check_chart_state(kinbox_class(), Value(state.state()));
    ASSERT_TRUE(checked.ok()) << checked.error.toStdString();
    EXPECT_EQ(checked.state.dict(), state.state());

    const ReadResult read = read_object_stream(write_object_stream(state));
    ASSERT_TRUE(read.ok()) << read.error.describe().toStdString();
    EXPECT_EQ(Kinbox::from_state(sheet.ctx, read.value)->to_state(), state);
}
