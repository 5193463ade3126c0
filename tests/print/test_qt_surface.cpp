// The surface on a real QPrinter, printing to PDF: what reaches the device (nothing for an empty job, no
// blank trailing page), failures as messages, the paper-size rule, the font substitutes and line heights.

#include "HostTools.h"
#include "Printers.h"
#include "model/LabelContent.h"
#include "print/device/Fonts.h"
#include "print/device/QtPrinterSurface.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavrel;

namespace {

// Runs pdfinfo on the file and takes the number from its output line that begins with "Pages:". A
// non-zero exit code, or output without such a line, gives -1. That equals none of the page counts
// expected here, so a PDF that is missing or cannot be read fails the comparison.
int pdfPages(const QString &pdf)
{
    const kavrel::test::ToolRun info = kavrel::test::runHostTool(QStringLiteral("pdfinfo"), {pdf});
    if (info.exitCode != 0)
        return -1;
    // MultilineOption lets ^ match at the start of a line anywhere in the output. Without it the
    // pattern could match only if the page count came first.
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(info.out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives a test its own temporary folder and a high-resolution printer that writes to job.pdf in
// it. GoogleTest builds a new fixture object for each test, so neither the page layout nor the
// output file carries over.
class QtSurface : public ::testing::Test {
protected:
    // The folder is checked first: a fatal failure in SetUp() makes GoogleTest skip the test body,
    // so nothing is printed to a path that does not exist.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kavrel::test::printToPdf(printer, pdf);
    }

    // How every layout opens a job.
    void openJob(QtPrinterSurface &surface)
    {
        surface.setOrientation(Orientation::Portrait);
        surface.setWidth(12100);
        surface.setHeight(17000);
        surface.setFontName(kFaceGothic);
        surface.setFontSize(12);
    }

    // Sets both coordinates every time, because print() moves the position itself: afterwards X is
    // 0 and Y is one line lower.
    void printAt(QtPrinterSurface &surface, Twips x, Twips y, const QString &text)
    {
        surface.setCurrentX(x);
        surface.setCurrentY(y);
        surface.print(text);
    }

    // The order of these members matters. They are initialised from top to bottom and pdf takes
    // its path from dir. They are destroyed in reverse, so the printer is gone before the folder
    // is deleted.
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer{QPrinter::HighResolution};
};

// Paper and font settings, an empty text and a page break are no marks, so the PDF must not even
// be created. jobSent() stays false while error() stays empty: a job without marks is not a
// failure.
TEST_F(QtSurface, AJobWithNothingDrawnSendsNothing)
{
    QtPrinterSurface surface(printer);
    openJob(surface);
    surface.print(QString()); // an empty text only moves the position
    surface.newPage();
    surface.endDoc();
    EXPECT_FALSE(QFile::exists(pdf)) << "a blank sheet was sent";
    EXPECT_FALSE(surface.jobSent());
    EXPECT_TRUE(surface.error().isEmpty());
}

// The page break directly before endDoc() has nothing after it, so text, box and break together
// still count as one page.
TEST_F(QtSurface, NewPageThenEndDocAddsNoBlankPage)
{
    QtPrinterSurface surface(printer);
    openJob(surface);
    printAt(surface, 1000, 1000, QStringLiteral("精米"));
    surface.box(-200, -200, 20000, 20000); // beyond the paper on every side: clipped, the job goes on
    surface.newPage();
    surface.endDoc();
    ASSERT_TRUE(surface.error().isEmpty()) << surface.error().toStdString();
    EXPECT_TRUE(surface.jobSent());
    EXPECT_EQ(pdfPages(pdf), 1);

    // A mark after newPage() does start the next page; the same surface runs a second job.
    printer.setOutputFileName(dir.filePath(QStringLiteral("two.pdf")));
    // The second job runs without openJob(), on the paper and font set for the first. The text is
    // page one, the line after the break makes page two, and the last break adds nothing: 2 pages.
    printAt(surface, 1000, 1000, QStringLiteral("一"));
    surface.newPage();
    surface.line(0, 0, 1000, 0);
    surface.newPage();
    surface.endDoc();
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("two.pdf"))), 2);
}

