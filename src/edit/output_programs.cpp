/*
 * Builds the argument lists for Inkscape and poster and finds out which style of Inkscape options
 * applies. Callers pass the result of inkscape_major_version() to the builders: 0 selects the old
 * options, any other number the new ones.
 */
#include "edit/output_programs.h"

#include "edit/output_process.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

namespace
{

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

int inkscape_major_version()
{
    static std::map<QString, int> known;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    // Nothing is stored here, so an Inkscape installed later is still found and asked.
    if (program.isEmpty())
        return 1;
    if (const auto found = known.find(program); found != known.end())
        return found->second;
    // A program that does not tell its version within the patience is
    // stopped and taken for today's.
    QByteArray output;
    // The result of the run is ignored; only the text it printed counts. The callback answers
    // false, so the program is stopped the first time the patience runs out.
    run_program(program, {QStringLiteral("--version")}, &output, [] { return false; });
    static const QRegularExpression version(QStringLiteral("Inkscape\\s+(\\d+)\\."));
    const QRegularExpressionMatch match = version.match(QString::fromUtf8(output));
    // "Inkscape 0.92.4" gives 0 and "Inkscape 1.2" gives 1; text that does not match also gives 1.
    const int major = match.hasMatch() ? match.captured(1).toInt() : 1;
    known[program] = major;
    return major;
}

QStringList inkscape_pdf_arguments(int major, const QString &svg, const QString &pdf)
{
    if (major == 0)
        return {QStringLiteral("-f"), absolute(svg), QStringLiteral("-A"), absolute(pdf)};
    return {QStringLiteral("--export-type=pdf"),
            QStringLiteral("--export-filename=") + absolute(pdf), absolute(svg)};
}

QStringList inkscape_eps_arguments(int major, const QString &svg, const QString &eps)
{
    if (major == 0)
        return {QStringLiteral("-f"), absolute(svg), QStringLiteral("-E"), absolute(eps)};
    return {QStringLiteral("--export-type=eps"),
            QStringLiteral("--export-filename=") + absolute(eps), absolute(svg)};
}

QStringList inkscape_open_arguments(int major, const QString &svg)
{
    if (major == 0)
        return {QStringLiteral("-f"), absolute(svg)};
    return {absolute(svg)};
}

QStringList poster_arguments(int vertical, int horizontal, const QString &eps, const QString &ps)
{
    // 2 by 3 sheets become "-p2x3A4"; the output path is joined to "-o" as one argument.
    return {QStringLiteral("-p%1x%2A4").arg(vertical).arg(horizontal), absolute(eps),
            QStringLiteral("-o") + absolute(ps)};
}
