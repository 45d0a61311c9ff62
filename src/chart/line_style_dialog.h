#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

struct AppContext;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The style of one line: what the line style dialog starts from and gives on
// OK.
struct LineStyle {
    QList<int> dash; // drawn and blank lengths; empty for a solid line
    int width = 1;
    QString color;
    // Of a marriage line only: drawn double, and with the divorce mark.
    bool double_line = false;
    bool divorce_mark = false;
};

// Whether a width text is a whole number from 1 to 99 without a leading zero.
bool line_width_ok(const QString &text);
// Whether a dash text is empty or single digits 1 to 9, at least two,
// separated by commas.
bool dash_ptrn_ok(const QString &text);

// Edits the dash pattern, width and colour of one line, starting from
// `start`, and for a marriage line (`marriage`) also the double line and the
// divorce mark. The fields are
// judged when they lose the focus and again at OK. Escape cancels; Return
// does nothing.
class Setsuzoku_Style_dialog : public QDialog
{
    Q_OBJECT

  public:
    Setsuzoku_Style_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                           const LineStyle &start, bool marriage);

    // Empty until OK confirms the dialog.
    std::optional<LineStyle> result;

    QLineEdit *dash_entry() const { return dash_; }
    QLineEdit *width_entry() const { return width_; }
    QPushButton *color_button() const { return color_; }
    // "二重線" and "離婚", offered for a marriage line only (else null).
    QCheckBox *double_check() const { return double_; }
    QCheckBox *divorce_check() const { return divorce_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void body(const LineStyle &start, bool marriage);
    void buttonbox();
    void choose_color();
    void show_color();
    void ok();
    void refuse(const QString &text);

    AppContext &ctx_;
    QString color_text_;
    QLineEdit *dash_ = nullptr;
    QLineEdit *width_ = nullptr;
    QPushButton *color_ = nullptr;
    QCheckBox *double_ = nullptr;
    QCheckBox *divorce_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
