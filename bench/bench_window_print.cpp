// The print button of the real main window, run again and again on the sample data files: each iteration
// presses "印　刷", the confirmations are answered at once, and the time counted is from the last answer to
// the job handed over (the PDF written by the real printer surface). The first print of a process, which
// also loads the faces, is what probe_window reports.

#include "window_support.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kavrel;

namespace {

void copySampleFiles(const QTemporaryDir &dir)
{
    for (const QString &name : {store::kSettingsFile, store::kOriginsFile, store::kVarietiesFile,
                                store::kSellersFile, store::kMessagesFile})
        QFile::copy(QStringLiteral(KAVREL_DATA_DIR "/") + name, dir.filePath(name));
}

// The window on the sample files, printing to the default or first queue; none (the case skipped) when it
// does not load.
std::unique_ptr<Form1> sampleWindow(const QTemporaryDir &dir, Form1Dependencies deps, benchmark::State &state)
{
    deps.defaultPrinter = bench::aPrintQueue;
    QString error;
    std::unique_ptr<Form1> window = Form1::load(store::DataDir(dir.path()), QDate::currentDate(), deps, &error);
    if (!window)
        state.SkipWithError(qPrintable(error));
    return window;
}

void PrintButtonToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    copySampleFiles(dir);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));

    AcceptAllPrompts answers;
    bench::TimedPrompts prompts;
    prompts.inner = &answers;
    Form1Dependencies deps;
    deps.prompts = &prompts;
    deps.surfaceFactory = bench::pdfSurfaceFactory(pdf);
    const std::unique_ptr<Form1> window = sampleWindow(dir, deps, state);
    if (!window)
        return;
    window->show();
    warmUpLabelFacesAfterStart(); // as the program does
    bench::typeSampleLabel(*window);

    for (auto _ : state) {
        const int before = prompts.asked;
        bench::pressPrint(*window);
        state.SetIterationTime(double(prompts.nsecsSinceLastAnswer()) / 1e9);
        if (prompts.asked == before || prompts.last.icon == PromptIcon::Stop) {
            state.SkipWithError("the print button did not print");
            break;
        }
    }
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(PrintButtonToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every question cancelled: the press ends at its first question and nothing prints.
class CancelEveryQuestion : public AcceptAllPrompts {
public:
    PromptAnswer ask(const Prompt &) override { return PromptAnswer::Cancel; }
};

// From the press to the first question on a warmed window, with the window's printer a queue of the print
// system, so that the check of the printer list is counted (without one the check refuses, and the time to
// that refusal is counted instead; the label says which).
void PrintButtonToFirstQuestion(benchmark::State &state)
{
    QTemporaryDir dir;
    copySampleFiles(dir);
    CancelEveryQuestion answers;
    bench::TimedPrompts prompts;
    prompts.inner = &answers;
    Form1Dependencies deps;
    deps.prompts = &prompts;
    const std::unique_ptr<Form1> window = sampleWindow(dir, deps, state);
    if (!window)
        return;
    window->show();
    warmUpLabelFaces();
    bench::typeSampleLabel(*window);
    bench::pressPrint(*window); // warmed: the first press of the window is not counted

    for (auto _ : state) {
        const qint64 pressed = prompts.nsecsNow();
        bench::pressPrint(*window);
        state.SetIterationTime(double(prompts.lastAskedNs() - pressed) / 1e9);
    }
    state.SetLabel(prompts.last.icon == PromptIcon::Stop ? "refused: " + prompts.last.text.toStdString()
                                                         : "question, printer " + bench::aPrintQueue().toStdString());
}
BENCHMARK(PrintButtonToFirstQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv); // the arguments are the benchmark's
    setUpApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
