/*
 * Lets the user edit the five texts of a person and hands them back together with their vertical
 * forms. The constructor lays out the fields and then the buttons; OK runs apply, which fills
 * `result`, and Cancel leaves it empty, which is how kinbox_edit tells the two apart. The dates
 * can be switched between kanji numerals and digits by button, and also on OK when the setting
 * asks for it. An event filter on the fields switches the input method as each is first entered.
 */
#include "chart/kinbox_dialog.h"

#include "chart/dialog_metrics.h"
#include "chart/ime_switch.h"
#include "chart/kansuji.h"
#include "chart/vertical_text.h"
#include "state/app_context.h"
#include "state/user_settings.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Kinbox_dialog::Kinbox_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                             const PersonTexts &start)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);
    // No spacing between the grid's cells: only the one-line entries keep
    // 2 pixels around them.
    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);
    // The fields must exist before buttonbox, which chains them into the tab order.
    body(start);
    buttonbox();
    zoku_->setFocus();
}

void Kinbox_dialog::body(const PersonTexts &start)
{
    // The cast relies on the constructor having made a QGridLayout the dialog's layout. Column 0
    // holds the labels, 1 and 2 the fields, 3 the conversion buttons; the name takes rows 1 to 3
    // and the address rows 6 to 8.
    auto *grid = static_cast<QGridLayout *>(layout());
    const QFont labelfont = font_of(ctx_.labelfont);
    const QFont entryfont = font_of(ctx_.entryfont);
    auto label = [&](const QString &text, int row, int rows) {
        auto *l = new QLabel(text, this);
        l->setFont(labelfont);
        grid->addWidget(l, row, 0, rows, 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    auto entry = [&](int row, const QString &initial) {
        auto *e = new QLineEdit(initial, this);
        e->setFont(entryfont);
        // chars_wide measures the widget's own font, so the font has to be set before this.
        e->setFixedWidth(chars_wide(e, 30) + 8);
        auto *padded = new QHBoxLayout;
        padded->setContentsMargins(2, 2, 2, 2);
        padded->addWidget(e);
        grid->addLayout(padded, row, 1, 1, 2);
        e->installEventFilter(this);
        return e;
    };
    auto text = [&](int row, const QString &initial) {
        auto *t = new QPlainTextEdit(initial, this);
        t->setFont(entryfont);
        // Tab goes on to the next field instead of typing a tab.
        t->setTabChangesFocus(true);
        // Border and document margin count on both sides: with 1 and 4 pixels this is 2 * (1 + 4)
        // = 10, and at a line spacing of 20 the field is 3 * 20 + 10 = 70 high, room for three
        // lines.
        const int frame = 2 * (t->frameWidth() + int(t->document()->documentMargin()));
        t->setFixedSize(chars_wide(t, 30) + frame,
                        QFontMetrics(entryfont).lineSpacing() * 3 + frame);
        grid->addWidget(t, row, 1, 3, 2);
        t->installEventFilter(this);
        return t;
    };
    label(QStringLiteral("続\u3000\u3000柄"), 0, 1);
    zoku_ = entry(0, start.zoku);
    label(QStringLiteral("氏\u3000\u3000名"), 1, 3);
    name_ = text(1, start.name);
    label(QStringLiteral("生年月日"), 4, 1);
    birth_ = entry(4, start.birth);
    label(QStringLiteral("死亡年月日"), 5, 1);
    die_ = entry(5, start.die);
    label(QStringLiteral("住\u3000\u3000所"), 6, 3);
    addr_ = text(6, start.addr);

    auto convert_button = [&](const QString &caption, int row) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        // A click leaves the focus in the field where it was.
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, row, 3);
        return b;
    };
    kansuji_ = convert_button(QStringLiteral("漢数字"), 4);
    sanyosuji_ = convert_button(QStringLiteral("算用数字"), 5);
    connect(kansuji_, &QPushButton::clicked, this, [this] { convert_dates(to_kansuji); });
    connect(sanyosuji_, &QPushButton::clicked, this, [this] { convert_dates(to_sanyosuji); });
}

void Kinbox_dialog::convert_dates(QString (*convert)(const QString &))
{
    // Text without numerals to convert comes back as it was, so converting the same way twice does
    // no harm, as when the button is pressed and OK converts again.
    birth_->setText(convert(birth_->text()));
    die_->setText(convert(die_->text()));
}

void Kinbox_dialog::buttonbox()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // Return must not confirm the dialog from any field or button.
    const OkCancel buttons = ok_cancel_row(this);
    buttons.row->setContentsMargins(5, 5, 5, 5);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Row 9 is the first one below the address, and the span of 4 includes the column of
    // conversion buttons.
    grid->addLayout(buttons.row, 9, 0, 1, 4, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, &Kinbox_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Each call puts its second widget right after its first, so the pairs must be chained from
    // top to bottom. The conversion buttons take no focus and are left out.
    setTabOrder(zoku_, name_);
    setTabOrder(name_, birth_);
    setTabOrder(birth_, die_);
    setTabOrder(die_, addr_);
    setTabOrder(addr_, ok_);
    setTabOrder(ok_, cancel_);
}

void Kinbox_dialog::ok()
{
    // The result has to be in place before accept() ends the dialog, since the caller reads it
    // once the dialog has run.
    apply();
    accept();
}

void Kinbox_dialog::apply()
{
    // Done before the fields are read, so that both the texts and the vertical forms get the
    // converted dates: 平成1年2月10日 is stored as 平成元年二月十日.
    if (setting_on(ctx_.kinboxdic, settingkeys::kansuji_on_ok))
        convert_dates(to_kansuji);
    KinboxDialogResult r;
    // Only the name and address, which can have several lines, lose blanks and line breaks at
    // their ends; the one-line fields are taken as typed.
    r.texts = PersonTexts{zoku_->text(), name_->toPlainText().trimmed(), birth_->text(),
                          die_->text(), addr_->toPlainText().trimmed()};
    r.tate_zoku = zentategaki(r.texts.zoku);
    r.tate_name = memotatenaka(r.texts.name);
    r.tate_birth = tatedatestr(r.texts.birth);
    r.tate_die = tatedatestr(r.texts.die);
    r.tate_addr = memotatenaka(r.texts.addr);
    result = std::move(r);
}

bool Kinbox_dialog::eventFilter(QObject *watched, QEvent *event)
{
    // An `xte` check without an answer counts as no. The event is still passed on below, so the
    // field gets its focus as usual.
    if (event->type() == QEvent::FocusIn && ctx_.chkres.xte.value_or(false))
        focusin(static_cast<QWidget *>(watched));
    return QDialog::eventFilter(watched, event);
}

void Kinbox_dialog::focusin(QWidget *field)
{
    // Each field triggers the switch once in the dialog's life, so coming back to it leaves the
    // input method alone. It is noted even if `xte` could not be started, because
    // switch_input_method reports nothing.
    if (imesetted_.contains(field))
        return;
    switch_input_method();
    imesetted_.append(field);
}
