#pragma once

#include "io/value.h"

#include <QByteArray>

// The value as one line of JSON (UTF-8), laid out as Python's json.dumps
// lays it out with ensure_ascii off: none is null, floats always show a
// decimal point or an exponent (50.0, 1e+16; NaN and Infinity as Python
// writes them), dictionaries keep their order, tuples are {"tuple": [...]},
// byte strings {"bytes": "<lower-case hex>"} and chart objects
// {"class": "Kinbox", "state": {...}}.
QByteArray value_to_json(const Value &value);

// The shortest text that reads back as the same double, in Python's repr
// form ("50.0", "0.1", "1e-05", "1e+16").
QByteArray float_repr(double value);
