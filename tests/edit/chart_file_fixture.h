#pragma once

#include "app/window_title.h"
#include "chart/kinbox_sheet.h"
#include "edit/chart_files.h"
#include "io/chart_file.h"
#include "io/object_stream.h"
#include "state/tags.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

// Registry states as written, with the canvas item ids (which differ from
// one drawing to the next) set to 0.
inline QByteArray registry_states(AppContext &ctx)
{
    ValueList states;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        Value state = entry.obj->snapshot();
        for (const char *cid : {"kuid", "lineid"}) {
            if (state.state().find(cid))
                state.mutable_state().set(Value(cid), 0);
        }
        states.push_back(ValueList{state, entry.aid});
    }
    return write_object_stream(Value(std::move(states)));
}

// Every chart item as drawn, without its item id: one line per item, in
// stacking order or, `sorted`, in the order of the lines (a box drawn anew
// stacks its diagonals over its texts, a new box under them).
inline std::string chart_picture(const Canvas &canvas, bool sorted = false)
{
    QStringList picture;
    for (const int id : canvas.find_withtag(tags::kinbox)) {
        const ItemOptions o = canvas.itemcget(id);
        QStringList coords;
        for (const double c : canvas.coords(id))
            coords << QString::number(c);
        QStringList dash;
        for (const int d : o.dash.value_or(QList<int>{}))
            dash << QString::number(d);
        const CanvasFont font = o.font.value_or(CanvasFont{});
        picture << QStringList{canvas.type(id),
                               coords.join(u','),
                               o.fill.value_or(QString()),
                               o.outline.value_or(QString()),
                               QString::number(o.width.value_or(0)),
                               dash.join(u','),
                               font.family,
                               QString::number(font.size),
                               QString::number(font.bold),
                               QString::number(font.italic),
                               o.text.value_or(QString()),
                               o.anchor.value_or(QString()),
                               QString::number(o.double_gap.value_or(0)),
                               QString::number(o.slashes.value_or(0)),
                               canvas.gettags(id).join(u' ')}
                       .join(u'|');
    }
    if (sorted)
        picture.sort();
    return picture.join(u'\n').toStdString();
}

// A box sheet in a window whose title the chart-file commands set, with the
// backups kept in a folder of the test's own.
struct FileSheet : KinboxSheet {
    QTemporaryDir folder;
    int fontlabels = 0;

    FileSheet()
    {
        dialogs.set_owner(&window);
        follow_chart_title(window, ctx.doc);
        ctx.bkfbase = folder.filePath(QStringLiteral("program"));
        ctx.bkfuserbase = folder.filePath(QStringLiteral("user"));
        QDir().mkpath(ctx.bkfbase);
        ctx.commands.setfntmenulabel = [this] { ++fontlabels; };
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QString title() const { return window.windowTitle(); }

    // Saves under `file` through Save As. Tests play several editors in one
    // process and open the file in another window: this one lets go of the
    // file's lock, as a closed editor does.
    void save_as(const QString &file)
    {
        dialogs.answer_file(file);
        ASSERT_TRUE(saveas(ctx));
        ctx.filelock.reset();
    }
};

inline QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool put_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a short CPython program; its arguments follow the program text.
inline bool run_python(const QString &program, const QStringList &args)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"), program} + args);
    return python.waitForFinished(120000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// Writes, with CPython's pickle as earlier versions of this program did, a
// chart of `boxes` boxes, `lines` lines and `memos` memos (bench's fixture),
// leaving out the keys in `dropped`.
inline bool write_cpython_chart(const QString &out, int boxes, int lines, int memos,
                                const QStringList &dropped = {})
{
    static const QString program =
        QStringLiteral("import sys\n"
                       "source = open(sys.argv[1], encoding='utf-8').read()\n"
                       "exec(source.replace('if __name__ == \"__main__\":', 'if False:'))\n"
                       "chart = make_chart(int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))\n"
                       "for key in sys.argv[6:]:\n"
                       "    del chart[key]\n"
                       "with open(sys.argv[2], 'wb') as f:\n"
                       "    pickle.dump(chart, f, protocol=2)\n");
    return run_python(program,
                      QStringList{QStringLiteral(KINBOX_SOURCE_DIR "/bench/make_chart_fixture.py"),
                                  out, QString::number(boxes), QString::number(lines),
                                  QString::number(memos)} +
                          dropped);
}

// A small tmpfs mounted for the test's life: a full disk or, once
// remounted, a read-only folder. Needs the right to mount (root).
class SmallDisk
{
  public:
    SmallDisk(const QString &where, int kilobytes) : where_(where)
    {
        QDir().mkpath(where);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ =
            ::mount("tmpfs", where.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(where_.toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    bool make_read_only()
    {
        return ::mount("tmpfs", where_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

  private:
    QString where_;
    bool mounted_ = false;
};
