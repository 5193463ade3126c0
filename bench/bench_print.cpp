// One full eight-label sheet: drawn on the recording surface (the layout alone, with real line heights) and
// printed to a PDF file through the Qt printer surface and through the PDF file surface (what a print press
// and a PDF save cost, shaping and PDF included).

#include "model/LabelContent.h"
#include "print/device/Fonts.h"
#include "print/Layouts.h"
#include "print/device/PdfFileSurface.h"
#include "print/device/QtPrinterSurface.h"
#include "print/RecordingSurface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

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
        surface.setOrientation(Orientation::Portrait);
        hachimai(label, options, surface);
        ops = surface.ops.size();
        benchmark::DoNotOptimize(ops);
    }
    state.counters["ops"] = double(ops);
}
BENCHMARK(EightLabelSheetRecorded)->Unit(benchmark::kMicrosecond);

// One sheet per iteration on the surface makeSurface(pdfPath) returns, into a PDF file.
template <class MakeSurface>
void sheetToPdf(benchmark::State &state, MakeSurface makeSurface)
{
    const LabelContent label = sampleLabel();
    const PrintOptions options;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        const auto surface = makeSurface(pdf);
        surface->setOrientation(Orientation::Portrait);
        hachimai(label, options, *surface);
        if (!surface->error().isEmpty()) {
            state.SkipWithError(qPrintable(surface->error()));
            break;
        }
    }
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}

// Through a PDF QPrinter, made once as the window keeps its printer.
void EightLabelSheetToPdf(benchmark::State &state)
{
    std::unique_ptr<QPrinter> printer;
    sheetToPdf(state, [&](const QString &pdf) {
        if (!printer) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
        }
        return std::make_unique<QtPrinterSurface>(*printer);
    });
}
BENCHMARK(EightLabelSheetToPdf)->Unit(benchmark::kMillisecond);

// A PDF QPrinter made for each job, as PDF保存 and kavrel-batch --pdf made one before they wrote through
// QPdfWriter.
void EightLabelSheetToFreshPdfPrinter(benchmark::State &state)
{
    std::unique_ptr<QPrinter> printer;
    sheetToPdf(state, [&](const QString &pdf) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<QtPrinterSurface>(*printer);
    });
}
BENCHMARK(EightLabelSheetToFreshPdfPrinter)->Unit(benchmark::kMillisecond);

// Through QPdfWriter into memory, as PDF保存 and kavrel-batch --pdf draw before their checked save.
void EightLabelSheetToPdfWriter(benchmark::State &state)
{
    const LabelContent label = sampleLabel();
    const PrintOptions options;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const PdfJob job = pdfOfJob(label, options);
        if (job.pdf.isEmpty()) {
            state.SkipWithError(qPrintable(job.outcome.error));
            break;
        }
        bytes = job.pdf.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(EightLabelSheetToPdfWriter)->Unit(benchmark::kMillisecond);

// A delivery's worth: the sheet printed N times in one job (部数), on the PDF file surface into memory. The
// layout is run directly, as 1000 is past the 100 sheets a run takes.
void SheetsToPdfWriter(benchmark::State &state)
{
    const LabelContent label = sampleLabel();
    const PrintOptions options;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer memory;
        memory.open(QIODevice::WriteOnly);
        {
            PdfFileSurface surface(memory, QStringLiteral("PDF"));
            surface.setSheets(int(state.range(0)));
            surface.setOrientation(Orientation::Portrait);
            hachimai(label, options, surface);
        }
        bytes = memory.data().size();
    }
    state.counters["pdf_bytes"] = double(bytes);
    state.counters["sheets"] = double(state.range(0));
}
BENCHMARK(SheetsToPdfWriter)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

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
