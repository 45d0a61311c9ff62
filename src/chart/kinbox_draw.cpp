/*
 * Draws a person box on the canvas: its rectangle, the vertical texts in and beside it, and its
 * diagonal lines. redraw makes the rectangle first, because the texts take their place from it and
 * the mouse bindings attach to it. Later changes go through show_chg_style or show_chg_font, which
 * delete the texts by their shared tag and draw them again while the rectangle item stays. The
 * canvas holds the current position; kukei is a copy that setcoords refreshes. Columns run from
 * right to left, with one canvas item per row.
 */
#include "canvas/canvas.h"
#include "canvas/shared_values.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "chart/routing.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <algorithm>

namespace
{

// Row height in sheet units of a text of `size` points.
int row_height(int size)
{
    // Multiplied before dividing, so that the fraction is dropped only once, at the end.
    return size * constants::dpi / constants::ppi;
}

// Where the character starting at `i` ends: a kanji outside the basic plane
// is one character of two code units.
qsizetype after_char(QStringView text, qsizetype i)
{
    // `i` must lie inside the text. A high surrogate without its partner counts as a character of
    // its own, so the result is always past `i` and the loops using it end.
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return i + (pair ? 2 : 1);
}

// Characters as the user sees them.
int char_count(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); i = after_char(text, i))
        ++count;
    return count;
}

// The code units from character `from` (counted as char_count does) up to
// `count` characters on.
QStringView chars(QStringView text, int from, int count)
{
    // Walks on from unit `i`, stopping at the end of the text, so a count that is too large gives
    // a shorter piece. If the first of four kanji is a surrogate pair, chars(row, 2, 2) starts at
    // unit 3 and takes two units.
    auto unit_of = [text](qsizetype i, int characters) {
        for (; characters > 0 && i < text.size(); --characters)
            i = after_char(text, i);
        return i;
    };
    const qsizetype start = unit_of(0, from);
    return text.sliced(start, unit_of(start, count) - start);
}

// Calls `take` with each part of a column between white space; rows holding
// only blanks (U+3000 included) give none.
template <class Take> void each_piece(QStringView column, Take take)
{
    qsizetype start = 0;
    // Runs one step past the last unit, so that the end of the column closes the last piece like
    // white space does. "ab\n\ncd" gives "ab" at i = 2, nothing at i = 3 and "cd" at i = 6.
    for (qsizetype i = 0; i <= column.size(); ++i) {
        if (i < column.size() && !column[i].isSpace())
            continue;
        if (i > start)
            take(column.sliced(start, i - start));
        start = i + 1;
    }
}

int piece_count(QStringView column)
{
    int count = 0;
    each_piece(column, [&count](QStringView) { ++count; });
    return count;
}

} // namespace

void Kinbox::setcoords()
{
    // A box not drawn yet keeps its stored rectangle.
    const QList<double> now = ctx_.canvas->coords(kuid);
    if (now.size() == 4)
        kukei = now;
}

// Needs the four values of kukei. The rectangle does not carry the tag atrb of the texts:
// show_kinbox can delete everything under that tag without losing the box, and move_by has to move
// the rectangle separately.
void Kinbox::mkkukei()
{
    kuid = ctx_.canvas->create_rectangle(kukei[0], kukei[1], kukei[2], kukei[3],
                                         {.fill = bg_color,
                                          .outline = outline_color,
                                          .width = double(outlinewidth),
                                          .dash = dashptn,
                                          .tags = QStringList{tags::kinbox, tags::box}});
}

void Kinbox::redraw()
{
    mkkukei();
    kinbox_idx(ctx_, absid); // an unregistered box is fatal
    // The new canvas item has a new id, so the registry entry must follow before anything looks
    // the box up by it.
    ctx_.doc.kinboxlist.set_cid(absid, kuid);
    show_kinbox();
    show_diagline();
    set_tag_bind();
}

// Moves the rectangle, the texts and the diagonals, but neither linked memos nor lines, which
// try_step handles. kukei keeps the old place until it is read from the canvas again.
void Kinbox::move_by(double dx, double dy)
{
    Canvas &canvas = *ctx_.canvas;
    canvas.move(kuid, dx, dy);
    canvas.move(tags::atrb(absid), dx, dy);
    canvas.move(tags::diag_of(absid), dx, dy);
}

