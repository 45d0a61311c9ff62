#pragma once

#include "io/value.h"

#include <QByteArray>

// The value as one line of JSON (UTF-8, characters beyond ASCII written as
// they are, ", " between items and ": " after keys): none is null, floats
// always show a decimal point or an exponent (50.0, 1e+16; NaN, Infinity and
// -Infinity as bare words), dictionaries keep their order, tuples are
// {"tuple": [...]}, byte strings {"bytes": "<lower-case hex>"} and chart
// objects {"class": "Kinbox", "state": {...}}.
QByteArray value_to_json(const Value &value);

// The shortest text that reads back as the same double, always with a
// decimal point or an exponent ("50.0", "0.1", "1e-05", "1e+16").
QByteArray float_repr(double value);
