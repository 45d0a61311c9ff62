/*
 * Shows small modal tables of text, one with version and contact details and one with the state of
 * the environment. The row builders turn constants or a Chkres into label and value pairs, the
 * dialog lays them out in a grid above an OK button, and verinfo and showenv run it through
 * ctx.dialogs, which must be set by then.
 */
#include "app/info_dialogs.h"

#include "app/environment_check.h"
#include "chart/width_convert.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Showinfo_withClumns_dialog::Showinfo_withClumns_dialog(QWidget *parent, const QString &title,
                                                       const QList<QStringList> &rclist)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    auto *table = new QGridLayout;
    table->setSpacing(0);
    // Rows may differ in length, since each label is placed by its own row and column; cells that
    // a short row lacks stay empty.
    for (int r = 0; r < rclist.size(); ++r) {
        for (int c = 0; c < rclist[r].size(); ++c) {
            auto *label = new QLabel(rclist[r][c], this);
            label->setContentsMargins(5, 5, 5, 5);
            table->addWidget(label, r, c);
        }
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setMinimumWidth(ok_->fontMetrics().averageCharWidth() * 10);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    // The table has to be the first item of this layout, because cell() fetches it as item 0 and
    // casts it unchecked.
    layout->addLayout(table);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
}

QString Showinfo_withClumns_dialog::cell(int row, int column) const
{
    const auto *table = static_cast<QGridLayout *>(layout()->itemAt(0)->layout());
    // A position without a label, also one outside the table, gives a null item and so an empty
    // string.
    const QLayoutItem *item = table->itemAtPosition(row, column);
    const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}

QList<QStringList> verinfo_rows()
{
    return {
        {QStringLiteral("バージョン"), constants::version},
        {QStringLiteral("ホームページ"), to_halfwidth(constants::homepage)},
        {QStringLiteral("連絡先"), to_halfwidth(constants::mailaddr)},
    };
}

QList<QStringList> showenv_rows(const Chkres &chkres)
{
    return {
        {QStringLiteral("os"), chkres.os},
        {QStringLiteral("Inkscape"), isinstalled(chkres.inkscape)},
        {QStringLiteral("xte"), isinstalled(chkres.xte)},
        {QStringLiteral("poster"), isinstalled(chkres.poster)},
        {QStringLiteral("lpr"), isinstalled(chkres.lpr)},
    };
}

void verinfo(AppContext &ctx)
{
    Showinfo_withClumns_dialog dialog(ctx.dialogs->owner(), QStringLiteral("バージョン表示"),
                                      verinfo_rows());
    ctx.dialogs->run(dialog);
}

void showenv(AppContext &ctx)
{
    Showinfo_withClumns_dialog dialog(ctx.dialogs->owner(), QStringLiteral("実行環境の表示"),
                                      showenv_rows(ctx.chkres));
    ctx.dialogs->run(dialog);
}
