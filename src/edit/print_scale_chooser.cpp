/*
 * Offers a fitted scale or a percentage through two exclusive radio buttons and a number box. The
 * widgets themselves hold the state, and scale() reads it from them whenever asked.
 */
#include "edit/print_scale_chooser.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

PrintScaleChooser::PrintScaleChooser(const PrintScale &scale, QWidget *parent) : QWidget(parent)
{
    fit_ = new QRadioButton(QStringLiteral("用紙に合わせる"), this);
    percent_ = new QRadioButton(QStringLiteral("倍率:"), this);
    auto *group = new QButtonGroup(this);
    group->addButton(fit_);
    group->addButton(percent_);
    box_ = new QSpinBox(this);
    box_->setRange(paper::min_percent, paper::max_percent);
    box_->setSingleStep(10);
    box_->setSuffix(QStringLiteral(" %"));
    box_->setValue(scale.percent);
    (scale.fit ? fit_ : percent_)->setChecked(true);
    box_->setEnabled(!scale.fit);

    auto *row = new QHBoxLayout(this);
    row->addWidget(fit_);
    row->addSpacing(12);
    row->addWidget(percent_);
    row->addWidget(box_);
    row->addStretch();

    // Connected after the starting values are set, so building the widget emits no change.
    // Watching one button is enough, as choosing either toggles it.
    connect(percent_, &QRadioButton::toggled, box_, &QSpinBox::setEnabled);
    connect(percent_, &QRadioButton::toggled, this, [this] { emit changed(this->scale()); });
    connect(box_, &QSpinBox::valueChanged, this, [this] { emit changed(this->scale()); });
}

PrintScale PrintScaleChooser::scale() const
{
    // The percentage is given even when fitting is chosen, so it is not lost.
    return {fit_->isChecked(), box_->value()};
}
