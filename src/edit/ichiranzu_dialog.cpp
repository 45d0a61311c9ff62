/*
 * Collects the texts and the output target for the inheritance form. The constructor fills the
 * widgets from the given values, and `ok` reads them back, trimmed, into `result` and closes the
 * dialog. Cancelling goes straight to `reject`, so `result` stays empty and tells the caller that
 * nothing was confirmed. `IchiranzuValues::author` later joins the two author fields into one
 * line.
 */
#include "edit/ichiranzu_dialog.h"

#include "chart/dialog_metrics.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString IchiranzuValues::author() const
{
    QStringList parts;
    // Empty parts are dropped before joining, so an address alone gives just the address, with no
    // trailing blank.
    for (const QString &part : {address.trimmed(), name.trimmed()})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(u'\u3000');
}

Ichiranzu_dialog::Ichiranzu_dialog(QWidget *parent, const IchiranzuValues &values) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("法定相続情報一覧図"));
    setModal(true);

    const auto entry = [this](const QString &text) {
        auto *field = new QLineEdit(text, this);
        field->setMinimumWidth(chars_wide(field, 40));
        return field;
    };
    title_check_ = new QCheckBox(QStringLiteral("表題:"), this);
    title_check_->setChecked(values.with_title);
    title_ = entry(values.title);
    // Set by hand because `toggled` reports changes only, and the box got its first state before
    // the connection below was made.
    title_->setEnabled(values.with_title);
    connect(title_check_, &QCheckBox::toggled, title_, &QLineEdit::setEnabled);
    date_ = entry(values.date);
    address_ = entry(values.address);
    name_ = entry(values.name);

    auto *fields = new QFormLayout;
    fields->addRow(title_check_, title_);
    fields->addRow(QStringLiteral("作成日:"), date_);
    fields->addRow(QStringLiteral("作成者 住所:"), address_);
    fields->addRow(QStringLiteral("作成者 氏名:"), name_);

    auto *where = new QGroupBox(QStringLiteral("出力先"), this);
    // Both buttons have the group box as parent, which makes them exclude each other: checking one
    // clears the other.
    pdf_ = new QRadioButton(QStringLiteral("PDFファイル"), where);
    printer_ = new QRadioButton(QStringLiteral("プリンタ"), where);
    (values.to_printer ? printer_ : pdf_)->setChecked(true);
    auto *choices = new QHBoxLayout(where);
    choices->addWidget(pdf_);
    choices->addWidget(printer_);
    choices->addStretch();

    auto *note = new QLabel(
        QStringLiteral("A4縦1枚に出力します。下端から5cmは認証文のために空けます。"), this);
    note->setWordWrap(true);

    const OkCancel buttons = ok_cancel_row(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &Ichiranzu_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(where);
    layout->addWidget(note);
    layout->addLayout(buttons.row);
    title_->setFocus();
}

void Ichiranzu_dialog::ok()
{
    IchiranzuValues values;
    values.with_title = title_check_->isChecked();
    // The title is stored even when its box is unchecked; `with_title` tells whether it is to be
    // used.
    values.title = title_->text().trimmed();
    values.date = date_->text().trimmed();
    values.address = address_->text().trimmed();
    values.name = name_->text().trimmed();
    values.to_printer = printer_->isChecked();
    // Stored before `accept`, so that whatever reacts to the dialog's closing already finds the
    // values.
    result = values;
    accept();
}
