#pragma once

#include "io/value.h"

#include <QString>

// Settings the user keeps from one start to the next. They live in the
// settings file beside the registered display font, each under its own key
// as a plain true or false.
namespace settingkeys
{
// New marriage lines are drawn double (二重線).
inline const QString fuhu_double_line = QStringLiteral("fuhu_double_line");
// OK in the attribute dialog writes the dates with kanji numerals.
inline const QString kansuji_on_ok = QStringLiteral("kansuji_on_ok");
} // namespace settingkeys

// Whether a yes/no setting is on; a missing key or a value of another kind
// counts as off.
inline bool setting_on(const Value &settings, const QString &key)
{
    const Value &value = settings[key];
    return (value.is_bool() || value.is_int()) && value.to_bool();
}
