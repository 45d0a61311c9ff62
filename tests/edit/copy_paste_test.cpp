/*
 * Copies a box into the context's buffer and pastes it onto another box or into a free cell, with
 * texts and looks, texts alone or looks alone. PasteSheet sets up a source box, a target box and
 * the values an empty box would have; copy() fills the buffer, a right click opens the box menu or
 * the sheet menu, and triggering an entry pastes. Results are compared as lists of field values
 * taken from box snapshots, and undo is checked by comparing the whole chart stream. The menus
 * depend on shared context state: the buffer, the clicked point and the line mode.
 */
#include "app/menu_wiring.h"
#include "edit/copy_paste.h"
#include "edit/looks_sheet.h"

#include <gtest/gtest.h>

namespace
{

const char *text_fields[] = {"zoku",      "name",      "birth",      "die",      "addr",
                             "tate_zoku", "tate_name", "tate_birth", "tate_die", "tate_addr"};
const char *look_fields[] = {
    "size_zoku",  "zoku_bold",   "zoku_italic",  "size_name",  "name_bold",     "name_italic",
    "size_birth", "birth_bold",  "birth_italic", "size_die",   "die_bold",      "die_italic",
    "size_addr",  "addr_bold",   "addr_italic",  "dashptn",    "outlinewidth",  "zoku_color",
    "name_color", "birth_color", "die_color",    "addr_color", "outline_color", "bg_color",
    "diagline",   "diagwidth",   "diagptrn",     "diagcolor",  "zokufont",      "namefont",
    "birthfont",  "diefont",     "addrfont"};

// Taking the array by reference lets N be deduced, so the loop covers the whole table. The values
// keep the order of the keys, which lets two boxes be compared with a single ==.
template <std::size_t N> Value fields_of(const Value &state, const char *(&keys)[N])
{
    ValueList values;
    for (const char *key : keys)
        values.push_back(state[key]);
    return Value(std::move(values));
}

Value texts_of(Kinbox &box)
{
    return fields_of(box.snapshot(), text_fields);
}
Value looks_of(Kinbox &box)
{
    return fields_of(box.snapshot(), look_fields);
}

// A sheet with a box in its own looks (the source) and one in the default
// looks with a line and a memo attached (the target).
struct PasteSheet : LooksSheet {
    std::shared_ptr<Kinbox> source, target;
    Value default_looks, empty_texts;

    PasteSheet()
    {
        // Without this binding a simulated right click would not reach canbtn3, and the menus
        // would stay closed.
        canvas.bind_canvas(CanvasPattern::release(3),
                           [this](const CanvasEvent &e) { ctx.commands.canbtn3(e); });
        // A throwaway box shows what the defaults are: its looks are read first, then undo takes
        // it off the sheet, leaving cell (4, 2) free again.
        auto blank = add_box(4, 2, {"", "", "", "", ""});
        default_looks = looks_of(*blank);
        undo(ctx);
        // A box pasted without texts has never had any: its name and address
        // columns are empty texts, not empty lists.
        empty_texts = ValueList(10, Value(QString()));

        source = add_box(0, 0, {"長男", "山田\n太郎", "昭和1年", "平成2年", "東京都"});
        source->size_name = 16;
        // The italic flag is left alone, so the copied name style reads 16, 1, 0.
        source->name_bold = 1;
        source->dashptn = {3, 5};
        source->outlinewidth = 2;
        source->zoku_color = "red";
        source->bg_color = "#FFFFFF";
        source->diagline = constants::both_diag;
        source->show_chg_style();
        target = add_box(1, 0, {"長女", "山田花子", "", "", "大阪府"});
        // No line or memo with these ids is made here; they are marks that a paste onto the box
        // has to leave in place.
        target->lineids = {90};
        target->memoids = {91};
        // Adding the boxes left undo records and a modified chart; clearing both lets the tests
        // count records from zero.
        ctx.doc.clear_history();
        ctx.doc.clear_modified();
        dialogs.clear_shown();
    }

    void copy(const std::shared_ptr<Kinbox> &box)
    {
        // The copy command takes its box from cur_insta, so that has to be set first.
        ctx.cur_insta = box;
        ctx.commands.copytobuffer();
    }

    QMenu *paste_submenu(QMenu *menu) { return find_entry(menu, "貼り付け")->menu(); }
};

struct PasteCase {
    int option;
    bool texts_from_buffer; // else from the target (on a box) or none (in a cell)
    bool looks_from_buffer; // else from the target (on a box) or the defaults (in a cell)
};

// The rows stand in the order of the paste submenu's entries, and an option's value is its entry's
// place counted from 1.
const PasteCase paste_cases[] = {
    {constants::with_style, true, true},
    {constants::no_style, true, false},
    {constants::only_style, false, true},
};

} // namespace

