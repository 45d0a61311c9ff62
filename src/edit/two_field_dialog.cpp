/*
 * A modal dialog with two number fields that share one pattern and one error message. Input is
 * checked twice: when the user leaves a field, through the event filter, and again for both fields
 * on OK. `result` is filled only after both have passed, and is empty after Cancel.
 */
#include "edit/two_field_dialog.h"

#include "chart/dialog_metrics.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The pattern is built from `settings_`, as the parameter has been moved from by then; `settings_`
// must therefore stay declared before `pattern_`. Anchoring makes the whole text count: "12345"
// does not pass for `[1-9][0-9]{3}`.
TwoFieldDialog::TwoFieldDialog(AppContext &ctx, QWidget *parent, const QString &title,
                               TwoFieldSettings settings)
    : QDialog(parent), ctx_(ctx), settings_(std::move(settings)),
      pattern_(QRegularExpression::anchoredPattern(settings_.re_str))
{
    setWindowTitle(title);
    setModal(true);

    QFont labelfont = font();
    labelfont.setPointSize(10);
    auto *fields = new QGridLayout;
    const auto add_row = [&](int row, const QString &label) {
        auto *text = new QLabel(label, this);
        text->setFont(labelfont);
        auto *entry = new QLineEdit(this);
        entry->setFixedWidth(entry->fontMetrics().averageCharWidth() * 5 + 12);
        // Lets `eventFilter` see the field lose the focus.
        entry->installEventFilter(this);
        fields->addWidget(text, row, 0);
        fields->addWidget(entry, row, 1);
        return entry;
    };
    entry1_ = add_row(0, settings_.e1text);
    entry2_ = add_row(1, settings_.e2text);

    // A click on a button does not count as leaving a field.
    const OkCancel buttons = ok_cancel_row(this, true);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &TwoFieldDialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &TwoFieldDialog::cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);
    entry1_->setFocus();
}

bool TwoFieldDialog::matches(const QString &text) const
{
    return pattern_.match(text).hasMatch();
}

// The focus returns to the first field, whichever one was wrong. `setFocus()` without a reason
// counts as `Qt::OtherFocusReason`, which `eventFilter` passes over, so this move raises no second
// error.
void TwoFieldDialog::invalid(const QString &title, const QString &text)
{
    ctx_.dialogs->showerror(title, text);
    entry1_->setFocus();
}

void TwoFieldDialog::invalid()
{
    invalid(QStringLiteral("入力エラー"), settings_.errmsg);
}

void TwoFieldDialog::field_left(QLineEdit *entry)
{
    if (!is_valid(entry->text()))
        invalid();
}

bool TwoFieldDialog::validate()
{
    // Stops at the first bad field, so two bad fields give one error box.
    for (const QLineEdit *entry : {entry1_, entry2_}) {
        if (!is_valid(entry->text().trimmed())) {
            invalid();
            return false;
        }
    }
    return true;
}

void TwoFieldDialog::apply()
{
    // `toInt()` turns an empty field into 0.
    result = {entry1_->text().trimmed().toInt(), entry2_->text().trimmed().toInt()};
}

void TwoFieldDialog::ok()
{
    // Cleared first, so a refused OK leaves no earlier numbers behind.
    result.clear();
    if (!validate()) {
        entry1_->setFocus();
        return;
    }
    hide();
    // Comes before `accept()`, so that `result` is filled when the dialog's run ends.
    apply();
    accept();
}

void TwoFieldDialog::cancel()
{
    result.clear();
    reject();
}

bool TwoFieldDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user moving the focus inside this dialog leaves a field; the
    // focus going to the error box, to another window or back to the first
    // field after an error does not.
    if (event->type() == QEvent::FocusOut) {
        // The constructor installs this filter on the two line edits, which the cast to
        // `QLineEdit` below relies on.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason)
            field_left(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void TwoFieldDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ok();
        return;
    // Handled here rather than by `QDialog`, whose own Escape would reject without clearing
    // `result`.
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
