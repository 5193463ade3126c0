#pragma once
// Helpers for the whole-program tests: run kavrel-batch, read its dump back, and read a PDF back through
// poppler's tools (pdftotext -bbox, pdfinfo, pdffonts).

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <ostream>

namespace e2e {

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString batchProgram();
ProcessResult runBatch(const QStringList &arguments);
// Any program of this build (poppler's tools go through HostTools.h); fails the test when it cannot start.
ProcessResult runTool(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// One Text line of a dump: twips from the printable corner, the face and size in force.
struct DumpText {
    double x = 0, y = 0;
    QString face;
    double size = 0;
    QString text;
};

struct Dump {
    int orientation = 1;
    double width = 0, height = 0; // twips
    QList<DumpText> texts;
    QStringList kinds; // the first field of every line, in order
};

Dump parseDump(const QByteArray &utf8);

// A word as pdftotext -bbox gives it, in points from the page's top-left corner.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

QList<PdfWord> pdfWords(const QString &pdf);
int pdfPageCount(const QString &pdf);
QSizeF pdfPageSize(const QString &pdf); // points

struct PdfFont {
    QString name; // without a subset prefix
    bool embedded = false;
};
QList<PdfFont> pdfFonts(const QString &pdf);

} // namespace e2e

inline std::ostream &operator<<(std::ostream &os, const QString &s)
{
    return os << s.toStdString();
}
