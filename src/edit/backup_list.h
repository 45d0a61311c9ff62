#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

struct AppContext;

// One file of the backups folder that can be opened to get a chart back: an
// automatic backup or a recovery copy.
struct BackupEntry {
    QString path;
    QDateTime when; // last written
    qint64 size = 0;
    int boxes = -1; // -1: the file cannot be read as a chart
    bool recovery = false;
    QString origin; // the file of the chart it was made of, if it names one
};

// The automatic backups and recovery copies in the backups folder (settled
// first), newest first. Nothing is pruned.
std::vector<BackupEntry> list_backups(AppContext &ctx);

// A file size for people: "532 B", "12.4 KB", "3.1 MB".
QString size_text(qint64 bytes);
