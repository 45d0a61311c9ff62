#include "canvas/canvas.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

CanvasHandler note(Log &log, std::string what)
{
    return
        [&log, what](const CanvasEvent &e) { log.push_back(what + "@" + std::to_string(e.item)); };
}

// A canvas with two filled boxes side by side and the pointer helpers.
struct Sheet {
    Canvas c;
    int left =
        c.create_rectangle(0, 0, 100, 100, {.fill = "white", .tags = QStringList{"kinbox", "box"}});
    int right = c.create_rectangle(200, 0, 300, 100,
                                   {.fill = "white", .tags = QStringList{"kinbox", "box"}});

    void move(double x, double y, Qt::MouseButtons held = Qt::NoButton)
    {
        c.pointer_motion({x, y}, {}, held, {});
    }
    void press(double x, double y, int button = 1, bool dbl = false)
    {
        move(x, y);
        c.pointer_press({x, y}, {}, button, {}, dbl);
    }
    void release(double x, double y, int button = 1)
    {
        c.pointer_release({x, y}, {}, button, Qt::NoButton, {});
    }
    void click(double x, double y, int button = 1)
    {
        press(x, y, button);
        release(x, y, button);
    }
};

} // namespace

TEST(CanvasBindings, HandlersOfOneEventRunInBindingOrderThenTheCanvas)
{
    Sheet s;
    Log log;
    s.c.bind_canvas(CanvasPattern::press(1), note(log, "canvas"));
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "lineclick"));
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "delline"));
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "linepressed"));
    s.click(50, 50);
    EXPECT_EQ(log, (Log{"lineclick@1", "delline@1", "linepressed@1", "canvas@1"}));

    log.clear();
    s.click(150, 50); // over no item: only the canvas
    EXPECT_EQ(log, Log{"canvas@0"});
}

// Per item: "all", then its tags in the item's tag order, then its id.
TEST(CanvasBindings, ItemHandlersRunByTagOrderThenId)
{
    Sheet s;
    Log log;
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "id"));
    s.c.bind("box", CanvasPattern::press(1), note(log, "box"));
    s.c.bind("kinbox", CanvasPattern::press(1), note(log, "kinbox"));
    s.c.bind("all", CanvasPattern::press(1), note(log, "all"));
    s.click(50, 50);
    EXPECT_EQ(log, (Log{"all@1", "kinbox@1", "box@1", "id@1"}));
}

TEST(CanvasBindings, UnbindRemovesExactlyThatBinding)
{
    Sheet s;
    Log log;
    s.c.bind_canvas(CanvasPattern::press(1), note(log, "context"));
    BindingHandle mode = s.c.bind_canvas(CanvasPattern::press(1), note(log, "add_kinbox"));
    s.c.bind_canvas(CanvasPattern::press(1), note(log, "other"));
    s.c.unbind(mode);
    s.c.unbind(mode); // a second time: nothing
    s.click(150, 50);
    EXPECT_EQ(log, (Log{"context@0", "other@0"}));

    log.clear();
    s.c.bind("box", CanvasPattern::press(1), note(log, "a"));
    s.c.bind("box", CanvasPattern::press(1), note(log, "b"));
    s.c.bind("box", CanvasPattern::release(1), note(log, "up"));
    s.c.unbind("box", CanvasPattern::press(1));
    s.click(50, 50);
    EXPECT_EQ(log, (Log{"context@1", "other@1", "up@1"}));
}

TEST(CanvasBindings, TagBindingsHoldForItemsCarryingTheTagAtEventTime)
{
    Sheet s;
    Log log;
    s.c.bind("memo", CanvasPattern::press(1), note(log, "memo"));
    int later = s.c.create_text(150, 50, {.text = "メモ", .tags = QStringList{"kinbox", "memo"}});
    s.c.addtag("memo", s.left);
    s.click(150, 50);
    s.click(50, 50);
    s.c.dtag(s.left, "memo");
    s.click(50, 50);
    EXPECT_EQ(log, (Log{"memo@" + std::to_string(later), "memo@1"}));
}

