/*
 * Drives a CanvasView with Qt events sent to its viewport and checks what reaches the Canvas
 * bindings behind it. An event's viewport position is turned into sheet coordinates through
 * scrolling and zoom, the item concerned is picked or kept from an earlier press, and the bound
 * handlers run, mostly writing into a log that the tests compare in order. Events are delivered
 * synchronously, so a log can be read right after sending. Pointer position, grab and current item
 * persist between events, so the steps within a test depend on the ones before.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// A shown view over a 2000 x 2000 sheet, fed with real Qt mouse events on its
// viewport.
struct Window {
    // Declared before the view, which holds its address, so the view is destroyed first.
    Canvas c;
    CanvasView view{&c};

    // The sheet is larger than the 400 x 300 view, which gives both scroll bars a range.
    // Processing the pending events lets showing and resizing take effect before a test sends its
    // first mouse event.
    Window()
    {
        c.set_scrollregion(0, 0, 2000, 2000);
        view.resize(400, 300);
        view.show();
        QApplication::processEvents();
    }

    // Takes viewport pixels and derives the matching screen position, which the handlers see as
    // x_root and y_root. As in Qt, button is the one that caused the event and buttons are those
    // down after it.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {})
    {
        QPointF global = view.viewport()->mapToGlobal(QPointF(at));
        QMouseEvent event(type, QPointF(at), global, button, buttons, modifiers);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // A move is caused by no button, so a drag has to name the held one in the second argument.
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    // The released button is no longer among those held, hence NoButton.
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
};

// Makes a handler that appends a line such as "press@1 90,100": label, item id, sheet position cut
// to whole units. The log is captured by reference and must outlive the events sent to the
// handler; the label is copied.
CanvasHandler note(Log &log, std::string what)
{
    return [&log, what](const CanvasEvent &e) {
        log.push_back(what + "@" + std::to_string(e.item) + " " + std::to_string(int(e.x)) + "," +
                      std::to_string(int(e.y)));
    };
}

} // namespace

TEST(CanvasView, SheetCoordinatesFollowTheScrolling)
{
    Window w;
    EXPECT_EQ(w.view.canvasx(10), 10);
    EXPECT_EQ(w.view.canvasy(20), 20);
    int step_x = w.view.horizontalScrollBar()->singleStep();
    int step_y = w.view.verticalScrollBar()->singleStep();
    // With a step of 0 the comparisons below would hold even if nothing scrolled.
    ASSERT_GT(step_x, 0);
    w.view.xview_scroll_units(3);
    w.view.yview_scroll_units(2);
    // With a step of 20, for example, pixel 10 would show sheet x 10 + 3 * 20 = 70.
    EXPECT_EQ(w.view.canvasx(10), 10 + 3 * step_x);
    EXPECT_EQ(w.view.canvasy(20), 20 + 2 * step_y);
    w.view.yview_scroll_units(-1);
    // Two units down and one back leave one.
    EXPECT_EQ(w.view.canvasy(20), 20 + step_y);

    CanvasEvent got;
    w.c.bind_canvas(CanvasPattern::press(1), [&](const CanvasEvent &e) { got = e; });
    w.press({10, 20});
    w.release({10, 20});
    EXPECT_EQ(got.x, 10 + 3 * step_x);
    EXPECT_EQ(got.y, 20 + step_y);
    // The root position is that on the screen, so scrolling does not shift it.
    QPoint global = w.view.viewport()->mapToGlobal(QPoint(10, 20));
    EXPECT_EQ(got.x_root, global.x());
    EXPECT_EQ(got.y_root, global.y());
}

TEST(CanvasView, ScrollRegionIsTheSceneShownFromItsTopLeft)
{
    Window w;
    w.c.set_scrollregion(0, 0, 100, 100); // smaller than the window
    QApplication::processEvents();
    EXPECT_EQ(w.c.scrollregion(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(w.view.sceneRect(), QRectF(0, 0, 100, 100));
    // QGraphicsView centres a scene smaller than its viewport by default; here pixel 0,0 must
    // still show sheet point 0,0.
    EXPECT_EQ(w.view.canvasx(0), 0);
    EXPECT_EQ(w.view.canvasy(0), 0);
    EXPECT_TRUE(w.view.transform().isIdentity());
}

TEST(CanvasView, RealMouseEventsReachTheBindings)
{
    Window w;
    // The boxes span x 50 to 130 and 190 to 270, so the points at x 90 and 230 used below lie well
    // inside one each. As the first items of a new canvas they get the ids 1 and 2 seen in the
    // log.
    int box = w.c.create_rectangle(50, 50, 130, 200, {.fill = "white"});
    int other = w.c.create_rectangle(190, 50, 270, 200, {.fill = "white"});
    Log log;
    for (int id : {box, other}) {
        w.c.bind(id, CanvasPattern::press(1), note(log, "press"));
        w.c.bind(id, CanvasPattern::b1_motion(), note(log, "drag"));
        w.c.bind(id, CanvasPattern::release(1), note(log, "release"));
        w.c.bind(id, CanvasPattern::enter(), note(log, "enter"));
        w.c.bind(id, CanvasPattern::leave(), note(log, "leave"));
    }
    w.c.bind(box, CanvasPattern::double_click(), note(log, "edit"));
    w.c.bind(box, CanvasPattern::release(3), note(log, "popup"));
    w.c.bind_canvas(CanvasPattern::release(3), note(log, "canbtn3"));

    w.move({90, 100});
    w.press({90, 100});
    w.move({230, 100}, Qt::LeftButton); // over the other box, still grabbed
    w.release({230, 100});
    // The grab sends drag and release to box 1 although the pointer is over box 2. The crossing is
    // reported only after the release: first the leave, then the enter.
    EXPECT_EQ(log, (Log{"enter@1 90,100", "press@1 90,100", "drag@1 230,100", "release@1 230,100",
                        "leave@1 230,100", "enter@2 230,100"}));

    // Qt's sequence for a double click: press, release, double click, release.
    log.clear();
    w.move({90, 100});
    w.press({90, 100});
    w.release({90, 100});
    // The second press of a double click arrives as this event type. It runs the edit handler and
    // adds no second "press" to the log.
    w.send(QEvent::MouseButtonDblClick, {90, 100}, Qt::LeftButton, Qt::LeftButton);
    w.release({90, 100});
    EXPECT_EQ(log, (Log{"leave@2 90,100", "enter@1 90,100", "press@1 90,100", "release@1 90,100",
                        "edit@1 90,100", "release@1 90,100"}));

    log.clear();
    w.press({90, 100}, Qt::RightButton);
    w.release({90, 100}, Qt::RightButton);
    // The item's handler runs before the canvas's, and both get the item's id. The press itself
    // logs nothing, since no handler is bound to press 3.
    EXPECT_EQ(log, (Log{"popup@1 90,100", "canbtn3@1 90,100"}));

    log.clear();
    // A Leave event carries no position, so the handler is given the last one known, 90,100.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.view.viewport(), &leave);
    EXPECT_EQ(log, Log{"leave@1 90,100"});
}

TEST(CanvasView, UnbindLeavesTheOtherHandlersOnRealClicks)
{
    Window w;
    Log log;
    w.c.bind_canvas(CanvasPattern::press(1), note(log, "first"));
    // Binding the same pattern again adds a handler instead of replacing the earlier one; the
    // returned handle identifies this one for unbind.
    BindingHandle mode = w.c.bind_canvas(CanvasPattern::press(1), note(log, "add_kinbox"));
    w.c.bind_canvas(CanvasPattern::press(1), note(log, "last"));
    w.press({5, 5});
    w.release({5, 5});
    w.c.unbind(mode);
    w.press({5, 5});
    w.release({5, 5});
    // Three entries from the first click, two from the second, in the order of binding. The item
    // is 0 because the sheet is empty there.
    EXPECT_EQ(log,
              (Log{"first@0 5,5", "add_kinbox@0 5,5", "last@0 5,5", "first@0 5,5", "last@0 5,5"}));
}

// A modal dialog opened from a handler takes the release with it; the next
// press must reach the item under the pointer, not the one grabbed before.
TEST(CanvasView, APressAfterALostReleaseGoesToTheItemUnderThePointer)
{
    Window w;
    Log log;
    int first = w.c.create_rectangle(10, 10, 50, 50, {.fill = "white"});
    int second = w.c.create_rectangle(100, 10, 150, 50, {.fill = "white"});
    w.c.bind(first, CanvasPattern::press(1), note(log, "first"));
    w.c.bind(second, CanvasPattern::press(1), note(log, "second"));
    w.move({20, 20});
    w.press({20, 20});
    // The left button is pressed twice with no release between. As it is the only button held,
    // this press starts afresh and drops the old grab.
    w.press({120, 20});
    EXPECT_EQ(log, (Log{"first@" + std::to_string(first) + " 20,20",
                        "second@" + std::to_string(second) + " 120,20"}));

    // With the left button still held, a second button keeps the grab.
    log.clear();
    // Pressing on the first item again moves the grab back to it.
    w.send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    w.c.bind(second, CanvasPattern::press(3), note(log, "second-3"));
    w.c.bind(first, CanvasPattern::press(3), note(log, "first-3"));
    // Here buttons still contains the left one, so the first item keeps the grab and gets the
    // press at 120,20, which lies over the second.
    w.send(QEvent::MouseButtonPress, {120, 20}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(log, (Log{"first@" + std::to_string(first) + " 20,20",
                        "first-3@" + std::to_string(first) + " 120,20"}));
}

TEST(CanvasView, WheelGoesToTheHandlerInsteadOfScrolling)
{
    Window w;
    // The delta goes into the angle, in eighths of a degree, where 120 is one notch of a common
    // wheel; the pixel delta stays null. A sideways turn carries it in x instead of y.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers, bool sideways = false) {
        QWheelEvent event(QPointF(50, 50), w.view.viewport()->mapToGlobal(QPointF(50, 50)),
                          QPoint(), sideways ? QPoint(delta, 0) : QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.view.viewport(), &event);
    };
    wheel(-120, {});
    // Kept to show later that turns taken by the handler leave the scroll bar where it was.
    int scrolled = w.view.verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0); // the default scrolling while no handler is set

    std::vector<CanvasWheel> got;
    w.view.set_wheel_handler([&](const CanvasWheel &e) { got.push_back(e); });
    wheel(-120, {});
    wheel(240, Qt::ShiftModifier);
    wheel(-120, {}, true); // a sideways turn scrolls across as with Shift
    EXPECT_EQ(w.view.verticalScrollBar()->value(), scrolled);
    // An assertion, because the entries are indexed next.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].delta, -120);
    EXPECT_FALSE(got[0].shift);
    EXPECT_EQ(got[1].delta, 240);
    EXPECT_TRUE(got[1].shift);
    EXPECT_EQ(got[2].delta, -120);
    // No modifier was sent with this turn; shift is set by its sideways direction alone.
    EXPECT_TRUE(got[2].shift);

    // Ctrl and the pointer's place come with the turn.
    wheel(120, Qt::ControlModifier);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[3].control);
    EXPECT_FALSE(got[3].shift);
    // The view is scrolled down by now, so this is the viewport position and not the sheet point.
    EXPECT_EQ(got[3].position, QPointF(50, 50));
    EXPECT_FALSE(got[0].control);
}

// Zoom scales only the view: pointer positions become the sheet points shown
// under them, and bindings get those.
TEST(CanvasView, ZoomMapsThePointerToTheSheetPointShown)
{
    Window w;
    std::vector<double> zooms;
    QObject::connect(&w.view, &CanvasView::zoomChanged, [&](double z) { zooms.push_back(z); });
    // With the anchor at the top left corner, sheet point 0,0 stays there and pixel 100,60 shows
    // 100 / 2, 60 / 2 = 50,30.
    w.view.set_zoom(2, QPointF(0, 0));
    EXPECT_EQ(zooms, std::vector<double>{2});
    EXPECT_EQ(w.view.zoom(), 2);
    EXPECT_EQ(w.view.canvasx(100), 50);
    EXPECT_EQ(w.view.canvasy(60), 30);

    CanvasEvent got;
    w.c.bind_canvas(CanvasPattern::press(1), [&](const CanvasEvent &e) { got = e; });
    std::vector<QPointF> moved;
    QObject::connect(&w.view, &CanvasView::pointerMoved, [&](QPointF p) { moved.push_back(p); });
    w.move({100, 60});
    w.press({100, 60});
    w.release({100, 60});
    EXPECT_EQ(QPointF(got.x, got.y), QPointF(50, 30));
    // The move reports the position once; press and release at the same place add nothing.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], QPointF(50, 30));

    // The sheet point under the anchor stays there.
    w.view.horizontalScrollBar()->setValue(1000);
    w.view.verticalScrollBar()->setValue(800);
    // At zoom 2, pixel 100,60 shows (1000 + 100) / 2 = 550 and (800 + 60) / 2 = 430. After the
    // change to 0.5 that sheet point must still be at pixel 100,60.
    w.view.set_zoom(0.5, QPointF(100, 60));
    EXPECT_EQ(w.view.mapFromScene(QPointF(550, 430)), QPoint(100, 60));
}

// Scaled down, one pixel spans several units: the pointer still reaches every
// item from some pixel, while at 100 % the reach stays one unit.
// The sheet moving under a resting pointer picks the item now under it, as a
// move would: what the pointer is over, and what a press takes, follow the
// zoom at once.
TEST(CanvasView, ZoomUnderARestingPointerPicksTheItemNowUnderIt)
{
    Window w;
    // Pixel x 200 shows the far line at zoom 1, and 200 / 2 = 100, the near one, at zoom 2.
    const int near = w.c.create_line({100, 0, 100, 2000});
    const int far = w.c.create_line({200, 0, 200, 2000});
    const QPoint at(200, 50);
    // Both the cursor itself and a move event go to the same place, so that the two agree on where
    // the pointer rests.
    QCursor::setPos(w.view.viewport()->mapToGlobal(at));
    QTest::mouseMove(w.view.viewport(), at);
    ASSERT_EQ(w.c.current_item(), far);
    std::vector<QPointF> moved;
    QObject::connect(&w.view, &CanvasView::pointerMoved, [&](QPointF p) { moved.push_back(p); });
    w.view.set_zoom(2, QPointF(0, 0));
    // No mouse event is sent by the test after the zoom; set_zoom itself has to pick again.
    EXPECT_EQ(w.c.current_item(), near);
    ASSERT_FALSE(moved.empty());
    // Only the last report is compared, as the number of reports is left open: 200 / 2, 50 / 2.
    EXPECT_EQ(moved.back(), QPointF(100, 25));
}

TEST(CanvasView, EveryLineCanBePointedAtWhenZoomedOut)
{
    Window w;
    const int line = w.c.create_line({190, 0, 190, 2000});
    // Counts the pixels from one end to the other, both included, at which a move makes the line
    // the current item.
    auto reached = [&](int from, int to) {
        int pixels = 0;
        for (int x = from; x <= to; ++x) {
            w.move({x, 20});
            pixels += w.c.current_item() == line;
        }
        return pixels;
    };
    EXPECT_EQ(reached(180, 200), 3); // 189 to 191: within 1 unit of its width
    w.view.set_zoom(0.25, QPointF(0, 0));
    // At 0.25 the line falls at 190 / 4 = 47.5. Pixels 47 and 48 show x 188 and 192, both 2 units
    // away, so the reach of 1 unit used at 100 % would miss it from either side.
    EXPECT_GE(reached(40, 55), 1);
    w.view.set_zoom(1, QPointF(0, 0));
    // Back at zoom 1 the wider reach must be gone again.
    EXPECT_EQ(reached(180, 200), 3);
}

// Bindings such as press(3) use these numbers. On macOS the right button is 2 and the middle one
// 3, elsewhere the reverse; the back button, which has no number here, gives 0.
TEST(CanvasView, ButtonNumbersAreTheToolkits)
{
    EXPECT_EQ(toolkit_button(Qt::LeftButton), 1);
#ifdef Q_OS_MACOS
    EXPECT_EQ(toolkit_button(Qt::RightButton), 2);
    EXPECT_EQ(toolkit_button(Qt::MiddleButton), 3);
#else
    EXPECT_EQ(toolkit_button(Qt::MiddleButton), 2);
    EXPECT_EQ(toolkit_button(Qt::RightButton), 3);
#endif
    EXPECT_EQ(toolkit_button(Qt::BackButton), 0);
}
