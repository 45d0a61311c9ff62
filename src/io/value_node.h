#pragma once

#include "io/value.h"

#include <atomic>
#include <cstdint>
#include <cstring>

// Shared storage behind texts, byte strings and containers. Only the value
// model and the stream reader and writer see it.
struct Value::Node {
    std::atomic<std::int32_t> refs{1};
    Kind kind;
    // Set by the stream reader once a container sits inside another value;
    // it then takes no more items, which keeps read values free of cycles.
    bool sealed = false;
    // Chains nodes whose last holder went away, so that freeing a deeply
    // nested value is a loop rather than a recursion.
    Node *next_dead = nullptr;

    explicit Node(Kind k) : kind(k) {}
};

// UTF-8 text or byte string, stored right after the header.
struct BlobNode : Value::Node {
    std::uint32_t hash;
    std::size_t size;

    const char *data() const { return reinterpret_cast<const char *>(this + 1); }
    char *data() { return reinterpret_cast<char *>(this + 1); }
    QByteArrayView view() const { return QByteArrayView(data(), qsizetype(size)); }

    static BlobNode *make(Value::Kind kind, const char *bytes, std::size_t size);
    static void destroy(BlobNode *node);

  private:
    using Node::Node;
};

struct SequenceNode : Value::Node {
    ValueList items;
    using Node::Node;
};

struct DictNode : Value::Node {
    ValueDict dict;
    DictNode() : Node(Value::Kind::Dict) {}
};

struct ObjectNode : Value::Node {
    Value class_name;
    // The state dictionary; none until a read object has received it.
    Value state;
    ObjectNode() : Node(Value::Kind::Object) {}
};

std::uint32_t text_hash(QByteArrayView utf8) noexcept;

// Direct construction and inspection for the stream code, which builds
// values from bytes already checked and must not convert them.
class ValueAccess
{
  public:
    static Value::Node *node(const Value &v) noexcept { return v.node_; }
    static Value adopt(Value::Kind kind, Value::Node *node) noexcept { return Value(kind, node); }

    static const BlobNode &blob(const Value &v) noexcept
    {
        return *static_cast<const BlobNode *>(v.node_);
    }
    static SequenceNode &sequence(const Value &v) noexcept
    {
        return *static_cast<SequenceNode *>(v.node_);
    }
    static DictNode &dict(const Value &v) noexcept { return *static_cast<DictNode *>(v.node_); }
    static ObjectNode &object(const Value &v) noexcept
    {
        return *static_cast<ObjectNode *>(v.node_);
    }

    static Value text(const char *utf8, std::size_t size)
    {
        return Value(Value::Kind::Text, BlobNode::make(Value::Kind::Text, utf8, size));
    }
    static Value bytes(const char *data, std::size_t size)
    {
        return Value(Value::Kind::Bytes, BlobNode::make(Value::Kind::Bytes, data, size));
    }
    static Value sequence(Value::Kind kind, ValueList items);
    static Value dict(ValueDict dict);
    static Value object(Value class_name, Value state);

    static std::vector<ValueDict::Entry> &entries(ValueDict &d) noexcept { return d.entries_; }
    static void reindex(ValueDict &d) { d.rebuild_index(d.entries_.size()); }
};
