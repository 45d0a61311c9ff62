#pragma once

#include <QString>

// Names canvas items the way every canvas call accepts them: an item id or a
// tag. A text made of decimal digits only names the item with that id; "all"
// names every item and "current" the item under the pointer.
class TagOrId
{
  public:
    TagOrId(int id) : id_(id) {}
    TagOrId(const QString &tag);
    TagOrId(const char *tag) : TagOrId(QString::fromUtf8(tag)) {}

    bool is_id() const { return is_id_; }
    int id() const { return id_; }
    const QString &tag() const { return tag_; }

    bool operator==(const TagOrId &) const = default;

  private:
    bool is_id_ = true;
    int id_ = 0;
    QString tag_;
};
