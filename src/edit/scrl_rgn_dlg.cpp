#include "edit/scrl_rgn_dlg.h"

#include "state/app_context.h"
#include "state/dialog_service.h"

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

const QRegularExpression &size_pattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{3}$"));
    return pattern;
}

QPushButton *dialog_button(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setMinimumWidth(button->fontMetrics().averageCharWidth() * 10);
    // Return is not bound in this dialog, and a click on a button does not
    // count as leaving a field.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

ScrlRgnDlg::ScrlRgnDlg(AppContext &ctx, QWidget *parent, const QString &title)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(title);
    setModal(true);

    QFont labelfont = font();
    labelfont.setPointSize(10);
    auto *fields = new QGridLayout;
    const auto add_row = [&](int row, const QString &label, int value) {
        auto *text = new QLabel(label, this);
        text->setFont(labelfont);
        auto *entry = new QLineEdit(QString::number(value), this);
        entry->setFixedWidth(entry->fontMetrics().averageCharWidth() * 5 + 12);
        entry->installEventFilter(this);
        fields->addWidget(text, row, 0);
        fields->addWidget(entry, row, 1);
        return entry;
    };
    xentry_ = add_row(0, QStringLiteral("水平方向の最大ドット数:"), ctx.xmax);
    yentry_ = add_row(1, QStringLiteral("垂直方向の最大ドット数:"), ctx.ymax);

    ok_ = dialog_button(QStringLiteral("OK"), this);
    cancel_ = dialog_button(QStringLiteral("Cancel"), this);
    connect(ok_, &QPushButton::clicked, this, &ScrlRgnDlg::ok);
    connect(cancel_, &QPushButton::clicked, this, &ScrlRgnDlg::cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    xentry_->setFocus();
}

bool ScrlRgnDlg::leave_check(const QString &text)
{
    return text.isEmpty() || size_pattern().match(text).hasMatch();
}

std::optional<std::pair<int, int>> ScrlRgnDlg::parse_fields(const QString &width,
                                                            const QString &height)
{
    int values[2] = {0, 0};
    const QString texts[2] = {width.trimmed(), height.trimmed()};
    for (int i = 0; i < 2; ++i) {
        if (texts[i].isEmpty())
            continue;
        if (!size_pattern().match(texts[i]).hasMatch())
            return std::nullopt;
        values[i] = texts[i].toInt();
    }
    return std::pair{values[0], values[1]};
}

void ScrlRgnDlg::input_error()
{
    ctx_.dialogs->showerror(QStringLiteral("入力エラー"),
                            QStringLiteral("1000\u301c9999までの半角数字"));
    xentry_->setFocus();
}

void ScrlRgnDlg::field_left(QLineEdit *entry)
{
    if (!leave_check(entry->text()))
        input_error();
}

void ScrlRgnDlg::ok()
{
    result_ = parse_fields(xentry_->text(), yentry_->text());
    if (!result_) {
        input_error();
        return;
    }
    accept();
}

void ScrlRgnDlg::cancel()
{
    result_.reset();
    reject();
}

bool ScrlRgnDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user moving the focus inside this dialog leaves a field; the
    // focus going to the error box, to another window or back to the first
    // field after an error does not.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason)
            field_left(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}
