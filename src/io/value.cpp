/*
 * Implements shared, copy-on-write values and the insertion-ordered dictionary they use. Numbers
 * sit inside a Value; texts, byte strings and containers sit in counted nodes, and the mutable_
 * methods go through detach(), which copies a container node held more than once. Reading a value
 * as the wrong kind gives an empty, none or zero result. ValueDict finds keys by a per-thread
 * hint, then by a scan or an index built on demand, which its changing methods must keep right or
 * clear. Freeing and comparing walk explicit lists, so depth costs no call stack.
 */
#include "io/value.h"

#include "io/utf8.h"
#include "io/value_node.h"

#include <QHashFunctions>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

namespace
{

// Static, so that lookups which find nothing can return a reference that outlives the call.
const Value &none_value()
{
    static const Value none;
    return none;
}

const ValueList &empty_list()
{
    static const ValueList empty;
    return empty;
}

const ValueDict &empty_dict()
{
    static const ValueDict empty;
    return empty;
}

// Relies on the order of Value::Kind: Text and the kinds after it hold a node, those before it do
// not.
bool has_node(Value::Kind kind)
{
    return kind >= Value::Kind::Text;
}

bool is_sequence(Value::Kind kind)
{
    return kind == Value::Kind::List || kind == Value::Kind::Tuple;
}

// Dictionaries up to this size are searched by a linear scan; larger ones
// get an index.
constexpr std::size_t kLinearDictSize = 8;

// Where a key was last found, by its hash. Dictionaries of one kind of
// object hold their keys in the same order, so a key is mostly where it was
// in the dictionary before, and looking there first spares building an index
// for a dictionary asked only a few times.
struct KeyHint {
    std::uint32_t hash = 0;
    std::uint32_t index = 0;
};
constexpr std::size_t kKeyHints = 1024;
// Shared by the dictionaries used on one thread, so it needs no lock.
thread_local std::array<KeyHint, kKeyHints> key_hints;

} // namespace

std::uint32_t text_hash(QByteArrayView utf8) noexcept
{
    // The process-wide seed keeps crafted files from forcing collisions.
    return std::uint32_t(qHashBits(utf8.data(), size_t(utf8.size()), qGlobalQHashSeed()));
}

// Puts the node and its bytes in one allocation. The size must be set before view() is hashed.
// Byte strings get hash 0, so their hash tells nothing apart.
BlobNode *BlobNode::make(Value::Kind kind, const char *bytes, std::size_t size)
{
    void *raw = allocate_node(sizeof(BlobNode) + size);
    auto *node = new (raw) BlobNode(kind);
    node->size = size;
    if (size > 0)
        std::memcpy(node->data(), bytes, size);
    node->hash = kind == Value::Kind::Text ? text_hash(node->view()) : 0;
    return node;
}

// Reads the size before the destructor ends the node, because release_node() is given the same
// size that allocate_node() got.
void BlobNode::destroy(BlobNode *node)
{
    const std::size_t size = sizeof(BlobNode) + node->size;
    node->~BlobNode();
    release_node(node, size);
}

Value ValueAccess::sequence(Value::Kind kind, ValueList items)
{
    auto *node = new SequenceNode(kind);
    node->items = std::move(items);
    return Value(kind, node);
}

Value ValueAccess::dict(ValueDict dict)
{
    auto *node = new DictNode;
    node->dict = std::move(dict);
    return Value(Value::Kind::Dict, node);
}

Value ValueAccess::object(Value class_name, Value state)
{
    auto *node = new ObjectNode;
    node->class_name = std::move(class_name);
    node->state = std::move(state);
    return Value(Value::Kind::Object, node);
}

// Frees a node that lost its last holder and every node that only it held,
// walking a chain instead of the call stack.
void Value::free_node(Node *node) noexcept
{
    node->next_dead = nullptr;
    Value::Node *head = node;
    // Takes one hold off the child. A child that reaches zero joins the front of the chain instead
    // of being freed by a nested call.
    auto drop = [&head](Value &v) {
        if (!has_node(v.kind()))
            return;
        Value::Node *child = ValueAccess::node(v);
        // Leaves the holder as none so that its own destructor does nothing.
        new (&v) Value();
        if (--child->refs == 0) {
            child->next_dead = head;
            head = child;
        }
    };
    while (head) {
        Value::Node *current = head;
        head = current->next_dead;
        switch (current->kind) {
        case Value::Kind::Text:
        case Value::Kind::Bytes:
            BlobNode::destroy(static_cast<BlobNode *>(current));
            break;
        case Value::Kind::List:
        case Value::Kind::Tuple: {
            auto *seq = static_cast<SequenceNode *>(current);
            // The children are dropped before the delete, so the container's destructor finds none
            // values and does not recurse. For a list in a list, the inner one waits in the chain
            // while the outer is deleted.
            for (Value &item : seq->items)
                drop(item);
            delete seq;
            break;
        }
        case Value::Kind::Dict: {
            auto *dict = static_cast<DictNode *>(current);
            for (auto &entry : ValueAccess::entries(dict->dict)) {
                drop(entry.key);
                drop(entry.value);
            }
            delete dict;
            break;
        }
        case Value::Kind::Object: {
            auto *object = static_cast<ObjectNode *>(current);
            drop(object->class_name);
            drop(object->state);
            delete object;
            break;
        }
        default:
            break;
        }
    }
}

