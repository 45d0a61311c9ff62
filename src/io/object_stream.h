#pragma once

#include "io/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// Why a stream could not be read: the byte offset at which reading stopped
// and what was wrong there.
struct LoadError {
    qint64 offset = 0;
    QString what;

    // "at byte 1234: <what>"
    QString describe() const;
};

// The value of a stream, or the reason it could not be read. Nothing built
// from a stream that fails survives: the value is then none.
struct ReadResult {
    Value value;
    LoadError error;
    bool failed = false;

    bool ok() const { return !failed; }
};

// Reads one complete stream (header to end byte) and rebuilds its value.
// Bytes after the end byte are not looked at. Reading never looks up or runs
// anything a stream names: of names it knows the three chart classes, whose
// states are checked against their attribute tables, and the byte-string
// constructor.
ReadResult read_object_stream(QByteArrayView bytes);
// Reads the whole device first; a device that cannot be read is a load
// error at offset 0.
ReadResult read_object_stream(QIODevice &source);

// Writes one value as a complete stream.
QByteArray write_object_stream(const Value &value);
// Writes to a device opened for writing; false when the device fails (its
// errorString() says why).
bool write_object_stream(const Value &value, QIODevice &sink);
