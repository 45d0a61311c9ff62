/*
 * Mouse drags on a small family chart check how lines are routed again when a box or a line
 * segment moves. Routes are flat lists of x and y, read from the sheet and compared in full. Each
 * drag that changes something has to add exactly one undo record holding what is needed to go
 * back, and several tests then call undo and compare with the starting routes.
 */
#include "chart/kinbox_values.h"
#include "chart/line_sheet.h"

#include <gtest/gtest.h>

namespace
{

// Spouses (1,0) and (2,0), their child (1,1), the marriage line and the
// child line hanging from it.
struct Family : LineSheet {
    // Members are initialised in this order, so the boxes exist before the lines that refer to
    // their cells.
    std::shared_ptr<Kinbox> husband = box(1, 0);
    std::shared_ptr<Kinbox> wife = box(2, 0);
    std::shared_ptr<Kinbox> child = box(1, 1);
    std::shared_ptr<Setsuzoku> marriage = join(1, 0, 2, 0, "fuhu");
    // The point (300, 110) is the middle of the marriage line between x 330 and 270.
    std::shared_ptr<Setsuzoku> oyako = hang(300, 110, 1, 1);

    const Route marriage_route{330, 110, 270, 110};
    // The line drops to y 240, which is 40 above the child's top, then runs to the child's middle
    // at x 230 and down to 280.
    const Route child_route{300, 110, 300, 240, 230, 240, 230, 280};

    void drag(double x0, double y0, double x1, double y1)
    {
        press(x0, y0);
        drag_to(x1, y1);
        release(x1, y1);
    }
};

} // namespace

TEST(LineFollow, LinesFollowADraggedSpouseAndUndoPutsThemBack)
{
    Family f;
    ASSERT_EQ(f.route(*f.marriage), f.marriage_route);
    ASSERT_EQ(f.route(*f.oyako), f.child_route);
    // Building the family may add records of its own, so the tests count from here.
    const std::size_t records = f.ctx.doc.undolist().size();

    // The pointer moves 140 to the right, exactly one column, which takes the wife from cell (2,
    // 0) to (3, 0).
    f.drag(334, 196, 474, 196);
    EXPECT_EQ(f.wife->kukei, LineSheet::cell(3, 0));
    // The spouses are no longer in neighbouring cells, so the line leaves each box by 20 and
    // passes above them at y 20, 30 over their tops.
    EXPECT_EQ(f.route(*f.marriage), (Route{470, 80, 450, 80, 450, 20, 290, 20, 290, 80, 270, 80}));
    // The hanging point is on the upper segment, 10 from its corner at 450 and not in the middle,
    // and the child line must start there.
    EXPECT_EQ(get_fuhuline_cpoint(f.route(*f.marriage)), QPointF(440, 20));
    EXPECT_EQ(f.route(*f.oyako), (Route{440, 20, 440, 240, 230, 240, 230, 280}));
    ASSERT_EQ(f.ctx.doc.undolist().size(), records + 1);
    const UndoRecord &r = f.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "MOV");
    EXPECT_EQ(r.target, "BOX");
    // The box is stored as the offset that takes it back, the lines as their complete former
    // routes.
    EXPECT_EQ(r.instadmp, Value(ValueList{
                              ValueList{"BOX", f.wife->absid, ValueList{-140.0, 0.0}},
                              ValueList{"LINE", f.marriage->absid, to_value(f.marriage_route)},
                              ValueList{"LINE", f.oyako->absid, to_value(f.child_route)},
                          }));

    undo(f.ctx);
    EXPECT_EQ(f.wife->kukei, LineSheet::cell(2, 0));
    EXPECT_EQ(f.route(*f.marriage), f.marriage_route);
    EXPECT_EQ(f.route(*f.oyako), f.child_route);
    // The line keeps its own copy of the route beside the drawn one, and undo has to restore both.
    EXPECT_EQ(f.marriage->linecoords, f.marriage_route);
}

TEST(LineFollow, AMovedChildKeepsItsStartOnTheMarriageLine)
{
    Family f;
    // The child line starts off the hanging point after a segment drag.
    f.drag(230, 260, 247, 260);
    // Moving the pointer by 17 shifts the segment by 15, from 230 to 245, and the neighbouring
    // points go with it.
    ASSERT_EQ(f.route(*f.oyako), (Route{300, 110, 300, 240, 245, 240, 245, 280}));

    f.drag(194, 426, 194, 656);
    EXPECT_EQ(f.child->kukei, LineSheet::cell(1, 2));
    // The start stays where it was, but the lower end is routed afresh: it returns to the child's
    // middle at 230, so the earlier shift is lost, and the bend is again 40 above the box (510 -
    // 40 = 470).
    EXPECT_EQ(f.route(*f.oyako), (Route{300, 110, 300, 470, 230, 470, 230, 510}));

    // A box-to-box line follows its parent.
    auto son = f.box(3, 1);
    auto line = f.join(2, 0, 3, 1, "oyako");
    ASSERT_EQ(f.route(*line), (Route{390, 200, 390, 220, 490, 220, 490, 280}));
    f.drag(334, 196, 614, 196);
    // The ends stand 20 from the boxes' middles, on the side facing the other box. With the parent
    // now on the right, its end changes from 370 + 20 to 650 - 20, and the son's from 510 - 20 to
    // 510 + 20.
    EXPECT_EQ(f.route(*line), (Route{630, 200, 630, 220, 530, 220, 530, 280}));
    EXPECT_EQ(f.route(*f.oyako), (Route{440, 20, 440, 470, 230, 470, 230, 510}));
}

