/*
 * Checks how a box comes onto the sheet, and what is left when its creation is cancelled. A box is
 * made by a click in mode Box, by the new_kinbox command, or by Kinbox::create, which can take
 * texts and looks from the copy buffer in place of a dialog. Where a dialog is expected, its
 * answer is queued before the action that opens it. Results are read from places that have to
 * agree: the document's box list, undo list and id counter, and the items on the canvas.
 */
#include "chart/kinbox_sheet.h"
#include "chart/press_handlers.h"

#include <gtest/gtest.h>

namespace
{

// The copy buffer as a copied box fills it: texts, vertical forms, then the
// looks in the layout of the box style record.
Value copied_box()
{
    // Sizes 11 and 14 differ from the initial 10 and 12, so a look taken from here can be told
    // from a default one. The vertical name is a list with one string per column, while the other
    // vertical forms are plain strings.
    return ValueList{
        ValueList{"長男", "山田", "", "", ""},
        ValueList{"長\n男", ValueList{"山\n田"}, "", "", ""},
        ValueList{11, 1, 0},
        ValueList{14, 0, 1},
        ValueList{10, 0, 0},
        ValueList{10, 0, 0},
        ValueList{8, 0, 0},
        ValueList{ValueList{3, 5}, 2},
        ValueList{"red", "blue", "black", "black", "black", "green", "#FFFFFF"},
        ValueList{constants::r_diag, 1, ValueList{}, "gray"},
    };
}

} // namespace

TEST(KinboxCreate, ClickInModeBoxRegistersAndRecordsTheBox)
{
    KinboxSheet sheet;
    sheet.canvas.bind_canvas(CanvasPattern::press(1),
                             [&sheet](const CanvasEvent &e) { add_kinbox(sheet.ctx, e); });
    sheet.ctx.mode = modes::Box;
    sheet.answer_texts({"長男", "山田太郎", "", "", ""});
    sheet.press(230, 350);
    sheet.release(230, 350);

    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    const KinboxEntry &entry = sheet.ctx.doc.kinboxlist.front();
    auto box = std::dynamic_pointer_cast<Kinbox>(entry.obj);
    ASSERT_TRUE(box);
    EXPECT_EQ(entry.aid, 1);
    EXPECT_EQ(entry.cid, box->kuid);
    // Cells start at 50 and repeat every 140 across and 230 down, so the click at (230, 350) falls
    // in column 1, row 1: 50 + 140 = 190 and 50 + 230 = 280, with a size of 80 by 150.
    EXPECT_EQ(box->kukei, (QList<double>{190, 280, 270, 430}));
    EXPECT_EQ(box->name, "山田太郎");
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, "ADD");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, "BOX");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, box->to_state());
    EXPECT_EQ(sheet.ctx.doc.absidnow, 2);

    // The cell is taken now; undo takes the box away again.
    sheet.press(230, 350);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    undo(sheet.ctx);
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_all().isEmpty());
}

TEST(KinboxCreate, CancelledCreationLeavesNothing)
{
    KinboxSheet sheet;
    ValueList styles = sheet.ctx.doc.default_box_styles.items();
    // With both diagonals switched on, the empty canvas below also proves that no diagonal
    // outlives the cancelled box.
    styles[7] = ValueList{constants::both_diag, 1, ValueList{}, "black"};
    sheet.ctx.doc.default_box_styles = styles;
    sheet.answer_cancel();
    sheet.ctx.commands.new_kinbox(50, 50, 130, 200);

    EXPECT_FALSE(sheet.ctx.doc.is_modified());
    EXPECT_TRUE(sheet.canvas.find_all().isEmpty());
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    // The id handed out is not given to any other object.
    EXPECT_EQ(sheet.ctx.doc.absidnow, 2);
    auto next = sheet.add_box(0, 0, {"", "", "", "", ""});
    EXPECT_EQ(next->absid, 2);
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(sheet.canvas.find_withtag("2diag").size(), 2);
}

TEST(KinboxCreate, PasteOptionsTakeTextsAndLooksFromTheCopyBuffer)
{
    KinboxSheet sheet;
    sheet.ctx.copy_buf = copied_box();

    auto looks = Kinbox::create(sheet.ctx, {50, 50, 130, 200}, constants::only_style);
    EXPECT_TRUE(sheet.dialogs.shown().empty());
    EXPECT_EQ(looks->zoku, "");
    EXPECT_EQ(looks->tate_name, Value(""));
    EXPECT_EQ(looks->size_zoku, 11);
    // The two numbers after a size become the two flags of the font: 11, 1, 0 gives true, false,
    // and 14, 0, 1 gives false, true.
    EXPECT_EQ(looks->zokufont, (CanvasFont{"IPA明朝", 11, true, false}));
    EXPECT_EQ(looks->namefont, (CanvasFont{"IPA明朝", 14, false, true}));
    EXPECT_EQ(looks->dashptn, (QList<int>{3, 5}));
    EXPECT_EQ(looks->outline_color, "green");
    EXPECT_EQ(*sheet.canvas.itemcget(looks->kuid).fill, "#FFFFFF");
    EXPECT_EQ(sheet.canvas.find_withtag("1diag").size(), 1);

    auto texts = Kinbox::create(sheet.ctx, {190, 50, 270, 200}, constants::no_style);
    EXPECT_EQ(texts->name, "山田");
    EXPECT_EQ(texts->size_zoku, 10);
    EXPECT_EQ(sheet.coords_of("zoku", "男"), (QList<double>{260, 66}));
    EXPECT_EQ(sheet.coords_of("name", "田"), (QList<double>{230, 125}));

    auto both = Kinbox::create(sheet.ctx, {330, 50, 410, 200}, constants::with_style);
    EXPECT_EQ(both->zoku, "長男");
    EXPECT_EQ(both->bg_color, "#FFFFFF");
    // No text of a box spanning 330 to 410 can stand at 260, so this is still the second box's
    // character, unmoved by the third box.
    EXPECT_EQ(sheet.coords_of("zoku", "男"), (QList<double>{260, 66}));
    EXPECT_TRUE(sheet.dialogs.shown().empty());
}

TEST(KinboxCreate, StyleRecordStartsFromTheInitialLooks)
{
    KinboxSheet sheet;
    const Value record = sheet.ctx.commands.box_init_style();
    EXPECT_EQ(
        record,
        Value(ValueList{ValueList{10, 0, 0}, ValueList{12, 0, 0}, ValueList{10, 0, 0},
                        ValueList{10, 0, 0}, ValueList{8, 0, 0}, ValueList{ValueList{}, 1},
                        ValueList{"black", "black", "black", "black", "black", "black", "#E4E4E4"},
                        ValueList{0, 1, ValueList{}, "black"}}));
    Value changed = record;
    // The change goes into a nested list, where a copy that shared its inner lists would alter the
    // stored record as well.
    changed.mutable_items()[0].mutable_items()[0] = 20;
    EXPECT_EQ(sheet.ctx.commands.box_init_style(), record);
}
