#include "edit/chart_files.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/object_from_state.h"
#include "edit/backups.h"
#include "edit/chart_locks.h"
#include "edit/get_fname_with_fpath.h"
#include "edit/long_work.h"
#include "edit/sheet_size.h"
#include "font/display_font.h"
#include "io/chart_file.h"
#include "io/chart_refs.h"
#include "io/node_pool.h"
#include "io/recovery_files.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <functional>

namespace
{

bool nothing_to_save(AppContext &ctx)
{
    if (!ctx.doc.kinboxlist.empty())
        return false;
    ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                          QStringLiteral("保存すべきデータがありません"));
    return true;
}

void load_error(AppContext &ctx, const QString &text)
{
    ctx.dialogs->showerror(QStringLiteral("ロードエラー"), text);
}

// The display font of a chart being opened: taken when installed, or when
// the user wants it though it is not. The family in use already is no
// question.
void take_display_font(AppContext &ctx, const std::optional<QString> &font)
{
    if (!font || *font == ctx.dispfontname)
        return;
    if (is_font_insystem(*font)) {
        ctx.dialogs->showinfo(
            QStringLiteral("表示フォントの変更"),
            QStringLiteral("表示用フォントを保存データの%1に変更します。").arg(*font));
    } else if (!ctx.dialogs->askyesno(QStringLiteral("表示フォントの確認"),
                                      QStringLiteral("システムには存在しませんが、表示フォントを\n"
                                                     "保存データの%1に変更しますか？")
                                          .arg(*font))) {
        return;
    }
    ctx.dispfontname = *font;
    set_font_name(ctx, ctx.dispfontname);
    if (ctx.commands.setfntmenulabel)
        ctx.commands.setfntmenulabel();
}

} // namespace

Value chart_dictionary(AppContext &ctx)
{
    LongWork::expect(2 * qsizetype(ctx.doc.kinboxlist.size()));
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        entry.obj->setcoords();
        LongWork::step();
    }
    ValueList registry;
    registry.reserve(ctx.doc.kinboxlist.size());
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        registry.push_back(ValueList{entry.obj->snapshot(), entry.cid, entry.aid});
        LongWork::step();
    }
    ValueDict chart;
    chart.set(Value("kinboxlist"), Value(std::move(registry)));
    chart.set(Value("absidnow"), ctx.doc.absidnow);
    chart.set(Value("dispfontname"), ctx.dispfontname);
    chart.set(Value("xmax"), ctx.doc.xmax());
    chart.set(Value("ymax"), ctx.doc.ymax());
    chart.set(Value("boxstyles"), ctx.doc.default_box_styles);
    return Value(std::move(chart));
}

Value chart_copy_dictionary(AppContext &ctx)
{
    Value chart = chart_dictionary(ctx);
    if (!ctx.doc.origin().isEmpty())
        chart.mutable_dict().set(Value("filepathname"), ctx.doc.origin());
    return chart;
}

namespace
{

// Writes the chart that `dictionary` gives, showing progress meanwhile.
bool write_chart(AppContext &ctx, const QString &path, const std::function<Value()> &dictionary)
{
    QString error;
    bool written = false;
    {
        const LongWork work(ctx.dialogs->owner(), QStringLiteral("保存しています..."));
        const Value chart = dictionary();
        LongWork::keep_alive();
        written = write_chart_file(path, chart, error);
    }
    if (!written) {
        ctx.dialogs->showerror(QStringLiteral("セーブエラー"),
                               QStringLiteral("データ保存に失敗しました"));
        return false;
    }
    ctx.doc.clear_modified();
    return true;
}

} // namespace

bool saveto(AppContext &ctx, const QString &savefile)
{
    if (nothing_to_save(ctx))
        return false;
    return write_chart(ctx, savefile.isEmpty() ? ctx.doc.filepathname() : savefile,
                       [&ctx] { return chart_dictionary(ctx); });
}

