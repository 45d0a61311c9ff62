/*
 * Asks for a memo's text and writing direction in a modal dialog. The constructor installs the
 * grid layout first, because body and buttonbox both fetch it back, and buttonbox then chains the
 * controls made by body into a tab order. OK copies the fields into `result` before closing, so a
 * caller can tell a cancelled dialog by its empty `result`.
 */
#include "chart/memo_dialog.h"

#include "chart/dialog_metrics.h"
#include "chart/ime_switch.h"
#include "chart/vertical_text.h"
#include "state/app_context.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

QString trim_memo_text(const QString &text)
{
    // QChar::isSpace counts the ideographic space U+3000 as a blank.
    return text.trimmed();
}

Memo_dialog::Memo_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                         const QString &text, bool is_tate)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);
    body(text, is_tate);
    buttonbox();
    // The focus is set last, when the event filter is in place, so that the first FocusIn reaches
    // it.
    text_->setFocus();
}

void Memo_dialog::body(const QString &text, bool is_tate)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const QFont labelfont = font_of(ctx_.labelfont);
    auto *label = new QLabel(QStringLiteral("メモテキスト"), this);
    label->setFont(labelfont);
    grid->addWidget(label, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);

    text_ = new QPlainTextEdit(text, this);
    const QFont entryfont = font_of(ctx_.entryfont);
    text_->setFont(entryfont);
    // Tab goes on to the next control instead of typing a tab.
    text_->setTabChangesFocus(true);
    // The fixed size counts the text area alone, so frame and document margin are added for both
    // sides: a frame of 1 and a margin of 4 would give 2 * (1 + 4) = 10 more pixels.
    const int frame = 2 * (text_->frameWidth() + int(text_->document()->documentMargin()));
    text_->setFixedSize(chars_wide(text_, 30) + frame,
                        QFontMetrics(entryfont).lineSpacing() * 3 + frame);
    grid->addWidget(text_, 0, 1, 3, 1);
    text_->installEventFilter(this);

    // Radio buttons under one parent exclude each other, so apply needs to read `tate_` alone.
    tate_ = new QRadioButton(QStringLiteral("縦 書"), this);
    yoko_ = new QRadioButton(QStringLiteral("横 書"), this);
    tate_->setFont(labelfont);
    yoko_->setFont(labelfont);
    (is_tate ? tate_ : yoko_)->setChecked(true);
    grid->addWidget(tate_, 3, 1, Qt::AlignLeft);
    grid->addWidget(yoko_, 4, 1, Qt::AlignLeft);
}

void Memo_dialog::buttonbox()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // Return types a line break in the text; it never confirms.
    const OkCancel buttons = ok_cancel_row(this);
    buttons.row->setContentsMargins(5, 5, 5, 5);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    grid->addLayout(buttons.row, 5, 0, 1, 2, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, &Memo_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(text_, tate_);
    setTabOrder(tate_, yoko_);
    setTabOrder(yoko_, ok_);
    setTabOrder(ok_, cancel_);
}

void Memo_dialog::ok()
{
    apply();
    accept();
}

void Memo_dialog::apply()
{
    MemoDialogResult r;
    // Trimming precedes the layout, so the columns match the returned text; a text of blanks alone
    // comes out empty.
    r.text = trim_memo_text(text_->toPlainText());
    r.tatememo = memotatenaka(r.text);
    r.is_tate = tate_->isChecked();
    result = std::move(r);
}

bool Memo_dialog::eventFilter(QObject *watched, QEvent *event)
{
    // Once per dialog: the input method stays switched while it is open.
    if (watched == text_ && event->type() == QEvent::FocusIn && !imesetted_ &&
        ctx_.chkres.xte.value_or(false)) {
        switch_input_method();
        imesetted_ = true;
    }
    return QDialog::eventFilter(watched, event);
}
