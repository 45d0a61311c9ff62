#pragma once

#include <QDialog>
#include <QString>
#include <optional>

struct AppContext;
class QLineEdit;
class QPushButton;

// Asks for the chart's title in one line, starting from a proposed or the
// present title. Return is OK and Escape is Cancel.
class TitleDialog : public QDialog
{
    Q_OBJECT

  public:
    TitleDialog(AppContext &ctx, QWidget *parent, const QString &initial);

    // Empty until OK; then the text without blanks at either end.
    std::optional<QString> result;

    QLineEdit *entry() const { return entry_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

  private:
    void ok();

    QLineEdit *entry_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
