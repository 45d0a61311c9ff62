#pragma once

#include "io/value.h"

#include <QString>
#include <memory>

// Kinds of chart object, the value of `type`.
namespace kinds
{
inline const QString box = QStringLiteral("box");
inline const QString line = QStringLiteral("line");
inline const QString memo = QStringLiteral("memo");
} // namespace kinds

// What the registry, undo, saving and moving need from every chart object:
// a person box (`Kinbox`), a connection line (`Setsuzoku`) or a memo
// (`MemoText`). Objects are shared so that one may remove its own registry
// entry while one of its handlers runs.
class ChartObject : public std::enable_shared_from_this<ChartObject>
{
  public:
    explicit ChartObject(QString type) : type(std::move(type)) {}
    virtual ~ChartObject() = default;
    ChartObject(const ChartObject &) = delete;
    ChartObject &operator=(const ChartObject &) = delete;

    const QString type; // "box", "line" or "memo"
    int absid = 0;      // 0 until the object is given an id

    // Refreshes the stored position (box `kukei`, line `linecoords`, memo
    // `coords`) from the object's canvas items.
    virtual void setcoords() = 0;

    // A detached copy of the complete state, taken after setcoords(): a Value
    // of kind chart object (class name and state dictionary).
    virtual Value snapshot() = 0;

    // Draws the object anew from its stored state, binds its handlers and
    // writes its new canvas item id into its registry entry, which must exist.
    virtual void redraw() = 0;

    // Moves the object's own canvas items by (dx, dy): a box its rectangle,
    // texts and diagonals; a line its item; a memo its texts.
    virtual void move_by(double dx, double dy) = 0;
};