namespace
{

// Length and hash turn away differing texts before the bytes are read. Byte strings share hash 0,
// so length and content decide for them.
bool blob_equal(const BlobNode &a, const BlobNode &b) noexcept
{
    return &a == &b ||
           (a.size == b.size && a.hash == b.hash && std::memcmp(a.data(), b.data(), a.size) == 0);
}

} // namespace

Value::Value(const QString &text) : Value(QStringView(text)) {}

Value::Value(QStringView text) : Value(from_utf8(text.toUtf8())) {}

// A null pointer makes an empty text.
Value::Value(const char *utf8) : Value(from_utf8(QByteArrayView(utf8, utf8 ? qstrlen(utf8) : 0))) {}

Value::Value(ValueList items) : Value(ValueAccess::sequence(Kind::List, std::move(items))) {}

Value::Value(ValueDict dict) : Value(ValueAccess::dict(std::move(dict))) {}

// Malformed input goes through QString, which puts replacement characters where decoding fails, so
// the stored bytes are well-formed but differ from the input.
Value Value::from_utf8(QByteArrayView utf8)
{
    if (!is_valid_utf8(utf8)) {
        const QByteArray repaired = QString::fromUtf8(utf8).toUtf8();
        return ValueAccess::text(repaired.constData(), std::size_t(repaired.size()));
    }
    return ValueAccess::text(utf8.data(), std::size_t(utf8.size()));
}

Value Value::tuple(ValueList items)
{
    return ValueAccess::sequence(Kind::Tuple, std::move(items));
}

Value Value::bytes(QByteArrayView bytes)
{
    return ValueAccess::bytes(bytes.data(), std::size_t(bytes.size()));
}

Value Value::object(QAnyStringView class_name, ValueDict state)
{
    return ValueAccess::object(Value(class_name.toString()), Value(std::move(state)));
}

// `other` may sit inside the container that this value holds; the copy keeps its node alive while
// the old one is released.
Value &Value::operator=(const Value &other) noexcept
{
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value &Value::operator=(Value &&other) noexcept
{
    if (this != &other) {
        const Kind old_kind = kind_;
        Node *old_node = node_;
        kind_ = other.kind_;
        // Carries over the payload of whatever kind, which is why the old node was read out first.
        // `other` becomes none so that it does not release the node it gave up.
        int_ = other.int_;
        other.kind_ = Kind::None;
        other.int_ = 0;
        // Released last: the old value may hold the one just taken.
        if (has_node(old_kind) && --old_node->refs == 0)
            free_node(old_node);
    }
    return *this;
}

// Texts and containers give false even when they are not empty. A NaN gives true, as it differs
// from 0.0.
bool Value::to_bool() const noexcept
{
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int:
        return int_ != 0;
    case Kind::Float:
        return float_ != 0.0;
    default:
        return false;
    }
}

// Floats lose their fraction toward zero, so -2.7 gives -2. The negated comparison also catches
// NaN, which gives 0.
std::int64_t Value::to_int() const noexcept
{
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int:
        return int_;
    case Kind::Float:
        // Out-of-range floats saturate instead of being undefined.
        if (!(float_ > -9.2233720368547758e18))
            return float_ != float_ ? 0 : INT64_MIN;
        // The bound is 2^63, one above INT64_MAX, so a float equal to it must saturate too.
        if (!(float_ < 9.2233720368547758e18))
            return INT64_MAX;
        return std::int64_t(float_);
    default:
        return 0;
    }
}

double Value::to_double() const noexcept
{
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int:
        return double(int_);
    case Kind::Float:
        return float_;
    default:
        return 0.0;
    }
}

QString Value::as_text() const
{
    if (kind_ != Kind::Text)
        return QString();
    const QByteArrayView utf8 = ValueAccess::blob(*this).view();
    return QString::fromUtf8(utf8.data(), utf8.size());
}