TEST(LineSegmentDrag, DraggedMarriageLineReHangsItsChildInOneRecord)
{
    Family f;
    const std::size_t records = f.ctx.doc.undolist().size();
    // Building the chart may have marked it as modified, so the flag is cleared to show what the
    // drag itself does.
    f.ctx.doc.clear_modified();
    f.press(285, 110);
    f.drag_to(285, 120);
    f.drag_to(285, 127);
    // The pointer went from 110 to 127, and the line follows by 15 to 125.
    EXPECT_EQ(f.route(*f.marriage), (Route{330, 125, 270, 125}));
    // The child line waits for the release.
    EXPECT_EQ(f.route(*f.oyako), f.child_route);
    f.release(285, 127);
    EXPECT_EQ(f.route(*f.oyako), (Route{300, 125, 300, 240, 230, 240, 230, 280}));
    EXPECT_TRUE(f.ctx.doc.is_modified());
    EXPECT_FALSE(f.marriage->drag_flg);
    ASSERT_EQ(f.ctx.doc.undolist().size(), records + 1);
    const UndoRecord &r = f.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "MOV");
    EXPECT_EQ(r.target, "LINE");
    // Both routes are those from before the press, not from between the two moves, and the dragged
    // line comes before its child line.
    EXPECT_EQ(r.instadmp, Value(ValueList{ValueList{f.marriage->absid, to_value(f.marriage_route)},
                                          ValueList{f.oyako->absid, to_value(f.child_route)}}));

    // A press and release without movement pushes nothing.
    f.press(285, 125);
    f.release(285, 125);
    EXPECT_EQ(f.ctx.doc.undolist().size(), records + 1);

    undo(f.ctx);
    EXPECT_EQ(f.route(*f.marriage), f.marriage_route);
    EXPECT_EQ(f.route(*f.oyako), f.child_route);
    // As with the box drag, the stored route must match the drawn one again after undo.
    EXPECT_EQ(f.oyako->linecoords, f.child_route);
}

TEST(LineSegmentDrag, GrabReachOfThreeUnits)
{
    Family f;
    const std::size_t records = f.ctx.doc.undolist().size();
    // 2 units beside a vertical segment of a 3 wide line grabs it.
    f.oyako->line_width = 3;
    f.oyako->line_iconfig();
    f.drag(302, 200, 313, 200);
    // The pointer moved by 11 and the segment by 10. It includes the start of the line, which
    // slides along the marriage line while y stays at 110.
    EXPECT_EQ(f.route(*f.oyako), (Route{310, 110, 310, 240, 230, 240, 230, 280}));
    EXPECT_EQ(f.ctx.doc.undolist().size(), records + 1);

    // 4 units beside an 8 wide line is on the line but grabs nothing.
    f.marriage->line_width = 8;
    f.marriage->line_iconfig();
    // An 8 wide line reaches 4 to each side of y 110, so this press hits the line itself but is
    // beyond the 3 units needed to grab a segment.
    f.press(285, 114);
    EXPECT_FALSE(f.marriage->movtarget);
    f.drag_to(285, 160);
    f.release(285, 160);
    EXPECT_EQ(f.route(*f.marriage), f.marriage_route);
    EXPECT_EQ(f.ctx.doc.undolist().size(), records + 1);
    // The press did reach the line, since it left `keep` behind; without a grabbed segment
    // `movtarget` stays unset and the drag has no effect.
    EXPECT_FALSE(f.marriage->to_state().state().get("keep").is_none());
    EXPECT_TRUE(f.marriage->to_state().state().get("movtarget").is_none());

    // Other modes do not drag.
    f.ctx.set_mode(modes::RcIns);
    // This grabs the lower segment at x 230, which a drag moved in an earlier test, so the mode
    // alone explains why it stays.
    f.drag(230, 260, 260, 260);
    EXPECT_EQ(f.route(*f.oyako), (Route{310, 110, 310, 240, 230, 240, 230, 280}));
}
