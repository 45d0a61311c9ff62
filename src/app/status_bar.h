#pragma once

#include <QStatusBar>

class QLabel;

// The status bar at the foot of the main window: where the pointer is on the
// grid at the left; the editing mode, the zoom and, at the right end,
// "未保存" while the chart has unsaved changes.
class SheetStatusBar : public QStatusBar
{
    Q_OBJECT

  public:
    explicit SheetStatusBar(QWidget *parent = nullptr);

    void show_place(const QString &text);
    void show_mode(const QString &text);
    void show_zoom(double factor);
    void show_modified(bool modified);

    QString place_text() const;
    QString mode_text() const;
    QString zoom_text() const;
    QString modified_text() const;

  private:
    QLabel *place_;
    QLabel *mode_;
    QLabel *zoom_;
    QLabel *modified_;
};
