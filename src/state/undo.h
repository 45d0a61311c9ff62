#pragma once

#include "io/value.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

struct AppContext;

// Operation codes and object kinds of undo records.
namespace undocode
{
inline const QString ADD = QStringLiteral("ADD");
inline const QString PASTE = QStringLiteral("PASTE");
inline const QString CHG = QStringLiteral("CHG");
inline const QString REPLACE = QStringLiteral("REPLACE");
inline const QString MOV = QStringLiteral("MOV");
inline const QString DEL = QStringLiteral("DEL");
inline const QString BOXIN = QStringLiteral("BOXIN");
inline const QString BOXOUT = QStringLiteral("BOXOUT");
inline const QString MOVALL = QStringLiteral("MOVALL");
inline const QString ROWINS = QStringLiteral("ROWINS");
inline const QString COLUMNINS = QStringLiteral("COLUMNINS");
inline const QString ROWRMV = QStringLiteral("ROWRMV");
inline const QString COLUMNRMV = QStringLiteral("COLUMNRMV");
inline const QString CHGSHEETSIZE = QStringLiteral("CHGSHEETSIZE");
inline const QString CHGDSPFONT = QStringLiteral("CHGDSPFONT");
inline const QString CHGBOXDEF = QStringLiteral("CHGBOXDEF");
inline const QString CHGSTYLEALL = QStringLiteral("CHGSTYLEALL");

inline const QString BOX = QStringLiteral("BOX");
inline const QString LINE = QStringLiteral("LINE");
inline const QString MEMO = QStringLiteral("MEMO");
inline const QString ALL = QStringLiteral("ALL");
} // namespace undocode

// One editing step: [did, target, instadmp] = operation code, object kind,
// payload. Records are never changed after they are pushed.
struct UndoRecord {
    QString did;
    QString target;
    Value instadmp;
};

// The reversal of one code–kind pair. It receives the popped payload; undo
// runs it with `undo_flg` set.
using Reversal = std::function<void(AppContext &ctx, const Value &instadmp)>;

// Reversals by code and kind. Each part that pushes a record adds the
// reversal of its pair here at start-up.
class UndoReversals
{
  public:
    void add(const QString &did, const QString &target, Reversal reversal);
    const Reversal *find(const QString &did, const QString &target) const;

  private:
    std::map<std::pair<QString, QString>, Reversal> table_;
};

// Appends a record to `undolist`, except while an undo runs.
void push_undo(AppContext &ctx, const QString &did, const QString &target, Value instadmp);

// Pops the newest record and reverses it; nothing when the list is empty. A
// pair without a reversal is popped and ignored. Leaves the modified flag.
void undo(AppContext &ctx);
