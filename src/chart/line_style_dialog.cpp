/*
 * Edits the dash pattern, width and colour of a connection line, and for a marriage line also its
 * double line and divorce mark. The two text fields are checked twice: eventFilter() judges the
 * text as typed when the focus leaves a field, and ok() judges the trimmed text before it fills
 * `result`. Both report through refuse(). The chosen colour is kept in `color_text_`, from which
 * the button is painted.
 */
#include "chart/line_style_dialog.h"

#include "chart/color_button.h"
#include "chart/dialog_metrics.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{

const QString width_refused_on_leave = QStringLiteral("1〜99までの値を半角入力");
const QString width_refused_at_ok = QStringLiteral("1〜99までの値を半角で入力してください");
const QString dash_refused = QStringLiteral("描画ドット数と空白ドット数を半角カンマ区切りで");

} // namespace

bool line_width_ok(const QString &text)
{
    // The anchors make the whole text count: "7" and "42" pass, while "", "0", "07" and "100"
    // fail.
    static const QRegularExpression width(QStringLiteral("^[1-9][0-9]??$"));
    return width.match(text).hasMatch();
}

bool dash_ptrn_ok(const QString &text)
{
    // Every number is one digit: "4,2" and "4,2,1" pass, "4", "4,", "10,2" and "4, 2" fail. Empty
    // text passes and leaves the line without a dash pattern.
    static const QRegularExpression dash(QStringLiteral("^([1-9],)+[1-9]$"));
    return text.isEmpty() || dash.match(text).hasMatch();
}

Setsuzoku_Style_dialog::Setsuzoku_Style_dialog(QWidget *parent, const QString &title,
                                               AppContext &ctx, const LineStyle &start,
                                               bool marriage)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);
    // Installs itself as the dialog's layout, so it must exist before body() and buttonbox(),
    // which fetch it through layout() and add to it in that order.
    new QVBoxLayout(this);
    body(start, marriage);
    buttonbox();
    dash_->setFocus();
}

void Setsuzoku_Style_dialog::body(const LineStyle &start, bool marriage)
{
    auto *grid = new QGridLayout;
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
    QStringList numbers;
    // A pattern of 4 and 2 is shown as "4,2", the form ok() splits again; an empty one leaves the
    // field empty.
    for (const int n : start.dash)
        numbers.append(QString::number(n));
    color_text_ = start.color;

    auto label = [&](const QString &text, const FontSpec &font) {
        auto *l = new QLabel(text, this);
        l->setFont(font_of(font));
        return l;
    };
    auto entry = [&](const QString &initial, int chars) {
        auto *e = new QLineEdit(initial, this);
        e->setFont(font_of(ctx_.entryfont));
        e->setFixedWidth(chars_wide(e, chars) + 12);
        // Both fields share this filter; eventFilter() tells them apart by their pointers.
        e->installEventFilter(this);
        return e;
    };
    grid->addWidget(label(QStringLiteral("破線パターン"), ctx_.labelfont), 0, 0);
    dash_ = entry(numbers.join(QLatin1Char(',')), 7);
    grid->addWidget(dash_, 0, 1);
    grid->addWidget(label(QStringLiteral("線幅"), ctx_.labelfont), 0, 2);
    width_ = entry(QString::number(start.width), 2);
    grid->addWidget(width_, 0, 3);
    color_ = new QPushButton(this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in a field could
    // then open the colour choice.
    color_->setAutoDefault(false);
    // Buttons take no focus from a click, so that a click on them is no
    // leaving of a field.
    color_->setFocusPolicy(Qt::TabFocus);
    color_->setFixedWidth(chars_wide(color_, 8) + 12);
    grid->addWidget(color_, 0, 4);
    show_color();
    grid->addWidget(label(QStringLiteral("※draw_dot数,stip_dot数,・・"), ctx_.labelfontmini), 1, 0,
                    1, 3, Qt::AlignLeft);
    connect(color_, &QPushButton::clicked, this, &Setsuzoku_Style_dialog::choose_color);
    // Other lines get no check boxes, so ok() tests both pointers before it reads them.
    if (!marriage)
        return;
    auto check = [&](const QString &text, bool on, int column) {
        auto *c = new QCheckBox(text, this);
        c->setFont(font_of(ctx_.labelfont));
        c->setChecked(on);
        // Like the colour button, a click on it is no leaving of a field.
        c->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(c, 2, column, 1, 2, Qt::AlignLeft);
        return c;
    };
    double_ = check(QStringLiteral("二重線"), start.double_line, 0);
    divorce_ = check(QStringLiteral("離婚"), start.divorce_mark, 2);
}

void Setsuzoku_Style_dialog::buttonbox()
{
    // Return is not bound: no button confirms by it.
    const OkCancel buttons = ok_cancel_row(this, true);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons.row);
    connect(ok_, &QPushButton::clicked, this, &Setsuzoku_Style_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void Setsuzoku_Style_dialog::show_color()
{
    show_color_on_button(color_, color_text_);
}

void Setsuzoku_Style_dialog::choose_color()
{
    const QString chosen = ctx_.dialogs->askcolor(color_text_, QStringLiteral("接続線") +
                                                                   QStringLiteral("：カラー選択"));
    // An empty answer means no colour was chosen, and the present one stays.
    if (chosen.isEmpty())
        return;
    color_text_ = chosen;
    show_color();
}

bool Setsuzoku_Style_dialog::eventFilter(QObject *watched, QEvent *event)
{
    // Judged only when the focus moves on inside the dialog: an error box
    // taking the focus is no leaving of the field.
    if (event->type() == QEvent::FocusOut) {
        // The cast is sound only because the event type was tested first. A switch to another
        // window, a popup and focus moved with the "other" reason are left out; Tab and mouse
        // clicks are judged.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::OtherFocusReason) {
            if (watched == width_ && !line_width_ok(width_->text()))
                refuse(width_refused_on_leave);
            else if (watched == dash_ && !dash_ptrn_ok(dash_->text()))
                refuse(dash_refused);
        }
    }
    // The event is only watched here and goes on to the base class, so the field still handles its
    // own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void Setsuzoku_Style_dialog::refuse(const QString &text)
{
    ctx_.dialogs->showerror(QStringLiteral("入力エラー"), text);
    // The reason matters: eventFilter() ignores this one, so moving the focus out of the width
    // field does not judge it again and raise a second error.
    dash_->setFocus(Qt::OtherFocusReason);
}

void Setsuzoku_Style_dialog::ok()
{
    // Spaces around the text are forgiven here, so " 12 " counts as "12", though leaving the field
    // with them is refused.
    const QString width = width_->text().trimmed();
    const QString dash = dash_->text().trimmed();
    // The width is judged first, so two bad fields give one message at a time, and the dialog
    // stays open with `result` untouched.
    if (!line_width_ok(width)) {
        refuse(width_refused_at_ok);
        return;
    }
    if (!dash_ptrn_ok(dash)) {
        refuse(dash_refused);
        return;
    }
    LineStyle style;
    // Splitting an empty text would give one empty piece, read as 0, and so a pattern of [0] in
    // place of none. After the check above each piece is a digit from 1 to 9, so toInt() cannot
    // fail.
    if (!dash.isEmpty()) {
        for (const QString &n : dash.split(QLatin1Char(',')))
            style.dash.append(n.toInt());
    }
    style.width = width.toInt();
    style.color = color_text_;
    // Without the check boxes both flags come out false.
    style.double_line = double_ && double_->isChecked();
    style.divorce_mark = divorce_ && divorce_->isChecked();
    // Stored before accept() closes the dialog, so that the looks are there when its run ends.
    result = style;
    accept();
}