TEST(CanvasBindings, ButtonsAreTold)
{
    Sheet s;
    Log log;
    s.c.bind(s.left, CanvasPattern::release(3), note(log, "popup"));
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "press1"));
    s.c.bind_canvas(CanvasPattern::release(3), [&](const CanvasEvent &e) {
        log.push_back("canbtn3 button " + std::to_string(e.button));
    });
    s.c.bind_canvas(CanvasPattern::press(0), [&](const CanvasEvent &e) {
        log.push_back("any " + std::to_string(e.button));
    });
    s.click(50, 50, 3);
    s.click(50, 50, 2);
    EXPECT_EQ(log, (Log{"any 3", "popup@1", "canbtn3 button 3", "any 2"}));
}

TEST(CanvasBindings, EnterAndLeavePerItem)
{
    Sheet s;
    Log log;
    for (int id : {s.left, s.right}) {
        s.c.bind(id, CanvasPattern::enter(), note(log, "enter"));
        s.c.bind(id, CanvasPattern::leave(), note(log, "leave"));
    }
    s.move(50, 50);
    s.move(60, 60); // still over the same item: nothing
    s.move(250, 50);
    s.move(150, 50);
    EXPECT_EQ(log, (Log{"enter@1", "leave@1", "enter@2", "leave@2"}));
    EXPECT_EQ(s.c.current_item(), 0);

    // The pointer counts as over an item within 1 unit of its drawn area.
    s.move(101.5, 50);
    EXPECT_EQ(s.c.current_item(), s.left);
    s.move(102, 50);
    EXPECT_EQ(s.c.current_item(), 0);
}

// A press grabs the item: motion and release go to it even off it, and the
// pointer's item changes only after the release.
TEST(CanvasBindings, PressGrabsTheItemUntilRelease)
{
    Sheet s;
    Log log;
    for (int id : {s.left, s.right}) {
        s.c.bind(id, CanvasPattern::press(1), note(log, "press"));
        s.c.bind(id, CanvasPattern::b1_motion(), note(log, "drag"));
        s.c.bind(id, CanvasPattern::release(1), note(log, "release"));
        s.c.bind(id, CanvasPattern::enter(), note(log, "enter"));
        s.c.bind(id, CanvasPattern::leave(), note(log, "leave"));
    }
    std::vector<double> drag_x;
    s.c.bind_canvas(CanvasPattern::b1_motion(),
                    [&](const CanvasEvent &e) { drag_x.push_back(e.x); });
    s.press(50, 50);
    s.move(150, 50, Qt::LeftButton);
    s.move(250, 50, Qt::LeftButton);
    s.release(250, 50);
    EXPECT_EQ(log,
              (Log{"enter@1", "press@1", "drag@1", "drag@1", "release@1", "leave@1", "enter@2"}));
    EXPECT_EQ(drag_x, (std::vector<double>{150, 250}));
}

// A double click runs a target's double-click handlers, or its press handlers
// when it has none, for each tag, id and the canvas on its own.
TEST(CanvasBindings, DoubleClickFallsBackToPressPerTarget)
{
    Sheet s;
    Log log;
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "pressed"));
    s.c.bind(s.left, CanvasPattern::double_click(), note(log, "edit"));
    s.c.bind("box", CanvasPattern::press(1), note(log, "box press"));
    s.c.bind_canvas(CanvasPattern::press(1), note(log, "canvas press"));

    s.press(50, 50);
    s.release(50, 50);
    s.c.pointer_press({50, 50}, {}, 1, {}, true);
    s.release(50, 50);
    EXPECT_EQ(log, (Log{"box press@1", "pressed@1", "canvas press@1", "box press@1", "edit@1",
                        "canvas press@1"}));
}

TEST(CanvasBindings, HandlersMayDeleteItemsDuringDispatch)
{
    Sheet s;
    Log log;
    s.c.bind(s.left, CanvasPattern::press(1), [&](const CanvasEvent &e) {
        log.push_back("delete");
        s.c.delete_(e.item);
    });
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "after"));
    s.c.bind(s.left, CanvasPattern::b1_motion(), note(log, "drag"));
    s.c.bind(s.left, CanvasPattern::leave(), note(log, "leave"));
    s.c.bind_canvas(CanvasPattern::b1_motion(), note(log, "canvas drag"));
    s.c.bind_canvas(CanvasPattern::release(1), note(log, "canvas release"));
    s.press(50, 50);
    s.move(60, 60, Qt::LeftButton);
    s.release(60, 60);
    EXPECT_FALSE(s.c.exists(s.left));
    EXPECT_EQ(log, (Log{"delete", "after@1", "canvas drag@0", "canvas release@0"}));
    EXPECT_EQ(s.c.current_item(), 0);
}

