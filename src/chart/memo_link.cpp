#include "chart/memo_link.h"

#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "state/app_context.h"

void link_memo(AppContext &ctx, MemoText &memo, Kinbox &box)
{
    if (memo.linked() && *memo.boxid != box.absid)
        unlink_memo(ctx, memo);
    box.addmemoid(memo.absid);
    memo.set_boxid(box.absid);
}

void unlink_memo(AppContext &ctx, MemoText &memo)
{
    if (!memo.linked())
        return;
    if (KinboxEntry *entry = get_kinboxlist(ctx, QStringLiteral("aid"), *memo.boxid)) {
        if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
            box->delmemoid(memo.absid);
    }
    memo.clear_boxid();
}
