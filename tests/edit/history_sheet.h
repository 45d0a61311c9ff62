#pragma once

#include "app/looks_commands.h"
#include "app/memo_commands.h"
#include "app/sheetops_commands.h"
#include "app/shell_commands.h"
#include "chart/kinbox_looks_dialog.h"
#include "chart/line_sheet.h"
#include "chart/memo_dialog.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "edit/chart_file_fixture.h"
#include "edit/gridlines.h"
#include "edit/move_dlg.h"
#include "edit/scrl_rgn_dlg.h"
#include "io/value_json.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <map>
#include <string>

// What undo and redo must bring back exactly: every object's state as JSON
// (by absolute id; every type, float and order shows in it), every chart item as drawn, and
// the chart's values that are saved with it. The next absolute id is not
// among them: an id once handed out is never handed out again.
struct ChartSight {
    std::map<int, QByteArray> states;
    std::string picture;
    int xmax = 0;
    int ymax = 0;
    QByteArray styles;
    QString font;

    bool operator==(const ChartSight &) const = default;
};

// What differs between two sights, readably; empty when they are the same.
inline std::string difference(const ChartSight &now, const ChartSight &expected)
{
    std::string out;
    for (const auto &[aid, state] : expected.states) {
        const auto found = now.states.find(aid);
        if (found == now.states.end())
            out += "object " + std::to_string(aid) + " is missing\n";
        else if (found->second != state)
            out += "object " + std::to_string(aid) + " is\n  " + found->second.toStdString() +
                   "\ninstead of\n  " + state.toStdString() + "\n";
    }
    for (const auto &[aid, state] : now.states) {
        if (!expected.states.count(aid))
            out += "object " + std::to_string(aid) + " is there too: " + state.toStdString() + "\n";
    }
    if (now.picture != expected.picture)
        out += "drawn:\n" + now.picture + "\ninstead of:\n" + expected.picture + "\n";
    if (now.xmax != expected.xmax || now.ymax != expected.ymax || now.font != expected.font)
        out += "sheet size or font differ\n";
    if (now.styles != expected.styles)
        out += "default box styles differ\n";
    return out;
}

// A sheet with grid lines and every editing command of boxes, lines, memos,
// looks and sheet operations, undo and redo among them.
struct HistorySheet : LineSheet {
    HistorySheet()
    {
        gridlines(ctx);
        install_memo_commands(ctx);
        install_looks_commands(ctx);
        install_sheetops_commands(ctx);
        install_shell_commands(ctx);
    }

    // The chart as undo and redo must bring it back. The canvas item ids,
    // which every drawing renews, and what a drag leaves behind of the
    // pointer are left out.
    ChartSight sight()
    {
        static const char *const passing[] = {"kuid",      "skuid",    "lineid", "x",    "y",
                                              "evx",       "evy",      "xmov",   "ymov", "keep",
                                              "movtarget", "drag_flg", "skukei"};
        ChartSight sight;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            Value state = entry.obj->snapshot();
            for (const char *attribute : passing)
                state.mutable_state().remove(attribute);
            EXPECT_EQ(sight.states.count(entry.aid), 0u) << "absolute id " << entry.aid << " twice";
            sight.states[entry.aid] = value_to_json(state);
        }
        sight.picture = chart_picture(canvas, true);
        sight.xmax = ctx.doc.xmax();
        sight.ymax = ctx.doc.ymax();
        sight.styles = value_to_json(ctx.doc.default_box_styles);
        sight.font = ctx.dispfontname;
        return sight;
    }

    void answer_memo(const QString &text)
    {
        dialogs.answer_dialog_as<Memo_dialog>([text](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            d.ok_button()->click();
            return d.QDialog::result();
        });
    }

    std::shared_ptr<MemoText> add_memo(double x, double y, const QString &text)
    {
        answer_memo(text);
        ctx.commands.new_memotext(x, y);
        return std::dynamic_pointer_cast<MemoText>(ctx.doc.kinboxlist.back().obj);
    }

    template <class Dialog, class Fill> void answer_looks(Fill fill)
    {
        dialogs.answer_dialog_as<Dialog>([fill](Dialog &d) {
            fill(d);
            d.ok_button()->click();
            return d.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    void answer_line_style(const QString &dash, const QString &width)
    {
        dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([=](Setsuzoku_Style_dialog &d) {
            d.dash_entry()->setText(dash);
            d.width_entry()->setText(width);
            d.ok_button()->click();
            return d.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    void answer_move_all(const QString &columns, const QString &rows)
    {
        dialogs.answer_dialog_as<MoveDlg>([columns, rows](MoveDlg &dialog) {
            dialog.entry1()->setText(columns);
            dialog.entry2()->setText(rows);
            dialog.okbutton()->click();
            return dialog.QDialog::result();
        });
    }

    void answer_sheet_size(const QString &width, const QString &height)
    {
        dialogs.answer_dialog_as<ScrlRgnDlg>([width, height](ScrlRgnDlg &dialog) {
            dialog.xentry()->setText(width);
            dialog.yentry()->setText(height);
            dialog.okbutton()->click();
            return dialog.QDialog::result();
        });
    }

    // A drag, and the pointer away, so that no memo stays lit under it.
    void drag(double x0, double y0, double x1, double y1)
    {
        press(x0, y0);
        drag_to(x1, y1);
        release(x1, y1);
        mouse(QEvent::MouseMove, 5, 5, Qt::NoButton, Qt::NoButton);
    }

    void rowcol(bool insert, const QString &rc, int coord)
    {
        ctx.rc_coord = coord;
        (insert ? ctx.commands.onercins : ctx.commands.onercrmv)(rc);
    }
};
