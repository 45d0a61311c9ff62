#pragma once

#include "app/memo_commands.h"
#include "chart/memo_dialog.h"
#include "chart/memo_text.h"
#include "edit/output_fixture.h"
#include "edit/output_print.h"
#include "edit/pdf_probe.h"
#include "edit/print_scale_chooser.h"
#include "io/value_json.h"

#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <map>

// A sheet ready for printing, with memos and a printing session.
struct PrintSheet : OutputSheet {
    PrintSheet() { install_memo_commands(ctx); }

    // A memo written across at (x, y).
    void memo(double x, double y, const QString &text)
    {
        dialogs.answer_dialog_as<Memo_dialog>([text](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            d.yoko_button()->setChecked(true);
            d.ok_button()->click();
            return d.QDialog::result();
        });
        ctx.commands.new_memotext(x, y);
    }

    // A row of `count` boxes side by side.
    void wide(int count)
    {
        for (int col = 0; col < count; ++col)
            add_box(col, 0,
                    {"子", QStringLiteral("山田\u3000%1").arg(QChar(u'一' + col)), "", "", ""});
    }

    // How often each character is written by the chart's texts.
    std::map<QChar, int> drawn_characters() const
    {
        std::map<QChar, int> counts;
        for (const int id : canvas.find_all())
            if (canvas.type(id) == u"text")
                for (const QChar c : canvas.itemcget(id).text.value_or(QString()))
                    if (!c.isSpace())
                        ++counts[c];
        return counts;
    }

    // The states of the chart's objects (but the ids of their canvas items,
    // drawn anew) and the sheet's grid and fills.
    QStringList sheet_state()
    {
        static const QRegularExpression canvas_id(QStringLiteral("\"kuid\": \\d+"));
        QStringList state;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist)
            state.append(QString::fromUtf8(value_to_json(entry.obj->snapshot())).remove(canvas_id));
        for (const int v : grid_positions(canvas, QStringLiteral("row")))
            state.append(QString::number(v));
        state.append(sheet_fills().join(u','));
        state.append(QString::number(canvas.find_all().size()));
        return state;
    }

    void expect_state(const QStringList &before)
    {
        const QStringList now = sheet_state();
        ASSERT_EQ(now.size(), before.size());
        for (qsizetype i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].toStdString(), before[i].toStdString());
    }

    // Answers the print dialog: a PDF file on this paper at this scale, the
    // pages named (all when none are).
    void answer_print(const QString &file, const QPageLayout &layout, const PrintScale &scale,
                      const QString &pages = {})
    {
        dialogs.answer_dialog_as<QPrintDialog>([=](QPrintDialog &d) {
            d.printer()->setOutputFormat(QPrinter::PdfFormat);
            d.printer()->setOutputFileName(file);
            d.printer()->setPageLayout(layout);
            d.printer()->setPageRanges(QPageRanges::fromString(pages));
            auto *chooser = d.findChild<PrintScaleChooser *>();
            EXPECT_NE(chooser, nullptr);
            if (chooser) {
                (scale.fit ? chooser->fit_button() : chooser->percent_button())->setChecked(true);
                chooser->percent_box()->setValue(scale.percent);
            }
            return int(QDialog::Accepted);
        });
    }

    static QPageLayout paper(QPageSize::PageSizeId id, QPageLayout::Orientation orientation)
    {
        return QPageLayout(QPageSize(id), orientation, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Millimeter);
    }

    PrintSession session;
};
