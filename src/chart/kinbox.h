#pragma once

#include "canvas/canvas_event.h"
#include "canvas/canvas_font.h"
#include "canvas/item_options.h"
#include "chart/box_style.h"
#include "state/chart_object.h"
#include "state/undo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct AppContext;

// A person box: one grid cell showing a person's relationship, name, dates of
// birth and death and address in vertical writing, in looks taken from the
// default style record. The box draws itself, binds its own handlers and
// deletes its own items; the registry refers to it by absolute id.
class Kinbox : public ChartObject
{
  public:
    // Builds a box in the cell `zahyo` [left, top, right, bottom]: styles,
    // fonts, rectangle, absolute id (not while an undo runs), diagonal lines,
    // bindings, then the attribute dialog (or, with a paste option, the texts
    // and looks of the copy buffer). The caller registers and records the box
    // unless `edit_cancel` came back true.
    static std::shared_ptr<Kinbox> create(AppContext &ctx, const QList<double> &zahyo,
                                          int paste = 0);

    // Rebuilds a box from its state (a snapshot or a chart file's object)
    // without drawing, dialog, new id or registry change.
    static std::shared_ptr<Kinbox> from_state(AppContext &ctx, const Value &state);

    // The complete state as a chart object "Kinbox": the construction
    // attributes in their fixed order, then the drag attributes in the order
    // they were first set.
    Value to_state() const;

    void setcoords() override;
    Value snapshot() override;
    void redraw() override;
    void move_by(double dx, double dy) override;

    // Opens the attribute dialog (unless `paste` is given), takes changed texts
    // and draws them. Gives the record [CHG, BOX, snapshot before] when a text
    // changed; the caller pushes it.
    std::optional<UndoRecord> kinbox_edit(int paste = 0);

    void show_kinbox();
    // Draws a date's rows, given one text of rows separated by line breaks.
    void dateshow(QStringView rows, double x, int size, const CanvasFont &font,
                  const QString &color, const QStringList &itemtags);
    void mkkukei();
    void show_diagline();
    void show_diagline_sub(double x0, double y0, double x1, double y1);
    void set_font_size_style();
    CanvasFont set_font_sub(int size, int bold, int italic) const;
    void show_chg_style();
    void show_chg_font();
    void from_buf_without_style();
    void from_buf_style();
    // Pastes the copy buffer onto the box: its texts for with_style and
    // no_style, its looks for with_style and only_style; then redraws.
    void replace_paste(int opt);

    // The one-box looks dialog. On OK gives the snapshot taken before the
    // change (none while an undo runs) and redraws the box in its new looks.
    std::optional<Value> looks_conf();
    // The box's looks, and taking them into its style fields.
    BoxStyle style() const;
    void take_style(const BoxStyle &style);
    // Takes the looks and redraws.
    void set_style(const BoxStyle &style);
    void addlineid(int lid);
    void dellineid(int lid);
    // Linked memos: an id is added once, at the place of its id (so an undo
    // gives it back its place), and removed wherever it stands.
    void addmemoid(int mid);
    void delmemoid(int mid);

    // Mouse interaction.
    void set_tag_bind();
    void pressed(const CanvasEvent &event);
    void dragging(const CanvasEvent &event);
    void b1release(const CanvasEvent &event);
    ValueList withlines();
    void kinbox_doubleclick(const CanvasEvent &event);
    void popup(const CanvasEvent &event);
    // Completes a pending memo link: a press on the box in Mode::Nor while the
    // memo `cur_insta` waits to be linked (PressDoes::link_memo) links it to
    // this box and records [BOXIN, MEMO, pair].
    void takeboxmemo(const CanvasEvent &event);
    // Deletes the box with its linked memos and its lines. Gives their
    // snapshots (memos, lines, the box last), none while an undo runs.
    ValueList deleteme();
    // Removes the box's rectangle, texts and diagonal lines from the canvas.
    void delete_items();

    QList<double> kukei;
    int kuid = 0;
    QList<double> skukei;
    int skuid = 0;
    QList<int> lineids;
    QList<int> memoids;
    bool edit_cancel = false;

    QString zoku, name, birth, die, addr;
    QString tate_zoku;
    Value tate_name = QString(); // list of columns, or the empty text before the first edit
    QString tate_birth, tate_die;
    Value tate_addr = QString();

    int size_zoku = 0, zoku_bold = 0, zoku_italic = 0;
    int size_name = 0, name_bold = 0, name_italic = 0;
    int size_birth = 0, birth_bold = 0, birth_italic = 0;
    int size_die = 0, die_bold = 0, die_italic = 0;
    int size_addr = 0, addr_bold = 0, addr_italic = 0;
    QList<int> dashptn;
    int outlinewidth = 1;
    QString zoku_color, name_color, birth_color, die_color, addr_color, outline_color, bg_color;
    int diagline = 0;
    int diagwidth = 1;
    QList<int> diagptrn;
    QString diagcolor;
    CanvasFont zokufont, namefont, birthfont, diefont, addrfont;

    // Drag in progress: reference point, last pointer position, last step.
    double x = 0, y = 0, evx = 0, evy = 0, xmov = 0, ymov = 0;

  private:
    explicit Kinbox(AppContext &ctx);

    void construct(const QList<double> &zahyo, int paste);
    void try_step(double dx, double dy);
    void follow_pointer();
    // The tags of the text items of a field; `atrb` is the box's own tag,
    // made once for all its fields.
    static QStringList text_tags(const QString &fieldtag, const QString &atrb);
    // The options of a field's text items but their text, which all the
    // rows of the field share.
    static ItemOptions row_look(const CanvasFont &font, const QString &color,
                                const QStringList &itemtags);
    // Draws one row of a text in the field's look, anchored at its top
    // centre.
    void draw_row(double x, double y, QStringView row, ItemOptions &look);
    // Remembers that a drag attribute now has a value, for the state's order.
    void touch(const QString &attribute);

    AppContext &ctx_;
    QStringList touched_;
};
