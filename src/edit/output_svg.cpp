#include "edit/output_svg.h"

#include "canvas/canvas.h"
#include "canvas/svg_save.h"
#include "chart/kinbox.h"
#include "chart/object_from_state.h"
#include "edit/gridlines.h"
#include "edit/long_work.h"
#include "edit/output_name.h"
#include "io/file_write.h"
#include "io/node_pool.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QIODevice>

namespace
{

constexpr double export_margin = 30;

// A large drawing goes out to the disk every so many bytes while the rest is
// made, so that the flush at the end finds little left to wait for; asking
// for every piece would cost more than it saves.
constexpr qint64 writeout_step = 8 << 20;

// The registry as it was before the export: each object with its entry, its
// coordinates taken from the sheet, and the next absolute id. The export
// changes only the sheet, so each object's state is taken as it is rebuilt:
// the whole chart's states at once would take as much memory again as the
// chart's file read in.
struct Snapshot {
    std::vector<KinboxEntry> entries;
    int absidnow = 1;
};

Snapshot take_snapshot(AppContext &ctx)
{
    Snapshot snapshot;
    LongWork::expect(qsizetype(ctx.doc.kinboxlist.size()));
    snapshot.entries.reserve(ctx.doc.kinboxlist.size());
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        entry.obj->setcoords();
        snapshot.entries.push_back(entry);
        LongWork::step();
    }
    snapshot.absidnow = ctx.doc.absidnow;
    return snapshot;
}

// Clears the sheet and draws it anew: the grid lines, then every object of
// the snapshot rebuilt from its state, in registry order. An object whose
// class cannot be rebuilt keeps its old instance, drawn anew, so that nothing
// of the chart is lost. The snapshot is used up: each old object and its
// state go as soon as the new object stands, so that the chart is not held
// twice at any time.
void rebuild_sheet(AppContext &ctx, Snapshot &snapshot)
{
    Canvas &canvas = *ctx.canvas;
    // Every item goes at once: a tag added to each first would cost a large
    // chart tens of megabytes.
    canvas.delete_(QStringLiteral("all"));
    gridlines(ctx);
    LongWork::expect(2 * qsizetype(snapshot.entries.size()));
    ctx.cur_insta.reset();
    ctx.doc.kinboxlist.clear();
    std::vector<KinboxEntry> entries;
    entries.reserve(snapshot.entries.size());
    for (KinboxEntry &entry : snapshot.entries) {
        // With its items gone, the object keeps the coordinates taken before.
        std::shared_ptr<ChartObject> obj = object_from_state(ctx, entry.obj->snapshot());
        entries.push_back({obj ? std::move(obj) : entry.obj, entry.cid, entry.aid});
        entry = KinboxEntry();
        LongWork::step();
    }
    ctx.doc.kinboxlist.assign(std::move(entries));
    ctx.doc.absidnow = snapshot.absidnow;
    // The objects redraw in registry order; a redraw may look up others.
    for (std::size_t i = 0; i < ctx.doc.kinboxlist.size(); ++i) {
        ctx.doc.kinboxlist[i].obj->redraw();
        LongWork::step();
    }
    ctx.cur_insta.reset();
}

} // namespace

void box_fill(AppContext &ctx, const QString &color, const QList<int> &defbx,
              const QList<int> &chgbx, bool flg)
{
    for (const int id : defbx)
        ctx.canvas->itemconfigure(id, {.fill = color});
    if (flg)
        return;
    for (const int id : chgbx)
        ctx.canvas->itemconfigure(id, {.fill = color});
}

ExportFills ask_export_fills(AppContext &ctx)
{
    ExportFills fills;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        const auto *box = dynamic_cast<const Kinbox *>(entry.obj.get());
        if (!box)
            continue;
        (box->bg_color == constants::kucolor ? fills.defbx : fills.chgbx).append(entry.cid);
    }
    if (!fills.chgbx.isEmpty())
        fills.keep = !ctx.dialogs->askyesno(QStringLiteral("Box背景色"),
                                            QStringLiteral("Boxの背景色を白に統一しますか？"));
    return fills;
}

bool with_export_drawing(AppContext &ctx, const ExportFills &fills, SheetAfterExport after,
                         const std::function<bool(const Canvas &)> &draw)
{
    const bool rebuild = after == SheetAfterExport::rebuilt;
    bool done = false;
    {
        Snapshot snapshot = rebuild ? take_snapshot(ctx) : Snapshot();
        del_gridlines(ctx);
        box_fill(ctx, QStringLiteral("white"), fills.defbx, fills.chgbx, fills.keep);
        done = draw(*ctx.canvas);
        if (rebuild)
            rebuild_sheet(ctx, snapshot);
    }
    // The saved states took as much as the chart's file would.
    release_unused_nodes();
    return done;
}

QString svgout(AppContext &ctx, const QString &spsvgname, SheetAfterExport after)
{
    if (ctx.doc.kinboxlist.empty()) {
        ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                              QStringLiteral("出力するデータがありません。"));
        return {};
    }
    const QString path = spsvgname.isEmpty() ? output_name(ctx, QStringLiteral(".svg")) : spsvgname;
    if (path.isEmpty())
        return {};

    const ExportFills fills = ask_export_fills(ctx);
    QString error;
    bool written = false;
    {
        const LongWork work(ctx.dialogs->owner(), QStringLiteral("SVGを出力しています..."));
        written = with_export_drawing(ctx, fills, after, [&](const Canvas &canvas) {
            return write_whole_file(
                path,
                [&canvas](QIODevice &file) {
                    qint64 sent = 0;
                    return write_svg_drawing(canvas, export_margin, file, [&file, &sent] {
                        LongWork::keep_alive();
                        if (file.pos() - sent >= writeout_step) {
                            start_writeout(file);
                            sent = file.pos();
                        }
                    });
                },
                error);
        });
    }

    if (!written) {
        // Output into a temporary file is reported by the command that asked
        // for it.
        if (spsvgname.isEmpty())
            ctx.dialogs->showerror(
                QStringLiteral("エラー"),
                QStringLiteral("%1に出力できませんでした。\n%2").arg(path, error));
        return {};
    }
    ctx.dialogs->showinfo(QStringLiteral("SVG出力"),
                          QStringLiteral("%1に出力しました。").arg(path));
    return path;
}
