#pragma once

#include <QDialog>
#include <QString>
#include <optional>

struct AppContext;
class QPushButton;
class QRadioButton;

// Asks whether a line between two boxes is a marriage line ("fuhu",
// preselected) or a parent-child line ("oyako"). Return is OK, Escape is
// Cancel.
class KonOyaDlg : public QDialog
{
    Q_OBJECT

  public:
    KonOyaDlg(QWidget *parent, AppContext &ctx);

    // The chosen kind; empty unless OK confirmed the dialog.
    std::optional<QString> result;

    QRadioButton *fuhu_button() const { return fuhu_; }
    QRadioButton *oyako_button() const { return oyako_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

  private:
    void ok();

    QRadioButton *fuhu_ = nullptr;
    QRadioButton *oyako_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
