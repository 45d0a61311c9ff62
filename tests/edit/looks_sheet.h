#pragma once

#include "app/looks_commands.h"
#include "chart/kinbox_looks_dialog.h"
#include "chart/kinbox_sheet.h"
#include "io/object_stream.h"
#include "state/tags.h"

#include <QByteArray>

// A box sheet with the looks, copy and paste commands installed.
struct LooksSheet : KinboxSheet {
    LooksSheet() { install_looks_commands(ctx); }

    // Answers the next looks dialog: `fill` works the dialog through its
    // widgets, then OK is clicked.
    template <class Dialog = KinboxLooks_dialog, class Fill> void answer_looks(Fill fill)
    {
        dialogs.answer_dialog_as<Dialog>([fill](Dialog &d) {
            fill(d);
            d.ok_button()->click();
            return d.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    template <class Dialog = KinboxLooks_dialog> void cancel_looks()
    {
        dialogs.answer_dialog_as<Dialog>([](Dialog &d) {
            d.cancel_button()->click();
            return int(QDialog::Rejected);
        });
    }

    std::shared_ptr<Kinbox> box_at(std::size_t index)
    {
        return std::dynamic_pointer_cast<Kinbox>(ctx.doc.kinboxlist[index].obj);
    }

    // The registry's objects in the object stream, each as its complete
    // state, without the canvas ids that a redraw hands out anew.
    QByteArray chart_stream()
    {
        ValueList states;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            Value state = entry.obj->snapshot();
            state.mutable_state().remove("kuid");
            states.push_back(ValueList{std::move(state), entry.aid});
        }
        return write_object_stream(Value(std::move(states)));
    }
};
