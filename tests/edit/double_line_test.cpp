#include "app/sheetops_commands.h"
#include "canvas/line_decoration.h"
#include "canvas/svg_convert.h"
#include "chart/line_sheet.h"
#include "chart/object_from_state.h"
#include "edit/gridlines.h"
#include "io/chart_attributes.h"
#include "io/object_stream.h"
#include "state/user_settings.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace
{

// The line sheet with grid lines and the row and column operations.
struct GridLineSheet : LineSheet {
    GridLineSheet()
    {
        gridlines(ctx);
        install_sheetops_commands(ctx);
    }
};

// Spouses (1,0) and (2,0) joined by a marriage line [330, 110, 270, 110],
// their child (1,1) hanging from it.
struct Couple : GridLineSheet {
    std::shared_ptr<Kinbox> husband = box(1, 0);
    std::shared_ptr<Kinbox> wife = box(2, 0);
    std::shared_ptr<Kinbox> child = box(1, 1);
    std::shared_ptr<Setsuzoku> marriage = join(1, 0, 2, 0, "fuhu");
    std::shared_ptr<Setsuzoku> child_line = hang(300, 110, 1, 1);

    std::shared_ptr<Setsuzoku> line(int aid)
    {
        return std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(ctx, aid));
    }

    // Answers the style dialog by setting the two checks, then OK.
    void answer_checks(bool double_line, bool divorce)
    {
        dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([=](Setsuzoku_Style_dialog &d) {
            EXPECT_TRUE(d.double_check() && d.divorce_check());
            if (d.double_check())
                d.double_check()->setChecked(double_line);
            if (d.divorce_check())
                d.divorce_check()->setChecked(divorce);
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    }
    void restyle(const std::shared_ptr<Setsuzoku> &l, bool double_line, bool divorce)
    {
        answer_checks(double_line, divorce);
        ctx.cur_insta = l;
        ctx.commands.linestyle();
    }

    // The strokes of a line's item in the drawing: the points of its SVG
    // element or of the elements in its group.
    QStringList drawn(const Setsuzoku &l)
    {
        QStringList points;
        for (const SvgElement &e : svg_convert(canvas, QList<int>{l.lineid})) {
            if (e.children.empty())
                points.append(e.attribute("points"));
            for (const SvgElement &child : e.children)
                points.append(child.attribute("points"));
        }
        return points;
    }
};

// The SVG points of the pair along a route (gap 3, width 2) and of the mark.
QStringList expected_strokes(const QList<double> &route, bool with_mark)
{
    const std::span<const double> points(route.constData(), std::size_t(route.size()));
    auto text = [](const QList<QPointF> &ps) {
        QStringList pairs;
        for (const QPointF &p : ps)
            pairs.append(QString::number(p.x(), 'g', 10) + u',' + QString::number(p.y(), 'g', 10));
        return pairs.join(u' ');
    };
    QStringList strokes;
    for (const QPolygonF &stroke : doubled_strokes(points, 2.5))
        strokes.append(text(stroke));
    if (with_mark) {
        for (const QLineF &slash : slash_strokes(points, 2))
            strokes.append(text({slash.p1(), slash.p2()}));
    }
    return strokes;
}

} // namespace

TEST(DoubleLine, StyleDialogOffersThePairAndTheMarkForMarriageLinesOnly)
{
    Couple s;
    const Value before = s.marriage->snapshot();
    EXPECT_FALSE(before.state().contains("double_line"));
    EXPECT_FALSE(before.state().contains("divorce_mark"));
    s.ctx.doc.clear_modified();

    s.restyle(s.marriage, true, true);
    EXPECT_TRUE(s.marriage->double_line);
    EXPECT_TRUE(s.marriage->divorce_mark);
    const ItemOptions look = s.canvas.itemcget(s.marriage->lineid);
    EXPECT_EQ(look.double_gap, 3);
    EXPECT_EQ(look.slashes, 2);
    EXPECT_TRUE(s.ctx.doc.is_modified());
    const UndoRecord &r = s.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "CHG");
    EXPECT_EQ(r.target, "LINE");
    EXPECT_EQ(r.instadmp, before);
    EXPECT_EQ(s.drawn(*s.marriage), expected_strokes({330, 110, 270, 110}, true));

    // Each change is one step back.
    s.restyle(s.marriage, true, false);
    undo(s.ctx);
    auto back = s.line(s.marriage->absid);
    EXPECT_TRUE(back->double_line && back->divorce_mark);
    EXPECT_EQ(s.canvas.itemcget(back->lineid).slashes, 2);
    undo(s.ctx);
    back = s.line(s.marriage->absid);
    EXPECT_FALSE(back->double_line || back->divorce_mark);
    EXPECT_EQ(s.canvas.itemcget(back->lineid).double_gap, 0);
    EXPECT_EQ(s.canvas.itemcget(back->lineid).slashes, 0);
    EXPECT_EQ(s.drawn(*back), QStringList{"330,110 270,110"});

    // Redo makes both changes again, drawn as before.
    redo(s.ctx);
    back = s.line(s.marriage->absid);
    EXPECT_TRUE(back->double_line && back->divorce_mark);
    EXPECT_EQ(s.drawn(*back), expected_strokes({330, 110, 270, 110}, true));
    redo(s.ctx);
    back = s.line(s.marriage->absid);
    EXPECT_TRUE(back->double_line);
    EXPECT_FALSE(back->divorce_mark);
    EXPECT_EQ(s.canvas.itemcget(back->lineid).double_gap, 3);
    EXPECT_EQ(s.canvas.itemcget(back->lineid).slashes, 0);
    EXPECT_EQ(s.drawn(*back), expected_strokes({330, 110, 270, 110}, false));

    // A parent-child line has neither.
    s.dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([](Setsuzoku_Style_dialog &d) {
        EXPECT_EQ(d.double_check(), nullptr);
        EXPECT_EQ(d.divorce_check(), nullptr);
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
    s.ctx.cur_insta = s.child_line;
    s.ctx.commands.linestyle();
    EXPECT_FALSE(s.child_line->double_line);
    EXPECT_EQ(s.canvas.itemcget(s.child_line->lineid).double_gap, 0);
}

// The pair and the mark are drawn from the line's route: they follow it
// through a box drag, its undo, a row insertion and its undo.
TEST(DoubleLine, PairAndMarkFollowTheRoute)
{
    Couple s;
    s.restyle(s.marriage, true, true);
    s.press(334, 196);
    s.drag_to(474, 196);
    s.release(474, 196);
    const QList<double> over{470, 80, 450, 80, 450, 20, 290, 20, 290, 80, 270, 80};
    ASSERT_EQ(s.route(*s.marriage), over);
    EXPECT_EQ(s.drawn(*s.marriage), expected_strokes(over, true));
    undo(s.ctx);
    EXPECT_EQ(s.drawn(*s.marriage), expected_strokes({330, 110, 270, 110}, true));

    // Spouses in different rows: the route steps down.
    s.ctx.rc_coord = ymargin;
    s.ctx.commands.onercins(QStringLiteral("row"));
    s.press(334, 426);
    s.drag_to(334, 196);
    s.release(334, 196);
    const QList<double> step = s.route(*s.marriage);
    ASSERT_EQ(step.size(), 8);
    EXPECT_EQ(s.drawn(*s.marriage), expected_strokes(step, true));
    undo(s.ctx);
    undo(s.ctx);
    EXPECT_EQ(s.route(*s.marriage), (QList<double>{330, 110, 270, 110}));
    EXPECT_EQ(s.drawn(*s.marriage), expected_strokes({330, 110, 270, 110}, true));
}

// A press on either line of the pair grabs the segment; on a single line
// the same press is too far beside it.
TEST(DoubleLine, APressOnEitherLineGrabsTheSegment)
{
    for (const bool pair : {true, false}) {
        SCOPED_TRACE(pair);
        Couple s;
        if (pair)
            s.restyle(s.marriage, true, false);
        const std::size_t records = s.ctx.doc.undolist().size();
        s.press(315, 106.5);
        s.drag_to(315, 127);
        s.release(315, 127);
        if (pair) {
            EXPECT_EQ(s.route(*s.marriage), (QList<double>{330, 125, 270, 125}));
            EXPECT_EQ(s.ctx.doc.undolist().size(), records + 1);
        } else {
            EXPECT_EQ(s.route(*s.marriage), (QList<double>{330, 110, 270, 110}));
            EXPECT_EQ(s.ctx.doc.undolist().size(), records);
        }
    }
}

TEST(DoubleLine, NewMarriageLinesFollowTheSetting)
{
    Couple s;
    s.ctx.kinboxdic.mutable_dict().set(settingkeys::fuhu_double_line, true);
    s.box(3, 1);
    s.box(4, 1);
    const auto second = s.join(3, 1, 4, 1, "fuhu");
    EXPECT_TRUE(second->double_line);
    EXPECT_FALSE(second->divorce_mark);
    EXPECT_EQ(s.canvas.itemcget(second->lineid).double_gap, 3);
    EXPECT_TRUE(s.ctx.doc.undolist().back().instadmp["double_line"].to_bool());
    const auto oyako = s.join(3, 1, 4, 1, "oyako");
    EXPECT_FALSE(oyako->double_line);
    EXPECT_EQ(s.canvas.itemcget(oyako->lineid).double_gap, 0);
}

// Stored only when set, as plain booleans; states without them, as every
// file of earlier versions, read as a single line without mark, and a flag
// written as an integer reads as a boolean.
TEST(DoubleLine, StateRoundTripAndOlderStates)
{
    Couple s;
    s.restyle(s.marriage, true, true);
    const Value state = s.marriage->snapshot();
    EXPECT_EQ(state["double_line"], Value(true));
    EXPECT_EQ(state["divorce_mark"], Value(true));
    const ReadResult read = read_object_stream(write_object_stream(state));
    ASSERT_TRUE(read.ok());
    const CheckedState checked = check_chart_state(setsuzoku_class(), read.value.state());
    ASSERT_TRUE(checked.ok()) << checked.error.toStdString();
    auto loaded = std::dynamic_pointer_cast<Setsuzoku>(object_from_state(s.ctx, read.value));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->double_line && loaded->divorce_mark);
    EXPECT_EQ(loaded->to_state(), s.marriage->to_state());

    const struct {
        const char *what;
        Value double_line;
        bool readable;
        bool on;
    } cases[] = {
        {"absent", Value(), true, false},
        {"false", Value(false), true, false},
        {"integer 1", Value(1), true, true},
        {"text", Value("yes"), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Value older = s.child_line->snapshot();
        if (!c.double_line.is_none())
            older.mutable_state().set(Value("double_line"), c.double_line);
        const CheckedState result = check_chart_state(setsuzoku_class(), older.state());
        ASSERT_EQ(result.ok(), c.readable);
        if (!c.readable)
            continue;
        auto line = std::dynamic_pointer_cast<Setsuzoku>(
            object_from_state(s.ctx, Value::object("Setsuzoku", result.state.dict())));
        EXPECT_EQ(line->double_line, c.on);
        EXPECT_FALSE(line->divorce_mark);
    }
}
