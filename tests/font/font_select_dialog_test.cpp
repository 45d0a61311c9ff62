/*
 * Drives the font chooser without running it modally: the tests pick rows and click buttons on the
 * dialog object, then read its widgets, its sample canvas and its result. Each dialog gets the
 * list from two_families(), so the outcome does not hang on the listed fonts being installed.
 * Selecting a row redraws the sample in that family, and sample_columns() turns the drawn items
 * back into columns of text that can be compared.
 */
#include "app/font_select_dialog.h"
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "state/app_context.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

namespace
{

// Row 0 is IPA明朝 and row 1 IPAGothic; the tests pick rows by these numbers.
FontList two_families()
{
    return {{QStringLiteral("IPA明朝"), {"IPAMincho", "IPA明朝"}},
            {QStringLiteral("IPAGothic"), {"IPAGothic", "IPAゴシック"}}};
}

void select(FontSelect_dialog &dialog, int row)
{
    dialog.fontlist()->setCurrentRow(row);
}

// The sample's texts by column: x → texts from the top, with their tops.
struct Column {
    // texts[i] is drawn at height tops[i]; both grow together in sample_columns().
    QStringList texts;
    QList<double> tops;
};
// Groups the items by their x, cut to a whole number. Within a column they keep the order in which
// find_withtag() gives them and are not sorted by height, so the checks on first() and on rows
// also rely on drawing from the top down.
std::map<int, Column> sample_columns(const Canvas &canvas)
{
    std::map<int, Column> columns;
    for (const int id : canvas.find_withtag(QStringLiteral("sample"))) {
        const QList<double> at = canvas.coords(id);
        Column &column = columns[int(at[0])];
        column.texts << canvas.itemcget(id).text.value_or(QString());
        column.tops << at[1];
    }
    return columns;
}

} // namespace

