// kavrel-batch LABEL.json (--pdf FILE | --printer NAME [--log-folder DIR] | --dump) [--sheets N], or
// --print-record [--log-folder DIR], or --help, or --version
// Prints one run as the print button would (the count trimmed to the places left, every confirmation
// answered OK) without any window. Exit status: 0 printed (or help, version shown), 1 refused by the
// layout, 2 bad input, a printer fault or a PDF file not saved. Refused or bad input prints nothing. A job
// sent to a printer is added to the print record. What the window's check before printing finds is told on
// standard error, and the run prints all the same.

#include "cli/CommandLine.h"
#include "model/PrintRules.h"
#include "model/Sheet.h"
#include "platform/Console.h"
#include "platform/SystemError.h"
#include "store/CheckedFile.h"
#include "store/LabelJson.h"
#include "platform/FileSystem.h"
#include "store/PrintLog.h"
#include "store/TextFile.h"
#include "print/JobChecks.h"
#include "print/RecordingSurface.h"
#include "print/UnattendedJob.h"
#include "print/device/Fonts.h"
#include "print/device/PdfFileSurface.h"
#include "print/device/QtPrinterSurface.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

using namespace kavrel;

namespace {

enum Status { Printed = 0, Refused = 1, Failed = 2 };

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(KavrelBatch)
};

using cli::say;

// Tells a job that did not print; Printed for one that did.
Status reported(const JobOutcome &outcome)
{
    if (outcome.refused()) {
        say(Texts::tr("refused, nothing printed: 「%1」 %2").arg(outcome.refusal.title, outcome.refusal.text));
        return Refused;
    }
    if (!outcome.error.isEmpty()) {
        say(outcome.error);
        return Failed;
    }
    return Printed;
}

// The print button's job with every confirmation answered OK. Returns the status for a run that did not
// print, or Printed.
Status runPrintCommand(const LabelRun &run, PrintSurface &surface)
{
    return reported(runAnsweringYes(run.label, run.options, surface));
}

// The window's check before its first question, over the sheet the job drew. Nobody is here to answer, so the
// run prints anyway.
void warnOfFindings(const JobOutcome &outcome, const QList<SurfaceOp> &sheetOps, int dpi)
{
    if (outcome.refused())
        return;
    const JobFindings findings = findingsIn(sheetOps, LabelFaceMeasure(dpi), outcome.label, outcome.options);
    const QString found = findingsText(findings, sheetFacts(sheetKind(outcome.label, outcome.options)).name);
    if (!found.isEmpty())
        say(Texts::tr("warning (printed all the same):\n%1").arg(found.trimmed()));
}

void sayNothingDrawn(const LabelRun &run, const QString &target)
{
    say(Texts::tr("nothing was drawn (no label place left for label count \"%1\"), so nothing was sent to %2")
            .arg(run.options.labelCount, target));
}

// The store words its reasons in Japanese; in English the system's own text says it (a fault no error number
// names keeps the store's words).
QString reasonOf(const store::SaveFault &fault)
{
    if (cli::japaneseMessages() || fault.error == 0)
        return fault.reason + u"。"_qs + fault.advice;
    return platform::systemText(platform::errorOfCode(fault.error));
}

// Drawn in memory and saved by the checked writer, as PDF保存 saves: the file is the old one or the new one.
Status savePdf(const LabelRun &run, const QString &path)
{
    const PdfJob job = pdfOfJob(run.label, run.options);
    warnOfFindings(job.outcome, job.sheetOps, PdfFileSurface::kDpi);
    if (const Status s = reported(job.outcome); s != Printed)
        return s;
    if (!job.drawn) {
        sayNothingDrawn(run, path);
        return Printed;
    }
    const bool existed = QFileInfo::exists(path);
    if (const store::SaveFault fault = store::replaceFileContent(path, job.pdf); fault.failed()) {
        say(Texts::tr("cannot save the PDF file %1: %2").arg(path, reasonOf(fault))
            + (existed ? u' ' + Texts::tr("The file that was there is left as it was.") : QString()));
        return Failed;
    }
    return Printed;
}

