#pragma once

#include "canvas/canvas_event.h"
#include "canvas/tag_or_id.h"

#include <QHashFunctions>
#include <QString>
#include <unordered_map>
#include <vector>

// The bindings of a canvas filed by target (an item id, a tag, or the whole
// canvas), so that binding, unbinding and looking up the handlers for an
// event cost the bindings of the targets concerned and not a pass over every
// binding of the sheet.
class BindingTable
{
  public:
    // Handlers are handed out as copies: a dispatch keeps the handlers it
    // looked up alive while they unbind themselves or delete their items.
    using Handlers = std::vector<CanvasHandler>;

    BindingHandle bind(const TagOrId &target, CanvasPattern pattern, CanvasHandler handler);
    BindingHandle bind_canvas(CanvasPattern pattern, CanvasHandler handler);
    void unbind(BindingHandle handle);
    // Removes every item binding of the target to exactly that pattern.
    void unbind(const TagOrId &target, CanvasPattern pattern);
    // Removes every binding made on the item id.
    void unbind_id(int id);
    // Removes every binding made on any item id, as when every item goes.
    void unbind_all_ids();

    // Appends the handlers of one target for an event. A double click takes
    // the target's double-click handlers, or its press handlers when it has
    // none: of each tag only the most specific binding runs.
    void collect_tag(const QString &tag, CanvasPattern pattern, bool double_click,
                     Handlers &run) const;
    void collect_id(int id, CanvasPattern pattern, bool double_click, Handlers &run) const;
    void collect_canvas(CanvasPattern pattern, bool double_click, Handlers &run) const;

  private:
    struct Binding {
        BindingHandle handle;
        CanvasPattern pattern;
        CanvasHandler handler;
    };
    // One target's bindings in binding order. A chart binds a few handlers
    // to each of tens of thousands of items: one short list each, and no
    // index of handles, keep that within a few dozen bytes per binding.
    using Group = std::vector<Binding>;

    BindingHandle add(Group &group, CanvasPattern pattern, CanvasHandler handler);
    // The target's group, made if it has none and `make` is set, else
    // null. A box binds and unbinds the same item and tag several times in a
    // row: the group used last is kept at hand, as the maps leave their
    // entries in place, until it goes or another is taken.
    Group *take(const TagOrId &target, bool make);
    // Lets go of the group at hand; left empty, it goes.
    void retire_last();
    bool is_last(const TagOrId &target) const;
    static bool drop(Group &group, BindingHandle handle);
    static void collect(const Group &group, CanvasPattern pattern, bool double_click,
                        Handlers &run);

    std::unordered_map<int, Group> ids_;
    std::unordered_map<QString, Group> tags_;
    Group canvas_;
    BindingHandle next_handle_ = 1;
    Group *last_group_ = nullptr;
    // The target of the group used last; its tag held, so that its storage
    // cannot pass to another text meanwhile.
    bool last_is_id_ = false;
    int last_id_ = 0;
    QString last_tag_;
};
