#include "io/chart_refs.h"
#include "random_steps.h"

#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <set>

namespace
{

// What is wrong with the chart of `f` as it stands; empty when nothing is.
std::string chart_faults(Family &f, const QString &scratch)
{
    AppContext &ctx = f.ctx;
    std::string out;
    const auto fault = [&out](const QString &text) { out += text.toStdString() + "\n"; };

    // Ids unique, each its object's own, all handed out already.
    std::set<int> aids;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        if (!aids.insert(entry.aid).second)
            fault(QStringLiteral("absolute id %1 twice").arg(entry.aid));
        if (entry.obj->absid != entry.aid)
            fault(QStringLiteral("entry %1 holds object %2").arg(entry.aid).arg(entry.obj->absid));
        if (entry.aid >= ctx.doc.absidnow)
            fault(QStringLiteral("absolute id %1 not below absidnow %2")
                      .arg(entry.aid)
                      .arg(ctx.doc.absidnow));
    }

    // Lines end at live objects of the right kind; the lists of boxes,
    // lines and memos agree with the lines' ends and the memos' boxes.
    const Value chart = chart_dictionary(ctx);
    Value registry = chart.get("kinboxlist");
    const QString ends = check_line_ends(registry);
    if (!ends.isEmpty())
        fault(ends);
    else if (const int repaired = repair_chart_references(registry))
        fault(QStringLiteral("%1 references disagree").arg(repaired));

    // Every object has its items on the canvas, and every chart item
    // belongs to a live object.
    std::set<int> owned;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        const ChartObject &obj = *entry.obj;
        QList<int> items;
        if (obj.type == kinds::box) {
            const auto &box = static_cast<const Kinbox &>(obj);
            items << box.kuid << f.canvas.find_withtag(tags::atrb(entry.aid))
                  << f.canvas.find_withtag(tags::diag_of(entry.aid));
            if (f.canvas.type(box.kuid).isEmpty())
                fault(QStringLiteral("box %1 has no rectangle").arg(entry.aid));
        } else if (obj.type == kinds::line) {
            const auto &line = static_cast<const Setsuzoku &>(obj);
            items << line.lineid;
            if (f.canvas.type(line.lineid).isEmpty())
                fault(QStringLiteral("line %1 is not drawn").arg(entry.aid));
        } else {
            items << f.canvas.find_withtag(tags::memo_of(entry.aid));
            if (items.isEmpty())
                fault(QStringLiteral("memo %1 is not drawn").arg(entry.aid));
        }
        owned.insert(items.begin(), items.end());
    }
    for (const int item : f.canvas.find_withtag(tags::kinbox)) {
        if (!owned.count(item))
            fault(QStringLiteral("item %1 (%2) belongs to no object")
                      .arg(item)
                      .arg(f.canvas.gettags(item).join(u' ')));
    }

    // Boxes sit on grid cells inside the sheet, one in a cell.
    std::set<std::pair<int, int>> cells;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        if (entry.obj->type != kinds::box)
            continue;
        const QList<double> r = f.canvas.coords(static_cast<const Kinbox &>(*entry.obj).kuid);
        const int col = int(r[0] - xmargin) / xttl;
        const int row = int(r[1] - ymargin) / yttl;
        if (r != LineSheet::cell(col, row))
            fault(QStringLiteral("box %1 lies off the grid").arg(entry.aid));
        // A cell counts as on the sheet where a box may be placed: its corner
        // short of the far margins (the cell itself may reach past the edge).
        if (r[0] >= ctx.doc.xmax() - xmargin || r[1] >= ctx.doc.ymax() - ymargin)
            fault(QStringLiteral("box %1 lies outside the sheet").arg(entry.aid));
        if (!cells.insert({col, row}).second)
            fault(QStringLiteral("two boxes in cell %1,%2").arg(col).arg(row));
    }

    // Written to a chart file and read back, the chart is the same.
    if (!ctx.doc.kinboxlist.empty()) {
        QString error;
        const QString file = QDir(scratch).filePath(QStringLiteral("check.sav"));
        if (!write_chart_file(file, chart, error)) {
            fault(QStringLiteral("not written: ") + error);
        } else {
            FileSheet reader;
            if (!open_chart(reader.ctx, file))
                fault(QStringLiteral("written chart does not open"));
            else if (registry_states(reader.ctx) != registry_states(ctx))
                fault(QStringLiteral("written chart reads back otherwise"));
        }
    }
    return out;
}

