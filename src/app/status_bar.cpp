/*
 * Shows four independent texts in labels sized in advance for their longest expected content. The
 * show functions overwrite a label and the text functions read it back, so the labels themselves
 * are the only state.
 */
#include "app/status_bar.h"

#include "app/zoom_steps.h"

#include <QLabel>

namespace
{

// A label that keeps the width of its longest expected text, so that the
// fields do not shift as the texts change.
QLabel *field(const QString &widest)
{
    // Made without a parent; the status bar takes ownership when the label is added.
    auto *label = new QLabel;
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    return label;
}

} // namespace

SheetStatusBar::SheetStatusBar(QWidget *parent)
    : QStatusBar(parent), place_(field(QStringLiteral("列 888・行 888"))),
      mode_(field(QStringLiteral("行列挿入モード"))), zoom_(field(QStringLiteral("400%"))),
      modified_(field(QStringLiteral("未保存")))
{
    zoom_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch gives this field the spare width. A temporary message hides it but not the
    // permanent fields.
    addWidget(place_, 1);
    addPermanentWidget(mode_);
    addPermanentWidget(zoom_);
    addPermanentWidget(modified_);
}

void SheetStatusBar::show_place(const QString &text)
{
    place_->setText(text);
}

void SheetStatusBar::show_mode(const QString &text)
{
    mode_->setText(text);
}

void SheetStatusBar::show_zoom(double factor)
{
    // The leading colons reach the free function, which the member of the same name hides here.
    zoom_->setText(::zoom_text(factor));
}

void SheetStatusBar::show_modified(bool modified)
{
    modified_->setText(modified ? QStringLiteral("未保存") : QString());
}

QString SheetStatusBar::place_text() const
{
    return place_->text();
}

QString SheetStatusBar::mode_text() const
{
    return mode_->text();
}

QString SheetStatusBar::zoom_text() const
{
    return zoom_->text();
}

QString SheetStatusBar::modified_text() const
{
    return modified_->text();
}
