#pragma once

#include "font/font_list.h"

#include <QDialog>
#include <QString>
#include <memory>

struct AppContext;
class Canvas;
class CanvasView;
class QLabel;
class QListWidget;
class QPushButton;

// The font chooser: the installed families in a list and, beside it, a
// sample of a date and an address in both vertical forms, drawn in the
// selected family whenever the selection changes.
class FontSelect_dialog : public QDialog
{
    Q_OBJECT

  public:
    FontSelect_dialog(AppContext &ctx, QWidget *parent, const FontList &families);
    ~FontSelect_dialog() override;

    QLabel *heading() const { return heading_; }
    QLabel *note() const { return note_; }
    QListWidget *fontlist() const { return fontlist_; }
    Canvas &sample() const { return *sample_; }
    CanvasView *sampleview() const { return sampleview_; }
    QPushButton *okbutton() const { return ok_; }
    QPushButton *cancelbutton() const { return cancel_; }

    // Draws the sample texts in the family, replacing those drawn before.
    void show_sample(const QString &family);

    void ok();
    void cancel();

    // The family chosen with OK; empty after Cancel or OK without selection.
    const QString &result_family() const { return result_; }

  private:
    QString selected() const;
    void selection_changed();

    std::unique_ptr<Canvas> sample_;
    QLabel *heading_;
    QLabel *note_;
    QListWidget *fontlist_;
    CanvasView *sampleview_;
    QPushButton *ok_;
    QPushButton *cancel_;
    QString seen_;
    QString result_;
};

// Shows the chooser over the families; the chosen family or an empty text.
QString select_font(AppContext &ctx, const FontList &families);
