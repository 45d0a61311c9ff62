#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>

// Whether the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool is_valid_utf8(QByteArrayView bytes) noexcept;

// The byte string whose bytes are the code points of a UTF-8 text one for
// one; false when a code point is 256 or above (or the text is malformed).
bool utf8_to_latin1(QByteArrayView utf8, QByteArray &bytes);

// The UTF-8 text whose code points are the bytes one for one.
QByteArray latin1_to_utf8(QByteArrayView bytes);
