#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

struct AppContext;
struct Chkres;
class QPushButton;

// A plain table of texts with a single "OK" button; rclist holds the rows.
class Showinfo_withClumns_dialog : public QDialog
{
    Q_OBJECT

  public:
    Showinfo_withClumns_dialog(QWidget *parent, const QString &title,
                               const QList<QStringList> &rclist);

    QPushButton *okbutton() const { return ok_; }
    // The text shown in row r, column c.
    QString cell(int row, int column) const;

  private:
    QPushButton *ok_;
};

// Rows of the two information dialogs.
QList<QStringList> verinfo_rows();
QList<QStringList> showenv_rows(const Chkres &chkres);

// Help → "バージョン" and Help → "実行環境".
void verinfo(AppContext &ctx);
void showenv(AppContext &ctx);