// Borrows the node's bytes, so the view is good while some value still holds that node. Other
// kinds give an empty view.
QByteArrayView Value::text_utf8() const noexcept
{
    if (kind_ != Kind::Text)
        return QByteArrayView();
    return ValueAccess::blob(*this).view();
}

QByteArray Value::to_bytes() const
{
    if (kind_ != Kind::Bytes)
        return QByteArray();
    const QByteArrayView bytes = ValueAccess::blob(*this).view();
    return QByteArray(bytes.data(), bytes.size());
}

bool Value::text_equals(QAnyStringView text) const noexcept
{
    if (kind_ != Kind::Text)
        return false;
    const QByteArrayView utf8 = ValueAccess::blob(*this).view();
    return text.visit([utf8](auto view) {
        // UTF-8 against UTF-8 is a plain byte comparison.
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return utf8 == QByteArrayView(view.data(), view.size());
        else
            return QAnyStringView::equal(QUtf8StringView(utf8), view);
    });
}

const ValueList &Value::items() const noexcept
{
    if (!is_sequence(kind_))
        return empty_list();
    return ValueAccess::sequence(*this).items;
}

// Makes the node this value's own before a change. Callers first make sure that the value holds a
// container, since node_ is read at once. The copy is shallow: children stay shared and are
// detached in turn when they are changed.
Value::Node *Value::detach()
{
    if (node_->refs == 1)
        return node_;
    Node *copy = nullptr;
    switch (kind_) {
    case Kind::List:
    case Kind::Tuple: {
        auto *seq = new SequenceNode(kind_);
        seq->items = ValueAccess::sequence(*this).items;
        copy = seq;
        break;
    }
    case Kind::Dict: {
        auto *dict = new DictNode;
        dict->dict = ValueAccess::dict(*this).dict;
        copy = dict;
        break;
    }
    case Kind::Object: {
        auto *object = new ObjectNode;
        object->class_name = ValueAccess::object(*this).class_name;
        object->state = ValueAccess::object(*this).state;
        copy = object;
        break;
    }
    default:
        return node_;
    }
    if (--node_->refs == 0)
        free_node(node_);
    node_ = copy;
    return node_;
}

// A value that is no sequence is replaced by an empty list and loses what it held; a tuple stays a
// tuple. Ask again after copying the value: the copy shares the node, so writes through an older
// reference would reach both.
ValueList &Value::mutable_items()
{
    if (!is_sequence(kind_))
        *this = Value(ValueList());
    return static_cast<SequenceNode *>(detach())->items;
}

// An object counts the entries of its state. Texts and byte strings give 0 whatever their length.
std::size_t Value::size() const noexcept
{
    switch (kind_) {
    case Kind::List:
    case Kind::Tuple:
        return ValueAccess::sequence(*this).items.size();
    case Kind::Dict:
        return ValueAccess::dict(*this).dict.size();
    case Kind::Object:
        return ValueAccess::object(*this).state.size();
    default:
        return 0;
    }
}

const Value &Value::operator[](std::size_t index) const noexcept
{
    const ValueList &list = items();
    return index < list.size() ? list[index] : none_value();
}

void Value::append(Value item)
{
    mutable_items().push_back(std::move(item));
}

const ValueDict &Value::dict() const noexcept
{
    if (kind_ != Kind::Dict)
        return empty_dict();
    return ValueAccess::dict(*this).dict;
}

// Another kind is replaced by an empty dictionary, objects included; their entries are reached
// through mutable_state().
ValueDict &Value::mutable_dict()
{
    if (kind_ != Kind::Dict)
        *this = Value(ValueDict());
    return static_cast<DictNode *>(detach())->dict;
}

// An object is searched through its state, so its fields are read in the same way as dictionary
// keys.
const Value &Value::get(QAnyStringView key) const noexcept
{
    if (kind_ == Kind::Dict)
        return ValueAccess::dict(*this).dict.get(key);
    if (kind_ == Kind::Object)
        return ValueAccess::object(*this).state.get(key);
    return none_value();
}

QString Value::class_name() const
{
    if (kind_ != Kind::Object)
        return QString();
    return ValueAccess::object(*this).class_name.as_text();
}

bool Value::is_object_of(QAnyStringView class_name) const noexcept
{
    return kind_ == Kind::Object && ValueAccess::object(*this).class_name.text_equals(class_name);
}

const ValueDict &Value::state() const noexcept
{
    if (kind_ != Kind::Object)
        return empty_dict();
    return ValueAccess::object(*this).state.dict();
}

