#pragma once

#include "canvas/svg_compare.h"
#include "chart/kinbox_sheet.h"
#include "edit/gridlines.h"
#include "edit/output_svg.h"
#include "edit_fixture.h"
#include "state/tags.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// A sheet with grid lines and a few boxes, ready for output, and a private
// folder for what is written.
struct OutputSheet : KinboxSheet {
    OutputSheet() { gridlines(ctx); }

    // A small family: parents side by side, a child below; the mother in a
    // fill of her own when asked.
    void family(const QString &mother_fill = {})
    {
        add_box(
            0, 0,
            {"父", "山田\u3000太郎", "昭和１０年１月２日", "平成２０年３月４日", "東京都千代田区"});
        auto mother = add_box(1, 0, {"母", "山田\u3000花子", "昭和１２年５月６日", "", "東京都"});
        add_box(0, 1, {"長男", "山田\u3000一郎", "昭和４０年７月８日", "", "神奈川県横浜市"});
        if (!mother_fill.isEmpty()) {
            mother->bg_color = mother_fill;
            canvas.itemconfigure(mother->kuid, {.fill = mother_fill});
        }
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The fills of the rectangles in an SVG document, in order.
    static QStringList rect_fills(const QByteArray &svg)
    {
        static const QRegularExpression rect(QStringLiteral("<rect [^>]*fill=\"([^\"]*)\""));
        QStringList fills;
        auto it = rect.globalMatch(QString::fromUtf8(svg));
        while (it.hasNext())
            fills.append(it.next().captured(1));
        return fills;
    }

    // The canvas fill of every box rectangle, in registry order.
    QStringList sheet_fills() const
    {
        QStringList fills;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist)
            fills.append(canvas.itemcget(entry.cid).fill.value_or(QString()));
        return fills;
    }

    QTemporaryDir dir;
};
