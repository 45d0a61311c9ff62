#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The five texts of a person box.
struct PersonTexts {
    QString zoku; // relationship
    QString name;
    QString birth; // date of birth
    QString die;   // date of death
    QString addr;  // address

    bool operator==(const PersonTexts &) const = default;
};

// What the attribute dialog gives on OK: the five texts (name and address
// without blanks at both ends) and their vertical forms.
struct KinboxDialogResult {
    PersonTexts texts;
    QString tate_zoku;
    QStringList tate_name;
    QString tate_birth;
    QString tate_die;
    QStringList tate_addr;
};

// Asks for the five texts of a person box, starting from `start`. Return
// never confirms; Tab leaves the multi-line fields; Escape cancels. With
// `xte` available, the input method is switched the first time each field
// gets the focus. Beside the dates, "漢数字" and "算用数字" rewrite the numbers
// of both dates in kanji numerals and back; with the setting for it, OK
// writes them in kanji numerals.
class Kinbox_dialog : public QDialog
{
    Q_OBJECT

  public:
    Kinbox_dialog(QWidget *parent, const QString &title, AppContext &ctx, const PersonTexts &start);

    // Empty until OK confirms the dialog.
    std::optional<KinboxDialogResult> result;

    QLineEdit *zoku_entry() const { return zoku_; }
    QPlainTextEdit *name_text() const { return name_; }
    QLineEdit *birth_entry() const { return birth_; }
    QLineEdit *die_entry() const { return die_; }
    QPlainTextEdit *addr_text() const { return addr_; }
    QPushButton *kansuji_button() const { return kansuji_; }
    QPushButton *sanyosuji_button() const { return sanyosuji_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void body(const PersonTexts &start);
    void buttonbox();
    void ok();
    void apply();
    void focusin(QWidget *field);
    // Rewrites both dates with the conversion.
    void convert_dates(QString (*convert)(const QString &));

    AppContext &ctx_;
    QLineEdit *zoku_ = nullptr;
    QPlainTextEdit *name_ = nullptr;
    QLineEdit *birth_ = nullptr;
    QLineEdit *die_ = nullptr;
    QPlainTextEdit *addr_ = nullptr;
    QPushButton *kansuji_ = nullptr;
    QPushButton *sanyosuji_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QList<QWidget *> imesetted_;
};
