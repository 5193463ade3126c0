// One full eight-label sheet: drawn on the recording surface (the layout alone, with real line heights) and
// printed to a PDF file through the Qt printer surface (what a print press costs, shaping and PDF included).

#include "model/LabelContent.h"
#include "print/Fonts.h"
#include "print/Layouts.h"
#include "print/QtPrinterSurface.h"
#include "print/RecordingSurface.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kavrel;

namespace {

LabelContent sampleLabel()
{
    LabelContent label;
    label.nameText = QStringLiteral("精　　米");
    label.row(1) = {QStringLiteral("国内産"), QStringLiteral("コシヒカリ"), QStringLiteral("06年産"), {}, false};
    label.dateText = QStringLiteral("　令和6年11月上旬");
    label.sellerName = QStringLiteral("有限会社　稲穂米穀店");
    label.sellerAddress = QStringLiteral("架空県稲穂市こがね町1-2-3");
    label.sellerPhone = QStringLiteral("TEL 000-000-0000");
    label.message = QStringLiteral("開封後はお早めにお召し上がり下さい。");
    return label;
}

void EightLabelSheetRecorded(benchmark::State &state)
{
    const LabelContent label = sampleLabel();
    const PrintOptions options;
    qsizetype ops = 0;
    for (auto _ : state) {
        RecordingSurface surface([](const QString &face, Points size) { return fontLineHeight(face, size); });
        surface.setOrientation(1);
        hachimai(label, options, surface);
        ops = surface.ops.size();
        benchmark::DoNotOptimize(ops);
    }
    state.counters["ops"] = double(ops);
}
BENCHMARK(EightLabelSheetRecorded)->Unit(benchmark::kMicrosecond);

void EightLabelSheetToPdf(benchmark::State &state)
{
    const LabelContent label = sampleLabel();
    const PrintOptions options;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    for (auto _ : state) {
        QtPrinterSurface surface(printer);
        surface.setOrientation(1);
        hachimai(label, options, surface);
        if (!surface.error().isEmpty()) {
            state.SkipWithError(qPrintable(surface.error()));
            break;
        }
    }
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(EightLabelSheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv); // fonts and printers need it; the arguments are the benchmark's
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
