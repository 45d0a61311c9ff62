/*
 * Sorts a text into id or tag: "12" becomes id 12, "-1" a tag.
 */
#include "canvas/tag_or_id.h"

TagOrId::TagOrId(const QString &tag)
{
    bool digits = !tag.isEmpty();
    for (QChar c : tag)
        digits = digits && c >= u'0' && c <= u'9';
    if (digits) {
        id_ = tag.toInt();
    } else {
        is_id_ = false;
        tag_ = tag;
    }
}
