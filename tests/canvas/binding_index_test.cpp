#include "canvas/canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Bindings are filed by target and event kind; these tests change bindings
// and tags in the ways that could leave the files out of step with what an
// event must run.

namespace
{

using Log = std::vector<std::string>;

struct Bound {
    Canvas c;
    Log log;
    int a = c.create_rectangle(0, 0, 100, 100, {.fill = "white", .tags = QStringList{"box"}});
    int b = c.create_rectangle(200, 0, 300, 100, {.fill = "white", .tags = QStringList{"box"}});

    CanvasHandler note(std::string what)
    {
        return [this, what](const CanvasEvent &) { log.push_back(what); };
    }
    Log click(double x, double y, int button = 1)
    {
        log.clear();
        c.pointer_motion({x, y}, {}, Qt::NoButton, {});
        c.pointer_press({x, y}, {}, button, {}, false);
        c.pointer_release({x, y}, {}, button, Qt::NoButton, {});
        return log;
    }
};

} // namespace

TEST(CanvasBindingIndex, UnbindingOneOfSeveralHandlersKeepsTheOthersInOrder)
{
    Bound s;
    s.c.bind("box", CanvasPattern::press(1), s.note("first"));
    const BindingHandle middle = s.c.bind("box", CanvasPattern::press(1), s.note("middle"));
    s.c.bind("box", CanvasPattern::press(1), s.note("last"));
    s.c.bind("box", CanvasPattern::release(3), s.note("popup"));
    s.c.bind("box", CanvasPattern::release(1), s.note("up"));
    s.c.unbind(middle);
    EXPECT_EQ(s.click(50, 50), (Log{"first", "last", "up"}));
    // Only the exact pattern goes: the release of button 1 stays.
    s.c.unbind("box", CanvasPattern::release(3));
    EXPECT_EQ(s.click(50, 50, 3), Log{});
    EXPECT_EQ(s.click(50, 50), (Log{"first", "last", "up"}));
    // A tag left without bindings can be bound anew.
    s.c.unbind("box", CanvasPattern::press(1));
    s.c.unbind("box", CanvasPattern::release(1));
    EXPECT_EQ(s.click(50, 50), Log{});
    s.c.bind("box", CanvasPattern::press(1), s.note("again"));
    EXPECT_EQ(s.click(250, 50), Log{"again"});
}

// Handlers are looked up before the first runs: what a handler unbinds or
// binds takes effect from the next event on, and a handler that unbinds
// itself finishes its run.
TEST(CanvasBindingIndex, BindingsChangedDuringDispatchHoldFromTheNextEvent)
{
    Bound s;
    BindingHandle later = 0;
    BindingHandle self = 0;
    self = s.c.bind(s.a, CanvasPattern::press(1), [&](const CanvasEvent &) {
        s.c.unbind(self);
        s.c.unbind(later);
        s.c.bind(s.a, CanvasPattern::press(1), s.note("added"));
        s.log.push_back("self ran to the end");
    });
    later = s.c.bind(s.a, CanvasPattern::press(1), s.note("later"));
    EXPECT_EQ(s.click(50, 50), (Log{"self ran to the end", "later"}));
    EXPECT_EQ(s.click(50, 50), Log{"added"});
}

// A handle names one binding for good: after its item was deleted, or once
// unbound, it touches no binding made later.
TEST(CanvasBindingIndex, StaleHandlesTouchNothing)
{
    Bound s;
    const BindingHandle gone = s.c.bind(s.a, CanvasPattern::press(1), s.note("gone"));
    s.c.delete_(s.a);
    s.c.unbind(gone);
    const int c = s.c.create_rectangle(0, 0, 100, 100, {.fill = "white"});
    s.c.bind(c, CanvasPattern::press(1), s.note("new item"));
    s.c.unbind(gone);
    EXPECT_EQ(s.click(50, 50), Log{"new item"});
}

// A tag made only of digits names an item id when binding; an item that
// carries such a tag must not run the handlers of the item with that id.
TEST(CanvasBindingIndex, DigitTagsOnItemsDoNotReachIdBindings)
{
    Bound s;
    s.c.bind(s.b, CanvasPattern::press(1), s.note("b"));
    s.c.addtag(QString::number(s.b), s.a);
    s.c.bind("late", CanvasPattern::press(1), s.note("late tag"));
    s.c.addtag("late", s.a);
    EXPECT_EQ(s.click(50, 50), Log{"late tag"});
    EXPECT_EQ(s.click(250, 50), Log{"b"});
}

// A target whose bindings all went, by handle, by pattern or with its item,
// and that is bound again through the very same tag text, in turns with
// other targets, runs exactly its new bindings.
TEST(CanvasBindingIndex, TargetsBoundAgainAfterTheirBindingsWentRunOnlyTheNewOnes)
{
    Bound s;
    const QString box = QStringLiteral("box");
    const BindingHandle first = s.c.bind(box, CanvasPattern::press(1), s.note("first"));
    s.c.unbind(first);
    s.c.bind(box, CanvasPattern::press(1), s.note("second"));
    s.c.bind(s.b, CanvasPattern::press(1), s.note("b"));
    s.c.bind(box, CanvasPattern::release(1), s.note("up"));
    EXPECT_EQ(s.click(50, 50), (Log{"second", "up"}));
    s.c.unbind(box, CanvasPattern::press(1));
    s.c.unbind(box, CanvasPattern::release(1));
    EXPECT_EQ(s.click(50, 50), Log{});
    s.c.bind(box, CanvasPattern::release(1), s.note("up again"));
    EXPECT_EQ(s.click(50, 50), Log{"up again"});
    EXPECT_EQ(s.click(250, 50), (Log{"b", "up again"}));
    // Left without bindings while other targets are bound.
    s.c.unbind(box, CanvasPattern::release(1));
    s.c.bind(s.b, CanvasPattern::release(3), s.note("b popup"));
    EXPECT_EQ(s.click(250, 50), Log{"b"});
    s.c.bind(box, CanvasPattern::release(1), s.note("up once more"));
    EXPECT_EQ(s.click(250, 50), (Log{"b", "up once more"}));
    s.c.bind(s.a, CanvasPattern::press(1), s.note("a"));
    s.c.delete_(s.a);
    const int c = s.c.create_rectangle(0, 0, 100, 100, {.fill = "white"});
    s.c.bind(c, CanvasPattern::press(1), s.note("c"));
    s.c.bind(c, CanvasPattern::release(1), s.note("c up"));
    EXPECT_EQ(s.click(50, 50), (Log{"c", "c up"}));
}
