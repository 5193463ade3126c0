/*
 * Opens the print preview on a sample label and checks the PDFs it saves, the page it shows and
 * the questions it asks. Windows made by the fixture report into its counters and lists, and the
 * file chooser is replaced by an answer the test sets, so no dialog needs a user. Saved PDFs are
 * read back with poppler's command line tools and compared with a reference printed through
 * printCommand. The last PDF folder is shared by all preview windows, so tests that look at it
 * compare against a value from their own run.
 */
#include "Printers.h"
#include "ui/PreviewWindow.h"

#include "print/device/Fonts.h"
#include "print/JobChecks.h"
#include "print/PrintCommand.h"
#include "print/device/QtPrinterSurface.h"
#include "ScriptedPrompts.h"
#include "HostTools.h"
#include "WidgetDriver.h"
#include "model/PrintRules.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kavrel;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    // A failed tool gives a marked text instead of stopping the test, so the message shows up in
    // the caller's comparison. Two failures can produce equal texts, which is why a caller
    // comparing two results also looks for a text known to be on the label.
    const kavrel::test::ToolRun r = kavrel::test::runHostTool(program, arguments);
    if (r.exitCode != 0)
        return u"<%1 failed: %2>"_qs.arg(program, QString::fromUtf8(r.err));
    return QString::fromUtf8(r.out);
}

LabelContent windowLabel()
{
    // A label that fills row 1 only and is not marked as multiple. Tests change their own copy to
    // reach the state they need, for example by adding an origin to row 2.
    LabelContent l;
    l.nameText = u"玄　　米"_qs;
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
    l.dateText = u"　令和6年3月上旬"_qs;
    l.sellerName = u"山田米穀店"_qs;
    l.sellerAddress = u"東京都千代田区１－２－３"_qs;
    l.sellerPhone = u"TEL 03-1234-5678"_qs;
    return l;
}

// The same window state printed to PDF the way the print button prints it.
void printLikeThePrintButton(LabelContent label, PrintOptions options, const QString &pdf)
{
    // The order matters: the count is first cut to the places left, and smallSizeCount then works
    // on options that already carry the cut count. The brown rice heading is decided last, from
    // the final options. Both records are copies, so the caller's stay as they were.
    options.labelCount = countTrimmedToPlacesLeft(label, options);
    options.labelCount = smallSizeCount(options);
    if (takesBrownRiceHeading(label, options))
        label.dateCaption = kCaptionBrown;
    QPrinter printer(QPrinter::HighResolution);
    // The printer is pointed at the PDF before the surface is built on it. The assertion below
    // returns from this helper alone; the calling test goes on and fails on its comparison as
    // well.
    kavrel::test::printToPdf(printer, pdf);
    QtPrinterSurface surface(printer);
    ScriptedPrompts ok;
    ASSERT_TRUE(printCommand(label, options, surface, ok).printed());
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    return kavrel::test::DriverOf(w).control<T>(QString::fromLatin1(name));
}

// The callbacks and the chooser capture this fixture, so a window from window() must be gone
// before the fixture is. Tests keep them in local pointers, which end with the test body.
struct PreviewWindowTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    int printed = 0;
    int positionChecks = 0;
    QStringList suggested; // what the file chooser was offered
    QString answer;        // what it answers

    std::unique_ptr<PreviewWindow> window(const LabelContent &label, const PrintOptions &options)
    {
        auto w = std::make_unique<PreviewWindow>(label, options,
                                                 PreviewActions{[this] { ++printed; }, [this] { ++positionChecks; }},
                                                 prompts);
        // The answer is read when the chooser is called, not when the window is made, so a test
        // may set it after opening the window. An empty answer stands for a cancelled dialog.
        w->setPdfPathChooser([this](QWidget *, const QString &path) {
            suggested << path;
            return answer;
        });
        return w;
    }
};

} // namespace

