#pragma once

#include "app/memo_commands.h"
#include "chart/kinbox_sheet.h"
#include "chart/memo_dialog.h"
#include "chart/memo_font_size_dialog.h"
#include "chart/memo_text.h"
#include "state/tags.h"

#include <QCheckBox>
#include <QRadioButton>

// A sheet with the box and memo commands installed.
struct MemoSheet : KinboxSheet {
    MemoSheet() { install_memo_commands(ctx); }

    // Answers the next memo dialog with this text and orientation and OK.
    void answer_memo(const QString &text, bool tate = true)
    {
        dialogs.answer_dialog_as<Memo_dialog>([text, tate](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            (tate ? d.tate_button() : d.yoko_button())->setChecked(true);
            d.ok_button()->click();
            return d.QDialog::result();
        });
    }

    void answer_memo_cancel()
    {
        dialogs.answer_dialog_as<Memo_dialog>([](Memo_dialog &d) {
            d.cancel_button()->click();
            return d.QDialog::result();
        });
    }

    // Answers the next memo style dialog with these values and OK.
    void answer_style(const QString &size, bool bold, bool italic, const QString &colour = {})
    {
        dialogs.answer_dialog_as<MemoFontSize_dialog>([=, this](MemoFontSize_dialog &d) {
            d.size_entry()->setText(size);
            d.bold_box()->setChecked(bold);
            d.italic_box()->setChecked(italic);
            if (!colour.isEmpty()) {
                dialogs.answer_color(colour);
                d.color_button()->click();
            }
            d.ok_button()->click();
            return d.QDialog::result();
        });
    }

    // Creates a memo at (x, y) as a click in mode Tex does, through the dialog.
    std::shared_ptr<MemoText> add_memo(double x, double y, const QString &text, bool tate = true)
    {
        answer_memo(text, tate);
        ctx.commands.new_memotext(x, y);
        return std::dynamic_pointer_cast<MemoText>(ctx.doc.kinboxlist.back().obj);
    }

    // The registered memo with that id.
    std::shared_ptr<MemoText> memo_at(int aid)
    {
        return std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, aid));
    }

    // The texts of the memo's items in drawing order.
    QStringList texts_of(int aid)
    {
        QStringList texts;
        for (const int id : canvas.find_withtag(tags::memo_of(aid)))
            texts << *canvas.itemcget(id).text;
        return texts;
    }
};
