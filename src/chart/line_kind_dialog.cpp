/*
 * Asks for one of two line kinds in a modal dialog and keeps the answer as a text. Only ok() fills
 * `result`, so a cancelled dialog leaves it empty, which draw_line() takes as giving up the line.
 */
#include "chart/line_kind_dialog.h"

#include "chart/setsuzoku.h"
#include "state/app_context.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

KonOyaDlg::KonOyaDlg(QWidget *parent, AppContext &ctx) : QDialog(parent)
{
    setModal(true);
    QFont labelfont;
    // With no family configured the default font's family stays; only the size is replaced.
    if (!ctx.labelfont.family.isEmpty())
        labelfont.setFamily(ctx.labelfont.family);
    labelfont.setPointSize(ctx.labelfont.size);
    auto *layout = new QVBoxLayout(this);
    fuhu_ = new QRadioButton(QStringLiteral("婚姻ライン"), this);
    oyako_ = new QRadioButton(QStringLiteral("親子ライン"), this);
    // Radio buttons with the same parent exclude each other, so no button group is needed.
    for (QRadioButton *radio : {fuhu_, oyako_}) {
        radio->setFont(labelfont);
        layout->addWidget(radio);
    }
    fuhu_->setChecked(true);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        // Ten digits plus 12 pixels: with digits 8 pixels wide, 92.
        b->setFixedWidth(QFontMetrics(b->font()).horizontalAdvance(QLatin1Char('0')) * 10 + 12);
        row->addWidget(b);
        return b;
    };
    ok_ = button(QStringLiteral("OK"));
    cancel_ = button(QStringLiteral("Cancel"));
    // Return confirms from anywhere in the dialog.
    ok_->setDefault(true);
    layout->addLayout(row);
    connect(ok_, &QPushButton::clicked, this, &KonOyaDlg::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void KonOyaDlg::ok()
{
    // Set before accept(), which ends the dialog's run.
    result = fuhu_->isChecked() ? linekinds::fuhu : linekinds::oyako;
    accept();
}
