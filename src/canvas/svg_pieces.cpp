#include "canvas/svg_pieces.h"

#include "canvas/canvas.h"
#include "canvas/svg_convert.h"
#include "canvas/svg_document.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace
{

// Helper threads at most: the writing thread keeps up with a few.
constexpr unsigned max_helpers = 3;

// Pieces converted but not yet written, at most, per converting thread: the
// memory a drawing takes stays a few megabytes whatever its size.
constexpr std::size_t pieces_ahead_per_thread = 2;

// The pieces of one drawing: which are taken, which are done and their text.
// Helper threads take pieces in order and convert them; the writing thread
// writes them in order and converts pieces itself while the next one to
// write is not done.
class Pieces
{
  public:
    Pieces(const Canvas &canvas, unsigned helpers)
        : canvas_(canvas), places_(canvas.stacking_places()),
          count_((places_ + svg_piece_places - 1) / svg_piece_places),
          ahead_(pieces_ahead_per_thread * (helpers + 1)), done_(count_)
    {
        for (unsigned i = 0; i < helpers; ++i)
            helpers_.emplace_back([this] { help(); });
    }

    // Stops the helpers even when the writing ended early.
    ~Pieces()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        for (std::thread &helper : helpers_)
            helper.join();
    }

    Pieces(const Pieces &) = delete;
    Pieces &operator=(const Pieces &) = delete;

    void write_all(SvgWriter &writer)
    {
        std::unique_lock lock(mutex_);
        for (std::size_t piece = 0; piece < count_; ++piece) {
            while (!done_[piece]) {
                if (may_take()) {
                    convert(next_taken_++, lock);
                } else {
                    changed_.wait(lock);
                }
            }
            SvgWriter::Piece text = std::move(*done_[piece]);
            done_[piece].reset();
            lock.unlock();
            writer.append_children(text.text());
            lock.lock();
            spare_.push_back(std::move(text));
            next_written_ = piece + 1;
            changed_.notify_all();
        }
    }

  private:
    // Whether a piece is left and not too far ahead of the writing.
    bool may_take() const { return next_taken_ < count_ && next_taken_ < next_written_ + ahead_; }

    void help()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopped_ || next_taken_ >= count_ || may_take(); });
            if (stopped_ || next_taken_ >= count_)
                return;
            convert(next_taken_++, lock);
        }
    }

    // Converts the piece with the lock released, into the storage of a piece
    // written before when there is one.
    void convert(std::size_t piece, std::unique_lock<std::mutex> &lock)
    {
        SvgWriter::Piece room;
        if (!spare_.empty()) {
            room = std::move(spare_.back());
            spare_.pop_back();
        }
        lock.unlock();
        SvgWriter writer = SvgWriter::for_children(std::move(room));
        const std::size_t first = piece * svg_piece_places;
        svg_convert_places(canvas_, writer, first, std::min(places_, first + svg_piece_places));
        SvgWriter::Piece text = writer.take_piece();
        lock.lock();
        done_[piece] = std::move(text);
        changed_.notify_all();
    }

    const Canvas &canvas_;
    const std::size_t places_;
    const std::size_t count_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_taken_ = 0;
    std::size_t next_written_ = 0;
    bool stopped_ = false;
    std::vector<std::optional<SvgWriter::Piece>> done_;
    std::vector<SvgWriter::Piece> spare_;
    std::vector<std::thread> helpers_;
};

} // namespace

void write_svg_items(const Canvas &canvas, SvgWriter &writer)
{
    const std::size_t places = canvas.stacking_places();
    const unsigned helpers =
        std::min(max_helpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
    if (places <= svg_piece_places || helpers == 0) {
        svg_convert_places(canvas, writer, 0, places);
        return;
    }
    Pieces pieces(canvas, helpers);
    pieces.write_all(writer);
}
