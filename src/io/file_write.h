#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole through `write`, which puts all of it into the device
// it is given and says whether it could.
//
// A regular file, or one not there yet, holds the new content complete or
// stays as it was: the content goes to a temporary file in the same folder,
// which replaces the file only once everything is written and flushed,
// keeping the file's permissions. A device or a pipe (/dev/null, a FIFO) is
// written into as it stands, since replacing it by a file would remove it;
// a failed write, flush or close fails there too. On failure `error` says
// why.
bool write_whole_file(const QString &path, const std::function<bool(QIODevice &)> &write,
                      QString &error);

// The same for content at hand.
bool write_whole_file(const QString &path, const QByteArray &content, QString &error);

// Has the system begin writing what the device holds so far out to the
// disk, without waiting for it: when a large file is written in pieces, its
// pages then go out while the rest is made, and the flush at the end finds
// little left to wait for. Nothing for a device that is no file.
void start_writeout(QIODevice &device);
