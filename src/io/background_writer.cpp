/*
 * One slot, `next_`, hands the newest job to the thread looping in run(), which writes it with the
 * mutex released. A single condition variable signals new jobs, the end and idleness, so each
 * waiter tests its own predicate.
 */
#include "io/background_writer.h"

#include "io/file_write.h"

// `thread_` is declared last, so the mutex and flags that run() uses exist before it starts.
BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::write(const QString &path, const QByteArray &bytes, Done done)
{
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        next_ = Job{path, bytes, std::move(done)};
        waiting_ = true;
    }
    changed_.notify_all();
}

void BackgroundWriter::wait_idle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void BackgroundWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_)
            return;
        Job job = std::move(next_);
        next_ = Job{};
        waiting_ = false;
        busy_ = true;
        lock.unlock();
        QString error;
        const bool written = write_whole_file(job.path, job.bytes, error);
        if (job.done)
            job.done(written);
        // Frees what `done` captured before `busy_` falls, hence before wait_idle() can return.
        job = Job{};
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
