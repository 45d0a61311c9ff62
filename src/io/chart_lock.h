#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Tells other editors that a chart file is open in this one, for as long as
// the object lives. The lock lies beside the file, hidden, or, when the
// file's folder cannot be written, in `runtime_dir`, named after the file's
// whole path; every editor finds the same place for the same file. A lock
// left by an editor that no longer runs (killed, crashed) is stale and taken
// over.
class ChartLock
{
  public:
    ChartLock(const QString &path, const QString &runtime_dir);
    ~ChartLock();
    ChartLock(const ChartLock &) = delete;
    ChartLock &operator=(const ChartLock &) = delete;

    enum class Result {
        Locked,      // the file is this editor's now
        HeldByOther, // another running editor has it open
        Unavailable, // no lock can be made there; nobody is told
    };
    Result lock();
    bool locked() const;

    const QString &lock_path() const { return lock_path_; }

  private:
    QString lock_path_;
    std::unique_ptr<QLockFile> lock_;
};

// The place of the lock of the chart file at `path`, as ChartLock takes it.
QString chart_lock_path(const QString &path, const QString &runtime_dir);
