#pragma once

#include "chart/box_style.h"
#include "io/value.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct AppContext;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The texts of the looks dialog's fields, as typed.
struct LooksFields {
    std::array<QString, 5> sizes; // relationship, name, birth, death, address
    QString outline_width;
    QString outline_dash;
    QString diag_width;
    QString diag_dash;
};

// The checks of the looks dialog, usable without a window.
namespace looks_check
{
inline const QString title = QStringLiteral("入力エラー");
inline const QString number_left = QStringLiteral("1〜99までの値を半角で");
inline const QString number_ok = QStringLiteral("1〜99までの半角数字");
inline const QString dash = QStringLiteral("描画ドット数と空白ドット数を半角カンマ区切りで");

// A number field as it stands: 1 to 99 in half-width digits.
bool is_valid(const QString &text);
// A dash field as it stands: empty, or one-digit numbers 1-9 joined by commas,
// at least two of them.
bool is_valid_dash(const QString &text);
// The check at OK on the trimmed texts: the seven number fields, then the two
// dash fields. The message of the first failure, or an empty text.
QString validate(const LooksFields &fields);

// A dash field's pattern: empty for a solid line, else its numbers, 0 read as 1.
QList<int> dash_pattern(const QString &text);
// A width field's value: 1 when empty, 0 read as 1.
int width_value(const QString &text);
} // namespace looks_check

// Edits the looks of a box: five text styles, outline, background and
// diagonal lines. Starts from the looks `start`; on OK `result` holds the
// looks chosen; it stays empty on Cancel.
class KinboxLooks_dialog : public QDialog
{
    Q_OBJECT

  public:
    KinboxLooks_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                       const BoxStyle &start);

    std::optional<BoxStyle> result;

    // The field texts as they stand.
    LooksFields fields() const;

    QLineEdit *size_entry(int item) const { return sizes_[item]; }
    QCheckBox *bold_check(int item) const { return bolds_[item]; }
    QCheckBox *italic_check(int item) const { return italics_[item]; }
    // Colour buttons: 0-4 the texts, 5 outline, 6 background, 7 diagonal.
    QPushButton *color_button(int index) const { return color_buttons_[index]; }
    QString color(int index) const { return colors_[index]; }
    QLineEdit *outline_width_entry() const { return outline_width_; }
    QLineEdit *outline_dash_entry() const { return outline_dash_; }
    QLineEdit *diag_width_entry() const { return diag_width_; }
    QLineEdit *diag_dash_entry() const { return diag_dash_; }
    QButtonGroup *diag_kind() const { return diag_kind_; }
    QPushButton *init_button() const { return init_; }
    QPushButton *default_button() const { return default_; }
    QPushButton *setto_default_button() const { return setto_default_; }
    QPushButton *ok_button() const { return ok_; }
    QPushButton *cancel_button() const { return cancel_; }

    // Handlers of the dialog.
    void field_left(QLineEdit *entry);
    void getcolor(int index);
    void init_style();
    void init_default_style();
    void ok();

  protected:
    // Leaves the widgets to build(), so that a derived dialog's overrides
    // take part in building them.
    struct Deferred {
    };
    KinboxLooks_dialog(QWidget *parent, const QString &title, AppContext &ctx, Deferred);
    void build(const BoxStyle &start);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The button "既定値に設定する"; the default-record dialog has none.
    virtual void mk_setto_default_btn(QGridLayout *grid, int row);
    virtual void set_default_style();

    AppContext &ctx_;

  private:
    void body(QGridLayout *grid);
    void buttonbox(QGridLayout *grid);
    void set_entry(const BoxStyle &style);
    void show_color(int index);
    // The looks read from the fields (after validate()).
    BoxStyle read_entry() const;
    // The check at OK; on a failure shows its message and returns false.
    bool validate();

    std::array<QLineEdit *, 5> sizes_{};
    std::array<QCheckBox *, 5> bolds_{};
    std::array<QCheckBox *, 5> italics_{};
    std::array<QPushButton *, 8> color_buttons_{};
    std::array<QString, 8> colors_;
    QLineEdit *outline_width_ = nullptr;
    QLineEdit *outline_dash_ = nullptr;
    QLineEdit *diag_width_ = nullptr;
    QLineEdit *diag_dash_ = nullptr;
    QButtonGroup *diag_kind_ = nullptr;
    QPushButton *init_ = nullptr;
    QPushButton *default_ = nullptr;
    QPushButton *setto_default_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

// The looks dialog for the default style record: without "既定値に設定する".
class KinboxDefaultLooks_dialog : public KinboxLooks_dialog
{
    Q_OBJECT

  public:
    KinboxDefaultLooks_dialog(QWidget *parent, const QString &title, AppContext &ctx,
                              const BoxStyle &start);

  protected:
    void mk_setto_default_btn(QGridLayout *grid, int row) override;
    void set_default_style() override;
};