bool save_copy(AppContext &ctx, const QString &path)
{
    if (nothing_to_save(ctx))
        return false;
    return write_chart(ctx, path, [&ctx] { return chart_copy_dictionary(ctx); });
}

bool saveas(AppContext &ctx)
{
    if (nothing_to_save(ctx))
        return false;
    const QString proposal = ctx.doc.origin();
    const QString path = proposal.isEmpty()
                             ? ctx.dialogs->asksaveasfilename(FileRequest{})
                             : get_fname_with_fpath(ctx, proposal, QStringLiteral(".sav"));
    if (path.isEmpty())
        return false;
    std::shared_ptr<ChartLock> lock;
    if (!take_chart_lock(ctx, path, QStringLiteral("それでも保存しますか？"), lock))
        return false;
    // A chart that could not be written there keeps its file and title.
    if (!saveto(ctx, path))
        return false;
    ctx.doc.set_filepathname(path);
    ctx.filelock = std::move(lock);
    return true;
}

void saveover(AppContext &ctx)
{
    if (nothing_to_save(ctx))
        return;
    if (ctx.doc.filepathname().isEmpty()) {
        saveas(ctx);
        return;
    }
    // A file opened while another editor had it is asked about again.
    std::shared_ptr<ChartLock> lock;
    if (!take_chart_lock(ctx, ctx.doc.filepathname(), QStringLiteral("それでも保存しますか？"),
                         lock))
        return;
    ctx.filelock = std::move(lock);
    saveto(ctx);
}

bool init_kinbox(AppContext &ctx)
{
    if (ctx.doc.is_modified()) {
        switch (ctx.dialogs->askyesnocancel(QStringLiteral("保存確認"),
                                            QStringLiteral("処理を続行する前に\n"
                                                           "変更内容を保存しますか？"))) {
        case DialogService::Answer::Yes:
            if (!saveas(ctx) && ctx.doc.is_modified() && !backup_or_discard(ctx))
                return false;
            break;
        case DialogService::Answer::No:
            if (!backup_or_discard(ctx))
                return false;
            break;
        case DialogService::Answer::Cancel:
            return false;
        }
    }
    ctx.doc.kinboxlist.clear();
    ctx.doc.absidnow = 1;
    ctx.doc.set_filepathname(QString());
    ctx.filelock.reset();
    ctx.doc.clear_history();
    ctx.canvas->delete_(QStringLiteral("all"));
    set_sheet_size(ctx, defmax, defmax);
    // The zoom is the view's, not the chart's: every chart starts at 100 %.
    if (ctx.commands.actual_size)
        ctx.commands.actual_size();
    ctx.copy_buf = QString();
    ctx.enable_paste = false;
    ctx.doc.replaced();
    return true;
}

void loadfrom(AppContext &ctx)
{
    const QString path = ctx.dialogs->askopenfilename(FileRequest{});
    if (!path.isEmpty())
        open_chart(ctx, path);
}