// The folders in the path do not exist, so the output cannot be opened. The drawing calls must
// still return normally. The failure shows in error(), which has to name the path, and in
// jobSent().
TEST_F(QtSurface, AnOutputThatCannotBeOpenedComesBackAsAMessage)
{
    const QString bad = dir.filePath(QStringLiteral("no/such/dir/job.pdf"));
    printer.setOutputFileName(bad);
    QtPrinterSurface surface(printer);
    openJob(surface);
    printAt(surface, 1000, 1000, QStringLiteral("精米"));
    surface.line(0, 0, 100, 100);
    surface.newPage();
    surface.endDoc();
    EXPECT_TRUE(surface.error().contains(bad)) << surface.error().toStdString();
    EXPECT_FALSE(surface.jobSent());
    EXPECT_FALSE(QFile::exists(bad));

    // The next job starts clean.
    printer.setOutputFileName(pdf);
    openJob(surface);
    printAt(surface, 1000, 1000, QStringLiteral("精米"));
    surface.endDoc();
    EXPECT_TRUE(surface.error().isEmpty()) << surface.error().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// Renders the PDF to a grey image and samples one row of pixels across the middle of the box. That
// tells an outline from a filled area and gives the place and thickness of the left edge.
TEST_F(QtSurface, ABoxIsAThinBlackOutline)
{
    QtPrinterSurface surface(printer);
    openJob(surface);
    surface.box(4320, 4320, 1440, 1440); // corners in either order: one inch to three inches
    surface.endDoc();
    ASSERT_TRUE(surface.error().isEmpty()) << surface.error().toStdString();

    constexpr int dpi = 150;
    const kavrel::test::ToolRun render = kavrel::test::runHostTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("box"))});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage page(dir.filePath(QStringLiteral("box.pgm")));
    ASSERT_FALSE(page.isNull());
    // Surface coordinates start at the printable corner and not at the edge of the paper, so the
    // margin has to be added to each position. paintRect() gives it in points, 72 to the inch: a
    // margin of 18 points becomes 18 * 150 / 72 = 37.5 pixels.
    const QPointF corner = printer.pageLayout().paintRect(QPageLayout::Point).topLeft() * dpi / 72.0;
    // Two inches below the corner, 300 pixels at 150 dpi, is half-way down the box and clear of
    // its top and bottom edges.
    const int middle = qRound(corner.y() + 2 * dpi);
    const auto grey = [&](double x) { return qGray(page.pixel(qRound(x), middle)); };
    EXPECT_EQ(grey(corner.x() + 2 * dpi), 255) << "the box is filled";
    int dark = 0;
    // Looks at nine pixels around the expected left edge, one inch or 150 pixels right of the
    // corner. The slack allows for rounding and for a thin line that falls across two pixels,
    // which is also why two dark ones are accepted.
    for (int x = qRound(corner.x() + dpi) - 4; x <= qRound(corner.x() + dpi) + 4; ++x)
        dark += grey(x) < 160;
    EXPECT_GE(dark, 1) << "no left edge where it belongs";
    EXPECT_LE(dark, 2) << "the edge is thicker than the thinnest line";
}

TEST(QtSurfacePaper, A4WithinFiveMillimetresElseExactly)
{
    // This gives about 56.69 twips to the millimetre, so A4 is about 11906 by 16838. The request
    // of 12100 by 17000 is then 3.4 mm wider and 2.9 mm taller, and one of 17100 is 4.6 mm taller,
    // still within the five.
    constexpr double mm = 1440 / 25.4;
    const struct {
        const char *what;
        Twips width, height;
        bool a4;
    } cases[] = {
        {"the label sheets' request", 12100, 17000, true},
        {"the ten-label request", 12100, 17100, true},
        {"A4 itself", 210 * mm, 297 * mm, true},
        {"A4 turned", 17000, 12100, true},
        {"5 mm wider and shorter", 215 * mm, 292 * mm, true},
        {"5.2 mm wider", 215.2 * mm, 297 * mm, false},
        {"5.2 mm taller", 210 * mm, 302.2 * mm, false},
        {"Letter", 12240, 15840, false},
        {"a small label roll", 2000, 3000, false},
    };
    for (const auto &c : cases) {
        const QPageSize size = QtPrinterSurface::pageSizeFor(c.width, c.height);
        EXPECT_EQ(size.id() == QPageSize::A4, c.a4) << c.what << " gave " << size.name().toStdString();
        if (!c.a4) {
            // Exactly the request, not snapped to a neighbouring standard size.
            const QSizeF points = size.size(QPageSize::Point);
            // A point is 20 twips, so Letter must come back as 612 by 792 points and the roll as
            // 100 by 150.
            EXPECT_NEAR(points.width(), c.width / 20, 0.01) << c.what;
            EXPECT_NEAR(points.height(), c.height / 20, 0.01) << c.what;
        }
    }
}