TEST_F(PreviewWindowTest, PdfSaveWritesTheSameJobOnOneA4Page)
{
    const QString pdftotext = u"pdftotext"_qs, pdfinfo = u"pdfinfo"_qs;
    // Both tools are needed to read the result, so a machine lacking either one skips the test
    // instead of failing it.
    if (!kavrel::test::hostToolAvailable(pdftotext) || !kavrel::test::hostToolAvailable(pdfinfo))
        GTEST_SKIP() << "poppler-utils is not installed";

    struct Case {
        const char *what;
        std::function<void(LabelContent &, PrintOptions &)> set;
        const char *pageSize;
    };
    // Each case takes a different route through the print rules: a count that must be cut, the
    // other sheet layout, and the small size, whose page lies on its side. pdfinfo gives sizes in
    // points, so upright A4 is 595 x 842 and landscape swaps the two.
    const Case cases[] = {
        {"eight-label, count over the places left", [](LabelContent &, PrintOptions &o) { o.startPosition = 5; },
         "595 x 842 pts (A4)"},
        {"ten-label", [](LabelContent &, PrintOptions &o) { o.tenPerSheet = true; }, "595 x 842 pts (A4)"},
        {"small size", [](LabelContent &, PrintOptions &o) { o.smallSize = true; }, "842 x 595 pts (A4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent label = windowLabel();
        PrintOptions options;
        c.set(label, options);
        // Copies from before the window exists. The reference is printed from them, and the
        // comparison at the end of the loop shows that neither opening nor saving altered the
        // caller's records.
        const LabelContent labelBefore = label;
        const PrintOptions optionsBefore = options;

        auto w = window(label, options);
        answer = dir.filePath(u"%1.pdf"_qs.arg(c.what));
        ASSERT_TRUE(w->savePdf());
        EXPECT_TRUE(prompts.asked.isEmpty());

        const QString info = run(pdfinfo, {answer});
        // The line end after the 1 is part of the pattern; without it a PDF of 10 or 12 pages
        // would match too.
        EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_qs))) << info.toStdString();
        EXPECT_TRUE(info.contains(u"Page size:       "_qs + QString::fromLatin1(c.pageSize))) << info.toStdString();

        const QString reference = dir.filePath(u"reference.pdf"_qs);
        printLikeThePrintButton(labelBefore, optionsBefore, reference);
        // The last argument "-" sends the text to standard output, and -layout keeps its
        // arrangement on the page, so the comparison covers where texts stand as well as their
        // wording. The seller's name must be present, or two empty results would pass as equal.
        const QString saved = run(pdftotext, {u"-layout"_qs, answer, u"-"_qs});
        EXPECT_TRUE(saved.contains(u"山田米穀店"_qs)) << saved.toStdString();
        EXPECT_EQ(saved, run(pdftotext, {u"-layout"_qs, reference, u"-"_qs}));

        EXPECT_EQ(label, labelBefore);
        EXPECT_EQ(options, optionsBefore);
    }
}

