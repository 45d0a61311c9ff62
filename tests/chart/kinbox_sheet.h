/*
 * A ready-made sheet for tests: it connects a context, canvas, scripted dialogs and view, creates
 * boxes through the real attribute dialog and sends mouse events to the view. Dialog answers are
 * queued first and used when the next command opens the dialog. Events are delivered before the
 * helper returns, so a test can read the state right after a press or release. A QApplication must
 * exist before a sheet is built, because the sheet contains a widget.
 */
#pragma once

#include "app/box_commands.h"
#include "app/context_menus.h"
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/kinbox_dialog.h"
#include "chart/kinbox_style.h"
#include "edit/records/record_kinds.h"
#include "state/app_context.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <memory>

// A sheet with the box commands installed, a view taking real mouse events
// and the scripted dialog stand-in; the view shows the sheet from (0, 0), so
// viewport positions are sheet positions.
struct KinboxSheet {
    // Members are destroyed in reverse order, so the window and the view inside it go before the
    // dialogs, the canvas and the context they use.
    AppContext ctx;
    Canvas canvas;
    ScriptedDialogs dialogs;
    QWidget window;
    // The window owns the view as its parent, so the view must not be deleted here.
    CanvasView *view = nullptr;
    ContextMenus menus;

    KinboxSheet()
    {
        // The context keeps pointers to members of this same object, so a sheet has to stay where
        // it was built.
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        ctx.cursys = QStringLiteral("Linux");
        // FAIL returns from this lambda alone: the test is marked as failed but continues after
        // the call.
        ctx.fatal_end = [] { FAIL() << "fatal registry error"; };
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        view = new CanvasView(&canvas, &window);
        dialogs.set_owner(view);
        view->resize(900, 700);
        window.resize(900, 700);
        window.show();
        // Showing and laying out the window happens here, before the scroll bars are set, so that
        // it cannot shift the view away from (0, 0) afterwards.
        QApplication::processEvents();
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        menus = build_context_menus(ctx, &window);
        install_box_commands(ctx);
        register_records(ctx.doc.record_kinds());
        // box_init_style is one of the commands, so they have to be installed first.
        ctx.doc.default_box_styles = ctx.commands.box_init_style();
    }

    // Answers the next attribute dialog with these texts (relationship,
    // name, birth, death, address) and OK.
    void answer_texts(const QStringList &texts)
    {
        // The texts are captured by value because the answer runs later, when the dialog opens.
        // value() gives an empty text for a missing entry, so a shorter list leaves the remaining
        // fields empty.
        dialogs.answer_dialog_as<Kinbox_dialog>([texts](Kinbox_dialog &d) {
            d.zoku_entry()->setText(texts.value(0));
            d.name_text()->setPlainText(texts.value(1));
            d.birth_entry()->setText(texts.value(2));
            d.die_entry()->setText(texts.value(3));
            d.addr_text()->setPlainText(texts.value(4));
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    }

    // Answers the next attribute dialog with OK, leaving the texts.
    void answer_ok()
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    }

    void answer_cancel()
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
            d.cancel_button()->click();
            return int(QDialog::Rejected);
        });
    }

    // Creates a box in cell (col, row) as mode Box does, through the dialog.
    std::shared_ptr<Kinbox> add_box(int col, int row, const QStringList &texts)
    {
        // The answer must be waiting before new_kinbox runs, because that call opens the dialog.
        answer_texts(texts);
        // Cell (1, 1) starts at (190, 280), one column step of 140 and one row step of 230 from
        // the first cell at (50, 50).
        const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
        ctx.commands.new_kinbox(x0, y0, x0 + xsize, y0 + ysize);
        // The newest box is the last entry; the cast gives null if that entry is of another kind.
        return std::dynamic_pointer_cast<Kinbox>(ctx.doc.kinboxlist.back().obj);
    }

    // Following Qt, button is the one that changed and buttons are those held afterwards: a move
    // has no changed button, and a release no longer lists its own.
    void mouse(QEvent::Type type, double x, double y, Qt::MouseButton button,
               Qt::MouseButtons buttons)
    {
        const QPointF local(x, y);
        QMouseEvent event(type, local, view->viewport()->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void press(double x, double y)
    {
        mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    }
    void drag_to(double x, double y)
    {
        mouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
    }
    void release(double x, double y)
    {
        mouse(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }
    void double_click(double x, double y)
    {
        // Qt sends a full click before the double-click event, so handlers see press, release,
        // double-click and release.
        press(x, y);
        release(x, y);
        mouse(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton);
        release(x, y);
    }
    void right_click(double x, double y)
    {
        mouse(QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, x, y, Qt::RightButton, Qt::NoButton);
    }

    // Position of the only item carrying both tags.
    QList<double> coords_of(const QString &tag, const QString &text)
    {
        for (const int id : canvas.find_withtag(tag)) {
            // The text is optional, so items without one never match. An empty list comes back
            // when nothing is found, so check it before indexing.
            if (canvas.itemcget(id).text == text)
                return canvas.coords(id);
        }
        return {};
    }
};
