#include "state/registry.h"

#include "canvas/canvas.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>

bool is_modified(const AppContext &ctx)
{
    return ctx.modified;
}
void set_modified(AppContext &ctx)
{
    ctx.modified = true;
}
void clear_modified(AppContext &ctx)
{
    ctx.modified = false;
}

int getabsid(AppContext &ctx)
{
    return ctx.absidnow++;
}

std::size_t Kinboxlist::find_aid(int aid) const
{
    const auto known = positions_.find(aid);
    if (known != positions_.end() && known->second < size() && (*this)[known->second].aid == aid)
        return known->second;
    auto learn = [this](std::size_t from) {
        for (std::size_t i = from; i < size(); ++i)
            positions_.try_emplace((*this)[i].aid, i);
        learned_ = size();
    };
    // Entries appended since the last lookup.
    if (learned_ <= size()) {
        learn(learned_);
        const auto appended = positions_.find(aid);
        if (appended != positions_.end() && appended->second < size() &&
            (*this)[appended->second].aid == aid)
            return appended->second;
    }
    // Entries removed, replaced or reordered: every position anew.
    positions_.clear();
    learn(0);
    const auto found = positions_.find(aid);
    return found == positions_.end() ? size() : found->second;
}

KinboxEntry *get_kinboxlist(AppContext &ctx, const QString &idtype, int id)
{
    if (idtype != QStringLiteral("cid")) {
        const std::size_t i = ctx.kinboxlist.find_aid(id);
        return i < ctx.kinboxlist.size() ? &ctx.kinboxlist[i] : nullptr;
    }
    for (KinboxEntry &entry : ctx.kinboxlist) {
        if (entry.cid == id)
            return &entry;
    }
    return nullptr;
}

std::size_t kinbox_idx(AppContext &ctx, int aid)
{
    if (const std::size_t i = ctx.kinboxlist.find_aid(aid); i < ctx.kinboxlist.size())
        return i;
    // The chart no longer matches what its objects believe: going on would
    // act on the wrong object. The error is reported; the application's
    // handler decides how the program ends and does not return.
    ctx.dialogs->showerror(QStringLiteral("致命的エラー"),
                           QStringLiteral("相続リストに該当なし！"));
    if (ctx.fatal_end)
        ctx.fatal_end();
    // Without a handler that ends the program there is no entry to give.
    std::terminate();
}

std::shared_ptr<ChartObject> kinbox_insta(AppContext &ctx, int aid)
{
    return ctx.kinboxlist[kinbox_idx(ctx, aid)].obj;
}

int kinbox_canvasid(AppContext &ctx, int aid)
{
    return ctx.kinboxlist[kinbox_idx(ctx, aid)].cid;
}

void append_kinbox(AppContext &ctx, std::shared_ptr<ChartObject> obj, int cid)
{
    const int aid = obj->absid;
    ctx.kinboxlist.push_back({std::move(obj), cid, aid});
}

void remove_kinbox(AppContext &ctx, int aid)
{
    const auto it = std::find_if(ctx.kinboxlist.begin(), ctx.kinboxlist.end(),
                                 [aid](const KinboxEntry &entry) { return entry.aid == aid; });
    if (it != ctx.kinboxlist.end())
        ctx.kinboxlist.erase(it);
}

std::vector<int> get_absidlist(AppContext &ctx, const std::vector<int> &cidlist)
{
    static const QRegularExpression memo_tag(QStringLiteral("^([0-9]+)memo$"));
    std::vector<int> absids;
    for (const int cid : cidlist) {
        if (const KinboxEntry *entry = get_kinboxlist(ctx, QStringLiteral("cid"), cid)) {
            absids.push_back(entry->aid);
            continue;
        }
        const QStringList itemtags = ctx.canvas->gettags(cid);
        if (!itemtags.contains(tags::memo) || itemtags.size() < 3)
            continue;
        const QRegularExpressionMatch match = memo_tag.match(itemtags.at(2));
        if (match.hasMatch())
            absids.push_back(match.captured(1).toInt());
    }
    std::sort(absids.begin(), absids.end());
    absids.erase(std::unique(absids.begin(), absids.end()), absids.end());
    return absids;
}