Status dump(const LabelRun &run)
{
    // Lines advance as on a 1200 dpi printer, so CurrentY read back by a layout matches a printed run.
    RecordingSurface surface([](const QString &face, Points size) { return fontLineHeight(face, size, 1200); });
    if (const Status s = runPrintCommand(run, surface); s != Printed)
        return s;
    if (!platform::writeUtf8(platform::Stream::Out, surface.dump().toUtf8())) {
        say(Texts::tr("cannot write the dump to standard output"));
        return Failed;
    }
    return Printed;
}

// *done receives the records as the job used them.
Status print(const LabelRun &run, QtPrinterSurface &surface, int dpi, const QString &target, LabelRun *done)
{
    const JobOutcome outcome = runAnsweringYes(run.label, run.options, surface);
    warnOfFindings(outcome, surface.sheetOps(), dpi);
    if (done)
        *done = {outcome.label, outcome.options};
    if (const Status s = reported(outcome); s != Printed)
        return s;
    if (!surface.jobSent())
        sayNothingDrawn(run, target);
    return Printed;
}

// The record of a job that reached the printer; a failed append is told and never turns a print into a fault.
void recordPrint(const LabelRun &printed, const QString &printerName, const QString &folder)
{
    const store::Status recorded = store::appendPrintRecord(
        folder, store::printRecordOf(printed.label, printed.options, printerName, QDateTime::currentDateTime()));
    if (!recorded.ok())
        say(recorded.error);
}

// The whole print record as the window's CSVで保存 writes it.
Status writePrintRecord(const QString &folder)
{
    const store::PrintLog log(folder);
    if (const QString imported = log.importOldRecord(); !imported.isEmpty())
        say(imported);
    const store::Result<QList<QStringList>> records = log.records();
    if (!records.ok()) {
        say(records.error);
        return Failed;
    }
    // Byte for byte: the CSV's own CR LF, with none added on Windows.
    if (!platform::writeUtf8(platform::Stream::Out, store::printLogCsv(records.value))) {
        say(Texts::tr("cannot write the print record to standard output"));
        return Failed;
    }
    return Printed;
}

// The label file, refused when it is no file (a named pipe would hold the run for ever, a device never ends)
// or far larger than any label.
store::Result<QByteArray> readLabelFile(const QString &path)
{
    const auto cannot = [&](const QString &why) {
        return store::Result<QByteArray>{{}, Texts::tr("cannot read %1: %2").arg(path, why)};
    };
    platform::Opened opened = platform::openForReading(path);
    if (opened.error.failed())
        return cannot(platform::reasonOf(opened.error));
    const platform::File::Status st = opened.file.status();
    if (st.error.failed())
        return cannot(platform::reasonOf(st.error));
    if (st.kind != platform::Kind::File)
        return cannot(Texts::tr("it is not a file but a folder, a named pipe or a device"));
    const auto tooBig = [&] { return cannot(Texts::tr("larger than %1 bytes; a label file is far smaller").arg(store::kMaxFileBytes)); };
    if (st.size > store::kMaxFileBytes)
        return tooBig();
    QByteArray bytes(store::kMaxFileBytes + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const platform::File::Transfer t = opened.file.read(bytes.data() + done, bytes.size() - done);
        if (t.error.failed())
            return cannot(platform::reasonOf(t.error));
        if (t.bytes == 0)
            break;
        done += t.bytes;
    }
    if (done > store::kMaxFileBytes)
        return tooBig(); // it grew while it was read
    bytes.truncate(done);
    return {bytes, {}};
}

} // namespace