TEST_F(PreviewWindowTest, SaveOffersTheLastFolderOfTheRun)
{
    auto w = window(windowLabel(), PrintOptions{});
    QTemporaryDir other;
    answer = other.filePath(u"sheet.pdf"_qs);
    ASSERT_TRUE(w->savePdf());
    EXPECT_EQ(PreviewWindow::lastPdfFolder(), QDir(other.path()).absolutePath());

    // Another window, later in the run, starts where the last PDF went.
    auto next = window(windowLabel(), PrintOptions{});
    // The chooser is still asked and records its offer, hence two entries in the list. Cancelling
    // makes savePdf return false without any message, unlike a failed save.
    answer.clear(); // cancelled
    EXPECT_FALSE(next->savePdf());
    ASSERT_EQ(suggested.size(), 2);
    EXPECT_EQ(QFileInfo(suggested.last()).absolutePath(), QDir(other.path()).absolutePath());
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(PreviewWindowTest, SaveFailuresAreReportedNotClaimed)
{
    struct Case {
        const char *what;
        QString count;
        QString path;
        QString inText;
    };
    // One save fails at the file and the other has nothing to print. The first message must show
    // the path with the platform's own separators.
    const Case cases[] = {
        {"folder missing", u"8"_qs, u"/nonexistent-folder/x.pdf"_qs, QDir::toNativeSeparators(u"/nonexistent-folder/x.pdf"_qs)},
        {"no label to print", u"0"_qs, u"empty.pdf"_qs, u"印刷するラベルがありません"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.asked.clear();
        PrintOptions options;
        options.labelCount = c.count;
        auto w = window(windowLabel(), options);
        answer = c.path.startsWith(u'/') ? c.path : dir.filePath(c.path);
        // Earlier tests in the same process may have set this folder, so the check is that a
        // failed save leaves it unchanged, not that it is empty.
        const QString folderBefore = PreviewWindow::lastPdfFolder();

        EXPECT_FALSE(w->savePdf());
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].title, u"PDF保存"_qs);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        EXPECT_TRUE(prompts.asked[0].text.contains(c.inText)) << prompts.asked[0].text.toStdString();
        EXPECT_EQ(PreviewWindow::lastPdfFolder(), folderBefore);
        EXPECT_FALSE(QFileInfo::exists(answer));
    }
}

TEST_F(PreviewWindowTest, ShowsOnePageInTheSheetsOrientationWithoutChangingTheRecords)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small size" : "eight-label");
        LabelContent label = windowLabel();
        PrintOptions options;
        options.smallSize = small;
        options.smallSide = small ? 2 : 0;
        const LabelContent labelBefore = label;
        const PrintOptions optionsBefore = options;

        auto w = window(label, options);
        w->show();
        QPrintPreviewWidget *preview = w->previewWidget();
        EXPECT_EQ(preview->pageCount(), 1);
        EXPECT_EQ(preview->orientation(), small ? QPageLayout::Landscape : QPageLayout::Portrait);

        // Zoom changes the view only.
        const qreal whole = preview->zoomFactor();
        // The factor is compared with the one read just before, since the starting value depends
        // on the window's size. Going back is checked by mode for the same reason.
        child<QPushButton>(w.get(), "ZoomIn")->click();
        EXPECT_GT(preview->zoomFactor(), whole);
        child<QPushButton>(w.get(), "WholePage")->click();
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitInView);

        EXPECT_EQ(label, labelBefore);
        EXPECT_EQ(options, optionsBefore);
    }
}

TEST_F(PreviewWindowTest, PrintAndPositionCheckButtonsRunTheirCallbacks)
{
    auto w = window(windowLabel(), PrintOptions{});
    child<QPushButton>(w.get(), "Print")->click();
    // Both counters are checked after each click, which also catches a button wired to the other's
    // callback or to both.
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(positionChecks, 0);
    child<QPushButton>(w.get(), "PositionCheck")->click();
    EXPECT_EQ(positionChecks, 1);
    EXPECT_EQ(printed, 1);
}

TEST_F(PreviewWindowTest, OpensForAPrintableStateAndAsksTheRefusalOtherwise)
{
    PreviewWindow *opened = openPreviewWindow(windowLabel(), PrintOptions{}, {}, prompts, nullptr);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(prompts.asked.isEmpty());
    const QPointer<PreviewWindow> guard(opened);
    opened->close();
    // Closing only schedules the deletion. No event loop runs here, so the deferred delete is
    // delivered by hand before the guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // deleted when closed

    // Two filled rows on a ten-label sheet are the refused combination. openPreviewWindow then
    // returns null after one Stop message, so its callers must expect a null pointer.
    LabelContent label = windowLabel();
    label.isMultiple = true;
    label.row(2).origin = u"国内産"_qs;
    PrintOptions options;
    options.tenPerSheet = true;

    EXPECT_EQ(openPreviewWindow(label, options, {}, prompts, nullptr), nullptr);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].title, u"A4-8枚シールに交換。"_qs);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);

    // A window switched to that state shows the refusal in place of the page and saves nothing.
    auto w = window(windowLabel(), PrintOptions{});
    w->setState(label, options);
    EXPECT_TRUE(child<QLabel>(w.get(), "Refusal")->text().contains(u"A4-10枚シールでは印刷できません"_qs));
    EXPECT_FALSE(child<QPushButton>(w.get(), "SavePdf")->isEnabled());
    // The refusal comes before the chooser: savePdf returns false and no path was ever offered.
    // Calling it directly shows that the block does not rest on the disabled button alone.
    EXPECT_FALSE(w->savePdf());
    EXPECT_TRUE(suggested.isEmpty());
}

