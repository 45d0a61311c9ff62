#pragma once

#include <QDialog>
#include <QList>
#include <QRegularExpression>
#include <QString>

struct AppContext;
class QLineEdit;
class QPushButton;

// The texts a two-field dialog is built with: the labels of its fields, the
// pattern a field's text must match and the error text shown otherwise.
struct TwoFieldSettings {
    QString e1text;
    QString e2text;
    QString re_str;
    QString errmsg;
};

// A modal dialog asking for two whole numbers: two labelled entries five
// characters wide, checked when a field is left and again at OK. Return is
// OK and Escape is Cancel. The move dialog and the page-count dialog are
// built on it with their own texts; a derived dialog may check at OK and
// form its result differently.
class TwoFieldDialog : public QDialog
{
    Q_OBJECT

  public:
    TwoFieldDialog(AppContext &ctx, QWidget *parent, const QString &title,
                   TwoFieldSettings settings);

    // Empty until OK succeeds; then the two numbers.
    QList<int> result;

    const TwoFieldSettings &settings() const { return settings_; }
    QLineEdit *entry1() const { return entry1_; }
    QLineEdit *entry2() const { return entry2_; }
    QPushButton *okbutton() const { return ok_; }
    QPushButton *cancelbutton() const { return cancel_; }

    // Whether a text matches the pattern as a whole.
    bool matches(const QString &text) const;
    // A field's text passes the check made when the field is left: it
    // matches or is empty.
    bool is_valid(const QString &text) const { return text.isEmpty() || matches(text); }

    // The handlers: leaving a field, OK and Cancel.
    void field_left(QLineEdit *entry);
    void ok();
    void cancel();

  protected:
    // The check at OK: each field's text without surrounding blanks matches
    // or is empty. On failure it shows the error and gives false.
    virtual bool validate();
    // The result after a successful check: both numbers, an empty field
    // giving 0.
    virtual void apply();
    // The error box with the dialog's error text; the focus goes back to the
    // first field.
    void invalid();
    void invalid(const QString &title, const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    AppContext &ctx_;

  private:
    TwoFieldSettings settings_;
    QRegularExpression pattern_;
    QLineEdit *entry1_;
    QLineEdit *entry2_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
