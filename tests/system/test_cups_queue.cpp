// Printing through a real CUPS queue. Run by tests/scripts/cups_queue.sh, which starts cupsd and adds the
// queue named in KAVREL_CUPS_QUEUE (the CUPS-PDF driver, A4). Each sheet goes through the queue and straight to
// a PDF; the two renderings must put their ink at the same place on the paper once the two devices' printable
// areas are allowed for, within 0.3 mm. Text through the queue comes back as Type 3 glyphs, so pixels are
// compared, not words.

#include "Printers.h"
#include "support_form1.h"

#include "print/device/PrinterCheck.h"
#include "store/PrintLog.h"
#include "ui/PrinterDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Prints example labels twice with kavrel-batch, once through the queue and once straight to a
// PDF, and compares where the ink falls. Both PDFs are rendered at one resolution and reduced to
// counts of dark pixels per column and per row; sliding one profile along the other gives the
// shift, which must equal the distance between the two devices' printable corners. The queue works
// on its own after the batch program returns, so its PDF is awaited before anything is rendered.
// The same run checks the print record, and two smaller tests cover the printer dialog and a queue
// that has been removed. Without a queue name in the environment, the tests skip themselves.
QString queueName() { return qEnvironmentVariable("KAVREL_CUPS_QUEUE"); }

// Made by the test kit's main.
QApplication &app()
{
    // Nothing is created here: qApp is dereferenced, so the application must exist before the
    // first call.
    return *qApp;
}

// Blocks for up to two minutes. Standard output and then standard error come back as one text,
// which callers use as the failure message; a crash gives -1 as the exit code.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Printable-area corner in millimetres from the paper's top-left corner.
QPointF printableCorner(QPrinter &printer, QPageLayout::Orientation orientation)
{
    // With full page off, pageRect is the printable area; with it on, it would be the whole sheet
    // and the corner would come out as zero. The settings stay on the caller's printer.
    printer.setFullPage(false);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    return page.topLeft() - paper.topLeft();
}

// Two one-dimensional profiles stand in for the picture, so the horizontal and vertical shifts can
// be found separately.
struct Ink {
    std::vector<long> columns, rows;
};

Ink inkOf(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    Ink ink{std::vector<long>(grey.width()), std::vector<long>(grey.height())};
    for (int y = 0; y < grey.height(); ++y) {
        // Rows of a QImage are padded to a multiple of four bytes, so each has to be fetched by
        // its number and not reached by adding the width.
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128) {
                ++ink.columns[x];
                ++ink.rows[y];
            }
    }
    return ink;
}