TEST(CopyPaste, CopyFillsTheBufferWithoutARecord)
{
    PasteSheet sheet;
    EXPECT_FALSE(sheet.ctx.enable_paste);
    sheet.copy(sheet.source);
    EXPECT_TRUE(sheet.ctx.enable_paste);
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
    const Value &buf = sheet.ctx.copy_buf;
    // The buffer's parts go by position: 0 and 1 hold the five texts in their two forms, 3 the
    // name's size, bold and italic, 7 the outline's dash pattern and width, 8 the colours from
    // zoku_color to bg_color, and 9 the diagonals' kind, width, pattern and colour.
    ASSERT_EQ(buf.size(), 10u);
    EXPECT_EQ(buf[0], Value(ValueList{"長男", "山田\n太郎", "昭和1年", "平成2年", "東京都"}));
    EXPECT_EQ(buf[1][1], sheet.source->tate_name);
    EXPECT_EQ(buf[3], Value(ValueList{16, 1, 0}));
    EXPECT_EQ(buf[7], Value(ValueList{ValueList{3, 5}, 2}));
    EXPECT_EQ(buf[8][0], Value("red"));
    EXPECT_EQ(buf[8][6], Value("#FFFFFF"));
    EXPECT_EQ(buf[9], Value(ValueList{3, 1, ValueList{}, "black"}));

    clear_copybuf(sheet.ctx);
    EXPECT_FALSE(sheet.ctx.enable_paste);
    // A cleared buffer is an empty text, not an empty list.
    EXPECT_EQ(sheet.ctx.copy_buf, Value(QString()));
}

TEST(CopyPaste, VariantsOnABoxAndIntoACell)
{
    for (const PasteCase &c : paste_cases) {
        for (const bool onto_box : {true, false}) {
            SCOPED_TRACE(
                QString("option %1 %2").arg(c.option).arg(onto_box ? "box" : "cell").toStdString());
            // A fresh sheet for each of the six rounds keeps records and boxes of one from
            // counting in the next.
            PasteSheet sheet;
            AppContext &ctx = sheet.ctx;
            const Value source_texts = texts_of(*sheet.source);
            const Value source_looks = looks_of(*sheet.source);
            const Value target_texts = texts_of(*sheet.target);
            const Value target_looks = looks_of(*sheet.target);
            sheet.copy(sheet.source);
            // The source changes after the copy: the buffer holds the copy.
            sheet.source->zoku = "次男";
            sheet.source->size_zoku = 20;
            // Taken after the source was changed, since the undo at the end takes back the paste
            // but not that change.
            const QByteArray before = sheet.chart_stream();

            std::shared_ptr<Kinbox> result;
            if (onto_box) {
                ctx.cur_insta = sheet.target;
                const Value snapshot_before = sheet.target->snapshot();
                // Through the box menu's entry.
                sheet.right_click(xmargin + xttl + 40, 100);
                ASSERT_TRUE(sheet.menus.popup_menu->isVisible());
                // Options count from 1 and actions() from 0, hence the minus one.
                sheet.paste_submenu(sheet.menus.popup_menu)->actions()[c.option - 1]->trigger();
                sheet.menus.popup_menu->hide();
                result = sheet.target;
                ASSERT_EQ(ctx.doc.undolist().size(), 1u);
                EXPECT_EQ(ctx.doc.undolist()[0].did, "REPLACE");
                // A REPLACE record holds the box as it was before the paste, whereas the PASTE
                // record below holds the new box.
                EXPECT_EQ(ctx.doc.undolist()[0].instadmp, snapshot_before);
                EXPECT_EQ(result->lineids, QList<int>{90});
                EXPECT_EQ(result->memoids, QList<int>{91});
                // The target keeps its own place; the source's rectangle is not pasted.
                EXPECT_EQ(result->kukei, (QList<double>{190, 50, 270, 200}));
            } else {
                sheet.right_click(xmargin + 2 * xttl + 40, 100);
                ASSERT_TRUE(sheet.menus.paste_menu->isVisible());
                sheet.paste_submenu(sheet.menus.paste_menu)->actions()[c.option - 1]->trigger();
                sheet.menus.paste_menu->hide();
                ASSERT_EQ(ctx.doc.kinboxlist.size(), 3u);
                result = sheet.box_at(2);
                EXPECT_EQ(result->kukei, (QList<double>{330, 50, 410, 200}));
                EXPECT_EQ(ctx.doc.kinboxlist[2].cid, result->kuid);
                ASSERT_EQ(ctx.doc.undolist().size(), 1u);
                EXPECT_EQ(ctx.doc.undolist()[0].did, "PASTE");
                EXPECT_EQ(ctx.doc.undolist()[0].instadmp, result->snapshot());
            }
            EXPECT_EQ(ctx.doc.undolist()[0].target, "BOX");
            EXPECT_TRUE(ctx.doc.is_modified());
            EXPECT_TRUE(sheet.dialogs.shown().empty());
            // For example, only_style gives a box the source's looks but leaves its own texts,
            // while in a cell the ten texts come out empty. The source's texts are those from
            // before the change to 次男.
            EXPECT_EQ(texts_of(*result), c.texts_from_buffer ? source_texts
                                         : onto_box          ? target_texts
                                                             : sheet.empty_texts);
            EXPECT_EQ(looks_of(*result), c.looks_from_buffer ? source_looks
                                         : onto_box          ? target_looks
                                                             : sheet.default_looks);
            // The canvas shows it: the name's first row, the fill, the diagonals.
            EXPECT_EQ(*sheet.canvas.itemcget(result->kuid).fill, result->bg_color);
            // Both diagonals are two canvas items; the other looks used here have none.
            EXPECT_EQ(sheet.canvas.find_withtag(tags::diag_of(result->absid)).size(),
                      result->diagline == constants::both_diag ? 2 : 0);

            undo(ctx);
            EXPECT_TRUE(ctx.doc.undolist().empty());
            EXPECT_EQ(sheet.chart_stream(), before);
        }
    }
}

