#pragma once

#include "canvas/canvas_font.h"
#include "chart/font_value.h"
#include "chart/kinbox_values.h"
#include "chart/state_text.h"
#include "io/chart_attributes.h"
#include "io/value.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cassert>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// How a member of a chart object is kept in its state.
template <class T> struct StateValue;

template <> struct StateValue<int> {
    static Value write(int v) { return v; }
    static void read(const Value &v, int &member) { member = int(v.to_int()); }
};

template <> struct StateValue<bool> {
    static Value write(bool v) { return v; }
    static void read(const Value &v, bool &member) { member = v.to_bool(); }
};

template <> struct StateValue<double> {
    static Value write(double v) { return v; }
    static void read(const Value &v, double &member) { member = v.to_double(); }
};

template <> struct StateValue<QString> {
    static Value write(const QString &v) { return v; }
    static void read(const Value &v, QString &member) { member = state_text(v); }
};

template <> struct StateValue<QList<int>> {
    static Value write(const QList<int> &v) { return to_value(v); }
    static void read(const Value &v, QList<int> &member) { member = to_int_list(v); }
};

template <> struct StateValue<QList<double>> {
    static Value write(const QList<double> &v) { return to_value(v); }
    static void read(const Value &v, QList<double> &member) { member = to_double_list(v); }
};

// A value kept as it is: columns of vertical text, or an attribute of files
// of earlier versions of this program kept as read (none when absent).
template <> struct StateValue<Value> {
    static Value write(const Value &v) { return v; }
    static void read(const Value &v, Value &member) { member = v; }
};

template <> struct StateValue<CanvasFont> {
    static Value write(const CanvasFont &v) { return font_value(v); }
    static void read(const Value &v, CanvasFont &member) { member = font_from(v); }
};

template <> struct StateValue<std::optional<int>> {
    static Value write(const std::optional<int> &v) { return v ? Value(*v) : Value(); }
    static void read(const Value &v, std::optional<int> &member)
    {
        member = v.is_int() ? std::optional<int>(int(v.to_int())) : std::nullopt;
    }
};

// Reads and writes one attribute of an object of class `Object`.
template <class Object> struct StateField {
    Value (*get)(const Object &);
    void (*set)(Object &, const Value &);
};

// The field of the member of the attribute's name. A member that is kept
// otherwise than its type says specialises this for its member.
template <class Object, auto Member> StateField<Object> state_field()
{
    using Stored = std::remove_reference_t<decltype(std::declval<Object &>().*Member)>;
    using Plain = std::remove_const_t<Stored>;
    return {[](const Object &o) { return StateValue<Plain>::write(o.*Member); },
            [](Object &o, const Value &v) {
                // The kind tag is fixed when the object is made.
                if constexpr (!std::is_const_v<Stored>)
                    StateValue<Plain>::read(v, o.*Member);
            }};
}

// A chart class's attribute table (io/*_attributes.inc) bound to the members
// of its object: the one list from which the chart file checks a state and
// the object reads and writes it.
template <class Object> class StateSchema
{
  public:
    // `fields` in the order of the class's table, one for each attribute.
    StateSchema(const ChartClass &cls, std::initializer_list<StateField<Object>> fields)
        : cls_(cls), fields_(fields)
    {
        assert(fields_.size() == cls_.attributes.size());
        for (const ChartAttribute &attribute : cls_.attributes)
            names_.emplace_back(attribute.name);
        while (construction_ < fields_.size() &&
               cls_.attributes[construction_].missing != WhenMissing::Absent)
            ++construction_;
    }

    // Sets the attributes that every object holds, in table order.
    void write_construction(const Object &o, ValueDict &state) const
    {
        state.reserve(fields_.size());
        for (std::size_t i = 0; i < construction_; ++i)
            state.set(Value(cls_.attributes[i].name), fields_[i].get(o));
    }

    // Takes the attributes that every object holds; a missing one reads as
    // none. They are written in table order, so each is looked for first
    // where the table has it.
    void read_construction(Object &o, const ValueDict &state) const
    {
        for (std::size_t i = 0; i < construction_; ++i) {
            const QUtf8StringView name(names_[i]);
            const bool in_place = i < state.size() && state.at(i).key.text_equals(name);
            read_at(o, i, in_place ? state.at(i).value : state.get(name));
        }
    }

    // Sets the optional flags (the optional attributes of kind Boolean) that
    // are set, in table order: a flag is stored only when set.
    void write_flags(const Object &o, ValueDict &state) const
    {
        for (std::size_t i = construction_; i < fields_.size(); ++i) {
            if (is_flag(i) && fields_[i].get(o).to_bool())
                write_at(o, state, i);
        }
    }

    bool is_flag(std::size_t position) const
    {
        return position >= construction_ &&
               cls_.attributes[position].kind == AttributeKind::Boolean;
    }

    // The position of an attribute that only interaction or an option sets,
    // or -1.
    int optional_position(QStringView name) const
    {
        for (std::size_t i = construction_; i < fields_.size(); ++i) {
            if (name == QLatin1StringView(names_[i]))
                return int(i);
        }
        return -1;
    }
    // The same for a key of a state, compared as it is held.
    int optional_position(const Value &key) const
    {
        for (std::size_t i = construction_; i < fields_.size(); ++i) {
            if (key.text_equals(QUtf8StringView(names_[i])))
                return int(i);
        }
        return -1;
    }

    // Sets the attribute at the position in the state.
    void write_at(const Object &o, ValueDict &state, std::size_t position) const
    {
        state.set(Value(cls_.attributes[position].name), fields_[position].get(o));
    }

    // The value of the optional attribute of that name, which the table must
    // hold.
    Value get(const Object &o, QStringView name) const
    {
        const int position = optional_position(name);
        assert(position >= 0);
        return fields_[std::size_t(position)].get(o);
    }

    // Sets the optional attribute of that name, which the table must hold.
    void write(const Object &o, ValueDict &state, QStringView name) const
    {
        const int position = optional_position(name);
        assert(position >= 0);
        write_at(o, state, std::size_t(position));
    }

    void read_at(Object &o, std::size_t position, const Value &value) const
    {
        // Columns of vertical text are the empty text until the first edit.
        if (cls_.attributes[position].kind == AttributeKind::Columns)
            fields_[position].set(o, value.is_list() ? own_columns(value) : Value(value.as_text()));
        else
            fields_[position].set(o, value);
    }

  private:
    // The columns in nodes of their own: sharing the file's would keep the
    // memory of the whole file read for as long as the chart is open.
    static Value own_columns(const Value &columns)
    {
        ValueList own;
        own.reserve(columns.size());
        for (const Value &column : columns.items())
            own.push_back(column.is_text() ? Value::from_utf8(column.text_utf8()) : column);
        return Value(std::move(own));
    }

    const ChartClass &cls_;
    std::vector<StateField<Object>> fields_;
    std::size_t construction_ = 0;
    std::vector<QByteArrayView> names_; // the attributes' names, their lengths known
};
