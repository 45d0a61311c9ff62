/*
 * Rebuilds a value from a byte stream by running its operations, one opcode at a time, against a
 * stack of values. Literal operations push, container operations take the entries above a group
 * marker or a fixed count from the top, and the reference table lets later operations push an
 * earlier entry again. Copies of a Value share one node, so a container stored in the table and
 * filled afterwards is the same container everywhere. Two node fields keep this sharing in bounds:
 * a sealed flag ends changes to a container once it is part of another, and a weight limits how
 * large the value is when shared parts are counted at each use. The first failure records an
 * offset and a message, ends the run and yields no value.
 */
#include "io/chart_attributes.h"
#include "io/object_stream.h"
#include "io/stream_opcodes.h"
#include "io/utf8.h"
#include "io/value_node.h"

#include <QIODevice>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace
{

using namespace stream_op;

// What a NAME_REF pushes: one of the chart classes or the byte-string
// constructor, each a text of the reader's own that is marked as a name.
// Names live only on the reader's stack and in its reference table; no value
// ever holds one but as the class name of an object.
enum Name : std::size_t { kKinbox, kSetsuzoku, kMemoText, kEncode, kNoName };

// Entries filled in order stay in chunks that never move, so that growing
// the table copies nothing; an index beyond the ones filled goes to a map,
// so that a large index costs no more than its bytes. A later entry for an
// index held in the map lands in the chunks, which are looked at first.
class ReferenceTable
{
  public:
    // Stores a slot under an index, replacing what an earlier call put there. Indices 0, 1, 2 in
    // turn go to the chunks; if 7 comes while size_ is 3 it goes to the map, and size_ stays 3
    // until index 3 itself is set.
    void set(std::uint32_t index, const Value &slot)
    {
        if (index == size_) {
            // True for size_ 0, 4096, 8192 and so on, when the chunks so far are full. A new chunk
            // starts with all its slots constructed, so the assignment below has an object to
            // assign to.
            if (size_ % kChunk == 0)
                chunks_.emplace_back(kChunk);
            at(size_++) = slot;
        } else if (index < size_) {
            at(index) = slot;
        } else {
            sparse_[index] = slot;
        }
    }

    // Null means the index was never set. The pointer refers into the table, so it should be used
    // before the next set() on the same index changes what it shows.
    const Value *get(std::uint32_t index) const
    {
        // Each index below size_ has been set, since size_ grows by one only as that very slot is
        // filled; no separate mark for empty slots is needed.
        if (index < size_)
            return &at(index);
        const auto it = sparse_.find(index);
        return it == sparse_.end() ? nullptr : &it->second;
    }

  private:
    static constexpr std::size_t kChunk = 4096;

    // Index 5000 is slot 904 of chunk 1. The index must lie below the slots allotted so far;
    // nothing here checks it.
    Value &at(std::size_t index) { return chunks_[index / kChunk][index % kChunk]; }
    const Value &at(std::size_t index) const { return chunks_[index / kChunk][index % kChunk]; }

    // From the values' own pool, whose memory the system hands out in
    // large pages.
    std::vector<std::vector<Value, NodeAllocator<Value>>> chunks_;
    std::size_t size_ = 0;
    std::unordered_map<std::uint32_t, Value> sparse_;
};

// Gives the name that error messages show for an opcode; codes without a case of their own share
// one general word.
const char *op_name(std::uint8_t op)
{
    switch (op) {
    case kIntU8:
        return "INT_U8";
    case kIntU16:
        return "INT_U16";
    case kIntS32:
        return "INT_S32";
    case kIntVar:
        return "INT_VAR";
    case kFloatBe64:
        return "FLOAT_BE64";
    case kTextUtf8:
        return "TEXT_UTF8";
    case kTuple1:
        return "TUPLE_1";
    case kTuple2:
        return "TUPLE_2";
    case kTuple3:
        return "TUPLE_3";
    case kTupleMarked:
        return "TUPLE_MARKED";
    case kListAdd:
        return "LIST_ADD";
    case kListAddMarked:
        return "LIST_ADD_MARKED";
    case kDictSet:
        return "DICT_SET";
    case kDictSetMarked:
        return "DICT_SET_MARKED";
    case kRefSet8:
        return "REF_SET8";
    case kRefSet32:
        return "REF_SET32";
    case kRefGet8:
        return "REF_GET8";
    case kRefGet32:
        return "REF_GET32";
    case kNameRef:
        return "NAME_REF";
    case kNewObject:
        return "NEW_OBJECT";
    case kSetState:
        return "SET_STATE";
    case kApply:
        return "APPLY";
    case kEnd:
        return "END";
    default:
        return "operation";
    }
}

// Holds the state of one run, which cannot be resumed after a failure: steps that fail may leave
// stack entries already moved from. The markers in marks_ never exceed the stack's size, because
// operations take values only from above the latest marker or remove that marker first.
class StreamReader
{
  public:
    // The weight limit is four times the stream's length plus 1048576, so a stream of 100 bytes
    // may build a container of weight up to 1048976. The fixed part leaves short streams room for
    // ordinary sharing.
    explicit StreamReader(QByteArrayView bytes)
        : begin_(reinterpret_cast<const std::uint8_t *>(bytes.data())), p_(begin_),
          end_(begin_ + bytes.size()), weight_limit_(4 * std::uint64_t(bytes.size()) + (1 << 20))
    {
    }

    // Returns the value or the recorded error, with the value reset to none on failure.
    ReadResult run()
    {
        ReadResult result;
        if (!read_all(result.value)) {
            result.failed = true;
            result.error = error_;
            result.value = Value();
        }
        return result;
    }

  private:
    // Records the error and returns false, so that a caller can report and leave in one return
    // statement. The position must point into the stream or at its end, as the offset is counted
    // from begin_.
    bool fail(QString what, const std::uint8_t *at)
    {
        error_.offset = at - begin_;
        error_.what = std::move(what);
        return false;
    }
    // Blames the start of the current operation, where op_ still points even after operands have
    // been consumed.
    bool fail(const char *what) { return fail(QString::fromUtf8(what), op_); }
    bool fail_op(const QString &what)
    {
        // Both texts go in through a single arg() call, which replaces the places in one pass; a
        // percent sign inside the message is therefore not taken for a place.
        return fail(QStringLiteral("%1: %2").arg(QLatin1StringView(op_name(*op_)), what), op_);
    }
    bool fail_op(const char *what) { return fail_op(QString::fromUtf8(what)); }
    // Reports the end of the stream as the offset, since that is where bytes are missing, while
    // naming the operation that needed them.
    bool truncated()
    {
        return fail(QStringLiteral("the stream ends inside %1").arg(op_name(*op_)), end_);
    }

    // Fixed operand bytes of each operation, checked against the stream
    // before the operation runs; reads within them need no further checks.
    static constexpr std::array<std::uint8_t, 256> kOperandSize = [] {
        // Operations not set here have 0. For INT_VAR and TEXT_UTF8 the size covers only the
        // length field; the bytes that follow are checked by int_var() and text() once that length
        // is known.
        std::array<std::uint8_t, 256> sizes{};
        sizes[kIntU8] = sizes[kIntVar] = sizes[kRefSet8] = sizes[kRefGet8] = 1;
        sizes[kIntU16] = 2;
        sizes[kIntS32] = sizes[kTextUtf8] = sizes[kRefSet32] = sizes[kRefGet32] = 4;
        sizes[kFloatBe64] = 8;
        return sizes;
    }();

    std::uint8_t u8() { return *p_++; }
    std::uint16_t u16()
    {
        // The low byte comes first: 0x34 0x12 reads as 0x1234.
        const std::uint16_t v = std::uint16_t(p_[0] | (p_[1] << 8));
        p_ += 2;
        return v;
    }
    std::uint32_t u32()
    {
        // Each byte is widened before its shift, because a byte of 0x80 or more shifted by 24 as
        // an int would run into the sign bit.
        const std::uint32_t v = std::uint32_t(p_[0]) | (std::uint32_t(p_[1]) << 8) |
                                (std::uint32_t(p_[2]) << 16) | (std::uint32_t(p_[3]) << 24);
        p_ += 4;
        return v;
    }

    // Lowest stack index that the current group may touch; 0 when no group is open. The size of
    // the stack is never below it, so the subtraction in available() cannot wrap.
    std::size_t fence() const { return marks_.empty() ? 0 : marks_.back(); }
    // Values on the stack above the latest group marker.
    std::size_t available() const { return stack_.size() - fence(); }
    // Has to pass before an operation indexes down from the top of the stack. With five entries
    // and a marker at 4, only one is available, so an operation that takes two fails instead of
    // reaching across the marker.
    bool need(std::size_t count)
    {
        if (available() >= count)
            return true;
        return fail_op(marks_.empty() ? "too few values on the stack"
                                      : "a group marker where a value is needed");
    }

    void push(Value v) { stack_.push_back(std::move(v)); }

    // Which name a stack entry is, or kNoName for a value.
    Name name_of(const Value &v) const
    {
        // A text from the stream that merely spells a class name lacks the reader_name mark and
        // counts as a plain value.
        if (!v.is_text() || !ValueAccess::node(v)->reader_name)
            return kNoName;
        std::size_t which = 0;
        // Nodes are compared by identity, not by their characters; this works because each name
        // has one node, made in name_ref() and shared by its copies.
        while (which < kNoName && ValueAccess::node(names_[which]) != ValueAccess::node(v))
            ++which;
        return Name(which);
    }

    // Values that a container holds, itself included, counted down to the
    // leaves and once per reference.
    static std::uint64_t weight_of(const Value &v)
    {
        // Relies on the order of Value::Kind, with the kinds that carry a weight from List
        // onwards. A list of weight 6 counts as 7 wherever it is put, so a tuple holding it twice
        // has weight 14; nesting such pairs doubles the size at each level for a few bytes of
        // stream.
        return v.kind() >= Value::Kind::List ? ValueAccess::node(v)->weight + 1 : 1;
    }

    // A few bytes of references can stand for a container many times over;
    // every later walk through the value (writing it, showing it, comparing
    // it) goes through each of them. The value is therefore kept to a size
    // that the stream's length can justify.
    bool add_weight(Value::Node *container, std::uint64_t weight)
    {
        // The weight of a part is added when it is placed. It stays right afterwards because the
        // part is sealed by then and can gain nothing more.
        container->weight += weight;
        if (container->weight <= weight_limit_)
            return true;
        return fail_op("the stream refers to its containers more often than its length allows");
    }

    // Checks that a slot may become part of a value and seals it there.
    bool place(const Value &v, const Value::Node *container)
    {
        // Kinds before Text have no node to check or seal.
        if (v.kind() < Value::Kind::Text)
            return true;
        Value::Node *node = ValueAccess::node(v);
        if (node->reader_name)
            return fail_op("a class or constructor cannot be stored in a value");
        // Only direct self-containment needs this test. A longer loop fails elsewhere: once a list
        // is inside a tuple it is sealed, so the tuple can no longer be added to it.
        if (node == container)
            return fail_op("a container cannot hold itself");
        // A state set after placement would escape the weight already counted for the holder, and
        // could lead back to the object itself. Requiring the state first rules out both.
        if (v.is_object() && ValueAccess::object(v).state.is_none())
            return fail_op("an object is used before it has received its state");
        node->sealed = true;
        return true;
    }

    // Tests that a stack entry is of the given kind and may still grow. The last argument is the
    // complete message for a wrong kind, not just the kind's name.
    bool open_container(const Value &v, Value::Kind kind, const char *kind_name)
    {
        if (v.kind() != kind)
            return fail_op(kind_name);
        if (ValueAccess::node(v)->sealed)
            return fail_op("the container is already part of another value");
        return true;
    }

    // Turns the entries from index first to the top into one tuple; with first equal to the
    // stack's size that is the empty tuple.
    bool make_tuple(std::size_t first)
    {
        ValueList items;
        items.reserve(stack_.size() - first);
        std::uint64_t weight = 0;
        for (std::size_t i = first; i < stack_.size(); ++i) {
            // No container is passed, since the tuple does not exist yet and so cannot be among
            // its own items.
            if (!place(stack_[i], nullptr))
                return false;
            weight += weight_of(stack_[i]);
            items.push_back(std::move(stack_[i]));
        }
        stack_.resize(first);
        push(ValueAccess::sequence(Value::Kind::Tuple, std::move(items)));
        // The tuple is on the stack before its weight is checked, so the sum over all items is
        // compared with the limit once.
        return add_weight(ValueAccess::node(stack_.back()), weight);
    }

    // Moves the entries from first to the top into the list at list_at, which must lie below
    // first. The list stays on the stack, ready for more items.
    bool add_to_list(std::size_t list_at, std::size_t first)
    {
        if (!open_container(stack_[list_at], Value::Kind::List, "no list to add to"))
            return false;
        Value::Node *node = ValueAccess::node(stack_[list_at]);
        ValueList &items = ValueAccess::sequence(stack_[list_at]).items;
        items.reserve(items.size() + (stack_.size() - first));
        for (std::size_t i = first; i < stack_.size(); ++i) {
            // Placing comes before weighing, so a name or an object without state is refused
            // before its weight counts.
            if (!place(stack_[i], node) || !add_weight(node, weight_of(stack_[i])))
                return false;
            items.push_back(std::move(stack_[i]));
        }
        // Drops the slots emptied by the moves; the list itself lies below first and remains.
        stack_.resize(first);
        return true;
    }

    // Takes the entries from first to the top as key, value, key, value, and leaves the dictionary
    // on the stack. An empty group is accepted and changes nothing.
    bool set_in_dict(std::size_t dict_at, std::size_t first)
    {
        if ((stack_.size() - first) % 2 != 0)
            return fail_op("an odd number of keys and values");
        // This check has to precede the access to the entries below, which assumes a dictionary.
        if (!open_container(stack_[dict_at], Value::Kind::Dict, "no dictionary to set in"))
            return false;
        Value::Node *node = ValueAccess::node(stack_[dict_at]);
        ValueDict &dict = ValueAccess::dict(stack_[dict_at]).dict;
        auto &entries = ValueAccess::entries(dict);
        // A whole state comes as one group into an empty dictionary: its
        // items are taken in bulk and checked for repeated keys once.
        const bool bulk = entries.empty();
        entries.reserve(entries.size() + (stack_.size() - first) / 2);
        for (std::size_t i = first; i < stack_.size(); i += 2) {
            Value &key = stack_[i];
            // Keys do not go through place(), so the mark of a name is tested here. They need no
            // seal, as only lists and dictionaries are opened for changes.
            if (!key.is_text() || ValueAccess::node(key)->reader_name)
                return fail_op("a dictionary key that is not a text");
            // The extra 1 stands for the key. Repeated keys are counted too, although they are
            // merged later, so the weight may exceed what the dictionary finally holds.
            if (!place(stack_[i + 1], node) || !add_weight(node, 1 + weight_of(stack_[i + 1])))
                return false;
            if (bulk)
                entries.push_back(ValueDict::Entry{std::move(key), std::move(stack_[i + 1])});
            else
                dict.set(key, std::move(stack_[i + 1]));
        }
        if (bulk)
            ValueAccess::merge_duplicates(dict, scratch_);
        stack_.resize(first);
        return true;
    }

    // Yields the bytes up to the next newline, without it, and moves past the newline. The line is
    // a view into the stream and may be empty.
    bool read_name_line(QByteArrayView &line)
    {
        const auto *newline =
            static_cast<const std::uint8_t *>(std::memchr(p_, '\n', std::size_t(end_ - p_)));
        if (!newline)
            return fail(QStringLiteral("the stream ends inside NAME_REF"), end_);
        line = QByteArrayView(reinterpret_cast<const char *>(p_), newline - p_);
        p_ = newline + 1;
        return true;
    }

    // Reads two lines, a module and a name in it, and pushes the matching name. Both lines must
    // match exactly, case included; any other pair ends the reading.
    bool name_ref()
    {
        QByteArrayView space;
        QByteArrayView name;
        if (!read_name_line(space) || !read_name_line(name))
            return false;
        Name which = kNoName;
        if (space == "__main__") {
            if (name == "Kinbox")
                which = kKinbox;
            else if (name == "Setsuzoku")
                which = kSetsuzoku;
            else if (name == "MemoText")
                which = kMemoText;
        } else if (space == "_codecs" && name == "encode") {
            which = kEncode;
        }
        // Both parts are put in by one arg() call, so a '%2' inside the stream's first line is
        // shown as it is and not replaced by the second.
        if (which == kNoName) {
            // Shown shortened and with odd bytes replaced: it is only named.
            return fail(QStringLiteral("NAME_REF: '%1.%2' is not accepted")
                            .arg(QString::fromUtf8(space.first(qMin(space.size(), 40))),
                                 QString::fromUtf8(name.first(qMin(name.size(), 40)))),
                        op_);
        }
        // Each name is made on first use and then kept, so that all its uses share the node that
        // name_of() looks for.
        if (names_[which].is_none()) {
            names_[which] =
                Value(which == kEncode ? "_codecs.encode" : chart_classes_[which]->name);
            ValueAccess::node(names_[which])->reader_name = true;
        }
        push(names_[which]);
        return true;
    }

    // Replaces a class name and an empty tuple with an object that has no state yet. Until
    // SET_STATE gives it one, the object can be stored in the reference table but not in another
    // value.
    bool new_object()
    {
        if (!need(2))
            return false;
        const Value &args = stack_.back();
        Value &cls = stack_[stack_.size() - 2];
        if (!args.is_tuple() || args.size() != 0)
            return fail_op("the arguments are not the empty tuple");
        const Name which = name_of(cls);
        // Depends on the order of Name: the three chart classes come first, so this refuses the
        // byte-string constructor and kNoName together.
        if (which > kMemoText)
            return fail_op("no chart class below the arguments");
        stack_.pop_back();
        // The class's name is the object's class name.
        cls = ValueAccess::object(names_[which], Value());
        return true;
    }

    // Checks the dictionary on top against the class of the object below it, then leaves only the
    // object. A state can be given once; a second would bypass the checks made when the object was
    // placed.
    bool set_state()
    {
        if (!need(2))
            return false;
        Value &state = stack_.back();
        Value &object = stack_[stack_.size() - 2];
        if (!state.is_dict())
            return fail_op("the state is not a dictionary");
        if (!object.is_object())
            return fail_op("no object below the state");
        ObjectNode &node = ValueAccess::object(object);
        if (!node.state.is_none())
            return fail_op("the object already has its state");
        // NEW_OBJECT gave the object the name of its class.
        CheckedState checked = check_chart_state(*chart_classes_[name_of(node.class_name)], state);
        if (!checked.ok())
            return fail(QStringLiteral("SET_STATE: ") + checked.error, op_);
        // The dictionary may still be reachable through the reference table. Sealing it keeps a
        // later DICT_SET from changing entries that have just been checked.
        ValueAccess::node(state)->sealed = true;
        // The state as read, dropped names included, bounds the state kept.
        const std::uint64_t weight = weight_of(state);
        node.state = std::move(checked.state);
        // The state is a reference to this slot, so its weight had to be taken before the slot
        // goes.
        stack_.pop_back();
        return add_weight(&node, weight);
    }

    // Replaces the constructor and its arguments with a byte string, one byte for each character
    // of the text. The character U+00E9, two bytes in UTF-8, becomes the single byte 0xE9.
    bool apply()
    {
        if (!need(2))
            return false;
        const Value &tuple = stack_.back();
        Value &constructor = stack_[stack_.size() - 2];
        if (name_of(constructor) != kEncode)
            return fail_op("no byte-string constructor below the arguments");
        // The size is tested before the items are looked at, so a shorter tuple is refused without
        // being indexed.
        if (!tuple.is_tuple() || tuple.size() != 2 || !tuple[0].is_text() ||
            !tuple[1].text_equals("latin1"))
            return fail_op("the arguments are not a text and \"latin1\"");
        QByteArray bytes;
        if (!utf8_to_latin1(tuple[0].text_utf8(), bytes))
            return fail_op("the text holds a character above U+00FF");
        // Only now may the arguments go, as the text was read from the slot being removed.
        stack_.pop_back();
        constructor = ValueAccess::bytes(bytes.constData(), std::size_t(bytes.size()));
        return true;
    }

    // Stores the top entry and leaves it on the stack. Names and objects without state may be
    // stored too; place() catches them if they are later used as parts.
    bool ref_set(std::uint32_t index)
    {
        if (!need(1))
            return false;
        refs_.set(index, stack_.back());
        return true;
    }

    bool ref_get(std::uint32_t index)
    {
        const Value *slot = refs_.get(index);
        if (!slot)
            return fail_op(QStringLiteral("index %1 is not filled").arg(index));
        stack_.push_back(*slot);
        return true;
    }

    // Reads a count byte and then that many bytes of a two's complement integer, lowest first. The
    // bytes 0x80 0x00 give 128, a lone 0x80 gives -128, and a count of 0 gives 0.
    bool int_var()
    {
        const std::size_t count = u8();
        if (std::size_t(end_ - p_) < count)
            return truncated();
        const std::uint8_t *b = p_;
        p_ += count;
        if (count == 0) {
            push(Value(0));
            return true;
        }
        // Bytes beyond the eighth must only repeat the sign.
        const bool negative = b[count - 1] & 0x80;
        for (std::size_t i = 8; i < count; ++i) {
            if (b[i] != (negative ? 0xFF : 0x00))
                return fail_op("the integer is wider than 64 bits");
        }
        // The eighth byte must carry the same sign as the rest. Eight bytes ending in 0x80
        // followed by 0x00 mean 2^63 or more, which would turn negative in 64 bits.
        if (count > 8 && bool(b[7] & 0x80) != negative)
            return fail_op("the integer is wider than 64 bits");
        // Starting from all ones extends the sign of a short negative number: the single byte 0xFF
        // replaces the lowest byte and leaves -1.
        std::uint64_t v = negative ? ~std::uint64_t(0) : 0;
        for (std::size_t i = 0; i < count && i < 8; ++i) {
            v &= ~(std::uint64_t(0xFF) << (8 * i));
            v |= std::uint64_t(b[i]) << (8 * i);
        }
        push(Value(std::int64_t(v)));
        return true;
    }

    // Checks the length against the bytes left before anything is read or allocated, so a huge
    // length in a short stream costs nothing.
    bool text()
    {
        const std::uint32_t length = u32();
        if (std::size_t(end_ - p_) < length)
            return fail(QStringLiteral("TEXT_UTF8: a length of %1 bytes with %2 bytes left")
                            .arg(length)
                            .arg(end_ - p_),
                        op_);
        const char *bytes = reinterpret_cast<const char *>(p_);
        if (!is_valid_utf8(QByteArrayView(bytes, length)))
            return fail_op("the text is not valid UTF-8");
        p_ += length;
        push(ValueAccess::text(bytes, length));
        return true;
    }

    // Runs one operation with p_ just past its opcode. END is handled by read_all() and counts
    // here as an unknown byte.
    bool step(std::uint8_t op)
    {
        if (std::size_t(end_ - p_) < kOperandSize[op])
            return truncated();
        switch (op) {
        case kGroup:
            marks_.push_back(stack_.size());
            return true;
        case kNone:
            push(Value());
            return true;
        case kTrue:
            push(Value(true));
            return true;
        case kFalse:
            push(Value(false));
            return true;
        case kIntU8:
            push(Value(u8()));
            return true;
        case kIntU16:
            push(Value(u16()));
            return true;
        case kIntS32:
            // The four bytes are read unsigned and then reinterpreted, so four bytes of 0xFF give
            // -1.
            push(Value(std::int32_t(u32())));
            return true;
        case kIntVar:
            return int_var();
        case kFloatBe64: {
            std::uint64_t bits = 0;
            // The highest byte comes first, unlike in the integers.
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | p_[i];
            p_ += 8;
            push(Value(std::bit_cast<double>(bits)));
            return true;
        }
        case kTextUtf8:
            return text();
        case kTupleEmpty:
            // One empty tuple serves all uses, which is possible because no operation changes a
            // tuple. Empty lists and dictionaries are made anew each time, as they are filled in
            // place.
            if (empty_tuple_.is_none())
                empty_tuple_ = Value::tuple(ValueList());
            push(empty_tuple_);
            return true;
        case kTuple1:
        case kTuple2:
        case kTuple3: {
            // Needs the three opcodes to be consecutive. With five entries on the stack, TUPLE_2
            // has a count of 2 and takes the entries from index 3.
            const std::size_t count = std::size_t(op - kTuple1) + 1;
            return need(count) && make_tuple(stack_.size() - count);
        }
        case kTupleMarked: {
            if (marks_.empty())
                return fail_op("no group marker");
            const std::size_t first = marks_.back();
            marks_.pop_back();
            return make_tuple(first);
        }
        case kListEmpty:
            push(ValueAccess::sequence(Value::Kind::List, ValueList()));
            return true;
        case kListAdd:
            return need(2) && add_to_list(stack_.size() - 2, stack_.size() - 1);
        case kListAddMarked:
        case kDictSetMarked: {
            if (marks_.empty())
                return fail_op("no group marker");
            const std::size_t first = marks_.back();
            marks_.pop_back();
            // With this marker removed, fence() is that of the enclosing group. For markers at 2
            // and 3 the container is entry 2, inside the outer group; for markers at 2 and 2 it
            // would be entry 1, outside it, and is refused. It also covers an empty stack, where
            // first - 1 would wrap.
            if (first <= fence())
                return fail_op("no container below the group marker");
            return op == kListAddMarked ? add_to_list(first - 1, first)
                                        : set_in_dict(first - 1, first);
        }
        case kDictEmpty:
            push(ValueAccess::dict(ValueDict()));
            return true;
        case kDictSet:
            return need(3) && set_in_dict(stack_.size() - 3, stack_.size() - 2);
        case kRefSet8:
            return ref_set(u8());
        case kRefSet32:
            return ref_set(u32());
        case kRefGet8:
            return ref_get(u8());
        case kRefGet32:
            return ref_get(u32());
        case kNameRef:
            return name_ref();
        case kNewObject:
            return new_object();
        case kSetState:
            return set_state();
        case kApply:
            return apply();
        default:
            return fail(QString::asprintf("byte 0x%02X is not an operation", op), op_);
        }
    }

    // Accepts the result only if exactly one entry and no open group remain.
    bool finish(Value &result)
    {
        if (!marks_.empty())
            return fail_op("a group marker is left on the stack");
        if (stack_.size() != 1)
            return fail_op(stack_.empty() ? "no value on the stack"
                                          : "more than one value on the stack");
        // The same test as for parts of a container, so a bare name or an object still without
        // state cannot be the result.
        if (!place(stack_.back(), nullptr))
            return false;
        result = std::move(stack_.back());
        return true;
    }

    bool read_all(Value &result)
    {
        // Set before the first operation so that a wrong header is reported at offset 0.
        op_ = p_;
        if (end_ - p_ < 2)
            return fail(QStringLiteral("the stream is shorter than its header"), end_);
        if (p_[0] != kHeader || p_[1] != kVersion)
            return fail("the header is not 0x80 0x02");
        p_ += 2;
        while (p_ < end_) {
            // op_ stays on the opcode for error messages while p_ moves on to the operands.
            op_ = p_++;
            if (*op_ == kEnd)
                return finish(result);
            if (!step(*op_))
                return false;
        }
        return fail(QStringLiteral("the stream ends before END"), end_);
    }

    // These point into the caller's bytes, which must outlive the reader. The order of declaration
    // matters, since p_ and end_ are initialized from begin_.
    const std::uint8_t *begin_;
    const std::uint8_t *p_;
    const std::uint8_t *end_;
    const std::uint8_t *op_ = nullptr;
    std::vector<Value> stack_;
    std::vector<std::size_t> marks_;
    ReferenceTable refs_;
    // Lent to merge_duplicates() for one dictionary after another, in place of a new vector each
    // time.
    std::vector<std::uint32_t> scratch_;
    Value empty_tuple_;
    Value names_[kNoName];
    // Indexed by Name, so the order must match its first three entries.
    const ChartClass *chart_classes_[3] = {&kinbox_class(), &setsuzoku_class(), &memotext_class()};
    const std::uint64_t weight_limit_;
    LoadError error_;
};

} // namespace

QString LoadError::describe() const
{
    // The message is put in last, so percent signs that it took over from the stream are not
    // replaced.
    return QStringLiteral("at byte %1: %2").arg(offset).arg(what);
}

ReadResult read_object_stream(QByteArrayView bytes)
{
    return StreamReader(bytes).run();
}

ReadResult read_object_stream(QIODevice &source)
{
    if (!source.isReadable()) {
        ReadResult result;
        result.failed = true;
        result.error =
            LoadError{0, QStringLiteral("the file cannot be read: %1").arg(source.errorString())};
        return result;
    }
    // A read that breaks off leaves a stream cut short, which is a load
    // error of its own.
    const QByteArray bytes = source.readAll();
    // The local array keeps the bytes alive while the reader points into them.
    return read_object_stream(QByteArrayView(bytes));
}
