/*
 * Builds the View menu, whose entries call the zoom object, while the check marks follow the
 * view's own signal. A zoom changed by key, wheel or menu therefore updates the marks by the same
 * path. The zoom object is captured by reference and must outlive the menu.
 */
#include "app/view_menu.h"

#include "app/sheet_zoom.h"
#include "app/zoom_steps.h"
#include "canvas/canvas_view.h"

#include <QActionGroup>
#include <QMenu>
#include <cmath>

namespace
{

QAction *entry(QMenu *menu, const QString &label, const QList<QKeySequence> &keys)
{
    QAction *action = menu->addAction(label);
    action->setShortcuts(keys);
    // The keys work wherever the window has the focus, menu open or not.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

QMenu *build_view_menu(QWidget *parent, SheetZoom &zoom, const CanvasView &view)
{
    auto *menu = new QMenu(QStringLiteral("&V)表示"), parent);
    menu->setTearOffEnabled(false);
    // Ctrl with the equals key also zooms in, since on many keyboards plus is that key with Shift.
    QObject::connect(
        entry(menu, QStringLiteral("拡大"),
              {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
        &QAction::triggered, menu, [&zoom] { zoom.zoom_in(); });
    QObject::connect(entry(menu, QStringLiteral("縮小"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
                     &QAction::triggered, menu, [&zoom] { zoom.zoom_out(); });
    QObject::connect(entry(menu, QStringLiteral("100%表示"), {QKeySequence(Qt::CTRL | Qt::Key_0)}),
                     &QAction::triggered, menu, [&zoom] { zoom.actual_size(); });
    QObject::connect(entry(menu, QStringLiteral("全体表示"), {QKeySequence(Qt::CTRL | Qt::Key_9)}),
                     &QAction::triggered, menu, [&zoom] { zoom.whole_chart(); });
    menu->addSeparator();

    QMenu *steps = menu->addMenu(QStringLiteral("倍率"));
    auto *group = new QActionGroup(steps);
    group->setExclusive(true);
    for (int percent : zoom_steps()) {
        QAction *step = steps->addAction(zoom_text(zoom_factor(percent)));
        step->setCheckable(true);
        step->setData(percent);
        // The signal reports only later changes, so the starting mark is set here; the tolerance
        // allows for rounding in the factors.
        step->setChecked(std::abs(zoom_factor(percent) - view.zoom()) < 1e-9);
        group->addAction(step);
        QObject::connect(step, &QAction::triggered, steps,
                         [&zoom, percent] { zoom.set_percent(percent); });
    }
    // Steps are matched by their rounded text, so 0.33 checks "33%", and a zoom between steps can
    // leave none checked. Setting a mark does not emit triggered, so this never sets the zoom
    // again. The connection ends with the group.
    QObject::connect(&view, &CanvasView::zoomChanged, group, [group](double factor) {
        for (QAction *step : group->actions())
            step->setChecked(zoom_text(factor) == step->text());
    });
    return menu;
}
