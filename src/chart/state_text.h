#pragma once

#include "io/value.h"

#include <QString>

// The text of a value as a chart object keeps it. Short texts equal to one
// read shortly before share its storage: the objects of a chart repeat the
// same colours and font names thousands of times, and each would otherwise
// take an allocation and a conversion of its own.
QString state_text(const Value &value);