// Canvas-wide handlers are looked up after the item's handlers ran: one that
// an item handler removed does not run for that event.
TEST(CanvasBindings, ItemHandlerCanWithdrawACanvasHandler)
{
    Sheet s;
    Log log;
    BindingHandle pending = s.c.bind_canvas(CanvasPattern::press(1), note(log, "add_memotext"));
    s.c.bind(s.left, CanvasPattern::press(1), [&](const CanvasEvent &) {
        log.push_back("takeboxmemo");
        s.c.unbind(pending);
    });
    s.click(50, 50);
    s.click(150, 50);
    EXPECT_EQ(log, Log{"takeboxmemo"});
}

TEST(CanvasBindings, EventRecordCarriesPositionsAndModifiers)
{
    Canvas c;
    CanvasEvent got;
    c.bind_canvas(CanvasPattern::press(1), [&](const CanvasEvent &e) { got = e; });
    c.pointer_press({12.5, 30}, {400, 500}, 1, Qt::ShiftModifier, false);
    EXPECT_EQ(got.x, 12.5);
    EXPECT_EQ(got.y, 30);
    EXPECT_EQ(got.x_root, 400);
    EXPECT_EQ(got.y_root, 500);
    EXPECT_EQ(got.button, 1);
    EXPECT_EQ(got.modifiers, Qt::ShiftModifier);
}

TEST(CanvasBindings, CanvasEnterAndLeave)
{
    Sheet s;
    Log log;
    s.c.bind_canvas(CanvasPattern::enter(), note(log, "in"));
    s.c.bind_canvas(CanvasPattern::leave(), note(log, "out"));
    s.c.bind(s.left, CanvasPattern::leave(), note(log, "leave"));
    s.move(50, 50);
    s.move(60, 50);
    s.c.pointer_left();
    EXPECT_EQ(log, (Log{"in@0", "leave@1", "out@0"}));
    EXPECT_EQ(s.c.current_item(), 0);
}

// Deleting an item drops the bindings made on its id, and with them what
// the handlers hold; a handler deleting its own item finishes safely.
TEST(CanvasBindings, DeletingAnItemReleasesItsIdBindings)
{
    Sheet s;
    auto owner = std::make_shared<Log>();
    std::weak_ptr<Log> watch = owner;
    s.c.bind(s.left, CanvasPattern::press(1), [owner, &s](const CanvasEvent &e) {
        s.c.delete_(e.item);
        owner->push_back("still alive");
    });
    s.c.bind("box", CanvasPattern::press(1), [owner](const CanvasEvent &) {});
    owner.reset();
    s.click(50, 50);
    EXPECT_FALSE(s.c.exists(s.left));
    ASSERT_FALSE(watch.expired()); // the tag binding still holds it
    EXPECT_EQ(*watch.lock(), Log{"still alive"});
    s.c.unbind("box", CanvasPattern::press(1));
    EXPECT_TRUE(watch.expired());
}

// A canvas drawn only to be written out keeps no bindings made after it was
// told so: they name no handle, and no event reaches them. Those made before
// stay.
TEST(CanvasBindings, ACanvasForOutputKeepsNoNewBindings)
{
    Sheet s;
    Log log;
    s.c.bind(s.left, CanvasPattern::press(1), note(log, "before"));
    s.c.keep_no_bindings();
    EXPECT_EQ(s.c.bind(s.left, CanvasPattern::press(1), note(log, "item")), 0);
    EXPECT_EQ(s.c.bind("box", CanvasPattern::press(1), note(log, "tag")), 0);
    EXPECT_EQ(s.c.bind_canvas(CanvasPattern::press(1), note(log, "canvas")), 0);
    s.c.unbind(0);
    s.click(50, 50);
    s.click(250, 50);
    EXPECT_EQ(log, Log{"before@1"});
}
