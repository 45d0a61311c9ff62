#pragma once

#include <QDialog>
#include <QString>
#include <optional>

struct AppContext;
class QCheckBox;
class QLineEdit;
class QPushButton;

// What the memo style dialog gives on OK.
struct MemoStyle {
    int size = 0;
    int bold = 0;
    int italic = 0;
    QString color;

    bool operator==(const MemoStyle &) const = default;
};

// Whether a size field's content is a size of 1 to 99 in half-width digits,
// nothing else around it.
bool memo_size_ok(const QString &content);

// Asks for a memo's size, bold, italic and colour, starting from `start`.
// The size is checked whenever the field loses
// the focus and again at OK; the colour comes from the colour chooser.
class MemoFontSize_dialog : public QDialog
{
    Q_OBJECT

  public:
    MemoFontSize_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                        const MemoStyle &start);

    // Empty until OK confirms the dialog.
    std::optional<MemoStyle> result;

    QLineEdit *size_entry() const { return size_; }
    QCheckBox *bold_box() const { return bold_; }
    QCheckBox *italic_box() const { return italic_; }
    QPushButton *color_button() const { return color_button_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }
    const QString &color() const { return color_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void body(const MemoStyle &start);
    void buttonbox();
    void ok();
    void choose_color();
    void show_color();
    // Shows the error box and puts the focus back into the size field.
    void size_error();

    AppContext &ctx_;
    QLineEdit *size_ = nullptr;
    QCheckBox *bold_ = nullptr;
    QCheckBox *italic_ = nullptr;
    QPushButton *color_button_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QString color_;
    bool in_error_ = false;
};