// Two nodes may need detaching: the object here and its state in mutable_dict(). Without the
// first, a copy of the object would see the changed state. Another kind becomes an object with an
// empty class name.
ValueDict &Value::mutable_state()
{
    if (kind_ != Kind::Object)
        *this = Value::object(QString(), ValueDict());
    return static_cast<ObjectNode *>(detach())->state.mutable_dict();
}

bool operator==(const Value &a, const Value &b) noexcept
{
    // Pairs still to compare; an explicit list keeps deep values off the
    // call stack.
    std::vector<std::pair<const Value *, const Value *>> pending;
    const Value *x = &a;
    const Value *y = &b;
    for (;;) {
        if (x->kind() != y->kind())
            return false;
        const Value::Kind kind = x->kind();
        bool same = true;
        if (!has_node(kind)) {
            // Floats compare by their bits, so 0.0 and -0.0 differ, and a NaN equals another with
            // the same bits.
            if (kind == Value::Kind::Float)
                same = std::bit_cast<std::uint64_t>(x->to_double()) ==
                       std::bit_cast<std::uint64_t>(y->to_double());
            else
                same = x->to_int() == y->to_int();
        } else if (ValueAccess::node(*x) != ValueAccess::node(*y)) {
            // Reached for two different nodes. A node shared by both sides counts as equal at
            // once, which skips everything below it.
            switch (kind) {
            case Value::Kind::Text:
            case Value::Kind::Bytes:
                same = blob_equal(ValueAccess::blob(*x), ValueAccess::blob(*y));
                break;
            case Value::Kind::List:
            case Value::Kind::Tuple: {
                const ValueList &xs = x->items();
                const ValueList &ys = y->items();
                same = xs.size() == ys.size();
                for (std::size_t i = 0; same && i < xs.size(); ++i)
                    pending.emplace_back(&xs[i], &ys[i]);
                break;
            }
            case Value::Kind::Object:
                pending.emplace_back(&ValueAccess::object(*x).class_name,
                                     &ValueAccess::object(*y).class_name);
                pending.emplace_back(&ValueAccess::object(*x).state,
                                     &ValueAccess::object(*y).state);
                break;
            case Value::Kind::Dict: {
                // Keys are paired by position, so the same entries in another order make the
                // dictionaries unequal.
                const ValueDict &xd = x->dict();
                const ValueDict &yd = y->dict();
                same = xd.size() == yd.size();
                for (std::size_t i = 0; same && i < xd.size(); ++i) {
                    pending.emplace_back(&xd.at(i).key, &yd.at(i).key);
                    pending.emplace_back(&xd.at(i).value, &yd.at(i).value);
                }
                break;
            }
            default:
                break;
            }
        }
        if (!same)
            return false;
        if (pending.empty())
            return true;
        x = pending.back().first;
        y = pending.back().second;
        pending.pop_back();
    }
}

// A key given twice keeps its first place and takes the later value.
ValueDict::ValueDict(std::initializer_list<std::pair<const char *, Value>> items)
{
    entries_.reserve(items.size());
    for (const auto &[key, value] : items)
        set(Value(key), value);
}

std::ptrdiff_t ValueDict::index_of_hashed(QByteArrayView utf8, std::uint32_t hash) const noexcept
{
    // Hash 5000 looks at hint 5000 % 1024 = 904. Range, hash and bytes are then checked, because
    // the hint may come from another dictionary or from before a removal.
    KeyHint &hint = key_hints[hash % kKeyHints];
    if (hint.hash == hash && hint.index < entries_.size()) {
        const BlobNode &key = ValueAccess::blob(entries_[hint.index].key);
        if (key.hash == hash && same_bytes(key.view(), utf8))
            return std::ptrdiff_t(hint.index);
    }
    const std::ptrdiff_t found = index_of_unhinted(utf8, hash);
    if (found >= 0)
        hint = {hash, std::uint32_t(found)};
    return found;
}

// Up to 8 entries are compared one by one. For a larger dictionary the index is built first, so a
// const lookup may write slots_; 9 entries get bit_ceil(36) = 64 slots.
std::ptrdiff_t ValueDict::index_of_unhinted(QByteArrayView utf8, std::uint32_t hash) const noexcept
{
    if (slots_.empty()) {
        if (entries_.size() > kLinearDictSize) {
            rebuild_index();
        } else {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                const BlobNode &key = ValueAccess::blob(entries_[i].key);
                if (key.hash == hash && same_bytes(key.view(), utf8))
                    return std::ptrdiff_t(i);
            }
            return -1;
        }
    }
    const std::size_t mask = slots_.size() - 1;
    // Ends at a free slot, which exists because set() keeps the index at most half full.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        // Slots hold the position plus one, which leaves 0 to mean free.
        const std::uint32_t taken = slots_[slot];
        if (taken == 0)
            return -1;
        const BlobNode &key = ValueAccess::blob(entries_[taken - 1].key);
        if (key.hash == hash && same_bytes(key.view(), utf8))
            return std::ptrdiff_t(taken - 1);
    }
}

