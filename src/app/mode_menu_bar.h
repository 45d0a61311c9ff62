#pragma once

#include <QColor>
#include <QMenuBar>
#include <functional>

// The menu bar of the main window. It draws itself (never the platform's
// native bar), so that one cascade can carry its own colours: the mode
// cascade shows the current editing mode at a glance. A hook runs on every
// left press, before a menu opens.
class ModeMenuBar : public QMenuBar
{
    Q_OBJECT

  public:
    explicit ModeMenuBar(QWidget *parent = nullptr);

    // Colours of one cascade; invalid colours are the bar's own.
    void set_cascade_colors(QAction *cascade, const QColor &fcolor, const QColor &bcolor);
    QColor cascade_foreground(QAction *cascade) const;
    QColor cascade_background(QAction *cascade) const;

    void set_press_hook(std::function<void()> hook) { press_hook_ = std::move(hook); }

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    QAction *coloured_ = nullptr;
    QColor fcolor_;
    QColor bcolor_;
    std::function<void()> press_hook_;
};
