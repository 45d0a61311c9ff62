/*
 * Turns a value tree into JSON text with an explicit stack instead of recursion, so deep nesting
 * uses heap memory rather than call stack. The main loop alternates between writing one value and
 * asking the innermost open container for its next element or its closing brackets. Floats go
 * through float_repr, while texts, keys and class names go through append_string, and all output
 * collects in one byte array.
 */
#include "io/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

QByteArray float_repr(double value)
{
    // NaN and infinities must leave here: their to_chars text has no 'e', so the split into digits
    // and exponent below would fail.
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");

    // Shortest round-trip digits and exponent; positional form for exponents
    // from -4 to 15, otherwise d.ddde±XX with at least two exponent digits.
    char buffer[64];
    // The sign is dropped here and put back from signbit, which also keeps negative zero as
    // "-0.0". With no precision given, to_chars yields the fewest digits that round-trip, which
    // fit the buffer easily.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                      std::chars_format::scientific);
    const QByteArrayView scientific(buffer, result.ptr - buffer);
    const qsizetype e_at = scientific.indexOf('e');
    QByteArray digits = scientific.first(e_at).toByteArray();
    // Without the point, the digits and exponent alone describe the number: 1234.5 arrives as
    // 1.2345e+03 and becomes "12345" with exponent 3.
    digits.replace(".", "");
    const int exponent = std::atoi(scientific.sliced(e_at + 1).toByteArray().constData());

    QByteArray out;
    if (std::signbit(value))
        out.append('-');
    if (exponent < -4 || exponent >= 16) {
        out.append(digits[0]);
        if (digits.size() > 1)
            out.append('.').append(digits.sliced(1));
        out.append('e').append(exponent < 0 ? '-' : '+');
        out.append(QByteArray::number(std::abs(exponent)).rightJustified(2, '0'));
    } else if (exponent < 0) {
        // Leading zeros fill the gap after the point: 0.00012 has digits "12" and exponent -4, so
        // three zeros give "0.00012".
        out.append("0.").append(QByteArray(-exponent - 1, '0')).append(digits);
    } else if (digits.size() <= exponent + 1) {
        // Whole numbers are padded up to the units place: 50.0 has digit "5" and exponent 1, so
        // one zero and ".0" follow.
        out.append(digits).append(QByteArray(exponent + 1 - digits.size(), '0')).append(".0");
    } else {
        // The point falls inside the digits: "12345" with exponent 3 splits after four digits into
        // "1234.5".
        out.append(digits.first(exponent + 1)).append('.').append(digits.sliced(exponent + 1));
    }
    return out;
}

namespace
{

void append_string(QByteArray &out, QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out.append("\\u00").append(hex[c >> 4]).append(hex[c & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// A container whose elements are being written.
struct Frame {
    // Borrowed, not counted: the tree being written must stay alive and unchanged until the frame
    // is popped.
    const Value *value;
    std::size_t next;
    std::size_t count;
};

} // namespace

QByteArray value_to_json(const Value &root)
{
    QByteArray out;
    std::vector<Frame> frames;
    const Value *current = &root;
    for (;;) {
        // Writes `current`, or opens it and leaves its elements to the loop.
        if (current) {
            const Value &v = *current;
            // Cleared so that a pass following a closed container doesn't write the same value
            // again.
            current = nullptr;
            switch (v.kind()) {
            case Value::Kind::None:
                out.append("null");
                break;
            case Value::Kind::Bool:
                out.append(v.to_bool() ? "true" : "false");
                break;
            case Value::Kind::Int:
                out.append(QByteArray::number(qlonglong(v.to_int())));
                break;
            case Value::Kind::Float:
                out.append(float_repr(v.to_double()));
                break;
            case Value::Kind::Text:
                append_string(out, v.text_utf8());
                break;
            case Value::Kind::Bytes:
                out.append("{\"bytes\": \"").append(v.to_bytes().toHex()).append("\"}");
                break;
            case Value::Kind::List:
                out.append('[');
                frames.push_back(Frame{&v, 0, v.size()});
                break;
            case Value::Kind::Tuple:
                out.append("{\"tuple\": [");
                frames.push_back(Frame{&v, 0, v.size()});
                break;
            case Value::Kind::Dict:
                out.append('{');
                frames.push_back(Frame{&v, 0, v.size()});
                break;
            case Value::Kind::Object:
                out.append("{\"class\": ");
                append_string(out, v.class_name().toUtf8());
                out.append(", \"state\": {");
                frames.push_back(Frame{&v, 0, v.size()});
                break;
            }
        }
        // No open container means the root is complete, whether it was a scalar or its last
        // bracket was just written.
        if (frames.empty())
            return out;
        Frame &top = frames.back();
        const Value &container = *top.value;
        if (top.next == top.count) {
            switch (container.kind()) {
            case Value::Kind::List:
                out.append(']');
                break;
            case Value::Kind::Tuple:
                out.append("]}");
                break;
            case Value::Kind::Dict:
                out.append('}');
                break;
            // Only objects get here, as scalars never push a frame; the two braces close the state
            // and the object around it.
            default:
                out.append("}}");
                break;
            }
            frames.pop_back();
            continue;
        }
        if (top.next > 0)
            out.append(", ");
        // Advanced before the child is opened, because pushing the child's frame may move the
        // stack's storage and leave `top` dangling.
        const std::size_t i = top.next++;
        if (container.is_list() || container.is_tuple()) {
            current = &container.items()[i];
        } else {
            const ValueDict &dict = container.is_dict() ? container.dict() : container.state();
            append_string(out, dict.at(i).key.text_utf8());
            out.append(": ");
            current = &dict.at(i).value;
        }
    }
}
