#pragma once

#include <QString>
#include <QStringList>

// Command lines of Inkscape and poster. Inkscape 1.x refuses the options of
// 0.x ("-f", "-A", "-E"), so the options follow the installed version.

// The major version of the Inkscape on the search path, asked once per
// program found; 1 when it does not say within the programs' patience
// (today's options are the better guess), 0 for a 0.x version.
int inkscape_major_version();

// Arguments (without the program name) for the Inkscape of that major
// version. Paths are made absolute, so that none is taken for an option.
QStringList inkscape_pdf_arguments(int major, const QString &svg, const QString &pdf);
QStringList inkscape_eps_arguments(int major, const QString &svg, const QString &eps);
QStringList inkscape_open_arguments(int major, const QString &svg);

// Arguments of poster: the drawing split over `vertical` × `horizontal` A4
// sheets as written by the page-count dialog.
QStringList poster_arguments(int vertical, int horizontal, const QString &eps, const QString &ps);
