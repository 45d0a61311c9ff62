#pragma once

#include <QString>

struct AppContext;
class RecoveryKeeper;

// At start: the recovery copies that editors left behind when they ended
// without removing them (their locks are free) are offered one by one,
// newest first, with the question "復元確認". Yes opens the first one in this
// window, as an opened backup is opened, and this editor keeps the copy from
// then on; a later Yes (or any, when the command line names a chart) starts
// another editor for it. No keeps the copy as an ordinary automatic backup.
// A copy that cannot be read is kept as a backup without a question.
// `chartfile` is the file the command line names, which is not asked about.
void offer_recovery(AppContext &ctx, RecoveryKeeper &keeper, const QString &chartfile);

// Opens the chart file the command line names, as Open does. A recovery
// copy that no running editor keeps becomes this editor's own.
bool open_at_start(AppContext &ctx, RecoveryKeeper &keeper, const QString &path);
