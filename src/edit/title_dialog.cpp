/*
 * A modal form around one line edit: the OK button and Return both run `ok()`, which stores the
 * text and accepts, while the Cancel button goes straight to `reject()` and leaves `result` unset.
 */
#include "edit/title_dialog.h"

#include "chart/dialog_metrics.h"
#include "state/app_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TitleDialog::TitleDialog(AppContext &ctx, QWidget *parent, const QString &initial) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("表題を設定"));
    setModal(true);
    auto *label = new QLabel(QStringLiteral("表\u3000題"), this);
    label->setFont(font_of(ctx.labelfont));
    entry_ = new QLineEdit(initial, this);
    entry_->setFont(font_of(ctx.entryfont));
    entry_->setFixedWidth(chars_wide(entry_, 40) + 12);
    auto *field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(entry_);

    const OkCancel buttons = ok_cancel_row(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &TitleDialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(entry_, &QLineEdit::returnPressed, this, &TitleDialog::ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons.row);
    entry_->setFocus();
}

void TitleDialog::ok()
{
    // Set before `accept()` ends the dialog. Blank input gives an empty string rather than an
    // unset result, so the caller can tell an emptied title from Cancel.
    result = entry_->text().trimmed();
    accept();
}
