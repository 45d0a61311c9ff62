#pragma once

#include "io/value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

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

// One kind of editing step as a type: it is made from the payload of its
// record and holds what its undo and its redo need. Undo takes the chart back
// to the state before the step; it may first note what redo will need of the
// state the step had made (redo then takes the chart there again). Both run
// with `undo_flg` set, so that nothing they call records a step.
class UndoStep
{
  public:
    virtual ~UndoStep() = default;
    virtual void undo(AppContext &ctx) = 0;
    virtual void redo(AppContext &ctx) = 0;
};

// One editing step: [did, target, instadmp] = operation code, object kind,
// payload, as everything that reads the history sees it, with the typed step
// made from it (none for a pair of no known kind: its undo and redo do
// nothing). The form is never changed after the step is recorded.
struct UndoRecord {
    QString did;
    QString target;
    Value instadmp;
    std::shared_ptr<UndoStep> step;
    std::uint64_t serial = 0; // tells the states of the chart apart
};

// The kinds of record by code and object kind: each makes its typed step from
// a payload (a step made of records of other kinds makes theirs through the
// table it is given). The record kinds register here at start-up.
class RecordKinds
{
  public:
    using Make =
        std::function<std::unique_ptr<UndoStep>(const Value &instadmp, const RecordKinds &kinds)>;

    void add(const QString &did, const QString &target, Make make);

    // Registers the type `Step`, made as Step(instadmp) or, when it takes
    // them, Step(instadmp, kinds).
    template <class Step> void add(const QString &did, const QString &target)
    {
        add(did, target,
            [](const Value &instadmp, const RecordKinds &kinds) -> std::unique_ptr<UndoStep> {
                if constexpr (std::is_constructible_v<Step, const Value &, const RecordKinds &>)
                    return std::make_unique<Step>(instadmp, kinds);
                else
                    return std::make_unique<Step>(instadmp);
            });
    }

    // The typed step of a record, or null for a pair of no known kind.
    std::unique_ptr<UndoStep> make(const QString &did, const QString &target,
                                   const Value &instadmp) const;

  private:
    std::map<std::pair<QString, QString>, Make> table_;
};

// Records a finished editing step: the redo list empties and the document
// tells its listeners. Nothing is recorded while an undo or redo runs.
void push_undo(AppContext &ctx, const QString &did, const QString &target, Value instadmp);

// Takes back the newest step and moves it onto the redo list; nothing when
// there is none.
void undo(AppContext &ctx);

// Makes again the step undone last and moves it back onto the undo list;
// nothing when there is none.
void redo(AppContext &ctx);
