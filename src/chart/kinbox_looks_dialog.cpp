/*
 * Lets the user edit sizes, font styles, colours, line widths, dashes and diagonals of a box.
 * build creates the widgets and then fills them from a BoxStyle; the colours live in colors_,
 * since the buttons only show them. Leaving a field checks that field alone, while OK checks all
 * of them before read_entry turns the fields into the result. The reset buttons only refill the
 * fields, but setting the default changes the document at once. KinboxDefaultLooks_dialog is the
 * same dialog without that last button.
 */
#include "chart/kinbox_looks_dialog.h"

#include "chart/color_button.h"
#include "chart/dialog_metrics.h"
#include "chart/kinbox_style.h"
#include "chart/kinbox_values.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/undo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{

const QRegularExpression &number_pattern()
{
    // Accepts 1 to 99 without a leading zero: "5" and "12" match, "0", "07" and "100" do not.
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]??$"));
    return pattern;
}

const QRegularExpression &dash_pattern_re()
{
    // Needs at least two single digits from 1 to 9 with commas between them: "4,2" matches, "4"
    // and "10,2" do not.
    static const QRegularExpression pattern(QStringLiteral("^([1-9],)+[1-9]$"));
    return pattern;
}

// Must stay above color_items, which copies these strings: objects at this level are initialised
// in the order they are written.
const QString items[5] = {QStringLiteral("続柄"), QStringLiteral("氏名"),
                          QStringLiteral("生年月日"), QStringLiteral("死亡年月日"),
                          QStringLiteral("住所")};
// The item named in each colour chooser's title.
const QString color_items[8] = {items[0],
                                items[1],
                                items[2],
                                items[3],
                                items[4],
                                QStringLiteral("枠線"),
                                QStringLiteral("背景"),
                                QStringLiteral("斜線")};
const QString separator = QStringLiteral("───────────────────");

// The reverse of looks_check::dash_pattern. An empty list gives an empty text, which is_valid_dash
// accepts.
QString joined(const QList<int> &pattern)
{
    QStringList numbers;
    for (const int n : pattern)
        numbers << QString::number(n);
    return numbers.join(QChar(','));
}

} // namespace

namespace looks_check
{

// Matches the text as it is; validate trims blanks off before calling.
bool is_valid(const QString &text)
{
    return number_pattern().match(text).hasMatch();
}

// An empty field is valid and stands for a line without dashes.
bool is_valid_dash(const QString &text)
{
    return text.isEmpty() || dash_pattern_re().match(text).hasMatch();
}

// Gives the first message that applies, the numbers before the dashes, or an empty string when all
// fields pass.
QString validate(const LooksFields &fields)
{
    QStringList numbers(fields.sizes.begin(), fields.sizes.end());
    numbers << fields.outline_width << fields.diag_width;
    for (const QString &number : numbers) {
        if (!is_valid(number.trimmed()))
            return number_ok;
    }
    for (const QString &pattern : {fields.outline_dash, fields.diag_dash}) {
        if (!is_valid_dash(pattern.trimmed()))
            return dash;
    }
    return {};
}

// Turns "4,2" into the list 4, 2. A piece that is no number or is below 1 becomes 1, so no entry
// is ever zero.
QList<int> dash_pattern(const QString &text)
{
    QList<int> pattern;
    if (text.trimmed().isEmpty())
        return pattern;
    for (const QString &piece : text.split(QChar(',')))
        pattern << std::max(piece.trimmed().toInt(), 1);
    return pattern;
}

// An empty field, a text that is no number and anything below 1 all give width 1.
int width_value(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 1;
    return std::max(text.trimmed().toInt(), 1);
}

} // namespace looks_check

KinboxLooks_dialog::KinboxLooks_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                                       const BoxStyle &start)
    : KinboxLooks_dialog(parent, title, ctx, Deferred{})
{
    build(start);
}