// The shift of b against a, searched around the expected one, that lines up most ink.
int bestShift(const std::vector<long> &a, const std::vector<long> &b, int expected, int radius)
{
    // A positive shift means b lies further right or down: ink at 10 in a and at 13 in b scores at
    // s = 3.
    int best = expected;
    double bestScore = -1;
    for (int s = expected - radius; s <= expected + radius; ++s) {
        double score = 0;
        for (int i = 0; i < int(a.size()); ++i)
            if (i + s >= 0 && i + s < int(b.size()))
                score += double(a[i]) * double(b[i + s]);
        // Of equal scores the first is kept. Profiles without ink score 0 everywhere and give
        // expected - radius, so the result means something only when both have ink.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// First and last index with ink, or -1 for both when the profile is blank.
std::pair<int, int> extent(const std::vector<long> &profile)
{
    int first = -1, last = -1;
    for (int i = 0; i < int(profile.size()); ++i)
        if (profile[i]) {
            if (first < 0)
                first = i;
            last = i;
        }
    return {first, last};
}

// With -singlefile, pdftoppm renders one page and adds only ".png" to the stem, so the name is
// known beforehand. If it fails, the image is null, which the caller checks.
QImage render(const QString &pdf, const QString &stem, int dpi)
{
    int code = 0;
    const QString out = run(u"pdftoppm"_qs, {u"-r"_qs, QString::number(dpi), u"-gray"_qs, u"-png"_qs,
                                             u"-singlefile"_qs, pdf, stem}, &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    return QImage(stem + u".png");
}

// The parameter is the name of an example label file without its ending. A skip in SetUp keeps the
// test body from running.
class CupsQueue : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        if (queueName().isEmpty())
            GTEST_SKIP() << "KAVREL_CUPS_QUEUE is not set (tests/scripts/cups_queue.sh sets up the queue)";
        app();
    }
};


TEST(CupsQueueDialog, ThePrinterDialogListsTheQueue)
{
    if (queueName().isEmpty())
        GTEST_SKIP() << "KAVREL_CUPS_QUEUE is not set";
    app();
    QPrinter printer;
    QPrintDialog dialog(&printer);
    kavrel::configurePrintDialog(dialog);
    // Shown without exec(), which would wait for an answer from a user.
    dialog.show();
    QApplication::processEvents();
    QStringList listed;
    // Which box lists the printers is internal to the dialog, so the entries of all its combo
    // boxes are gathered.
    for (const QComboBox *box : dialog.findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
    EXPECT_TRUE(listed.contains(queueName())) << listed.join(u", "_qs).toStdString();
    dialog.reject();
}

// A queue chosen and then removed is found missing by the print system itself, before any question.
TEST(CupsQueueDialog, AQueueRemovedAfterItWasChosenIsNamed)
{
    if (queueName().isEmpty())
        GTEST_SKIP() << "KAVREL_CUPS_QUEUE is not set";
    app();
    // A queue of its own, so that removing it leaves the one the other tests print to.
    const QString gone = queueName() + u"-gone"_qs;
    int code = 0;
    const QString added = run(u"lpadmin"_qs, {u"-p"_qs, gone, u"-E"_qs, u"-v"_qs, u"cups-pdf:/"_qs, u"-m"_qs,
                                              u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_qs}, &code);
    ASSERT_EQ(code, 0) << added.toStdString();
    // The printer object is made while the queue exists and kept past its removal, so the second
    // answer cannot come from a printer that was invalid from the start.
    QPrinter printer(QPrinterInfo::printerInfo(gone), QPrinter::HighResolution);
    EXPECT_EQ(kavrel::printerProblem(printer), QString()) << "the queue is there";

    run(u"lpadmin"_qs, {u"-x"_qs, gone}, &code);
    ASSERT_EQ(code, 0);
    const QString problem = kavrel::printerProblem(printer);
    EXPECT_TRUE(problem.contains(u"プリンター「%1」が見つかりません"_qs.arg(gone))) << problem.toStdString();
}

TEST_P(CupsQueue, InkLandsWhereTheDirectPdfPutsIt)
{
    const QString label = QString::fromLatin1(GetParam());
    const QString batch = QStringLiteral(KAVREL_BINARY_DIR "/src/batch/kavrel-batch");
    const QString json = QStringLiteral(KAVREL_SOURCE_DIR "/examples/") + label + u".json";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());

    const QDir outDir(QDir::homePath() + u"/PDF"_qs);
    QDir().mkpath(outDir.path());
    const QStringList before = outDir.entryList({u"*.pdf"_qs}, QDir::Files);

    int code = 0;
    QString out = run(batch, {json, u"--printer"_qs, queueName(), u"--log-folder"_qs, tmp.path()}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();

    // The job is in the print record: one line after the header, every field as the label file gives it (the
    // CSV for a spreadsheet takes the padding blanks off).
    const auto printRecord = [&] {
        int exit = 0;
        const QString csv = tmp.filePath(u"record.csv"_qs);
        QProcess p;
        p.setStandardOutputFile(csv);
        p.start(batch, {u"--print-record"_qs, u"--log-folder"_qs, tmp.path()});
        EXPECT_TRUE(p.waitForFinished(60000));
        exit = p.exitCode();
        EXPECT_EQ(exit, 0);
        return kavrel::test::csvByPython(csv);
    };
    const QList<QStringList> log = printRecord();
    ASSERT_EQ(log.size(), 2) << out.toStdString();
    EXPECT_EQ(log[0], kavrel::store::printLogHeader());
    const bool small = label == u"label-small"_qs;
    QStringList recorded{queueName(), small ? u"小サイズ16枚 W"_qs : u"A4-8枚"_qs, u"1"_qs, u"8"_qs, u"精　　米"_qs,
                     small ? u"国内産"_qs : u"新潟県"_qs, small ? u"あきたこまち"_qs : u"コシヒカリ"_qs, u"06年産"_qs, {}};
    recorded << QStringList(16, QString()) << (small ? u"2 Kg"_qs : u"5 Kg"_qs) << u"精米時期"_qs
         << (small ? u"06.11.上旬"_qs : u"令和6年11月上旬"_qs) << u"有限会社 みのり米穀店"_qs << u"1"_qs;
    ASSERT_EQ(log[1].size(), recorded.size() + 1);
    EXPECT_EQ(log[1].mid(1), recorded);
    QString queued;
    for (int i = 0; i < 300 && queued.isEmpty(); ++i) {
        for (const QString &f : outDir.entryList({u"*.pdf"_qs}, QDir::Files, QDir::Time))
            if (!before.contains(f) && run(u"lpstat"_qs, {u"-o"_qs, queueName()}).trimmed().isEmpty()) {
                queued = outDir.filePath(f);
                break;
            }
        if (queued.isEmpty())
            QThread::msleep(200);
    }
    ASSERT_FALSE(queued.isEmpty()) << "the queue wrote no PDF into " << outDir.path().toStdString();

    const QString direct = tmp.filePath(label + u"-direct.pdf");
    out = run(batch, {json, u"--pdf"_qs, direct, u"--log-folder"_qs, tmp.path()}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    EXPECT_EQ(printRecord().size(), 2)
        << "a PDF file is no print job";

    const QString info = run(u"pdfinfo"_qs, {queued});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)?"_qs)))
        << "the queue's page is not A4:\n" << info.toStdString();

    // Where each device's printable area starts, as Qt reports it for the same printers kavrel-batch uses.
    QPrinter pdfPrinter(QPrinter::HighResolution);
    kavrel::test::printToPdf(pdfPrinter);
    QPrinter queuePrinter(QPrinterInfo::printerInfo(queueName()), QPrinter::HighResolution);

    const int dpi = 150;
    const double perMm = dpi / 25.4;
    const QImage a = render(direct, tmp.filePath(u"direct"_qs), dpi);
    QImage b = render(queued, tmp.filePath(u"queue"_qs), dpi);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    const bool landscape = a.width() > a.height();
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPointF want = printableCorner(queuePrinter, orientation) - printableCorner(pdfPrinter, orientation);
    const int radius = int(4 * perMm);

    // A landscape sheet leaves the queue as the printer takes it, on upright A4 with the drawing turned a
    // quarter: turn it back, whichever way lines up the ink.
    if (landscape != (b.width() > b.height())) {
        const Ink ia0 = inkOf(a);
        double bestScore = -1;
        QImage bestTurn;
        for (const int degrees : {90, 270}) {
            const QImage turned = b.transformed(QTransform().rotate(degrees));
            const Ink it = inkOf(turned);
            const int sx = bestShift(ia0.columns, it.columns, qRound(want.x() * perMm), radius);
            double score = 0;
            for (int i = 0; i < int(ia0.columns.size()); ++i)
                if (i + sx >= 0 && i + sx < int(it.columns.size()))
                    score += double(ia0.columns[i]) * double(it.columns[i + sx]);
            if (score > bestScore) {
                bestScore = score;
                bestTurn = turned;
            }
        }
        b = bestTurn;
    }

    const Ink ia = inkOf(a), ib = inkOf(b);
    const int dx = bestShift(ia.columns, ib.columns, qRound(want.x() * perMm), radius);
    const int dy = bestShift(ia.rows, ib.rows, qRound(want.y() * perMm), radius);
    EXPECT_NEAR(dx / perMm, want.x(), 0.3) << "horizontal shift through the queue";
    EXPECT_NEAR(dy / perMm, want.y(), 0.3) << "vertical shift through the queue";

    const auto [ax0, ax1] = extent(ia.columns);
    const auto [bx0, bx1] = extent(ib.columns);
    const auto [ay0, ay1] = extent(ia.rows);
    const auto [by0, by1] = extent(ib.rows);
    ASSERT_GE(ax0, 0);
    ASSERT_GE(bx0, 0);
    EXPECT_NEAR((bx0 - ax0) / perMm, want.x(), 0.3) << "left edge of the ink";
    EXPECT_NEAR((bx1 - ax1) / perMm, want.x(), 0.3) << "right edge of the ink";
    EXPECT_NEAR((by0 - ay0) / perMm, want.y(), 0.3) << "top edge of the ink";
    EXPECT_NEAR((by1 - ay1) / perMm, want.y(), 0.3) << "bottom edge of the ink";
}

// Each sheet needs its own expected record in the test above, where any name other than
// label-small is held to the values of label-8.
INSTANTIATE_TEST_SUITE_P(Sheets, CupsQueue, ::testing::Values("label-8", "label-small"));

} // namespace

namespace {

using kavrel::test::Do;

// The printer choice answered with the test's queue, as the clerk picks it in the print dialog.
class QueueDialog : public kavrel::PrinterDialog {
public:
    std::optional<QString> choosePrinter(QPrinter &printer, QWidget *) override
    {
        printer.setPrinterName(queueName());
        return queueName();
    }
};

// The main window printing to the queue through the real print system: its own surface and printer check,
// the questions answered yes.
class CupsQueueRecord : public kavrel::test::Form1Test {
protected:
    void startOnQueue()
    {
        files.write(dir.path());
        window = kavrel::Form1::load(kavrel::store::DataDir(dir.path()), today, {&prompts, &queueDialog});
        ASSERT_TRUE(window);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        click(u"Command6"_qs);
        ASSERT_EQ(window->printer().printerName(), queueName());
        fillRawRice();
    }

    QueueDialog queueDialog;
};

QDateTime toSeconds(QDateTime t) { return t.addMSecs(-t.time().msec()); }

// Twenty kavrel-batch runs sent to the queue at once while the window prints with its print button into the
// same folder: every run and every window print is in the record once, whole, in print time order, and
// nothing else is.
TEST_F(CupsQueueRecord, TwentyRunsAndTheWindowAtOnceRecordEachOnce)
{
    if (queueName().isEmpty())
        GTEST_SKIP() << "KAVREL_CUPS_QUEUE is not set";
    startOnQueue();
    const QString batch = QStringLiteral(KAVREL_BINARY_DIR "/src/batch/kavrel-batch");
    constexpr int kRuns = 20;
    // The window keeps printing while any run is still going, at least this often.
    constexpr int kLeastWindowPrints = 10;
    constexpr int kMostWindowPrints = 60;
    struct WindowPrint {
        QString name;
        QDateTime before, after;
    };
    std::vector<WindowPrint> windowPrints;
    const auto printFromWindow = [&] {
        const QString name = u"window%1"_qs.arg(windowPrints.size());
        run({{Do::Type, "Combo6", name}});
        const qsizetype asked = prompts.asked.size();
        const QDateTime before = toSeconds(QDateTime::currentDateTime());
        click(u"Command7"_qs);
        windowPrints.push_back({name, before, QDateTime::currentDateTime()});
        for (qsizetype i = asked; i < prompts.asked.size(); ++i) {
            const kavrel::Prompt &p = prompts.asked[i];
            // The sheet and frame questions only: a box with OK alone is a refusal or a fault.
            EXPECT_NE(p.buttons, kavrel::PromptButtons::Ok)
                << name.toStdString() << ": " << p.title.toStdString() << ": " << p.text.toStdString();
        }
    };
    // The first print loads what every later one uses; done before the runs, the window's prints then come
    // as often as they can while the runs write.
    printFromWindow();

    QTemporaryDir jsons;
    std::vector<std::unique_ptr<QProcess>> runs;
    const QDateTime runsStarted = toSeconds(QDateTime::currentDateTime());
    for (int i = 0; i < kRuns; ++i) {
        const QString json = jsons.filePath(u"run%1.json"_qs.arg(i));
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Everything the law asks for, so that a run says nothing unless its record fails.
        f.write(u"{\"nameText\": \"batch%1\", \"rows\": [{\"origin\": \"新潟県\"}], \"sellerName\": \"販売者0\", "
                u"\"labelCount\": \"1\"}"_qs.arg(i).toUtf8());
        f.close();
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(batch, {json, u"--printer"_qs, queueName(), u"--log-folder"_qs, dir.path()});
    }
    const auto runsGoing = [&] {
        QApplication::processEvents();
        return std::any_of(runs.cbegin(), runs.cend(),
                           [](const auto &p) { return p->state() != QProcess::NotRunning; });
    };
    int printsWhileRunsWent = 0;
    while (int(windowPrints.size()) < kMostWindowPrints &&
           (int(windowPrints.size()) < kLeastWindowPrints || runsGoing())) {
        printsWhileRunsWent += runsGoing();
        printFromWindow();
    }
    const QDateTime runsEnded = [&] {
        for (auto &p : runs) {
            // A run already seen ending makes waitForFinished say false.
            EXPECT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(120000));
            const QByteArray said = p->readAllStandardError();
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0) << said.toStdString();
            EXPECT_TRUE(said.isEmpty()) << "a run said something: its record failed?\n" << said.toStdString();
        }
        return QDateTime::currentDateTime();
    }();

    const kavrel::store::Result<QList<QStringList>> record = kavrel::store::readPrintLog(dir.path());
    ASSERT_TRUE(record.ok()) << record.error.toStdString();

    // Each record against the print it names: the name once, the print time within the print, and the other
    // fields as every record of its kind has them (a record glued, torn or mixed with another differs).
    QMap<QString, int> seen;
    QMap<QString, QStringList> kindFields;
    QStringList windowOrder;
    int strangers = 0;
    QDateTime last;
    for (const QStringList &r : record.value) {
        ASSERT_EQ(r.size(), kavrel::store::printLogHeader().size()) << r.join(QChar(u',')).toStdString();
        const QString name = r.at(5);
        const QDateTime when = QDateTime::fromString(r.at(0), u"yyyy/MM/dd HH:mm:ss"_qs);
        EXPECT_TRUE(when.isValid()) << r.at(0).toStdString();
        EXPECT_FALSE(when < last) << "out of print time order: " << r.join(QChar(u',')).toStdString();
        last = when;
        EXPECT_EQ(r.at(1), queueName()) << name.toStdString();
        ++seen[name];
        const bool fromWindow = name.startsWith(u"window"_qs);
        const int index = name.mid(fromWindow ? 6 : 5).toInt();
        if (fromWindow && index < int(windowPrints.size()) && name == windowPrints[index].name) {
            windowOrder << name;
            EXPECT_TRUE(when >= windowPrints[index].before && when <= windowPrints[index].after)
                << name.toStdString() << " recorded at " << r.at(0).toStdString();
        } else if (!fromWindow && name.startsWith(u"batch"_qs) && index < kRuns && name == u"batch%1"_qs.arg(index)) {
            EXPECT_TRUE(when >= runsStarted && when <= runsEnded)
                << name.toStdString() << " recorded at " << r.at(0).toStdString();
        } else {
            ++strangers;
            ADD_FAILURE() << "not a print of this test: " << r.join(QChar(u',')).toStdString();
            continue;
        }
        QStringList rest = r.mid(1);
        rest.removeAt(4);
        const QString kind = fromWindow ? u"window"_qs : u"batch"_qs;
        if (!kindFields.contains(kind))
            kindFields[kind] = rest;
        EXPECT_EQ(rest, kindFields[kind]) << name.toStdString();
    }
    EXPECT_EQ(kindFields.value(u"batch"_qs).value(4), u"新潟県"_qs) << "a run's label as its file gives it";
    EXPECT_EQ(kindFields.value(u"window"_qs).value(4), u"新潟県"_qs) << "the window's label as it was shown";

    int lost = 0, doubled = 0;
    QStringList expected;
    for (int i = 0; i < kRuns; ++i)
        expected << u"batch%1"_qs.arg(i);
    for (const WindowPrint &w : windowPrints)
        expected << w.name;
    for (const QString &name : expected) {
        const int n = seen.value(name);
        lost += n == 0;
        doubled += std::max(0, n - 1);
        EXPECT_EQ(n, 1) << name.toStdString();
    }
    QStringList windowNames;
    for (const WindowPrint &w : windowPrints)
        windowNames << w.name;
    EXPECT_EQ(windowOrder, windowNames) << "the window's prints one after another";

    // Nothing the reader would not show: the database holds exactly these rows.
    int windowBetween = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"raw"_qs);
        db.setDatabaseName(QDir(dir.path()).filePath(kavrel::store::kPrintLogFile));
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_qs);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(u"SELECT count(*), count(DISTINCT run) FROM prints"_qs) && q.next());
        EXPECT_EQ(q.value(0).toLongLong(), record.value.size());
        EXPECT_EQ(q.value(1).toLongLong(), record.value.size()) << "a run id twice";
        // How much the writers really met: window records written between the first and the last run's.
        ASSERT_TRUE(q.exec(u"SELECT name FROM prints ORDER BY id"_qs));
        QStringList written;
        while (q.next())
            written << q.value(0).toString();
        const auto isBatch = [](const QString &n) { return n.startsWith(u"batch"_qs); };
        const auto first = std::find_if(written.cbegin(), written.cend(), isBatch);
        const auto end = std::find_if(written.crbegin(), written.crend(), isBatch).base();
        if (first < end)
            windowBetween = int(std::count_if(first, end, [&](const QString &n) { return !isBatch(n); }));
    }
    QSqlDatabase::removeDatabase(u"raw"_qs);
    EXPECT_GT(windowBetween, 0) << "the window wrote only before or after the runs: nothing was at once";

    std::printf("%d batch runs and %d window prints (%d started while runs went, %d written between runs' records): "
                "%lld records expected, %lld found, lost %d, doubled %d, strangers %d\n",
                kRuns, int(windowPrints.size()), printsWhileRunsWent, windowBetween, qint64(expected.size()),
                qint64(record.value.size()), lost, doubled, strangers);

    // Jobs still printing would be taken for the next test's own PDF.
    if (!::run(u"lpstat"_qs, {u"-p"_qs, queueName()}).contains(u"disabled"_qs))
        for (int i = 0; i < 600 && !::run(u"lpstat"_qs, {u"-o"_qs, queueName()}).trimmed().isEmpty(); ++i)
            QThread::msleep(200);
}

} // namespace
