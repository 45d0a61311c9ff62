/*
 * Recreates the items of one canvas on another by reading each one's kind, coordinates and options
 * and calling the matching create method.
 */
#include "canvas/canvas_copy.h"

#include "canvas/canvas.h"

void copy_items(const Canvas &from, Canvas &to)
{
    for (const int id : from.find_all()) {
        const QString kind = from.type(id);
        const QList<double> c = from.coords(id);
        ItemOptions options = from.itemcget(id);
        // Left unset, these give the copy no pointer-over look.
        options.activefill.reset();
        options.activewidth.reset();
        if (kind == u"rectangle")
            to.create_rectangle(c[0], c[1], c[2], c[3], options);
        else if (kind == u"line")
            to.create_line(c, options);
        else if (kind == u"text")
            to.create_text(c[0], c[1], options);
    }
}
