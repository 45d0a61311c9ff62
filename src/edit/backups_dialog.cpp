/*
 * Presents backup entries as a table, lets the user pick one and opens the picked file as a chart.
 * open_from_backups gathers the entries, runs the dialog and calls open_chart only after an
 * accepted choice, so the dialog itself leaves the chart alone. The table rows and entries_ share
 * one order, which lets open_selected turn the current row into a path. Showing the folder goes
 * through a callback supplied by the caller and keeps the dialog open.
 */
#include "edit/backups_dialog.h"

#include "chart/dialog_metrics.h"
#include "edit/chart_files.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

BackupsDialog::BackupsDialog(QWidget *parent, const QString &folder,
                             std::vector<BackupEntry> entries, ShowFolder show_folder)
    : QDialog(parent), folder_(folder), entries_(std::move(entries)),
      show_folder_(std::move(show_folder))
{
    setWindowTitle(QStringLiteral("バックアップから開く"));
    setModal(true);

    folder_label_ = new QLabel(QStringLiteral("保存場所：%1")
                                   .arg(folder_.isEmpty() ? QStringLiteral("（なし）") : folder_),
                               this);
    folder_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("日時"), QStringLiteral("種類"),
                            QStringLiteral("大きさ"), QStringLiteral("Box数"),
                            QStringLiteral("元のファイル")});
    // Rows are appended in the order of entries_ and the list is not sorted afterwards: row i must
    // stay entry i, or open_selected would pick another file.
    for (const BackupEntry &entry : entries_) {
        auto *item = new QTreeWidgetItem(list_);
        item->setText(0, entry.when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        item->setText(1, entry.recovery ? QStringLiteral("復元用")
                                        : QStringLiteral("自動バックアップ"));
        item->setText(2, size_text(entry.size));
        // Only a negative count means unreadable; a readable chart without boxes shows 0. An
        // unreadable row can still be chosen, and open_chart then reports the error.
        item->setText(3, entry.boxes < 0 ? QStringLiteral("読めません")
                                         : QString::number(entry.boxes));
        item->setText(4, entry.origin.isEmpty() ? QStringLiteral("無題")
                                                : QFileInfo(entry.origin).fileName());
        item->setToolTip(4, entry.origin);
        item->setToolTip(0, QFileInfo(entry.path).fileName());
        for (const int column : {2, 3})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < 5; ++column)
        list_->resizeColumnToContents(column);
    list_->setMinimumWidth(chars_wide(list_, 70));
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));

    auto *empty = new QLabel(QStringLiteral("バックアップはありません。"), this);
    empty->setVisible(entries_.empty());

    open_ = dialog_button(this, QStringLiteral("開く"));
    folder_button_ = dialog_button(this, QStringLiteral("フォルダを表示"));
    cancel_ = dialog_button(this, QStringLiteral("Cancel"));
    // The first row was made current before currentItemChanged is connected below, so the button's
    // initial state has to be set here.
    open_->setEnabled(!entries_.empty());
    folder_button_->setEnabled(!folder_.isEmpty());
    connect(open_, &QPushButton::clicked, this, &BackupsDialog::open_selected);
    connect(folder_button_, &QPushButton::clicked, this, &BackupsDialog::show_folder);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { open_selected(); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { open_->setEnabled(current != nullptr); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(open_);
    buttons->addWidget(folder_button_);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folder_label_);
    layout->addWidget(list_);
    layout->addWidget(empty);
    layout->addLayout(buttons);
}

void BackupsDialog::open_selected()
{
    // Without a current item the index is -1 and nothing is chosen. With the third row current,
    // row is 2 and entries_[2].path is taken.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row >= int(entries_.size()))
        return;
    chosen_ = entries_[std::size_t(row)].path;
    accept();
}

void BackupsDialog::show_folder()
{
    // A missing callback counts as a failure to show the folder, so the label then says so; an
    // empty folder_ returns before the callback is tried.
    if (folder_.isEmpty() || (show_folder_ && show_folder_(folder_)))
        return;
    folder_label_->setText(
        QStringLiteral("保存場所：%1（ファイルマネージャーで開けませんでした）").arg(folder_));
}

void open_from_backups(AppContext &ctx, const BackupsDialog::ShowFolder &show_folder)
{
    // This has to run before the dialog is built: list_backups settles ctx.bkfdir, which the
    // constructor receives as the folder to display.
    std::vector<BackupEntry> entries = list_backups(ctx);
    BackupsDialog dialog(ctx.dialogs->owner(), ctx.bkfdir, std::move(entries), show_folder);
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    open_chart(ctx, dialog.chosen());
}
