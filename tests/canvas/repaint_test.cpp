#include "canvas/canvas.h"

#include <QApplication>
#include <QGraphicsScene>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// The areas the scene is told to paint anew, as the views hear of them once
// control is back in the event loop.
struct Repaints {
    explicit Repaints(Canvas &c)
    {
        QObject::connect(c.scene(), &QGraphicsScene::changed,
                         [this](const QList<QRectF> &areas) { seen += areas; });
    }

    // Runs the change and tells whether both areas were painted anew.
    bool cover(const std::function<void()> &change, const QRectF &before, const QRectF &after)
    {
        settle();
        seen.clear();
        change();
        settle();
        return covered(before) && covered(after);
    }

    // The canvas asks the scene to update, and the scene tells its views,
    // each one turn of the event loop later.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    bool covered(const QRectF &area) const
    {
        for (const QRectF &r : seen)
            if (r.contains(area))
                return true;
        return false;
    }

    QList<QRectF> seen;
};

} // namespace

// Every change shows where it was and where it is now: the old place is
// painted over, or moved and deleted items stay on the screen.
TEST(CanvasRepaint, ChangesRepaintTheOldAndTheNewArea)
{
    Canvas c;
    Repaints repaints(c);
    const int box = c.create_rectangle(10, 10, 50, 90, {.fill = "red", .tags = QStringList{"b"}});
    const int line = c.create_line({100, 10, 100, 200}, {.width = 3});
    const int text =
        c.create_text(300, 20, {.font = CanvasFont{"IPAMincho", 12}, .text = "山", .anchor = "n"});
    const QRectF text_box = c.drawn_look(text).box;

    struct Case {
        const char *what;
        std::function<void()> change;
        QRectF before, after;
    };
    const Case cases[] = {
        {"move", [&] { c.move("b", 200, 300); }, QRectF(9.5, 9.5, 41, 81),
         QRectF(209.5, 309.5, 41, 81)},
        {"coords",
         [&] {
             c.coords(line, {500, 10, 500, 200});
         },
         QRectF(98.5, 10, 3, 190), QRectF(498.5, 10, 3, 190)},
        {"wider outline", [&] { c.itemconfigure(box, {.width = 9}); }, QRectF(209.5, 309.5, 41, 81),
         QRectF(205.5, 305.5, 49, 89)},
        {"text moved",
         [&] {
             c.coords(text, {300, 400});
         },
         text_box, text_box.translated(0, 380)},
        {"delete", [&] { c.delete_(box); }, QRectF(205.5, 305.5, 49, 89), QRectF()},
    };
    for (const Case &k : cases)
        EXPECT_TRUE(repaints.cover(k.change, k.before, k.after.isNull() ? k.before : k.after))
            << k.what;
}

// Deleting everything at once paints the whole sheet anew.
TEST(CanvasRepaint, DeletingEverythingRepaintsAll)
{
    Canvas c;
    Repaints repaints(c);
    for (int i = 0; i < 50; ++i)
        c.create_rectangle(i * 40, i * 30, i * 40 + 30, i * 30 + 20);
    const QRectF all(0, 0, 49 * 40 + 30, 49 * 30 + 20);
    EXPECT_TRUE(repaints.cover([&] { c.delete_("all"); }, all, all));
    EXPECT_TRUE(c.find_all().isEmpty());
}
