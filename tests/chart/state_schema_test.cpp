#include "chart/box_style.h"
#include "chart/kinbox_sheet.h"
#include "chart/kinbox_style.h"
#include "chart/memo_text.h"
#include "chart/setsuzoku.h"
#include "io/chart_attributes.h"
#include "io/object_stream.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// A value of the attribute's kind that differs from attribute to attribute
// and from what a new object holds.
Value sample(const ChartClass &cls, const ChartAttribute &attribute, int n)
{
    using K = AttributeKind;
    const double d = n + 0.5;
    switch (attribute.kind) {
    case K::Tag:
        return Value(cls.tag);
    case K::Text:
        return Value(QStringLiteral("%1 %2").arg(QLatin1StringView(attribute.name)).arg(n));
    case K::Integer:
    case K::OptionalInteger:
        return Value(n + 2);
    case K::Flag:
        return Value(1);
    case K::DiagonalKind:
        return Value(2);
    case K::Boolean:
        return Value(true);
    case K::Number:
        return Value(d);
    case K::IntegerList:
        return ValueList{n, n + 1};
    case K::NumberList:
    case K::Rectangle:
    case K::DragRectangle:
    case K::Route:
        return ValueList{d, d + 1, d + 2, d + 3};
    case K::Point:
        return ValueList{d, d + 1};
    case K::IdPair:
        return ValueList{n, n + 1};
    case K::LineKind:
        return Value("oyako");
    case K::Columns:
        return ValueList{QStringLiteral("%1").arg(n), QStringLiteral("列")};
    case K::Font:
        return Value::tuple({QStringLiteral("Font %1").arg(n), n + 3, "bold"});
    case K::SegmentTarget:
        return Value::tuple({"y", n});
    case K::Bytes:
        return Value::bytes(write_object_stream(Value(ValueList{n, "keep"})));
    }
    return Value();
}

// Every attribute of the class's table, in table order, each with its sample.
Value full_state(const ChartClass &cls)
{
    ValueDict s;
    int n = 0;
    for (const ChartAttribute &attribute : cls.attributes)
        s.set(Value(attribute.name), sample(cls, attribute, ++n));
    return Value::object(cls.name, std::move(s));
}

} // namespace

// A state holding every attribute of the table, read through the chart file's
// checks into an object and written back, comes out as it went in: each
// attribute is bound to its member and kept in its kind.
TEST(StateSchema, EveryAttributeOfEachTableSurvivesAFile)
{
    KinboxSheet sheet;
    struct Case {
        const ChartClass &cls;
        std::function<Value(const Value &)> rebuild;
    };
    const Case cases[] = {
        {kinbox_class(),
         [&](const Value &s) { return Kinbox::from_state(sheet.ctx, s)->to_state(); }},
        {setsuzoku_class(),
         [&](const Value &s) { return Setsuzoku::from_state(sheet.ctx, s)->to_state(); }},
        {memotext_class(),
         [&](const Value &s) { return MemoText::from_state(sheet.ctx, s)->to_state(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cls.name);
        const Value state = full_state(c.cls);
        const ReadResult read = read_object_stream(write_object_stream(state));
        ASSERT_TRUE(read.ok()) << read.error.describe().toStdString();
        const CheckedState checked = check_chart_state(c.cls, Value(read.value.state()));
        ASSERT_TRUE(checked.ok()) << checked.error.toStdString();
        const Value object = Value::object(c.cls.name, ValueDict(checked.state.dict()));
        const Value written = c.rebuild(object);
        EXPECT_EQ(write_object_stream(written), write_object_stream(state));
    }
}

// The style record keeps every field of a style in its own place.
TEST(StateSchema, BoxStyleFormsKeepEveryField)
{
    KinboxSheet sheet;
    BoxStyle style;
    for (int i = 0; i < 5; ++i)
        style.texts[std::size_t(i)] = {10 + i, i % 2, (i + 1) % 2, QStringLiteral("c%1").arg(i)};
    style.outline_dash = {2, 3};
    style.outline_width = 4;
    style.outline_color = "outline";
    style.bg_color = "background";
    style.diag_kind = 3;
    style.diag_width = 5;
    style.diag_dash = {1, 4};
    style.diag_color = "diagonal";

    EXPECT_EQ(BoxStyle::from_record(style.record()), style);
    EXPECT_EQ(style.record()[6],
              Value(ValueList{"c0", "c1", "c2", "c3", "c4", "outline", "background"}));

    // A box takes every field and gives it back.
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    box->set_style(style);
    EXPECT_EQ(box->style(), style);
    EXPECT_EQ(BoxStyle::from_record(box_init_style()).record(), box_init_style());
}