TEST_F(QtSurface, OrientationAndPaperReachThePrinter)
{
    QtPrinterSurface surface(printer);
    // The orientation is set once before the size and once after it, and must reach the printer
    // both times. The size stays the upright 12100 by 17000 even for landscape, because Qt keeps
    // the two apart.
    surface.setOrientation(Orientation::Landscape);
    surface.setWidth(12100);
    surface.setHeight(17000);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_FALSE(printer.fullPage()) << "the origin must be the printable corner";
    surface.setOrientation(Orientation::Portrait);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(QtSurface, PrintMovesDownByTheLineHeightARecordedRunUses)
{
    QtPrinterSurface surface(printer);
    openJob(surface);
    for (const QString &face : {kFaceMincho, kFaceGothic})
        for (const Points size : {7.0, 9.0, 10.5, 15.0}) {
            surface.setFontName(face);
            surface.setFontSize(size);
            printAt(surface, 500, 1000, QStringLiteral("国内産"));
            // Passing the printer makes Qt measure at its resolution and not at the screen's. The
            // spacing is then in device pixels and has to be converted before it can be compared
            // with a move in twips.
            const Twips onPrinter =
                deviceToTwips(QFontMetricsF(labelFont(face, size), &printer).lineSpacing(), printer.resolution());
            EXPECT_NEAR(surface.currentY() - 1000, onPrinter, 1e-6) << face.toStdString() << " " << size;
            EXPECT_NEAR(fontLineHeight(face, size), onPrinter, 1e-6) << face.toStdString() << " " << size;
            // X goes back to 0, not to the 500 at which the text began.
            EXPECT_EQ(surface.currentX(), 0);
        }
    surface.endDoc();
}

TEST(Fonts, TheWindowsFacesBecomeIpaFaces)
{
    installFontSubstitutions();
    installFontSubstitutions(); // a second call changes nothing
    const struct {
        QString face;
        const char *family;
    } cases[] = {
        {kFaceMincho, "IPAMincho"},
        {kFaceGothic, "IPAGothic"},
        {kFacePGothic, "IPAPGothic"},
    };
    for (const auto &c : cases) {
        // QFontInfo reports the font Qt really found, while QFont::family() would repeat the name
        // asked for. This therefore also fails where the IPA fonts are not installed.
        EXPECT_EQ(QFontInfo(labelFont(c.face, 12)).family().toStdString(), c.family);
        // Qt keeps substitutes in lower case.
        const QStringList substitutes = QFont::substitutes(c.face);
        EXPECT_EQ(substitutes.value(0), QString::fromLatin1(c.family).toLower());
        // A set drops repeats, so equal sizes show that the second installation did not append the
        // same substitute again.
        EXPECT_EQ(QSet<QString>(substitutes.begin(), substitutes.end()).size(), substitutes.size()) << "duplicates";
    }
}

TEST(Fonts, ShippedFacesAreLoadedFromTheirFolderAndBrokenFilesSkipped)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"_qs, folder.filePath(u"mono.ttf"_qs)));
    QFile broken(folder.filePath(u"cut-short.ttf"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A hundred zero bytes hold no font, although the file name ends in .ttf. The good font beside
    // it must still be loaded, and is reported by its family name and not by its file name.
    broken.write(QByteArray(100, '\0'));
    broken.close();
    QFile note(folder.filePath(u"IPA_Font_License_Agreement_v1.0.txt"_qs));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    EXPECT_EQ(loadShippedFaces(folder.path()), QStringList{u"DejaVu Sans Mono"_qs});
    EXPECT_EQ(loadShippedFaces(folder.filePath(u"missing"_qs)), QStringList());
}

// The heights grow in step with the size: 9 points are 180 twips and give 193.6 for the gothic
// face, 12 points are 240 and give 258.2, both about 1.076 times the size.
TEST(Fonts, LineHeightsAt1200DpiInTwips)
{
    // Measured on this platform; a DejaVu fallback or a pixel/twip slip shows up here.
    const struct {
        QString face;
        Points size;
        Twips height;
    } cases[] = {
        {kFaceGothic, 9, 193.6},
        {kFaceGothic, 12, 258.2},
        {kFaceMincho, 9, 198.4},
        {kFaceMincho, 12, 264.5},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(fontLineHeight(c.face, c.size), c.height, 0.1) << c.face.toStdString() << " " << c.size;
    // Twips do not depend on the device's resolution, beyond rounding.
    EXPECT_NEAR(fontLineHeight(kFaceGothic, 12, 600), fontLineHeight(kFaceGothic, 12, 1200), 2);
}

} // namespace
