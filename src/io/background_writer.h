#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Writes files on a thread of its own, one after the other, so that the
// thread that hands them over goes on at once. Each file holds its new bytes
// complete or stays as it was (written beside it and renamed over it once
// flushed to the disk).
class BackgroundWriter
{
  public:
    // `done` runs on the writer's thread after each write, with whether it
    // succeeded.
    using Done = std::function<void(bool written)>;

    BackgroundWriter();
    // Finishes the write under way and the one waiting, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Queues the bytes for `path`. A write still waiting for its turn is
    // replaced (its `done` never runs): only the newest bytes matter.
    void write(const QString &path, const QByteArray &bytes, Done done);

    // Waits until nothing is being written or waiting to be.
    void wait_idle();

  private:
    struct Job {
        QString path;
        QByteArray bytes;
        Done done;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool waiting_ = false; // `next_` holds a job
    bool busy_ = false;    // a job is being written
    bool ending_ = false;
    Job next_;
    std::thread thread_;
};
