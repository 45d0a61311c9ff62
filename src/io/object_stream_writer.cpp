/*
 * Turns a tree of Values into one flat stream of the operations in stream_opcodes.h.
 * write_object_stream() makes a StreamWriter for a single run; begin() writes a plain value whole
 * or opens a container, and write_tree() works through the open containers on an explicit stack of
 * Frames, so deep nesting does not use the call stack. References are numbered by the shared
 * counter next_ref_, and a text met again, by node or by content, goes out as a reference. Output
 * gathers the bytes and returns them or passes them to a device.
 */
#include "io/object_stream.h"
#include "io/stream_opcodes.h"
#include "io/utf8.h"
#include "io/value_node.h"

#include <QIODevice>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>

namespace
{

using namespace stream_op;

// Output buffer. Each operation first makes room for all of its bytes, then
// writes them unchecked. Without a sink the buffer grows by doubling and
// holds the whole stream; with one, what is written goes to the sink in
// large pieces, so that the stream is never held whole.
class Output
{
  public:
    explicit Output(QIODevice *sink = nullptr) : sink_(sink) { grow(sink ? kPiece : 1 << 16); }

    // Callers ask for the sum of their next writes, since byte(), bytes() and le() do not check
    // the limit. A call may move the buffer or reset the cursor.
    void room(std::size_t count)
    {
        if (std::size_t(limit_ - cursor_) >= count)
            return;
        if (sink_)
            flush();
        // Still too small after a flush when one operation, such as a long text, is larger than
        // the buffer.
        if (std::size_t(limit_ - cursor_) < count)
            grow(count);
    }
    void byte(std::uint8_t b) { *cursor_++ = char(b); }
    void bytes(const void *data, std::size_t count)
    {
        std::memcpy(cursor_, data, count);
        cursor_ += count;
    }
    template <typename T> void le(T v)
    {
        // Low byte first, whatever the machine's own order. Widening a negative value extends its
        // sign and leaves the low bytes as they are: an int32 of -2 gives FE FF FF FF.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            cursor_[i] = char(std::uint64_t(v) >> (8 * i));
        cursor_ += sizeof(T);
    }
    QByteArray take()
    {
        // Drops the unused tail of the buffer. The cursors are stale afterwards, so nothing may be
        // written after this.
        buffer_.truncate(cursor_ - buffer_.data());
        return std::move(buffer_);
    }
    // Hands the rest to the sink; false when the sink failed at any time.
    bool finish()
    {
        flush();
        return !failed_;
    }

  private:
    static constexpr std::size_t kPiece = 1 << 20;

    void flush()
    {
        const qint64 used = cursor_ - buffer_.data();
        // A short write counts as a failure. Later pieces are then dropped, but the cursor is
        // still reset, so the writer can run to its end without the buffer growing for lost bytes.
        if (!failed_ && used > 0 && sink_->write(buffer_.constData(), used) != used)
            failed_ = true;
        cursor_ = buffer_.data();
    }

    void grow(std::size_t count)
    {
        // Measured before resize() may move the data, then used to set the cursor again. With
        // 65530 bytes used and 10 asked for, bit_ceil(65540) gives 131072.
        const qsizetype used = cursor_ ? cursor_ - buffer_.data() : 0;
        buffer_.resize(qsizetype(std::bit_ceil(std::size_t(used) + count)));
        cursor_ = buffer_.data() + used;
        limit_ = buffer_.data() + buffer_.size();
    }

    QIODevice *sink_;
    QByteArray buffer_;
    char *cursor_ = nullptr;
    char *limit_ = nullptr;
    bool failed_ = false;
};

// Texts written so far, by content, with their reference index.
class TextTable
{
  public:
    static constexpr std::uint32_t kMissing = ~std::uint32_t(0);

    std::uint32_t find(QByteArrayView text, std::uint32_t hash) const
    {
        if (slots_.empty())
            return kMissing;
        const std::size_t mask = slots_.size() - 1;
        // Probes one slot after another from the low bits of the hash. The walk ends because add()
        // keeps the table at most half full.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = slots_[i];
            if (slot.index == kMissing)
                return kMissing;
            if (slot.hash == hash && same_bytes(slot.text, text))
                return slot.index;
        }
    }

    // The text must stay alive while the table is used.
    void add(QByteArrayView text, std::uint32_t hash, std::uint32_t index)
    {
        // The first text makes 1024 slots; the 513th, with 1026 > 1024, doubles them to 2048.
        // Sizes stay powers of two, which the masks in find() and insert() need.
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        insert(Slot{text, hash, index});
        ++count_;
    }

  private:
    struct Slot {
        QByteArrayView text;
        std::uint32_t hash = 0;
        std::uint32_t index = kMissing;
    };

