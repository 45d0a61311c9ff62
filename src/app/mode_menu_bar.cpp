/*
 * Gives one cascade of the menu bar its own colours and runs a hook on left presses.
 * set_cascade_colors stores a single action with its colours, replacing any earlier one, and
 * requests a repaint; paintEvent then draws over the finished bar.
 */
#include "app/mode_menu_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

ModeMenuBar::ModeMenuBar(QWidget *parent) : QMenuBar(parent)
{
    // A native bar is drawn by the system, which would bypass the painting and press handling
    // below.
    setNativeMenuBar(false);
}

void ModeMenuBar::set_cascade_colors(QAction *cascade, const QColor &fcolor, const QColor &bcolor)
{
    coloured_ = cascade;
    fcolor_ = fcolor;
    bcolor_ = bcolor;
    update();
}

QColor ModeMenuBar::cascade_foreground(QAction *cascade) const
{
    return cascade == coloured_ ? fcolor_ : QColor();
}

QColor ModeMenuBar::cascade_background(QAction *cascade) const
{
    return cascade == coloured_ ? bcolor_ : QColor();
}

void ModeMenuBar::mousePressEvent(QMouseEvent *event)
{
    // The hook runs before the base class opens the menu, so its changes are in place by then.
    if (event->button() == Qt::LeftButton && press_hook_)
        press_hook_();
    QMenuBar::mousePressEvent(event);
}

void ModeMenuBar::paintEvent(QPaintEvent *event)
{
    QMenuBar::paintEvent(event);
    if (!coloured_ || (!fcolor_.isValid() && !bcolor_.isValid()))
        return;
    // Styles paint menu-bar items as they like; the coloured cascade is
    // painted over so that its colours show with every style.
    const QRect rect = actionGeometry(coloured_);
    if (rect.isEmpty())
        return;
    QStyleOptionMenuItem option;
    initStyleOption(&option, coloured_);
    QPainter painter(this);
    // The fill also covers the label already drawn, so it is needed even when only the text colour
    // is set.
    painter.fillRect(rect, bcolor_.isValid() ? bcolor_ : palette().color(QPalette::Window));
    QPalette colours = option.palette;
    if (fcolor_.isValid())
        colours.setColor(QPalette::ButtonText, fcolor_);
    style()->drawItemText(&painter, rect, Qt::AlignCenter | Qt::TextShowMnemonic, colours,
                          coloured_->isEnabled(), option.text, QPalette::ButtonText);
}
