#pragma once

#include "app/line_commands.h"
#include "chart/kinbox_sheet.h"
#include "chart/line_kind_dialog.h"
#include "chart/line_style_dialog.h"
#include "chart/setsuzoku.h"
#include "io/object_stream.h"
#include "io/value_json.h"

#include <QRadioButton>
#include <map>

// The box sheet with the line commands installed, and helpers that pick
// line ends by real presses on the view.
struct LineSheet : KinboxSheet {
    LineSheet() { install_line_commands(ctx); }

    static QList<double> cell(int col, int row)
    {
        const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
        return {x0, y0, x0 + xsize, y0 + ysize};
    }

    // A box without texts in cell (col, row).
    std::shared_ptr<Kinbox> box(int col, int row)
    {
        return add_box(col, row, {"", "", "", "", ""});
    }

    // A press and release on the box's rectangle, near its lower left corner
    // where no text lies.
    void click_box(int col, int row)
    {
        const QList<double> c = cell(col, row);
        press(c[0] + 4, c[3] - 4);
        release(c[0] + 4, c[3] - 4);
    }
    void click(double x, double y)
    {
        press(x, y);
        release(x, y);
    }

    // Answers the next kind dialog with the kind ("fuhu" or "oyako") and OK,
    // or with Cancel when the kind is empty.
    void answer_kind(const QString &kind)
    {
        dialogs.answer_dialog_as<KonOyaDlg>([kind](KonOyaDlg &d) {
            if (kind.isEmpty()) {
                d.cancel_button()->click();
                return int(QDialog::Rejected);
            }
            (kind == linekinds::fuhu ? d.fuhu_button() : d.oyako_button())->setChecked(true);
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    }

    // Draws a line between two boxes by presses in mode Lin.
    std::shared_ptr<Setsuzoku> join(int c0, int r0, int c1, int r1, const QString &kind)
    {
        ctx.set_mode(modes::Lin);
        answer_kind(kind);
        click_box(c0, r0);
        click_box(c1, r1);
        ctx.set_mode(modes::Nor);
        return newest_line();
    }

    // Hangs a child line from a marriage line, pressing the line at (x, y).
    std::shared_ptr<Setsuzoku> hang(double x, double y, int col, int row)
    {
        ctx.set_mode(modes::Lin);
        click(x, y);
        click_box(col, row);
        ctx.set_mode(modes::Nor);
        return newest_line();
    }

    std::shared_ptr<Setsuzoku> newest_line()
    {
        return std::dynamic_pointer_cast<Setsuzoku>(ctx.doc.kinboxlist.back().obj);
    }

    QList<double> route(const Setsuzoku &line) { return canvas.coords(line.lineid); }

    // Every registered object's state by absolute id, as JSON so that a
    // difference reads plainly; canvas item ids, which every drawing renews,
    // and the pointer fields that a drag leaves on its object, left out. Each
    // state must also read back through the chart-file checks.
    std::map<int, std::string> chart_state()
    {
        std::map<int, std::string> states;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            Value state = entry.obj->snapshot();
            const QByteArray written = write_object_stream(state);
            const ReadResult back = read_object_stream(written);
            EXPECT_TRUE(back.ok()) << back.error.describe().toStdString();
            for (const char *renewed : {"kuid", "lineid", "skuid", "x", "y", "evx", "evy", "xmov",
                                        "ymov", "keep", "movtarget"})
                state.mutable_state().remove(renewed);
            states[entry.aid] = value_to_json(state).toStdString();
        }
        return states;
    }
};
