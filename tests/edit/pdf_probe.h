#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the poppler tools say about a PDF file.
namespace pdf
{

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Info {
    int pages = 0;
    QSizeF page; // points, of the first page
};

inline Info info(const QString &file)
{
    const QString text = run(QStringLiteral("pdfinfo"), {file});
    Info result;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    if (const auto m = pages.match(text); m.hasMatch())
        result.pages = m.captured(1).toInt();
    if (const auto m = size.match(text); m.hasMatch())
        result.page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return result;
}

// The lines of pdffonts below its heading.
inline QStringList fonts(const QString &file)
{
    QStringList lines = run(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The text of every page, without blanks and line breaks.
inline QString text(const QString &file)
{
    QString all = run(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return all.remove(blanks);
}

// One page rendered in grey at `dpi`.
inline QImage page(const QString &file, int number, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
         QStringLiteral("-png"), QStringLiteral("-f"), QString::number(number),
         QStringLiteral("-l"), QString::number(number), QStringLiteral("-singlefile"), file,
         prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Whether every pixel of the rectangle is white.
inline bool white(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// How much is drawn in the rectangle: the sum of the pixels' darkness.
inline double ink(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

} // namespace pdf