int main(int argc, char *argv[])
{
    cli::provideRuntimeDir();
    // No window is ever shown: run without a display unless told otherwise.
    cli::openNoWindow(false);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kavrel-batch"_qs);
    QCoreApplication::setApplicationVersion(cli::version());
    cli::installMessages();

    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr(
        "Prints one run of labels from LABEL.json (a UTF-8 file with the label's texts and the print settings) "
        "as the print button does: no more labels than the places left from the start place on, and every "
        "question answered OK.\nExit status: 0 printed, 1 refused with the reason (nothing printed), 2 bad "
        "input (nothing printed), a printer fault or a PDF file not saved.\nSee kavrel-batch(1) for what "
        "LABEL.json holds."));
    cli::addInfoOptions(parser);
    parser.addPositionalArgument(u"LABEL.json"_qs, Texts::tr("The label and its print options."));
    const QCommandLineOption pdfOption(u"pdf"_qs, Texts::tr("Print to the PDF file <file>."), Texts::tr("file"));
    const QCommandLineOption printerOption(u"printer"_qs, Texts::tr("Print on the printer queue <name>."),
                                           Texts::tr("name"));
    const QCommandLineOption dumpOption(u"dump"_qs, Texts::tr("Write the drawing operations to standard output."));
    const QCommandLineOption logOption(
        u"log-folder"_qs,
        Texts::tr("With --printer or --print-record: the print record in <folder>/print-log.sqlite (default: the "
                  "current folder)."),
        Texts::tr("folder"), u"."_qs);
    const QCommandLineOption sheetsOption(
        u"sheets"_qs, Texts::tr("Print the sheet <n> times in one job (1 to %1; default: \"sheets\" of LABEL.json, else 1).").arg(kMostSheets),
        Texts::tr("n"));
    const QCommandLineOption recordOption(
        u"print-record"_qs, Texts::tr("Write the whole print record to standard output as CSV (UTF-8 with BOM)."));
    parser.addOptions({pdfOption, printerOption, dumpOption, logOption, sheetsOption, recordOption});

    const auto usageError = [&](const QString &message) {
        cli::usageError(message);
        return int(Failed);
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (cli::answerInfoOptions(parser))
        return Printed;
    if (parser.isSet(recordOption)) {
        if (parser.isSet(pdfOption) || parser.isSet(printerOption) || parser.isSet(dumpOption))
            return usageError(Texts::tr("give exactly one of --pdf, --printer and --dump"));
        if (!parser.positionalArguments().isEmpty())
            return usageError(Texts::tr("--print-record takes no label file"));
        return writePrintRecord(parser.value(logOption));
    }
    const int modes = int(parser.isSet(pdfOption)) + int(parser.isSet(printerOption)) + int(parser.isSet(dumpOption));
    if (modes != 1)
        return usageError(Texts::tr("give exactly one of --pdf, --printer and --dump"));
    if (parser.positionalArguments().size() != 1)
        return usageError(Texts::tr("give exactly one label file"));
    if (parser.values(pdfOption).size() > 1 || parser.values(printerOption).size() > 1)
        return usageError(Texts::tr("give one output only"));

    const QString labelPath = parser.positionalArguments().constFirst();
    const store::Result<QByteArray> json = readLabelFile(labelPath);
    if (!json.ok()) {
        say(json.error);
        return Failed;
    }
    store::Result<LabelRun> read = store::readLabelJson(json.value, QDate::currentDate());
    if (!read.ok()) {
        say(u"%1: %2"_qs.arg(labelPath, read.error));
        return Failed;
    }

    LabelRun run = std::move(read.value);
    if (parser.isSet(sheetsOption)) {
        run.options.sheets = parser.value(sheetsOption);
        if (sheetCount(run.options) == 0)
            return usageError(Texts::tr("--sheets needs a whole number from 1 to %1, got \"%2\"")
                                  .arg(kMostSheets)
                                  .arg(run.options.sheets));
    }
    if (parser.isSet(dumpOption))
        return dump(run);

    if (parser.isSet(pdfOption)) {
        const QString pdfPath = parser.value(pdfOption);
        if (pdfPath.isEmpty())
            return usageError(Texts::tr("--pdf needs a file name"));
        // The print system is not asked for anything.
        return savePdf(run, pdfPath);
    }

    const QString printerName = parser.value(printerOption);
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        const QStringList known = QPrinterInfo::availablePrinterNames();
        say(Texts::tr("no printer named \"%1\" (%2)")
                .arg(printerName, known.isEmpty() ? Texts::tr("no printer is installed")
                                                  : Texts::tr("known: %1").arg(known.join(u", "_qs))));
        return Failed;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QFileInfo(labelPath).fileName()); // the job's name in the queue
    QtPrinterSurface surface(printer);
    LabelRun printed;
    const Status status = print(run, surface, printer.resolution(), Texts::tr("printer \"%1\"").arg(printerName), &printed);
    if (status == Printed && surface.jobSent())
        recordPrint(printed, printerName, parser.value(logOption));
    return status;
}
