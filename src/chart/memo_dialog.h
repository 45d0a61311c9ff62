#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What the memo dialog gives on OK: the text without blanks at both ends,
// its vertical layout and the orientation.
struct MemoDialogResult {
    QString text;
    QStringList tatememo;
    bool is_tate = true;
};

// Trims a memo text at both ends: line breaks, tabs, spaces and ideographic
// spaces alike; inner line breaks stay.
QString trim_memo_text(const QString &text);

// Asks for a memo's text and writing direction, starting from the memo's
// `text` and orientation. Return types a line break; Tab leaves the text; Escape
// cancels; OK always closes. With `xte` available, the input method is
// switched the first time the text gets the focus.
class Memo_dialog : public QDialog
{
    Q_OBJECT

  public:
    Memo_dialog(QWidget *parent, const QString &title, AppContext &ctx, const QString &text,
                bool is_tate);

    // Empty until OK confirms the dialog.
    std::optional<MemoDialogResult> result;

    QPlainTextEdit *memo_text() const { return text_; }
    QRadioButton *tate_button() const { return tate_; }
    QRadioButton *yoko_button() const { return yoko_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void body(const QString &text, bool is_tate);
    void buttonbox();
    void ok();
    void apply();

    AppContext &ctx_;
    QPlainTextEdit *text_ = nullptr;
    QRadioButton *tate_ = nullptr;
    QRadioButton *yoko_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    bool imesetted_ = false;
};
