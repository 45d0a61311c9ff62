#pragma once

#include "io/node_pool.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class Value;
class ValueDict;

// Elements of a list or a tuple.
using ValueList = std::vector<Value, NodeAllocator<Value>>;

// One structured value as chart files, backups, the settings file and undo
// records hold it: none, boolean, integer, float, text, byte string, list,
// tuple, ordered dictionary or chart object (class name and ordered state).
//
// Values are cheap to copy: containers and texts are shared and copied only
// when one holder changes them (copy on write). Copying, comparing and
// destroying never recurse, so a value nested a million levels deep is as
// safe as a flat one. Texts are held as UTF-8, the form in which files carry
// them; as_text() gives the QString.
//
// Like the rest of the program, values live on the one event thread: the
// sharing counts are plain integers, so a value and its copies must not be
// used from two threads at once.
class Value
{
  public:
    enum class Kind : std::uint8_t {
        None,
        Bool,
        Int,
        Float,
        Text,
        Bytes,
        List,
        Tuple,
        Dict,
        Object
    };

    Value() noexcept : kind_(Kind::None), int_(0) {}
    Value(std::nullptr_t) noexcept : Value() {}
    // A template, so that no pointer ever turns into a boolean.
    template <std::same_as<bool> T> Value(T b) noexcept : kind_(Kind::Bool), int_(b ? 1 : 0) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T i)
    noexcept : kind_(Kind::Int), int_(static_cast<std::int64_t>(i)) {}
    Value(double f) noexcept : kind_(Kind::Float), float_(f) {}
    Value(const QString &text);
    Value(QStringView text);
    Value(const char *utf8);
    Value(const char16_t *text) : Value(QStringView(text)) {}
    Value(ValueList items);
    Value(ValueDict dict);

    // A text from UTF-8 bytes; malformed sequences become U+FFFD, so that
    // every text can be written and read back.
    static Value from_utf8(QByteArrayView utf8);
    static Value tuple(ValueList items);
    static Value bytes(QByteArrayView bytes);
    static Value object(QAnyStringView class_name, ValueDict state);

    Value(const Value &other) noexcept : kind_(other.kind_), int_(other.int_)
    {
        if (holds_node())
            ++node_->refs;
    }
    Value(Value &&other) noexcept : kind_(other.kind_), int_(other.int_)
    {
        other.kind_ = Kind::None;
        other.int_ = 0;
    }
    Value &operator=(const Value &other) noexcept;
    Value &operator=(Value &&other) noexcept;
    ~Value()
    {
        if (holds_node() && --node_->refs == 0)
            free_node(node_);
    }

    Kind kind() const noexcept { return kind_; }
    bool is_none() const noexcept { return kind_ == Kind::None; }
    bool is_bool() const noexcept { return kind_ == Kind::Bool; }
    bool is_int() const noexcept { return kind_ == Kind::Int; }
    bool is_float() const noexcept { return kind_ == Kind::Float; }
    bool is_number() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool is_text() const noexcept { return kind_ == Kind::Text; }
    bool is_bytes() const noexcept { return kind_ == Kind::Bytes; }
    bool is_list() const noexcept { return kind_ == Kind::List; }
    bool is_tuple() const noexcept { return kind_ == Kind::Tuple; }
    bool is_dict() const noexcept { return kind_ == Kind::Dict; }
    bool is_object() const noexcept { return kind_ == Kind::Object; }

    // Scalars. to_int() of a float truncates; to_double() takes integers too;
    // each gives 0 (false) for a value of another kind.
    bool to_bool() const noexcept;
    std::int64_t to_int() const noexcept;
    double to_double() const noexcept;

    // Texts and byte strings; empty for a value of another kind.
    QString as_text() const;
    QByteArrayView text_utf8() const noexcept;
    QByteArray to_bytes() const;
    // Whether the value is a text equal to the given one.
    bool text_equals(QAnyStringView text) const noexcept;

    // Lists and tuples; an empty list for a value of another kind. The
    // mutable forms first turn a value of another kind into an empty list
    // (dictionary, chart object without class) and unshare it.
    const ValueList &items() const noexcept;
    const ValueList &list() const noexcept { return items(); }
    ValueList &mutable_items();
    std::size_t size() const noexcept;
    const Value &operator[](std::size_t index) const noexcept;
    void append(Value item);

    // Dictionaries; an empty dictionary for a value of another kind.
    const ValueDict &dict() const noexcept;
    ValueDict &mutable_dict();
    // Item of a dictionary, or attribute of a chart object; none when missing.
    const Value &get(QAnyStringView key) const noexcept;
    const Value &operator[](QAnyStringView key) const noexcept { return get(key); }

    // Chart objects: the class name and the state dictionary.
    QString class_name() const;
    bool is_object_of(QAnyStringView class_name) const noexcept;
    const ValueDict &state() const noexcept;
    ValueDict &mutable_state();

    // Same kind and same content; integers and floats are never equal to
    // each other, so that a stream read back is the stream written.
    friend bool operator==(const Value &a, const Value &b) noexcept;

    // Shared storage of texts, byte strings and containers.
    struct Node {
        std::int32_t refs = 1;
        Kind kind;
        // Set by the stream reader once a container sits inside another
        // value; it then takes no more items, which keeps read values free
        // of cycles.
        bool sealed = false;
        // Set by the stream reader on the texts that stand for a class or
        // constructor on its stack, which no value may hold.
        bool reader_name = false;
        union {
            // How many values a container read from a stream holds, counted
            // down to the leaves and once per reference; used while reading.
            std::uint64_t weight = 0;
            // Chains nodes whose last holder went away, so that freeing a
            // deeply nested value is a loop rather than a recursion.
            Node *next_dead;
        };

        explicit Node(Kind k) : kind(k) {}
    };

  private:
    bool holds_node() const noexcept { return kind_ >= Kind::Text; }
    static void free_node(Node *node) noexcept;
    Node *detach();
    explicit Value(Kind kind, Node *node) noexcept : kind_(kind), node_(node) {}

    Kind kind_;
    union {
        std::int64_t int_;
        double float_;
        Node *node_;
    };

    friend class ValueAccess;
};