    void insert(const Slot &slot)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].index != kMissing)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        for (const Slot &slot : old) {
            if (slot.index != kMissing)
                insert(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

class StreamWriter
{
  public:
    explicit StreamWriter(QIODevice *sink = nullptr) : out_(sink) {}

    // Works once per writer: take() moves the buffer away, and the counter and tables are not
    // reset.
    QByteArray run(const Value &root)
    {
        write(root);
        return out_.take();
    }

    bool run_into_sink(const Value &root)
    {
        write(root);
        return out_.finish();
    }

  private:
    void write(const Value &root)
    {
        out_.room(2);
        out_.byte(kHeader);
        out_.byte(kVersion);
        write_tree(root);
        out_.room(1);
        out_.byte(kEnd);
    }

    // A container whose elements are being written: `next` counts the
    // elements written (for a dictionary, keys and values each).
    struct Frame {
        const Value *value;
        const Value *items;
        std::size_t next;
        // For a dictionary the number of items, so `next` runs to twice this; 1 for an object,
        // whose state is its single element.
        std::size_t count;
    };

    // Gives what was just written the next index. Callers that remember the index read next_ref_
    // before this call. Index 255 takes two bytes in all, 256 takes five.
    void ref_set()
    {
        out_.room(5);
        const std::uint32_t index = next_ref_++;
        if (index <= 0xFF) {
            out_.byte(kRefSet8);
            out_.byte(std::uint8_t(index));
        } else {
            out_.byte(kRefSet32);
            out_.le(index);
        }
    }

    void ref_get(std::uint32_t index)
    {
        out_.room(5);
        if (index <= 0xFF) {
            out_.byte(kRefGet8);
            out_.byte(std::uint8_t(index));
        } else {
            out_.byte(kRefGet32);
            out_.le(index);
        }
    }

    void integer(std::int64_t v)
    {
        out_.room(10);
        if (v >= 0 && v <= 0xFF) {
            out_.byte(kIntU8);
            out_.byte(std::uint8_t(v));
        } else if (v >= 0 && v <= 0xFFFF) {
            out_.byte(kIntU16);
            out_.le(std::uint16_t(v));
        } else if (v >= INT32_MIN && v <= INT32_MAX) {
            out_.byte(kIntS32);
            out_.le(std::int32_t(v));
        } else {
            // The shortest two's-complement form that keeps the sign.
            std::uint8_t count = 1;
            while (count < 8) {
                // Values that get here need at least five bytes. For 2147483648, four bytes end at
                // 2147483647, so count becomes 5 and the bytes are 00 00 00 80 00, the last one
                // keeping the value positive. Stopping at 8 keeps the shift within 55.
                const std::int64_t limit = std::int64_t(1) << (8 * count - 1);
                if (v >= -limit && v < limit)
                    break;
                ++count;
            }
            out_.byte(kIntVar);
            out_.byte(count);
            for (std::uint8_t i = 0; i < count; ++i)
                out_.byte(std::uint8_t(std::uint64_t(v) >> (8 * i)));
        }
    }

    void real(double v)
    {
        out_.room(9);
        out_.byte(kFloatBe64);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        // Highest byte first, unlike the integers: 1.0 goes out as 3F F0 and six zero bytes.
        for (int i = 7; i >= 0; --i)
            out_.byte(std::uint8_t(bits >> (8 * i)));
    }

    // `owner` is the text's node, or null for a text made while writing.
    void text(const BlobNode *owner, QByteArrayView utf8, std::uint32_t hash)
    {
        // The node was already written or matched in this run, so no search is needed. A mark from
        // another run carries another number and is ignored.
        if (owner && owner->written_in == run_) {
            ref_get(owner->written_as);
            return;
        }
        const std::uint32_t known = texts_.find(utf8, hash);
        if (known != TextTable::kMissing) {
            if (owner) {
                owner->written_in = run_;
                owner->written_as = known;
            }
            ref_get(known);
            return;
        }
        out_.room(5 + std::size_t(utf8.size()));
        out_.byte(kTextUtf8);
        out_.le(std::uint32_t(utf8.size()));
        out_.bytes(utf8.data(), std::size_t(utf8.size()));
        // next_ref_ is still the index that ref_set() below will use, so the table and the mark
        // are set before it. The table keeps a view, so the bytes must stay in place until the run
        // ends.
        texts_.add(utf8, hash, next_ref_);
        if (owner) {
            owner->written_in = run_;
            owner->written_as = next_ref_;
        }
        ref_set();
    }

    // Writes the name on first use and leaves its index in `index`; later calls with the same
    // variable write a reference. Newlines end both parts, so neither may contain one.
    void name_ref(const char *space, QByteArrayView name, std::uint32_t &index)
    {
        if (index != TextTable::kMissing) {
            ref_get(index);
            return;
        }
        out_.room(3 + std::strlen(space) + std::size_t(name.size()));
        out_.byte(kNameRef);
        out_.bytes(space, std::strlen(space));
        out_.byte('\n');
        out_.bytes(name.data(), std::size_t(name.size()));
        out_.byte('\n');
        index = next_ref_;
        ref_set();
    }

    // Writes a byte string as a call: the name `encode`, a pair of a text and "latin1", then
    // kApply. A byte becomes the code point of the same number, so E9 travels as the text C3 A9.
    void bytes(const BlobNode &blob)
    {
        name_ref("_codecs", "encode", encode_ref_);
        // Kept until the writer goes, because texts_ stores a view of it; a deque leaves its
        // elements in place when it grows at the end.
        const QByteArray &utf8 = kept_.emplace_back(latin1_to_utf8(blob.view()));
        text(nullptr, utf8, text_hash(utf8));
        static constexpr QByteArrayView latin1("latin1");
        text(nullptr, latin1, latin1_hash_);
        out_.room(1);
        out_.byte(kTuple2);
        ref_set();
        out_.room(1);
        out_.byte(kApply);
        ref_set();
    }

    void class_ref(const Value &class_name)
    {
        const QByteArrayView name = class_name.text_utf8();
        for (auto &[known, index] : classes_) {
            if (same_bytes(known, name)) {
                ref_get(index);
                return;
            }
        }
        std::uint32_t index = TextTable::kMissing;
        name_ref("__main__", name, index);
        classes_.emplace_back(name, index);
    }

    // Writes a value without elements whole, or the opening of a container
    // whose elements then follow through a new frame; returns whether it
    // opened a frame.
    bool begin(const Value &v)
    {
        switch (v.kind()) {
        case Value::Kind::None:
            out_.room(1);
            out_.byte(kNone);
            return false;
        case Value::Kind::Bool:
            out_.room(1);
            out_.byte(v.to_bool() ? kTrue : kFalse);
            return false;
        case Value::Kind::Int:
            integer(v.to_int());
            return false;
        case Value::Kind::Float:
            real(v.to_double());
            return false;
        case Value::Kind::Text: {
            const BlobNode &blob = ValueAccess::blob(v);
            text(&blob, blob.view(), blob.hash);
            return false;
        }
        case Value::Kind::Bytes:
            bytes(ValueAccess::blob(v));
            return false;
        case Value::Kind::List: {
            const ValueList &items = ValueAccess::sequence(v).items;
            out_.room(1);
            out_.byte(kListEmpty);
            // Set before the elements, so a list takes a lower index than what it holds. A tuple
            // gets its index in close(), after its elements.
            ref_set();
            return open(Frame{&v, items.data(), 0, items.size()});
        }
        case Value::Kind::Tuple: {
            const ValueList &items = ValueAccess::sequence(v).items;
            out_.room(1);
            if (items.empty()) {
                out_.byte(kTupleEmpty);
                return false;
            }
            // Tuples of up to three elements have operations of their own in close(). Longer ones
            // need the mark before their first element and form one group whatever their length.
            if (items.size() > 3)
                out_.byte(kGroup);
            return open(Frame{&v, items.data(), 0, items.size()});
        }
        case Value::Kind::Dict: {
            const ValueDict &dict = ValueAccess::dict(v).dict;
            out_.room(1);
            out_.byte(kDictEmpty);
            ref_set();
            return open(Frame{&v, nullptr, 0, dict.size()});
        }
        case Value::Kind::Object: {
            const ObjectNode &object = ValueAccess::object(v);
            // The class, an empty tuple and kNewObject make the bare object; its state follows as
            // the frame's one element, and close() applies it.
            class_ref(object.class_name);
            out_.room(2);
            out_.byte(kTupleEmpty);
            out_.byte(kNewObject);
            ref_set();
            return open(Frame{&v, nullptr, 0, 1});
        }
        }
        return false;
    }

    bool open(const Frame &frame)
    {
        // An empty container is finished by its opening alone. This also lets close() count on at
        // least one element.
        if (frame.count == 0)
            return false;
        frames_.push_back(frame);
        return true;
    }

    // Writes the elements of the top frame up to the next one that is a
    // container itself; returns whether that opened a frame.
    bool resume(Frame &frame)
    {
        const Value::Kind kind = frame.value->kind();
        if (kind == Value::Kind::Dict)
            return resume_dict(frame);
        if (kind == Value::Kind::Object) {
            if (frame.next == 1)
                return false;
            // Set before begin(), which may push a frame and so move the vector that `frame`
            // refers into. Once begin() has returned true, `frame` must not be touched.
            frame.next = 1;
            return begin(ValueAccess::object(*frame.value).state);
        }
        const bool list = kind == Value::Kind::List;
        while (frame.next < frame.count) {
            const std::size_t i = frame.next++;
            // A list of 2500 opens groups before elements 0, 1000 and 2000, and
            // after_list_element() closes them after 999, 1999 and 2499. A single element needs no
            // group.
            if (list && frame.count > 1 && i % kGroupSize == 0) {
                out_.room(1);
                out_.byte(kGroup);
            }
            if (begin(frame.items[i]))
                return true;
            if (list)
                after_list_element(frame, i);
        }
        return false;
    }

    bool resume_dict(Frame &frame)
    {
        const ValueDict &dict = ValueAccess::dict(*frame.value).dict;
        // Elements count keys and values alike: 2i is key i, 2i + 1 its value.
        while (frame.next < 2 * frame.count) {
            const std::size_t i = frame.next / 2;
            const ValueDict::Entry &entry = dict.at(i);
            if (frame.next % 2 == 0) {
                if (frame.count > 1 && i % kGroupSize == 0) {
                    out_.room(1);
                    out_.byte(kGroup);
                }
                const BlobNode &key = ValueAccess::blob(entry.key);
                text(&key, key.view(), key.hash);
                ++frame.next;
            }
            // Counts the value before it is written, since begin() may move `frame`; after_child()
            // relies on this count too.
            ++frame.next;
            if (begin(entry.value))
                return true;
            after_dict_item(frame, i);
        }
        return false;
    }

    // Ends the element at index `i`: a lone one is added directly, a full or last group is added
    // from its mark, and inside a group nothing is written.
    void after_list_element(const Frame &frame, std::size_t i)
    {
        out_.room(1);
        if (frame.count == 1)
            out_.byte(kListAdd);
        else if (i + 1 == frame.count || (i + 1) % kGroupSize == 0)
            out_.byte(kListAddMarked);
    }

    void after_dict_item(const Frame &frame, std::size_t i)
    {
        out_.room(1);
        if (frame.count == 1)
            out_.byte(kDictSet);
        else if (i + 1 == frame.count || (i + 1) % kGroupSize == 0)
            out_.byte(kDictSetMarked);
    }

    // Writes what follows the element that a finished child frame was.
    void after_child(const Frame &frame)
    {
        switch (frame.value->kind()) {
        case Value::Kind::List:
            after_list_element(frame, frame.next - 1);
            break;
        case Value::Kind::Dict:
            // Key and value are both counted by now: after the value of item 4, `next` is 10, and
            // 10 / 2 - 1 gives 4.
            after_dict_item(frame, frame.next / 2 - 1);
            break;
        default:
            break;
        }
    }

    // Closes a container whose elements are all written.
    void close(const Frame &frame)
    {
        out_.room(6);
        switch (frame.value->kind()) {
        case Value::Kind::Tuple: {
            static constexpr std::uint8_t kSmall[] = {kTuple1, kTuple2, kTuple3};
            // The count is at least 1, since open() takes no empty container, so the table index
            // stays in range.
            out_.byte(frame.count <= 3 ? kSmall[frame.count - 1] : kTupleMarked);
            ref_set();
            break;
        }
        case Value::Kind::Object:
            out_.byte(kSetState);
            break;
        default:
            break;
        }
    }

    void write_tree(const Value &root)
    {
        if (!begin(root))
            return;
        // A child is closed and popped before after_child() adds it to its parent. For [[7]] this
        // gives two kListEmpty with their references, the integer 7, kListAdd for the inner list
        // and kListAdd for the outer.
        while (!frames_.empty()) {
            const std::size_t depth = frames_.size();
            if (resume(frames_.back()))
                continue;
            // The frame at `depth` is done; its parent, if any, resumes after
            // the element it was.
            close(frames_[depth - 1]);
            frames_.pop_back();
            if (!frames_.empty())
                after_child(frames_.back());
        }
    }

    // Tells this writer's marks on text nodes from those of earlier runs.
    static std::uint64_t next_run()
    {
        static std::atomic<std::uint64_t> runs{0};
        return ++runs;
    }

    const std::uint64_t run_ = next_run();
    Output out_;
    std::vector<Frame> frames_;
    std::uint32_t next_ref_ = 0;
    TextTable texts_;
    std::deque<QByteArray> kept_;
    std::vector<std::pair<QByteArrayView, std::uint32_t>> classes_;
    std::uint32_t encode_ref_ = TextTable::kMissing;
    const std::uint32_t latin1_hash_ = text_hash("latin1");
};

} // namespace

QByteArray write_object_stream(const Value &value)
{
    return StreamWriter().run(value);
}

// Returns false when a write to the sink fell short; the sink may then hold the beginning of the
// stream. It must be open for writing and is left open.
bool write_object_stream(const Value &value, QIODevice &sink)
{
    return StreamWriter(&sink).run_into_sink(value);
}
