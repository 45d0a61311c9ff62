#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A stand-in for `xte`, first on the search path, that appends what it
// reads to a log.
struct XteStandIn {
    QTemporaryDir dir;
    QByteArray old_path = qgetenv("PATH");
    QString log;

    explicit XteStandIn(bool present = true)
    {
        log = dir.filePath("xte.log");
        if (present) {
            QFile script(dir.filePath("xte"));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\ncat >> '" + log.toUtf8() + "'\necho END >> '" + log.toUtf8() +
                         "'\n");
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir.path().toUtf8() + (present ? ":" + old_path : QByteArray()));
    }
    ~XteStandIn() { qputenv("PATH", old_path); }

    QByteArray recorded() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// What the stand-in records for one switch of the input method.
inline const QByteArray switch_keys = "keydown Control_L\nkey Space\nkeyup Control_L\nEND\n";
