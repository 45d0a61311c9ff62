/*
 * Lets the user change a memo's size, weight, slant and colour on a working copy held by the
 * controls and `color_`. Leaving the size field with a bad value brings up an error box and
 * returns the focus to the field, and OK repeats the check before it fills `result`. The caller's
 * style is not touched here; on Cancel `result` stays empty and the chosen colour is dropped with
 * the dialog.
 */
#include "chart/memo_font_size_dialog.h"

#include "chart/color_button.h"
#include "chart/dialog_metrics.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

bool memo_size_ok(const QString &content)
{
    // The class names the ASCII digits only; \d would take full-width ones.
    static const QRegularExpression size(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]?")));
    // The pattern has to cover the whole text: "7" and "42" pass, while "", "0", "07", "100" and "
    // 7" fail.
    return size.match(content).hasMatch();
}

MemoFontSize_dialog::MemoFontSize_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                                         const MemoStyle &start)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(6);
    body(start);
    // The grid layout has to exist before body and buttonbox run, and `size_` before it can take
    // the focus.
    buttonbox();
    size_->setFocus();
}

void MemoFontSize_dialog::body(const MemoStyle &start)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const QFont labelfont = font_of(ctx_.labelfont);
    auto label = [&](const QString &text, int row, int column, int span = 1) {
        auto *l = new QLabel(text, this);
        l->setFont(labelfont);
        grid->addWidget(l, row, column, 1, span, Qt::AlignCenter);
    };
    label(QStringLiteral("項\u3000目"), 0, 0);
    label(QStringLiteral("サイズ"), 0, 1);
    label(QStringLiteral("スタイル"), 0, 2, 2);
    label(QStringLiteral("カラー"), 0, 4);
    label(QStringLiteral("メモ文字列"), 1, 0);

    size_ = new QLineEdit(QString::number(start.size), this);
    size_->setFont(font_of(ctx_.entryfont));
    size_->setFixedWidth(chars_wide(size_, 2) + 12);
    // The filter is what notices the field losing the focus; without it a bad size would come up
    // only at OK.
    size_->installEventFilter(this);
    grid->addWidget(size_, 1, 1, Qt::AlignCenter);

    bold_ = new QCheckBox(QStringLiteral("太字"), this);
    italic_ = new QCheckBox(QStringLiteral("斜体"), this);
    bold_->setFont(labelfont);
    italic_->setFont(labelfont);
    // Any nonzero flag counts as set on the way in; ok gives back exactly 0 or 1.
    bold_->setChecked(start.bold != 0);
    italic_->setChecked(start.italic != 0);
    grid->addWidget(bold_, 1, 2);
    grid->addWidget(italic_, 1, 3);

    color_ = start.color;
    color_button_ = new QPushButton(this);
    // An auto-default button could be clicked by Return typed in the size field, which would open
    // the colour chooser.
    color_button_->setAutoDefault(false);
    color_button_->setFixedWidth(chars_wide(color_button_, 8) + 12);
    // Clicking it must not take the focus, or leaving a bad size would stop
    // the chooser.
    color_button_->setFocusPolicy(Qt::TabFocus);
    show_color();
    grid->addWidget(color_button_, 1, 4);
    connect(color_button_, &QPushButton::clicked, this, &MemoFontSize_dialog::choose_color);
}

void MemoFontSize_dialog::buttonbox()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // A click does not leave the size field, so Cancel is not held up by the
    // check of a bad size; OK checks it itself.
    const OkCancel buttons = ok_cancel_row(this, true);
    buttons.row->setContentsMargins(5, 5, 5, 5);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    grid->addLayout(buttons.row, 2, 0, 1, 5, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, &MemoFontSize_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void MemoFontSize_dialog::show_color()
{
    show_color_on_button(color_button_, color_);
}

void MemoFontSize_dialog::choose_color()
{
    const QString chosen = ctx_.dialogs->askcolor(color_, QStringLiteral("メモ：カラー選択"));
    // An empty answer means that no colour was chosen, so the present one stays on the button and
    // in `color_`.
    if (chosen.isEmpty())
        return;
    color_ = chosen;
    show_color();
}

void MemoFontSize_dialog::size_error()
{
    // Opening the box takes the focus from the size field, which would run this check again on the
    // same bad text; the flag holds eventFilter off until the focus is back.
    in_error_ = true;
    ctx_.dialogs->showerror(QStringLiteral("入力エラー"),
                            QStringLiteral("1〜99までの値を半角で入力してください"));
    size_->setFocus();
    in_error_ = false;
}

bool MemoFontSize_dialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only a move to another control counts as leaving the field: the error
    // box, another window or the dialog's closing take the focus away too.
    if (watched == size_ && event->type() == QEvent::FocusOut && !in_error_ &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        !memo_size_ok(size_->text()))
        size_error();
    // The event goes on to the base class in either case, so the line edit still handles its own
    // loss of focus.
    return QDialog::eventFilter(watched, event);
}

void MemoFontSize_dialog::ok()
{
    // Blanks around the number are forgiven here, so " 12 " gives 12; eventFilter judges the text
    // as typed.
    const QString size = size_->text().trimmed();
    if (!memo_size_ok(size)) {
        size_error();
        // Returning without accept keeps the dialog open and `result` empty, with the focus back
        // on the size.
        return;
    }
    result =
        MemoStyle{size.toInt(), bold_->isChecked() ? 1 : 0, italic_->isChecked() ? 1 : 0, color_};
    accept();
}
