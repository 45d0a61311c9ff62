#pragma once

#include "canvas/canvas_event.h"
#include "canvas/canvas_font.h"
#include "canvas/item_options.h"
#include "chart/kinbox_links.h"
#include "io/value.h"
#include "state/chart_object.h"
#include "state/undo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct AppContext;

// A memo: a free text anywhere on the sheet, written vertically or
// horizontally in its own size, weight, slant and colour, either free or
// linked to one person box (it then moves and is deleted with the box). Its
// canvas items are text items found by the tag "{absid}memo"; the first one
// stands at `coords`.
class MemoText : public ChartObject, public KinboxMemo
{
  public:
    // Builds a memo at the sheet point (x, y) and runs its first edit. With
    // text it receives an absolute id, is drawn, bound and, while a linked
    // memo is being placed, entered in its box's `memoids`. The caller drops
    // it while `empty` is still set, else registers and records it.
    static std::shared_ptr<MemoText> create(AppContext &ctx, double x, double y);

    // Builds the chart's title: a free horizontal memo of `text` in the
    // title size whose first line starts at (x, y); it receives an absolute
    // id, is drawn and bound. The caller registers and records it.
    static std::shared_ptr<MemoText> create_title(AppContext &ctx, double x, double y,
                                                  const QString &text);
    static constexpr int title_size = 16;

    // Rebuilds a memo from its state (a snapshot or a chart file's object)
    // without drawing, dialog, new id or registry change.
    static std::shared_ptr<MemoText> from_state(AppContext &ctx, const Value &state);

    // The complete state as a chart object "MemoText": the construction
    // attributes in their fixed order, then the press attributes. `keep` is
    // written as the object stream of that snapshot.
    Value to_state() const;

    void setcoords() override;
    // The state without `keep`, so that snapshots never nest.
    Value snapshot() override;
    void redraw() override;
    void move_by(double dx, double dy) override;
    // Removes the memo from canvas, registry and its box. Gives the snapshot
    // taken before, none while an undo runs.
    Value deleteme() override;

    void set_font_size_style();
    // Draws the memo; unless `loadjob`, first deletes the items it shows.
    void memo_show(bool loadjob = false);
    // The memo dialog: takes the new text and orientation and deletes an
    // emptied memo. Gives the record of an existing memo's change or
    // deletion; the caller pushes it once the memo is drawn.
    std::optional<UndoRecord> memo_edit();
    // Edits and draws the memo again where it stands.
    void memo_dblclk_sub();
    // Takes a new text, as the memo dialog's OK does with it.
    void set_text(const QString &text);
    // The style dialog: size, bold, italic and colour.
    void fontsize();
    // Follows a change of the display font.
    void show_chg_font();
    void set_tag_bind();

    // Deletes the memo and records it as [DEL, MEMO, snapshot].
    void delete_recorded();

    // Link to a box, as the box-link commands and their undo change it. These
    // set the memo's side only (its `boxid` and the "{boxid}boxmemo" tag of
    // its items); the box keeps its `memoids` (Kinbox::addmemoid/delmemoid).
    bool linked() const { return boxid.has_value() && *boxid != 0; }
    void set_boxid(int box);
    void clear_boxid();

    // Fills every item of the memo with the colour.
    void fill(const QString &colour);

    // Event handlers.
    void enter(const CanvasEvent &event);
    void leave(const CanvasEvent &event);
    void pressed(const CanvasEvent &event);
    void dragging(const CanvasEvent &event);
    void b1release(const CanvasEvent &event);
    void memo_doubleclick(const CanvasEvent &event);
    void memopop(const CanvasEvent &event);

    QList<double> coords;
    bool empty = true;
    bool displayed = false;
    bool drag_flg = false;
    bool is_tate = true;
    QString memo;
    Value tatememo = QString(); // list of columns, or the empty text before the first edit
    int memo_size = 8;
    int memo_bold = 0;
    int memo_italic = 0;
    CanvasFont memofont;
    QString memo_color;
    std::optional<int> boxid; // none for a free memo
    // The memo the title command made and edits; stored only when set.
    bool is_title = false;

    // Set by a press in standard mode: the snapshot taken then and the
    // pointer position, followed through the drag.
    Value keep;
    double x = 0, y = 0;
    // Drag attributes of charts written by earlier versions of this
    // program, kept as read; none when absent.
    Value evx, evy, xmov, ymov;

  private:
    explicit MemoText(AppContext &ctx);

    void construct(double cx, double cy);
    Value state(bool with_keep) const;
    // Row height in sheet units of the memo's size.
    int fh() const;
    // One text item of the memo in its look; its items share all their
    // options but the text.
    void create_item(double ix, double iy, const QString &text, ItemOptions &look);
    // Removes every binding of the tag "{absid}memo".
    void unbind_handlers();

    AppContext &ctx_;
    // Whether a press has set `x` and `y` (and `keep`), for the state.
    bool pressed_once_ = false;
    // Anchor minus pointer at the press, so that a drag held at the sheet's
    // edge takes up the memo again where the pointer left it.
    double grab_dx_ = 0, grab_dy_ = 0;
};