// Can be called repeatedly: it reads the place from the canvas, deletes the earlier texts and
// draws all five anew, so it also serves after a move or a change of size.
void Kinbox::show_kinbox()
{
    setcoords();
    const QString atrb = tags::atrb(absid);
    ctx_.canvas->delete_(atrb);
    const double left = kukei[0], top = kukei[1], right = kukei[2];

    double ty = top + constants::fntsp;
    ItemOptions zoku_look = row_look(zokufont, zoku_color, text_tags(tags::zoku, atrb));
    for (QStringView row : QStringView(tate_zoku).tokenize(u'\n')) {
        draw_row(right - size_zoku, ty, row, zoku_look);
        ty += row_height(size_zoku);
    }

    // The name stands centred in the box, its columns spread around the middle.
    const QStringList namecols = to_text_list(tate_name);
    const int n = int(namecols.size());
    const int g = row_height(size_name);
    int k = 0;
    for (const QString &column : namecols)
        k = std::max(k, piece_count(column));
    // Half the height of the column with the most pieces goes above the middle. All columns start
    // at this height, so shorter ones end higher up.
    const double y0 = top + ysize / 2.0 - (k * g) / 2;
    // The first column stands furthest right and each next one a row height g further left. Three
    // columns start at the middle plus g and give +g, 0, -g; two start at plus g/2 and give +g/2,
    // -g/2; a single one stays in the middle.
    double tx = left + xsize / 2.0;
    if (n >= 3 && n % 2 == 1)
        tx += (n - 1) / 2.0 * g;
    else if (n >= 2 && n % 2 == 0)
        tx += n / 2.0 * g / 2.0;
    ItemOptions name_look = row_look(namefont, name_color, text_tags(tags::name, atrb));
    for (const QString &column : namecols) {
        ty = y0;
        for (QStringView row : QStringView(column).tokenize(u'\n')) {
            draw_row(tx, ty, row, name_look);
            ty += g;
        }
        tx -= g;
    }

    dateshow(tate_birth, right - size_birth, size_birth, birthfont, birth_color,
             text_tags(tags::birth, atrb));
    dateshow(tate_die, left + size_die, size_die, diefont, die_color,
             text_tags(tags::die, atrb));

    // The address stands in the gap to the right of the box.
    const QStringList addrcols = to_text_list(tate_addr);
    const int a = row_height(size_addr);
    // Starts with the rightmost column, so that the last one ends beside the box. With two columns
    // the first is centred 1.5 a and the second 0.5 a to the right of the edge, each plus the
    // spacing.
    tx = right + a / 2.0 + (int(addrcols.size()) - 1) * a + constants::fntsp;
    ItemOptions addr_look = row_look(addrfont, addr_color, text_tags(tags::addr, atrb));
    for (const QString &column : addrcols) {
        ty = top + norkon_ys + constants::fntsp;
        each_piece(column, [&](QStringView piece) {
            draw_row(tx, ty, piece, addr_look);
            ty += a;
        });
        tx -= a;
    }
}

// Sets a date from the bottom edge upwards, so the rows are counted in a first pass and drawn in a
// second. `x` is the centre of the column.
void Kinbox::dateshow(QStringView rows, double x, int size, const CanvasFont &font,
                      const QString &color, const QStringList &itemtags)
{
    int m = 0;
    int count = 0;
    for (QStringView row : rows.tokenize(u'\n')) {
        m = std::max(m, char_count(row));
        ++count;
    }
    const int f = row_height(size);
    // Rows of four characters take two lines each, so the column starts one
    // line higher to stay inside the box.
    const int lines = count + (m == 4 ? 1 : 0);
    // Three rows, one of them with four characters, make four lines: the column starts 4 f plus
    // the spacing above the bottom edge.
    double y = kukei[3] - (f * lines + constants::fntsp);
    ItemOptions look = row_look(font, color, itemtags);
    for (QStringView row : rows.tokenize(u'\n')) {
        // A four-character row, such as a year in digits, is split into two halves of two, the
        // lower one shifted right by the spacing.
        if (char_count(row) == 4) {
            draw_row(x, y, chars(row, 0, 2), look);
            y += f;
            draw_row(x + constants::fntsp, y, chars(row, 2, 2), look);
        } else {
            draw_row(x, y, row, look);
        }
        y += f;
    }
}

// The tag atrb is common to all texts of one box, so that one call can delete, move or bind them
// together; fieldtag tells the five kinds apart.
QStringList Kinbox::text_tags(const QString &fieldtag, const QString &atrb)
{
    return {tags::kinbox, tags::box, fieldtag, atrb};
}

ItemOptions Kinbox::row_look(const CanvasFont &font, const QString &color,
                             const QStringList &itemtags)
{
    // The anchor "n" puts the given point at the top centre of a row, which the column positions
    // rely on.
    return {.fill = color, .font = font, .anchor = QStringLiteral("n"), .tags = itemtags};
}

// Overwrites the text in the caller's `look` and leaves the rest, so one set of options serves for
// all rows of a field.
void Kinbox::draw_row(double x, double y, QStringView row, ItemOptions &look)
{
    look.text = shared_text(row);
    ctx_.canvas->create_text(x, y, look);
}

void Kinbox::show_diagline()
{
    // The old lines go before the check, so that choosing no diagonal also clears those drawn
    // before. The rectangle must exist, as its four coordinates are used below.
    ctx_.canvas->delete_(tags::diag_of(absid));
    if (diagline == constants::no_diag)
        return;
    const QList<double> c = ctx_.canvas->coords(kuid);
    const double left = c[0], top = c[1], right = c[2], bottom = c[3];
    if (diagline == constants::l_diag || diagline == constants::both_diag)
        show_diagline_sub(left, bottom, right, top);
    if (diagline == constants::r_diag || diagline == constants::both_diag)
        show_diagline_sub(left, top, right, bottom);
}

void Kinbox::show_diagline_sub(double x0, double y0, double x1, double y1)
{
    ctx_.canvas->create_line(
        {x0, y0, x1, y1},
        {.fill = diagcolor,
         .width = double(diagwidth),
         .dash = diagptrn,
         .tags = QStringList{tags::kinbox, tags::box, tags::diag, tags::diag_of(absid)}});
}

// Changes the rectangle in place instead of making a new one, so kuid and the bindings on it stay
// valid.
void Kinbox::show_chg_style()
{
    set_font_size_style();
    show_kinbox();
    ctx_.canvas->itemconfigure(kuid, {.fill = bg_color,
                                      .outline = outline_color,
                                      .width = double(outlinewidth),
                                      .dash = dashptn});
    show_diagline();
}

// For changes that touch only the texts: the rectangle and the diagonals are left as they are.
void Kinbox::show_chg_font()
{
    set_font_size_style();
    show_kinbox();
}
