#pragma once

#include "app/install_commands.h"
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "edit/gridlines.h"
#include "state/app_context.h"
#include "state/unattended_dialogs.h"

#include <QApplication>
#include <cstdio>

// The editor's sheet in a view of the given size, as the window shows it.
// Asked to save before New or Open, it says No; messages go to stderr.
struct BenchEditor {
    UnattendedDialogs dialogs{
        DialogService::Answer::No, [](const QString &title, const QString &text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        }};
    AppContext ctx;
    Canvas canvas;
    CanvasView view{&canvas};

    BenchEditor(int width, int height)
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        dialogs.set_owner(&view);
        ctx.commands.actual_size = [this] { view.set_zoom(1); };
        ctx.cursys = QStringLiteral("Linux");
        install_commands(ctx);
        ctx.doc.default_box_styles = ctx.commands.box_init_style();
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        gridlines(ctx);
        view.resize(width, height);
        view.show();
        QApplication::processEvents();
    }
};
