#pragma once

#include "edit/backup_list.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

struct AppContext;
class QLabel;
class QPushButton;
class QTreeWidget;

// "バックアップから開く": the automatic backups and recovery copies, newest
// first, with the time of their writing, their kind, size and number of
// boxes and the file they were made of. "開く" (or a double-click) chooses
// the selected one; "フォルダを表示" shows the folder in the desktop's file
// manager.
class BackupsDialog : public QDialog
{
    Q_OBJECT

  public:
    // Shows a folder; false when it could not be shown.
    using ShowFolder = std::function<bool(const QString &folder)>;

    BackupsDialog(QWidget *parent, const QString &folder, std::vector<BackupEntry> entries,
                  ShowFolder show_folder);

    // The chosen file, once the dialog was accepted.
    const QString &chosen() const { return chosen_; }

    QTreeWidget *list() const { return list_; }
    QLabel *folder_label() const { return folder_label_; }
    QPushButton *open_button() const { return open_; }
    QPushButton *folder_button() const { return folder_button_; }
    QPushButton *cancel_button() const { return cancel_; }

    // The handlers of the buttons.
    void open_selected();
    void show_folder();

  private:
    QString folder_;
    std::vector<BackupEntry> entries_;
    ShowFolder show_folder_;
    QString chosen_;
    QTreeWidget *list_;
    QLabel *folder_label_;
    QPushButton *open_;
    QPushButton *folder_button_;
    QPushButton *cancel_;
};

// The menu command "バックアップから開く...": the dialog, then the chosen
// file opened as Open opens it.
void open_from_backups(AppContext &ctx, const BackupsDialog::ShowFolder &show_folder);
