#pragma once

#include "canvas/canvas_event.h"
#include "canvas/item_options.h"
#include "chart/kinbox_links.h"
#include "chart/routing.h"
#include "state/chart_object.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct AppContext;

// Kinds of a connection line, the values of `twoof`.
namespace linekinds
{
inline const QString fuhu = QStringLiteral("fuhu");   // marriage line
inline const QString oyako = QStringLiteral("oyako"); // parent-child line
} // namespace linekinds

// The clear space between the two lines of a double line, whatever its
// width, and the slashes of the divorce mark.
inline constexpr double double_line_gap = 3;
inline constexpr int divorce_slashes = 2;

// The segment a press grabbed: the axis it moves along ("x" sideways, "y" up
// and down) and its index in the route.
struct Movtarget {
    QString axis;
    int index = 0;
};

// A connection line: a marriage line between two boxes, or a parent-child
// line from a parent box or a marriage line down to a child box. It draws one
// canvas item, binds its own handlers and refers to its ends by absolute id.
class Setsuzoku : public ChartObject, public KinboxLine
{
  public:
    // Builds and draws a line of kind `twoof` along `route`, takes the next
    // absolute id and binds its handlers; the caller registers it.
    static std::shared_ptr<Setsuzoku> create(AppContext &ctx, const QString &twoof,
                                             const Route &route);

    // Rebuilds a line from its state (a snapshot or a chart file's object)
    // without drawing, new id or registry change.
    static std::shared_ptr<Setsuzoku> from_state(AppContext &ctx, const Value &state);

    // The complete state as a chart object "Setsuzoku": the construction
    // attributes in their fixed order, then the drag attributes in the order
    // they were first set.
    Value to_state() const;

    void setcoords() override;
    Value snapshot() override;
    void redraw() override;
    void move_by(double dx, double dy) override;

    void set_tag_bind();
    void popup(const CanvasEvent &event);
    // Edits dash, width and colour through the style dialog; on OK pushes
    // [CHG, LINE, snapshot before].
    void line_style();
    void line_iconfig();
    void mkline();
    // Removes the line's item and its bindings from the canvas.
    void delete_item();

    // Segment drag, from a press on the line in Mode::Nor (PressDoes::grab).
    void linepressed(const CanvasEvent &event);
    void linedrag(const CanvasEvent &event);
    void b1release(const CanvasEvent &event);
    // Re-hangs the child lines after this marriage line was dragged: one
    // entry [absid, previous route] per child line it re-routed.
    ValueList withlines();

    void delline(const CanvasEvent &event);
    ValueList deleteme() override;
    ValueList delline_sub();
    ValueList follow_box(int boxid) override;

    void addlineid(int lid);
    void dellineid(int lid);
    void addboxid(int aid);
    void lineclick(const CanvasEvent &event);

    bool is_fuhu() const { return twoof == linekinds::fuhu; }
    // The canvas options that draw the pair of a double line and the divorce
    // mark, from the two attributes.
    ItemOptions decoration() const;
    // How far each line of a double line lies beside the route; 0 for a
    // single line.
    double pair_offset() const { return double_line ? (double_line_gap + line_width) / 2 : 0; }

    QString twoof;
    QList<int> frtoids;
    QList<int> lineids;
    Route linecoords;
    bool drag_flg = false;
    QList<int> dash_ptrn;
    int line_width = 1;
    QString line_color;
    int lineid = 0;
    // A marriage line drawn as two parallel lines (二重線), and the mark of
    // a divorce across it. Stored only when set: files of earlier versions
    // of this program have neither.
    bool double_line = false;
    bool divorce_mark = false;

    // Segment drag: pointer at the press, route at the press, the grabbed
    // segment (none when the press grabbed nothing), pointer of the last step.
    double x = 0, y = 0;
    Route keep;
    std::optional<Movtarget> movtarget;
    double evx = 0, evy = 0;

  private:
    explicit Setsuzoku(AppContext &ctx);

    // Remembers that a drag attribute now has a value, for the state's order.
    void touch(const QString &attribute);
    // Routes the child line `child` from `start` on this marriage line to
    // its child box; gives the child line's previous route.
    Route rehang_child(Setsuzoku &child, QPointF start);

    AppContext &ctx_;
    QStringList touched_;
};