// Leaves the dialog empty for a derived class to call build in its own constructor. During this
// constructor the object is not yet of the derived type, so build would use the
// mk_setto_default_btn of this class even for KinboxDefaultLooks_dialog.
KinboxLooks_dialog::KinboxLooks_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                                       Deferred)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);
}

void KinboxLooks_dialog::build(const BoxStyle &start)
{
    // body and buttonbox create the widgets that set_entry writes to, so they have to come first.
    auto *grid = new QGridLayout(this);
    body(grid);
    buttonbox(grid);
    set_entry(start);
    sizes_[0]->setFocus();
}

void KinboxLooks_dialog::body(QGridLayout *grid)
{
    const QFont labelfont = font_of(ctx_.labelfont);
    const QFont minifont = font_of(ctx_.labelfontmini);
    const QFont entryfont = font_of(ctx_.entryfont);
    auto label = [&](const QString &text, int row, int column, int span = 1,
                     Qt::Alignment align = Qt::AlignLeft) {
        auto *l = new QLabel(text, this);
        l->setFont(labelfont);
        grid->addWidget(l, row, column, 1, span, align | Qt::AlignVCenter);
        return l;
    };
    // The event filter on each field made here is what leads to field_left when the user moves on.
    auto entry = [&](int row, int column, int chars) {
        auto *e = new QLineEdit(this);
        e->setFont(entryfont);
        e->setFixedWidth(chars_wide(e, chars) + 12);
        e->installEventFilter(this);
        grid->addWidget(e, row, column, Qt::AlignLeft);
        return e;
    };
    // `index` is the same in color_buttons_, colors_ and color_items: 0 to 4 are the five texts, 5
    // the outline, 6 the background and 7 the diagonals.
    auto color_button = [&](int index, int row) {
        auto *b = new QPushButton(this);
        b->setAutoDefault(false);
        // Reached by Tab only, so that a click leaves the focus in the field and does not trigger
        // its check.
        b->setFocusPolicy(Qt::TabFocus);
        b->setFixedWidth(chars_wide(b, 8) + 12);
        connect(b, &QPushButton::clicked, this, [this, index] { getcolor(index); });
        grid->addWidget(b, row, 4);
        color_buttons_[index] = b;
    };

    label(QStringLiteral("項\u3000目"), 0, 0);
    label(QStringLiteral("サイズ"), 0, 1);
    label(QStringLiteral("スタイル"), 0, 2, 2);
    label(QStringLiteral("カラー"), 0, 4);
    // The five texts fill rows 1 to 5, below the headings in row 0.
    for (int i = 0; i < 5; ++i) {
        const int row = i + 1;
        label(items[i], row, 0, 1, Qt::AlignRight);
        sizes_[i] = entry(row, 1, 2);
        bolds_[i] = new QCheckBox(QStringLiteral("太字"), this);
        italics_[i] = new QCheckBox(QStringLiteral("斜体"), this);
        grid->addWidget(bolds_[i], row, 2);
        grid->addWidget(italics_[i], row, 3);
        color_button(i, row);
    }
    label(separator, 6, 0, 5);
    label(QStringLiteral("外枠線幅"), 7, 0);
    outline_width_ = entry(7, 1, 2);
    label(QStringLiteral("外枠線"), 7, 2, 2);
    color_button(5, 7);
    label(QStringLiteral("破線形状"), 8, 0);
    outline_dash_ = entry(8, 1, 5);
    label(QStringLiteral("背景"), 8, 2, 2);
    color_button(6, 8);
    label(separator, 9, 0, 5);
    label(QStringLiteral("斜線"), 10, 0);
    diag_kind_ = new QButtonGroup(this);
    const QString kinds[4] = {QStringLiteral("なし"), QStringLiteral("左下り"),
                              QStringLiteral("右下り"), QStringLiteral("両方")};
    for (int kind = 0; kind < 4; ++kind) {
        auto *radio = new QRadioButton(kinds[kind], this);
        // The button id is the kind itself; set_entry looks the button up by it and read_entry
        // gets it back from checkedId.
        diag_kind_->addButton(radio, kind);
        grid->addWidget(radio, 10, kind + 1, Qt::AlignLeft);
    }
    label(QStringLiteral("斜線幅"), 11, 0);
    diag_width_ = entry(11, 1, 2);
    label(QStringLiteral("斜線"), 11, 2, 2);
    color_button(7, 11);
    label(QStringLiteral("破線形状"), 12, 0);
    diag_dash_ = entry(12, 1, 5);
    label(QStringLiteral("※draw_times,skip_times,・・"), 13, 0, 3)->setFont(minifont);

    auto plain_button = [&](const QString &text, int row) {
        auto *b = new QPushButton(text, this);
        // Keeps Return in a field from pressing this button.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
        grid->addWidget(b, row, 3, 1, 2, Qt::AlignRight);
        return b;
    };
    init_ = plain_button(QStringLiteral("初期値に戻す"), 14);
    default_ = plain_button(QStringLiteral("既定値に戻す"), 15);
    connect(init_, &QPushButton::clicked, this, &KinboxLooks_dialog::init_style);
    connect(default_, &QPushButton::clicked, this, &KinboxLooks_dialog::init_default_style);
    mk_setto_default_btn(grid, 15);
}

