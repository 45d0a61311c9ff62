#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>

struct AppContext;
class QLineEdit;
class QPushButton;

// The sheet size dialog: width and height in sheet units, each 1000 to 9999
// or empty. The result is [width, height] with 0 for an empty field, or
// nothing on Cancel.
class ScrlRgnDlg : public QDialog
{
    Q_OBJECT

  public:
    ScrlRgnDlg(AppContext &ctx, QWidget *parent, const QString &title);

    // A field's text passes the check made when the field is left.
    static bool leave_check(const QString &text);
    // Both fields' texts as they are checked at OK: [width, height] with 0
    // for an empty field, or nothing when a field holds anything else.
    static std::optional<std::pair<int, int>> parse_fields(const QString &width,
                                                           const QString &height);

    QLineEdit *xentry() const { return xentry_; }
    QLineEdit *yentry() const { return yentry_; }
    QPushButton *okbutton() const { return ok_; }
    QPushButton *cancelbutton() const { return cancel_; }

    // The handlers of the dialog: leaving a field, OK and Cancel.
    void field_left(QLineEdit *entry);
    void ok();
    void cancel();

    const std::optional<std::pair<int, int>> &result_size() const { return result_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void input_error();

    AppContext &ctx_;
    QLineEdit *xentry_;
    QLineEdit *yentry_;
    QPushButton *ok_;
    QPushButton *cancel_;
    std::optional<std::pair<int, int>> result_;
};