TEST_F(PreviewWindowTest, AFailedSaveLeavesAnEarlierPdfWhole)
{
    const QString path = dir.filePath(u"labels.pdf"_qs);
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF earlier");
    }
    PrintOptions options;
    options.labelCount = u"0"_qs; // nothing to draw: the save fails
    auto w = window(windowLabel(), options);
    answer = path;
    EXPECT_FALSE(w->savePdf());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("%PDF earlier"));
    kept.close(); // Windows replaces no file that is open
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"labels.pdf"_qs});

    // A save that works replaces it, readable like any other saved file.
    options.labelCount = u"1"_qs;
    auto ok = window(windowLabel(), options);
    EXPECT_TRUE(ok->savePdf()) << (prompts.asked.isEmpty() ? "" : prompts.asked.back().text.toStdString());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("%PDF-"));
    // A file made through QTemporaryFile is readable by its owner alone; this catches a
    // replacement that keeps such permissions.
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"labels.pdf"_qs});
}

// The preview marks in red exactly what the print button's check would list, and names it under the page;
// a label whose texts fit shows no mark.
TEST_F(PreviewWindowTest, MarksTheTextsThePrintCheckFinds)
{
    // Counts pixels of the drawn widget that are strongly red with little green and blue. A
    // softened edge such as (255, 128, 128) counts, while white fails on green and blue and black
    // fails on red.
    const auto redPixels = [](QWidget *w) {
        const QImage page = w->grab().toImage();
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 170 && c.blue() < 170;
            }
        return red;
    };
    for (const bool long_ : {true, false}) {
        SCOPED_TRACE(long_);
        LabelContent label = windowLabel();
        label.row(1).share.clear(); // in the single table it would run into the crop year
        if (long_)
            label.sellerAddress = u"〒000-0001　青葉県若葉市本町１丁目２番３号"_qs;
        auto w = window(label, PrintOptions{});
        w->resize(760, 900); // not shown: the page is drawn into the grab all the same
        auto *preview = child<QPrintPreviewWidget>(w.get(), "Preview");
        // The preview is redrawn and pending events are handled before the findings and status are
        // read, so that they belong to this label and size.
        preview->updatePreview();
        QApplication::processEvents();

        const JobFindings expected = checkJob(label, PrintOptions{}, LabelFaceMeasure()).findings;
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(w->findings().overruns.size(), expected.overruns.size());
        for (qsizetype i = 0; i < expected.overruns.size(); ++i)
            EXPECT_EQ(w->findings().overruns[i].text, expected.overruns[i].text);
        const QString status = child<QLabel>(w.get(), "Status")->text();
        EXPECT_EQ(status.contains(u"販売者の2行目（住所）"_qs), long_) << status.toStdString();
        // Ties the expected list to the case. Without it the test could pass with both lists empty
        // for the long address, proving nothing about the marks.
        EXPECT_EQ(expected.overruns.isEmpty(), !long_);
        if (long_)
            EXPECT_GT(redPixels(preview), 0);
        else
            EXPECT_EQ(redPixels(preview), 0);
    }
}
