#pragma once

#include "io/node_pool.h"
#include "io/value.h"

#include <cstdint>
#include <cstring>

// The kinds of shared storage behind texts, byte strings and containers.
// Only the value model and the stream reader and writer see them.

// UTF-8 text or byte string, stored right after the header. Texts never
// change, so what is worked out about one can be kept with it.
struct BlobNode : Value::Node {
    static constexpr std::int8_t kPositionUnknown = -2;

    std::uint32_t hash;
    // The reference index of this text in the stream being written, valid
    // while `written_in` is that writer's run number.
    mutable std::uint32_t written_as = 0;
    mutable std::uint64_t written_in = 0;
    std::size_t size;
    // Position of this text among the attributes of each chart class (-1
    // when it names none), found on first use.
    mutable std::int8_t attribute_position[3] = {kPositionUnknown, kPositionUnknown,
                                                 kPositionUnknown};

    const char *data() const { return reinterpret_cast<const char *>(this + 1); }
    char *data() { return reinterpret_cast<char *>(this + 1); }
    QByteArrayView view() const { return QByteArrayView(data(), qsizetype(size)); }

    static BlobNode *make(Value::Kind kind, const char *bytes, std::size_t size);
    static void destroy(BlobNode *node);

  private:
    using Node::Node;
};

struct SequenceNode : Value::Node, PooledNode {
    ValueList items;
    using Node::Node;
};

struct DictNode : Value::Node, PooledNode {
    ValueDict dict;
    DictNode() : Node(Value::Kind::Dict) {}
};

struct ObjectNode : Value::Node, PooledNode {
    Value class_name;
    // The state dictionary; none until a read object has received it.
    Value state;
    ObjectNode() : Node(Value::Kind::Object) {}
};

std::uint32_t text_hash(QByteArrayView utf8) noexcept;

// Byte equality without a call into the library: keys are short.
inline bool same_bytes(QByteArrayView a, QByteArrayView b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.data()[i] != b.data()[i])
            return false;
    }
    return true;
}

// Direct construction and inspection for the stream code, which builds
// values from bytes already checked and must not convert them.
class ValueAccess
{
  public:
    static Value::Node *node(const Value &v) noexcept { return v.node_; }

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

    static auto &entries(ValueDict &d) noexcept { return d.entries_; }
    static void merge_duplicates(ValueDict &d, std::vector<std::uint32_t> &scratch)
    {
        d.merge_duplicates(scratch);
    }
};