// Keys are stored and hashed as UTF-8, so other encodings are converted first; a UTF-8 key is
// looked up without a copy.
std::ptrdiff_t ValueDict::index_of(QAnyStringView key) const noexcept
{
    return key.visit([this](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            const QByteArrayView utf8(view.data(), view.size());
            return index_of_hashed(utf8, text_hash(utf8));
        } else {
            const QByteArray utf8 = view.toString().toUtf8();
            return index_of_hashed(utf8, text_hash(utf8));
        }
    });
}

const Value *ValueDict::find(QAnyStringView key) const noexcept
{
    const std::ptrdiff_t i = index_of(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].value;
}

const Value &ValueDict::get(QAnyStringView key) const noexcept
{
    const Value *found = find(key);
    return found ? *found : none_value();
}

Value *ValueDict::find_mutable(QAnyStringView key) noexcept
{
    const std::ptrdiff_t i = index_of(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].value;
}

// A known key keeps its place and gets the new value; a new one goes to the end. A key that is no
// text fails the assertion in a debug build and is ignored otherwise.
void ValueDict::set(const Value &key, Value value)
{
    Q_ASSERT(key.is_text());
    if (!key.is_text())
        return;
    const BlobNode &blob = ValueAccess::blob(key);
    const std::ptrdiff_t found = index_of_hashed(blob.view(), blob.hash);
    if (found >= 0) {
        entries_[std::size_t(found)].value = std::move(value);
        return;
    }
    entries_.push_back(Entry{key, std::move(value)});
    if (slots_.empty())
        return;
    // With 64 slots the 32nd entry still fits; the 33rd, with 66 > 64, rebuilds, and bit_ceil(132)
    // gives 256.
    if (entries_.size() * 2 <= slots_.size())
        index_entry(entries_.size() - 1);
    else
        rebuild_index();
}

bool ValueDict::remove(QAnyStringView key)
{
    const std::ptrdiff_t found = index_of(key);
    if (found < 0)
        return false;
    // Later entries move down by one, which makes the indexed positions wrong. The index is
    // therefore dropped, and a lookup that needs it builds it again.
    entries_.erase(entries_.begin() + found);
    slots_.clear();
    return true;
}

void ValueDict::reserve(std::size_t count)
{
    entries_.reserve(count);
}

void ValueDict::index_entry(std::size_t index) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = ValueAccess::blob(entries_[index].key).hash & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = std::uint32_t(index + 1);
}

// Leaves the index at most a quarter full, so entries can be added before the next rebuild.
void ValueDict::rebuild_index() const
{
    slots_.assign(std::bit_ceil(entries_.size() * 4), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_entry(i);
}

void ValueDict::merge_duplicates(std::vector<std::uint32_t> &scratch)
{
    // The scratch table stands in for the index, which a dictionary being
    // read does not need yet.
    scratch.assign(std::bit_ceil(entries_.size() * 2), 0);
    const std::size_t mask = scratch.size() - 1;
    // Entries before `kept` are final, and the scratch table holds their positions plus one. For
    // a:1, b:2, a:3 the third entry finds the first and gives it 3, so a:3, b:2 remain: the last
    // value in the first place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const BlobNode &key = ValueAccess::blob(entries_[i].key);
        std::size_t slot = key.hash & mask;
        bool duplicate = false;
        for (; scratch[slot] != 0; slot = (slot + 1) & mask) {
            Entry &earlier = entries_[scratch[slot] - 1];
            const BlobNode &other = ValueAccess::blob(earlier.key);
            if (&other == &key ||
                (other.hash == key.hash && same_bytes(other.view(), key.view()))) {
                earlier.value = std::move(entries_[i].value);
                duplicate = true;
                break;
            }
        }
        if (duplicate)
            continue;
        // Closes the gap that an earlier duplicate left; without one, the entry is already in
        // place.
        if (kept != i)
            entries_[kept] = std::move(entries_[i]);
        scratch[slot] = std::uint32_t(++kept);
    }
    entries_.resize(kept);
    slots_.clear();
}

// Wraps copies of both dictionaries in Values to use their comparison, so the order of the keys
// counts here too.
bool operator==(const ValueDict &a, const ValueDict &b) noexcept
{
    return Value(a) == Value(b);
}
