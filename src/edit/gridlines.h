#pragma once

#include <QString>
#include <memory>

struct AppContext;
struct CanvasEvent;

// A grid line that takes clicks: the upper edge of a row ("upper") or the
// left edge of a column ("left"). It lives as long as its canvas item's
// bindings, which hold it.
class ULGridline : public std::enable_shared_from_this<ULGridline>
{
  public:
    // Draws the line at `coord` across the sheet and binds its clicks.
    static void create(AppContext &ctx, const QString &type, int coord);

    QString type;
    int coord = 0;
    int gid = 0;

  private:
    ULGridline(AppContext &ctx, QString type, int coord);
    void mkgridline();
    void set_tag_bind();
    // Left press in the row/column modes: insert or remove at once.
    void rc_ins_rmv(const CanvasEvent &event);
    // Left release in Mode::Nor: the row or column menu at the pointer.
    void gridlineclick(const CanvasEvent &event);

    AppContext &ctx_;
};

// Draws every grid line of the current sheet size `xmax` × `ymax`.
void gridlines(AppContext &ctx);

// Deletes every grid line.
void del_gridlines(AppContext &ctx);
