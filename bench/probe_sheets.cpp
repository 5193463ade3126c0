// A run of N sheets in one job, past the 100 the window and kavrel-batch take: the label file's sheet drawn
// by its layout on the PDF file surface N times, into a file as a printer's spool takes it, so that time and
// peak memory can be read for 1 against 1000 sheets. Usage: probe_sheets LABEL.json N OUT.pdf

#include "print/Layouts.h"
#include "print/device/Fonts.h"
#include "print/device/PdfFileSurface.h"
#include "store/LabelJson.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

using namespace kavrel;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int sheets = argc == 4 ? std::atoi(argv[2]) : 0;
    if (sheets < 1) {
        std::fputs("usage: probe_sheets LABEL.json N OUT.pdf\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const store::Result<LabelRun> run = store::readLabelJson(in.readAll(), QDate::currentDate());
    if (!run.ok() || sheetKind(run.value.label, run.value.options) != SheetKind::A4Eight) {
        std::fputs("probe_sheets: needs a label file of the eight-label sheet\n", stderr);
        return 2;
    }
    installFontSubstitutions();
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly))
        return 2;
    {
        PdfFileSurface surface(out, out.fileName());
        surface.setSheets(sheets);
        surface.setOrientation(Orientation::Portrait);
        hachimai(run.value.label, run.value.options, surface);
        if (!surface.error().isEmpty())
            return 2;
    }
    return out.flush() ? 0 : 2;
}