TEST(FontSelectDialog, LayoutTextsAndList)
{
    AppContext ctx;
    // cursys decides the family of the fixed texts, whatever system the test runs on: Linux gives
    // the heading IPA明朝, Windows gives the note ＭＳ ゴシック.
    ctx.cursys = QStringLiteral("Linux");
    FontSelect_dialog dialog(ctx, nullptr, two_families());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フォント名選択ダイアログ"));
    EXPECT_EQ(dialog.heading()->text(),
              QStringLiteral("表示用フォントに設定するフォントを選んでください。"));
    EXPECT_TRUE(dialog.heading()->font().bold());
    EXPECT_EQ(dialog.heading()->font().pointSize(), 10);
    EXPECT_EQ(dialog.heading()->font().family(), QStringLiteral("IPA明朝"));
    EXPECT_EQ(dialog.note()->text(),
              QStringLiteral("※日本語フォント以外のサンプル表示はシステムが\n"
                             "代替フォントで表示している可能性があります。"));
    EXPECT_EQ(dialog.note()->font().pointSize(), 8);
    ASSERT_EQ(dialog.fontlist()->count(), 2);
    EXPECT_EQ(dialog.fontlist()->item(0)->text(), QStringLiteral("IPA明朝"));
    EXPECT_EQ(dialog.fontlist()->item(1)->text(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(dialog.fontlist()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(dialog.fontlist()->selectedItems().isEmpty());
    EXPECT_EQ(dialog.sample().scrollregion().width(), 200);
    EXPECT_EQ(dialog.sampleview()->frameWidth(), 2);
    // With no row selected at the start there is no family to draw in, so the sample is empty.
    EXPECT_TRUE(dialog.sample().find_withtag(QStringLiteral("sample")).isEmpty());

    // focusWidget() names the child that would get the keyboard, so it can be checked without
    // showing the dialog.
    EXPECT_EQ(dialog.focusWidget(), dialog.fontlist());

    AppContext windows;
    windows.cursys = QStringLiteral("Windows");
    FontSelect_dialog on_windows(windows, nullptr, two_families());
    EXPECT_EQ(on_windows.note()->font().family(), QStringLiteral("ＭＳ ゴシック"));
}

TEST(FontSelectDialog, SampleFollowsTheSelection)
{
    AppContext ctx;
    FontSelect_dialog dialog(ctx, nullptr, two_families());
    select(dialog, 1);
    // These ids are kept to check later that the next selection removes the items.
    const QList<int> first = dialog.sample().find_withtag(QStringLiteral("sample"));
    ASSERT_FALSE(first.isEmpty());
    for (const int id : first) {
        const ItemOptions item = dialog.sample().itemcget(id);
        EXPECT_EQ(item.font->family, QStringLiteral("IPAGothic"));
        EXPECT_EQ(item.font->size, 12);
        EXPECT_EQ(item.anchor, QStringLiteral("n"));
    }

    // Date at 33 from 10; plain address three columns leftwards from 169;
    // the full-width address from 103. Rows 16 apart.
    const auto columns = sample_columns(dialog.sample());
    // std::map walks its keys upwards, so the x values come out sorted from left to right.
    std::vector<int> xs;
    for (const auto &[x, column] : columns)
        xs.push_back(x);
    // 33 is the date, 71, 87 and 103 the full-width address, 137, 153 and 169 the plain one;
    // columns of one address lie 16 apart.
    EXPECT_EQ(xs, (std::vector<int>{33, 71, 87, 103, 137, 153, 169}));
    const Column &date = columns.at(33);
    // 29 and 31 each take one row, so ten characters fill eight rows, the last at 10 + 16 * 7 =
    // 122.
    EXPECT_EQ(date.texts, (QStringList{"平", "成", "29", "年", "3", "月", "31", "日"}));
    for (int i = 0; i < date.tops.size(); ++i)
        EXPECT_EQ(date.tops[i], 10 + 16 * i);
    EXPECT_EQ(columns.at(169).texts.first(), QStringLiteral("あ"));
    EXPECT_EQ(columns.at(169).tops.first(), 13);
    EXPECT_EQ(columns.at(169).tops[1], 29);
    // "２３４５" stays digits in pairs in the plain form, one per row in the
    // full-width form.
    EXPECT_TRUE(columns.at(153).texts.contains(QStringLiteral("23")));
    EXPECT_TRUE(columns.at(87).texts.contains(QStringLiteral("２")));
    EXPECT_FALSE(columns.at(87).texts.contains(QStringLiteral("23")));

    select(dialog, 0);
    const QList<int> second = dialog.sample().find_withtag(QStringLiteral("sample"));
    // The text stays the same and only the family changes, so the number of items must too.
    EXPECT_EQ(second.size(), first.size());
    for (const int id : first)
        EXPECT_FALSE(dialog.sample().exists(id));
    for (const int id : second)
        EXPECT_EQ(dialog.sample().itemcget(id).font->family, QStringLiteral("IPA明朝"));

    // Losing the selection keeps the last sample.
    dialog.fontlist()->clearSelection();
    EXPECT_EQ(dialog.sample().find_withtag(QStringLiteral("sample")), second);
}

TEST(FontSelectDialog, Results)
{
    AppContext ctx;
    {
        FontSelect_dialog dialog(ctx, nullptr, two_families());
        select(dialog, 1);
        // The click closes the dialog at once, so the result can be read without exec().
        dialog.okbutton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.result_family(), QStringLiteral("IPAGothic"));
    }
    {
        FontSelect_dialog dialog(ctx, nullptr, two_families());
        select(dialog, 1);
        dialog.cancelbutton()->click();
        // Cancel drops the family although a row was selected.
        EXPECT_EQ(dialog.result_family(), QString());
    }
    {
        FontSelect_dialog dialog(ctx, nullptr, two_families());
        dialog.okbutton()->click();
        // OK without a selection gives the same empty family as Cancel, so callers can take an
        // empty name as no choice.
        EXPECT_EQ(dialog.result_family(), QString());
    }
}
