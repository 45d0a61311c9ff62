/*
 * Shows a modal chooser with the font families on the left and a sample canvas on the right. A
 * selection change leads through `selection_changed` to `show_sample`, which redraws the sample
 * texts. `ok` and `cancel` set `result_` before they close the dialog, and `select_font` reads it
 * after the run.
 */
#include "app/font_select_dialog.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/dialog_metrics.h"
#include "chart/vertical_text.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{

const QString sample_tag = QStringLiteral("sample");
const QString sample_date = QStringLiteral("平成29年3月31日");
const QString sample_address =
    QStringLiteral("あの県あの市とある町\n大字某２３４５\nABCマンション２３号");

// The width is in canvas pixels, the size in points; `show_sample` converts the size to get its
// row step.
constexpr int sample_width = 200;
constexpr int sample_size = 12;

QFont dialog_font(const AppContext &ctx, int size, bool bold)
{
    QFont font(ctx.cursys == QStringLiteral("Windows") ? QStringLiteral("ＭＳ ゴシック")
                                                       : QStringLiteral("IPA明朝"),
               size);
    font.setBold(bold);
    return font;
}

} // namespace

FontSelect_dialog::FontSelect_dialog(AppContext &ctx, QWidget *parent, const FontList &families)
    : QDialog(parent), sample_(std::make_unique<Canvas>())
{
    setWindowTitle(QStringLiteral("フォント名選択ダイアログ"));
    setModal(true);

    heading_ =
        new QLabel(QStringLiteral("表示用フォントに設定するフォントを選んでください。"), this);
    heading_->setFont(dialog_font(ctx, 10, true));
    note_ = new QLabel(QStringLiteral("※日本語フォント以外のサンプル表示はシステムが\n"
                                      "代替フォントで表示している可能性があります。"),
                       this);
    note_->setFont(dialog_font(ctx, 8, false));

    fontlist_ = new QListWidget(this);
    fontlist_->setFont(QFont(QStringLiteral("Times"), 10));
    fontlist_->setSelectionMode(QAbstractItemView::SingleSelection);
    fontlist_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const FontFamily &family : families)
        fontlist_->addItem(family.shown);
    // The metrics are those of the font set above, so the font must come first. The list is made
    // 30 average characters wide and 15 lines high, plus the frame on both sides and the scroll
    // bar.
    const QFontMetrics metrics = fontlist_->fontMetrics();
    const int frame = 2 * fontlist_->frameWidth();
    fontlist_->setFixedSize(metrics.averageCharWidth() * 30 + frame +
                                fontlist_->verticalScrollBar()->sizeHint().width(),
                            metrics.lineSpacing() * 15 + frame);
    connect(fontlist_, &QListWidget::itemSelectionChanged, this,
            &FontSelect_dialog::selection_changed);

    sampleview_ = new CanvasView(sample_.get(), this);
    sampleview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sampleview_->setLineWidth(2);
    sampleview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sampleview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The canvas gets the height left inside the view's frame, so the view lines up with the list
    // and the scroll region just fills it, with nothing to scroll.
    const int sample_height = fontlist_->height() - 2 * sampleview_->frameWidth();
    sample_->set_scrollregion(0, 0, sample_width, sample_height);
    sampleview_->setFixedSize(sample_width + 2 * sampleview_->frameWidth(), fontlist_->height());

    auto *grid = new QGridLayout;
    grid->addWidget(heading_, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("フォント名"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("サンプル"), this), 1, 2);
    grid->addWidget(fontlist_, 2, 0, 1, 2);
    grid->addWidget(sampleview_, 2, 2);
    grid->addWidget(note_, 3, 0, 1, 3);

    const OkCancel buttons = ok_cancel_row(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &FontSelect_dialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &FontSelect_dialog::cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.row);
    fontlist_->setFocus();
}

// As a child widget the view would otherwise be deleted by the base class, after the member
// `sample_` is already gone. Deleting it here also takes it off the parent's list of children, so
// it is not deleted twice.
FontSelect_dialog::~FontSelect_dialog()
{
    // The view shows the canvas: it goes first.
    delete sampleview_;
}

QString FontSelect_dialog::selected() const
{
    // Single selection mode allows one item at most, so the first is the whole selection.
    const QList<QListWidgetItem *> items = fontlist_->selectedItems();
    return items.isEmpty() ? QString() : items.constFirst()->text();
}

void FontSelect_dialog::selection_changed()
{
    const QString family = selected();
    // Skips the redraw when the signal comes without a new family. A cleared selection is
    // remembered too but draws nothing: the old sample stays, and picking the same family again
    // redraws it.
    if (family == seen_)
        return;
    seen_ = family;
    if (!family.isEmpty())
        show_sample(family);
}

void FontSelect_dialog::show_sample(const QString &family)
{
    // Every text drawn below carries this tag, so one call removes the whole previous sample.
    sample_->delete_(sample_tag);
    const CanvasFont font{family, sample_size};
    const int step = points_to_pixels(sample_size);
    const auto text = [&](double x, double y, const QString &row) {
        sample_->create_text(x, y,
                             {.font = font,
                              .text = row,
                              .anchor = QStringLiteral("n"),
                              .tags = QStringList{sample_tag}});
    };

    double y = 10;
    // The date stands in one column at x = 200 / 6 = 33 (integer division), one piece per line of
    // `tatedatestr`, each a step lower.
    for (const QString &row : tatedatestr(sample_date).split(QChar('\n'))) {
        text(sample_width / 6, y, row);
        y += step;
    }

    // Draws an address as columns from right to left: `x` is the first column's place and moves
    // one step left after each.
    const auto address = [&](double x, const QString &address_text) {
        for (const QString &column : memotatenaka(address_text)) {
            double row_y = 13;
            // Line breaks and spaces both part a column into pieces, and empty pieces take up no
            // row. The copy is needed because `replace` changes the string it is called on.
            for (const QString &piece : QString(column)
                                            .replace(QChar('\n'), QChar(' '))
                                            .split(QChar(' '), Qt::SkipEmptyParts)) {
                text(x, row_y, piece);
                row_y += step;
            }
            x -= step;
        }
    };
    // The first address starts at 200 * 5 / 6 = 166 and the second at 100, each plus `fntsp`. The
    // "##" prefix makes `memotatenaka` lay out the second one in the other vertical form.
    address(sample_width * 5 / 6 + constants::fntsp, sample_address);
    address(sample_width * 3 / 6 + constants::fntsp, QStringLiteral("##") + sample_address);
}

void FontSelect_dialog::ok()
{
    result_ = selected();
    accept();
}

void FontSelect_dialog::cancel()
{
    // Closing the dialog by Escape goes straight to `reject`, and the result is then empty as
    // well, since only `ok` writes a family to it.
    result_.clear();
    reject();
}

QString select_font(AppContext &ctx, const FontList &families)
{
    // The dialog lives on the stack, so the family is copied out before it is destroyed.
    FontSelect_dialog dialog(ctx, ctx.dialogs->owner(), families);
    ctx.dialogs->run(dialog);
    return dialog.result_family();
}