// A dictionary that keeps its keys (texts) in the order they were first set.
class ValueDict
{
  public:
    struct Entry {
        Value key;
        Value value;
    };

    ValueDict() = default;
    ValueDict(std::initializer_list<std::pair<const char *, Value>> items);

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    const Entry *begin() const noexcept { return entries_.data(); }
    const Entry *end() const noexcept { return entries_.data() + entries_.size(); }
    const Entry &at(std::size_t index) const noexcept { return entries_[index]; }

    // Index of the key, or -1.
    std::ptrdiff_t index_of(QAnyStringView key) const noexcept;
    bool contains(QAnyStringView key) const noexcept { return index_of(key) >= 0; }
    // The value under the key, or null / none when it is missing.
    const Value *find(QAnyStringView key) const noexcept;
    const Value &get(QAnyStringView key) const noexcept;
    Value *find_mutable(QAnyStringView key) noexcept;

    // Replaces the value of a present key in place, or appends the key.
    // Keys are texts.
    void set(const Value &key, Value value);
    bool remove(QAnyStringView key);
    void reserve(std::size_t count);

    friend bool operator==(const ValueDict &a, const ValueDict &b) noexcept;

  private:
    std::ptrdiff_t index_of_hashed(QByteArrayView utf8, std::uint32_t hash) const noexcept;
    std::ptrdiff_t index_of_unhinted(QByteArrayView utf8, std::uint32_t hash) const noexcept;
    void index_entry(std::size_t index) const;
    void rebuild_index() const;
    // Keeps the first place of each key with the value set last.
    void merge_duplicates(std::vector<std::uint32_t> &scratch);

    std::vector<Entry, NodeAllocator<Entry>> entries_;
    // Open-addressing index (entry index + 1, 0 for a free slot), built on
    // the first lookup once the dictionary outgrows a short linear scan and
    // kept from then on, so that building or reading a large dictionary
    // stays linear. Empty while there is none.
    mutable std::vector<std::uint32_t, NodeAllocator<std::uint32_t>> slots_;
    friend class ValueAccess;
};
