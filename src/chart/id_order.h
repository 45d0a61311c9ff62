#pragma once

#include <QList>
#include <algorithm>

// A box's and a marriage line's lists of lines and memos are in the order of
// the absolute ids: a line or memo made anew has the largest id yet, so it
// goes last, and one linked or restored later goes back to the place of its
// id. That is what lets every undo give a list back exactly as it stood.
// An id already listed is not listed again.
inline void insert_in_id_order(QList<int> &ids, int id)
{
    if (ids.contains(id))
        return;
    ids.insert(std::find_if(ids.begin(), ids.end(), [id](int listed) { return listed > id; }), id);
}