namespace
{

const QString opening_label = QStringLiteral("開いています...");

// The chart of the file at `path` with its objects rebuilt, or the message
// that says why it cannot be opened.
struct OpenedChart {
    ChartDict chart;
    std::vector<KinboxEntry> registry;
    int repaired = 0;
    QString error;
};

OpenedChart read_chart(AppContext &ctx, const QString &path)
{
    OpenedChart opened;
    const LongWork work(ctx.dialogs->owner(), opening_label);
    ReadResult read = read_chart_file(path);
    if (!read.ok()) {
        opened.error = QStringLiteral("保存データがロードできません");
        return opened;
    }
    LongWork::keep_alive();
    ChartDictCheck check = check_chart_dict(read.value);
    if (check.ok())
        check.error = check_chart_ids(check.chart);
    if (!check.ok()) {
        opened.error = QStringLiteral("保存データ形式が異なります");
        return opened;
    }
    LongWork::keep_alive();
    opened.chart = std::move(check.chart);
    opened.repaired = repair_chart_references(opened.chart.kinboxlist);
    // Every object is rebuilt before anything of the current chart changes,
    // so that a class this program cannot build refuses the whole file.
    const qsizetype count = opened.chart.kinboxlist.items().size();
    LongWork::expect(count);
    opened.registry.reserve(count);
    for (const Value &entry : opened.chart.kinboxlist.items()) {
        std::shared_ptr<ChartObject> obj = object_from_state(ctx, entry[0]);
        if (!obj) {
            opened.error = QStringLiteral("保存データがロードできません");
            return opened;
        }
        opened.registry.push_back(
            KinboxEntry{std::move(obj), int(entry[1].to_int()), int(entry[2].to_int())});
        LongWork::step();
    }
    return opened;
}

// Opens the chart; the file's values are all let go on return.
bool open_read_chart(AppContext &ctx, const QString &path)
{
    OpenedChart opened = read_chart(ctx, path);
    if (!opened.error.isEmpty()) {
        load_error(ctx, opened.error);
        return false;
    }
    const ChartDict &chart = opened.chart;
    const int repaired = opened.repaired;

    // Backups and recovery copies have no file of their own: the chart comes
    // back unnamed, still to be saved.
    const bool backup = is_backup_path(ctx, path) || is_recovery_path(path);
    std::shared_ptr<ChartLock> lock;
    if (!backup && !take_chart_lock(ctx, path, QStringLiteral("それでも開きますか？"), lock))
        return false;
    if (!init_kinbox(ctx))
        return false;
    if (backup)
        ctx.doc.set_from_backup(chart.filepathname.value_or(QString()));
    else
        ctx.doc.set_filepathname(path);
    ctx.filelock = std::move(lock);
    // The font is settled before the objects draw, in it.
    take_display_font(ctx, chart.dispfontname);
    {
        const LongWork work(ctx.dialogs->owner(), opening_label);
        ctx.doc.kinboxlist.assign(std::move(opened.registry));
        ctx.doc.absidnow = int(chart.absidnow);
        if (chart.has_sheet_size() &&
            (*chart.xmax != ctx.doc.xmax() || *chart.ymax != ctx.doc.ymax()))
            set_sheet_size(ctx, int(*chart.xmax), int(*chart.ymax));
        if (chart.boxstyles)
            ctx.doc.default_box_styles = *chart.boxstyles;
        // The objects hold what they need of the file's values: the rest
        // goes before the sheet is drawn, which takes its memory.
        opened.chart = {};
        recycle_unused_nodes();
        LongWork::expect(qsizetype(ctx.doc.kinboxlist.size()));
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            entry.obj->redraw();
            LongWork::step();
        }
    }
    // A chart from a backup has no file, and a repaired one differs from its
    // file: either counts as modified until saved.
    if (backup || repaired > 0)
        ctx.doc.set_modified();
    ctx.doc.replaced();
    if (repaired > 0)
        ctx.dialogs->showinfo(
            QStringLiteral("データの修復"),
            QStringLiteral("保存データの中で食い違っていた参照を%1か所直しました。\n"
                           "保存すると直した内容が書き込まれます。")
                .arg(repaired));
    return true;
}

} // namespace

bool open_chart(AppContext &ctx, const QString &path)
{
    const bool opened = open_read_chart(ctx, path);
    // The file's values took several times its size; a large chart's would
    // otherwise stay with the process.
    release_unused_nodes();
    return opened;
}

bool may_quit(AppContext &ctx)
{
    if (!ctx.doc.is_modified() || ctx.doc.kinboxlist.empty())
        return true;
    switch (ctx.dialogs->askyesnocancel(QStringLiteral("保存確認"),
                                        QStringLiteral("変更内容を保存しますか？"))) {
    case DialogService::Answer::Yes:
        return saveas(ctx) || backup_or_discard(ctx);
    case DialogService::Answer::No:
        return backup_or_discard(ctx);
    case DialogService::Answer::Cancel:
        return false;
    }
    return false;
}
