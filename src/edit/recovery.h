#pragma once

#include "io/background_writer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

struct AppContext;
class QLockFile;

// Keeps a recovery copy of the chart while it has unsaved changes, so that a
// crash, a kill or a power cut loses at most the last few seconds of work.
// The first change after a write starts a countdown (`delay`); when it ends,
// the chart is taken on the window's thread as it stands and written on a
// worker thread, atomically, into the folder of the automatic backups. The
// copy goes once the chart is no longer modified: its changes saved, backed
// up or given up, or the chart replaced by New or Open. A chart without
// objects has no copy.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

  public:
    static constexpr int default_delay_ms = 10000;

    // Follows the chart document of `ctx` until it ends.
    explicit RecoveryKeeper(AppContext &ctx, int delay_ms = default_delay_ms);
    ~RecoveryKeeper() override;

    // A change of the chart: the copy follows within the delay.
    void chart_changed();
    // The chart's changes are safe or given up: the copy is removed.
    void let_go();
    // Takes the copy at `path`, whose lock `lock` holds, as this editor's
    // own: a chart restored from it keeps it up to date and removes it in
    // the end.
    void adopt(const QString &path, std::unique_ptr<QLockFile> lock);

    // Writes the copy at once and waits for the write (or removes it, as
    // the countdown's end would); used where the program must not wait.
    void write_now();

    // The copy's path; empty until this editor first needed one.
    const QString &path() const { return path_; }
    // Whether a write is being made.
    bool writing() const { return writing_; }

  signals:
    // A write of the copy ended, on the window's thread.
    void written(bool ok);

  private:
    void write();
    void finished(std::uint64_t generation, bool ok);
    bool ensure_place();

    AppContext &ctx_;
    int delay_ms_;
    QTimer countdown_;
    bool writing_ = false;
    bool again_ = false; // the chart changed while a write was being made
    // Counts let_go(): a write that ends after one is forgotten.
    std::uint64_t generation_ = 0;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    BackgroundWriter writer_;
};