// A step of its own so that KinboxDefaultLooks_dialog can leave the button out. It shares its row
// with the button that restores the default, taking columns 0 to 2 beside 3 and 4.
void KinboxLooks_dialog::mk_setto_default_btn(QGridLayout *grid, int row)
{
    setto_default_ = new QPushButton(QStringLiteral("既定値に設定する"), this);
    setto_default_->setAutoDefault(false);
    setto_default_->setFocusPolicy(Qt::TabFocus);
    grid->addWidget(setto_default_, row, 0, 1, 3, Qt::AlignLeft);
    connect(setto_default_, &QPushButton::clicked, this, [this] { set_default_style(); });
}

void KinboxLooks_dialog::buttonbox(QGridLayout *grid)
{
    // A click on a button does not count as leaving a field.
    const OkCancel buttons = ok_cancel_row(this, true);
    buttons.row->setContentsMargins(5, 5, 5, 5);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    grid->addLayout(buttons.row, 16, 0, 1, 5, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, &KinboxLooks_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills all fields from a style, at the start and for both reset buttons. Whatever was typed
// before is lost.
void KinboxLooks_dialog::set_entry(const BoxStyle &style)
{
    for (std::size_t i = 0; i < style.texts.size(); ++i) {
        const BoxTextStyle &text = style.texts[i];
        sizes_[i]->setText(QString::number(text.size));
        bolds_[i]->setChecked(text.bold != 0);
        italics_[i]->setChecked(text.italic != 0);
        colors_[i] = text.color;
    }
    outline_dash_->setText(joined(style.outline_dash));
    outline_width_->setText(QString::number(style.outline_width));
    // A kind outside 0 to 3 has no button; the choice then stays as it was.
    if (QAbstractButton *kind = diag_kind_->button(style.diag_kind))
        kind->setChecked(true);
    diag_width_->setText(QString::number(style.diag_width));
    diag_dash_->setText(joined(style.diag_dash));
    colors_[5] = style.outline_color;
    colors_[6] = style.bg_color;
    colors_[7] = style.diag_color;
    for (int i = 0; i < 8; ++i)
        show_color(i);
}

void KinboxLooks_dialog::show_color(int index)
{
    show_color_on_button(color_buttons_[index], colors_[index]);
}

void KinboxLooks_dialog::getcolor(int index)
{
    const QString chosen = ctx_.dialogs->askcolor(
        colors_[index], QStringLiteral("%1：カラー選択").arg(color_items[index]));
    // An empty answer means that no colour was chosen, and the old one stays.
    if (chosen.isEmpty())
        return;
    colors_[index] = chosen;
    show_color(index);
}

// Only refills the fields; the box changes when OK confirms them.
void KinboxLooks_dialog::init_style()
{
    set_entry(BoxStyle::from_record(box_init_style()));
}

void KinboxLooks_dialog::init_default_style()
{
    set_entry(BoxStyle::from_record(ctx_.doc.default_box_styles));
}

// Takes effect at once with an undo entry of its own, so cancelling the dialog afterwards does not
// take the new default back.
void KinboxLooks_dialog::set_default_style()
{
    if (!validate())
        return;
    Value previous = set_default_box_styles(ctx_, read_entry());
    push_undo(ctx_, undocode::CHGBOXDEF, undocode::ALL, std::move(previous));
}

// Gives the raw texts, untrimmed, as looks_check::validate trims them itself.
LooksFields KinboxLooks_dialog::fields() const
{
    LooksFields f;
    for (int i = 0; i < 5; ++i)
        f.sizes[std::size_t(i)] = sizes_[i]->text();
    f.outline_width = outline_width_->text();
    f.outline_dash = outline_dash_->text();
    f.diag_width = diag_width_->text();
    f.diag_dash = diag_dash_->text();
    return f;
}

// Shows the message and puts the focus on the first size, whichever field was wrong.
bool KinboxLooks_dialog::validate()
{
    const QString message = looks_check::validate(fields());
    if (message.isEmpty())
        return true;
    ctx_.dialogs->showerror(looks_check::title, message);
    sizes_[0]->setFocus();
    return false;
}

// Expects fields that passed validate: a size that is no number would become 0 here, as sizes have
// no lower limit like the widths.
BoxStyle KinboxLooks_dialog::read_entry() const
{
    BoxStyle style;
    for (std::size_t i = 0; i < style.texts.size(); ++i)
        style.texts[i] = {sizes_[i]->text().trimmed().toInt(), bolds_[i]->isChecked() ? 1 : 0,
                          italics_[i]->isChecked() ? 1 : 0, colors_[i]};
    style.outline_dash = looks_check::dash_pattern(outline_dash_->text());
    style.outline_width = looks_check::width_value(outline_width_->text());
    style.outline_color = colors_[5];
    style.bg_color = colors_[6];
    // checkedId is -1 when no button is chosen, which becomes kind 0.
    style.diag_kind = std::max(diag_kind_->checkedId(), 0);
    style.diag_width = looks_check::width_value(diag_width_->text());
    style.diag_dash = looks_check::dash_pattern(diag_dash_->text());
    style.diag_color = colors_[7];
    return style;
}

void KinboxLooks_dialog::ok()
{
    if (!validate())
        return;
    // Set before accept closes the dialog; looks_conf takes an empty result as a cancel.
    result = read_entry();
    accept();
}

// Checks only the field just left, by the dash rule for the two dash fields and by the number rule
// for the others. The text stays as typed.
void KinboxLooks_dialog::field_left(QLineEdit *entry)
{
    const bool dash = entry == outline_dash_ || entry == diag_dash_;
    if (dash ? looks_check::is_valid_dash(entry->text()) : looks_check::is_valid(entry->text()))
        return;
    ctx_.dialogs->showerror(looks_check::title,
                            dash ? looks_check::dash : looks_check::number_left);
    sizes_[0]->setFocus();
}

bool KinboxLooks_dialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user moving the focus inside the dialog leaves a field; the
    // focus going to the error box or back to the first field does not.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // setFocus without an argument gives another reason than these three, so the jump to the
        // first size in field_left does not start a second check.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason)
            field_left(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// Here the object already has its own type, so build reaches the empty mk_setto_default_btn below.
KinboxDefaultLooks_dialog::KinboxDefaultLooks_dialog(QWidget *parent, const QString &title,
                                                     AppContext &ctx, const BoxStyle &start)
    : KinboxLooks_dialog(parent, title, ctx, Deferred{})
{
    build(start);
}

// Adds nothing, which leaves columns 0 to 2 of that row empty.
void KinboxDefaultLooks_dialog::mk_setto_default_btn(QGridLayout *, int) {}

// Without the button nothing in the dialog calls this, so it has no work to do.
void KinboxDefaultLooks_dialog::set_default_style() {}