TEST(CopyPaste, PasteEntriesFollowTheBuffer)
{
    PasteSheet sheet;
    AppContext &ctx = sheet.ctx;
    sheet.right_click(xmargin + 40, 100);
    EXPECT_FALSE(find_entry(sheet.menus.popup_menu, "貼り付け")->isEnabled());
    sheet.menus.popup_menu->hide();
    // Column 3 is free: the two boxes stand in columns 0 and 1.
    sheet.right_click(xmargin + 3 * xttl + 40, 100);
    ASSERT_TRUE(sheet.menus.paste_menu->isVisible());
    EXPECT_FALSE(find_entry(sheet.menus.paste_menu, "貼り付け")->isEnabled());
    sheet.menus.paste_menu->hide();

    sheet.copy(sheet.target);
    sheet.right_click(xmargin + 40, 100);
    EXPECT_TRUE(find_entry(sheet.menus.popup_menu, "貼り付け")->isEnabled());
    sheet.menus.popup_menu->hide();
    sheet.right_click(xmargin + 3 * xttl + 40, 100);
    EXPECT_TRUE(find_entry(sheet.menus.paste_menu, "貼り付け")->isEnabled());
    sheet.menus.paste_menu->hide();

    clear_copybuf(ctx);
    sheet.right_click(xmargin + 3 * xttl + 40, 100);
    EXPECT_FALSE(find_entry(sheet.menus.paste_menu, "貼り付け")->isEnabled());
    sheet.menus.paste_menu->hide();
}

TEST(CopyPaste, SheetMenuOpensOnlyOverAFreeCellAwayFromChartItems)
{
    PasteSheet sheet;
    AppContext &ctx = sheet.ctx;
    const double free_x = xmargin + 3 * xttl;
    // A line in the gap left of the free cell, 2 units from its edge.
    sheet.canvas.create_line({free_x - 2, 0, free_x - 2, 2000},
                             {.tags = QStringList{tags::kinbox, tags::line}});
    struct Place {
        double x, y;
        bool sheet_menu;
        bool box_menu;
    };
    const Place places[] = {
        {free_x + 40, 100, true, false},                   // the middle of a free cell
        {free_x + 2, 100, false, false},                   // within 5 units of the line
        {free_x + 40, ymargin + ysize + 30, false, false}, // the gap below a cell
        {xmargin + xttl + 40, 100, false, true},           // over a box
    };
    for (const Place &p : places) {
        SCOPED_TRACE(QString("%1,%2").arg(p.x).arg(p.y).toStdString());
        sheet.right_click(p.x, p.y);
        EXPECT_EQ(sheet.menus.paste_menu->isVisible(), p.sheet_menu);
        EXPECT_EQ(sheet.menus.popup_menu->isVisible(), p.box_menu);
        if (p.sheet_menu) {
            // The clicked point is kept in evobj.
            EXPECT_EQ(ctx.evobj.x, p.x);
            EXPECT_EQ(ctx.evobj.y, p.y);
        }
        sheet.menus.paste_menu->hide();
        sheet.menus.popup_menu->hide();
    }
    // Not while one line end is picked.
    ctx.mode = modes::Lin;
    // The click below repeats the first place of the table, which opened the menu, so the refusal
    // comes from the line mode with its picked end.
    ctx.line_target = ValueList{ValueList{"KukeiOBJ", 1, ValueList{}}};
    sheet.right_click(free_x + 40, 100);
    EXPECT_FALSE(sheet.menus.paste_menu->isVisible());
}

TEST(CopyPaste, PasteIntoACellTakenMeanwhileDoesNothing)
{
    PasteSheet sheet;
    AppContext &ctx = sheet.ctx;
    sheet.copy(sheet.source);
    sheet.right_click(xmargin + 3 * xttl + 40, 100);
    sheet.menus.paste_menu->hide();
    // This fills the very cell that was clicked, after the menu had been opened for it.
    sheet.add_box(3, 0, {"", "", "", "", ""});
    // Drops the record of the box just added, so that an empty list below means the paste recorded
    // nothing.
    ctx.doc.clear_history();
    const QByteArray before = sheet.chart_stream();
    // The command is called directly, as the menu is already hidden.
    ctx.commands.pastefrombuf(constants::with_style);
    EXPECT_EQ(sheet.chart_stream(), before);
    EXPECT_TRUE(ctx.doc.undolist().empty());
}
