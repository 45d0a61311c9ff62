#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the 法定相続情報一覧図 page carries and where it goes.
struct IchiranzuValues {
    bool with_title = true;
    QString title;
    QString date;
    QString address; // of the author
    QString name;    // of the author
    bool to_printer = false;

    // The author line: address and name, whichever are given, one blank
    // apart.
    QString author() const;
};

// The small dialog of "法定相続情報一覧図として出力...": the title line (on
// or off, editable), the date, the author's address and name, and PDF file
// or printer. Return is OK, Escape is Cancel; the result is empty on Cancel.
class Ichiranzu_dialog : public QDialog
{
    Q_OBJECT

  public:
    Ichiranzu_dialog(QWidget *parent, const IchiranzuValues &values);

    std::optional<IchiranzuValues> result;

    QCheckBox *title_check() const { return title_check_; }
    QLineEdit *title_entry() const { return title_; }
    QLineEdit *date_entry() const { return date_; }
    QLineEdit *address_entry() const { return address_; }
    QLineEdit *name_entry() const { return name_; }
    QRadioButton *pdf_button() const { return pdf_; }
    QRadioButton *printer_button() const { return printer_; }
    QPushButton *okbutton() const { return ok_; }
    QPushButton *cancelbutton() const { return cancel_; }

    void ok();

  private:
    QCheckBox *title_check_;
    QLineEdit *title_;
    QLineEdit *date_;
    QLineEdit *address_;
    QLineEdit *name_;
    QRadioButton *pdf_;
    QRadioButton *printer_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