// A run of `steps` random operations of seed `seed`, with undo, redo and
// copy and paste among them, checked after every step; then undo all must
// give the starting chart and redo all the final one. The step after which
// the chart is first wrong, with what is wrong, or -1 when none is.
int run_seed(unsigned seed, int steps, std::string &faults)
{
    QTemporaryDir scratch;
    Family f;
    const ChartSight start = f.sight();
    RandomSteps random(f, seed);
    std::mt19937 meta(seed * 7919u + 1u);
    const auto pick = [&meta](int n) { return std::uniform_int_distribution<int>(0, n - 1)(meta); };
    for (int i = 0; i < steps; ++i) {
        switch (pick(10)) {
        case 0:
            undo(f.ctx);
            break;
        case 1:
            redo(f.ctx);
            break;
        case 2: {
            std::vector<std::shared_ptr<Kinbox>> boxes;
            for (const KinboxEntry &entry : f.ctx.doc.kinboxlist) {
                if (auto box = std::dynamic_pointer_cast<Kinbox>(entry.obj))
                    boxes.push_back(box);
            }
            if (boxes.empty())
                break;
            f.ctx.cur_insta = boxes[std::size_t(pick(int(boxes.size())))];
            f.ctx.commands.copytobuffer();
            const QList<double> c = LineSheet::cell(pick(9), pick(7));
            f.ctx.evobj = PointerPlace{c[0] + 10, c[1] + 10, QPoint()};
            f.ctx.commands.pastefrombuf(std::array{constants::with_style, constants::no_style,
                                                   constants::only_style}[std::size_t(pick(3))]);
            break;
        }
        default:
            random.step();
        }
        faults = chart_faults(f, scratch.path());
        if (!faults.empty() || f.dialogs.pending() != 0)
            return i + 1;
    }
    // Redo all goes back to the end only through the steps undo all took:
    // steps the run itself left undone are still there to redo beyond it.
    const ChartSight end = f.sight();
    int undone = 0;
    for (; f.ctx.doc.history().can_undo(); ++undone)
        undo(f.ctx);
    faults = difference(f.sight(), start);
    if (faults.empty()) {
        for (int i = 0; i < undone; ++i)
            redo(f.ctx);
        faults = difference(f.sight(), end);
    }
    return faults.empty() ? -1 : steps;
}

TEST(RandomOps, ChartStaysSoundThroughEveryStepOfAFewSeeds)
{
    // Seed 12 ends with a step undone, which redo all must leave undone.
    for (const unsigned seed : {11u, 12u, 13u}) {
        std::string faults;
        EXPECT_EQ(run_seed(seed, 60, faults), -1) << "seed " << seed << ":\n" << faults;
    }
}

// The long run that scripts/random_ops.sh drives: seeds from
// KINBOX_RANDOM_FIRST_SEED on, KINBOX_RANDOM_SEEDS of them, each of
// KINBOX_RANDOM_STEPS steps. A failing seed is reported with the shortest
// run of steps that fails, since every step is checked as it is made.
TEST(RandomOps, DISABLED_Soak)
{
    const unsigned first = qEnvironmentVariableIntValue("KINBOX_RANDOM_FIRST_SEED");
    const int seeds = qEnvironmentVariableIntValue("KINBOX_RANDOM_SEEDS");
    const int steps = qEnvironmentVariableIntValue("KINBOX_RANDOM_STEPS");
    ASSERT_GT(seeds, 0);
    ASSERT_GT(steps, 0);
    for (unsigned seed = first; seed < first + unsigned(seeds); ++seed) {
        std::string faults;
        const int failed = run_seed(seed, steps, faults);
        if (failed >= 0)
            std::printf("seed %u fails after %d steps\n%s", seed, failed, faults.c_str());
        else
            std::printf("seed %u passes\n", seed);
        std::fflush(stdout);
        EXPECT_LT(failed, 0);
    }
}

} // namespace
