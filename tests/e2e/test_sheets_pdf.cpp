// Every sheet kind printed by kavrel-batch to PDF and read back: each word of each text lands where the dump
// of the same run places it (measured from the printable corner), on one A4 page, in embedded IPA faces.

#include "Printers.h"
#include "e2e/support_e2e.h"
#include "print/device/Fonts.h"
#include "print/device/QtPrinterSurface.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr double kToleranceMm = 0.2;
constexpr double kPointsPerMm = 72 / 25.4;

struct Sheet {
    const char *name;  // the fixture tests/e2e/labels/<name>.json
    bool landscape;
    QStringList faces; // the IPA faces the sheet must embed
};

std::ostream &operator<<(std::ostream &os, const Sheet &s)
{
    return os << s.name;
}

struct ExpectedWord {
    QPointF at; // points from the page's top-left corner
    QString text;
};

// Printable corner of the page the surface asks for, in points.
QPointF printableCorner(const Dump &dump)
{
    QPrinter printer(QPrinter::HighResolution);
    kavrel::test::printToPdf(printer);
    kavrel::QtPrinterSurface surface(printer);
    surface.setOrientation(kavrel::Orientation(dump.orientation));
    surface.setWidth(dump.width);
    surface.setHeight(dump.height);
    return printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
}

// Splits every dumped text into the words pdftotext reports, each placed after the advance of what precedes
// it in its line.
QList<ExpectedWord> expectedWords(const Dump &dump)
{
    const QPointF corner = printableCorner(dump);
    // Measured as the PDF is written: with a printer installed, a plain QPrinter on Windows would measure with
    // that printer driver's metrics.
    QPrinter device(QPrinter::HighResolution);
    kavrel::test::printToPdf(device);
    static const QRegularExpression word(QStringLiteral("[^ \\x{3000}]+"));
    QList<ExpectedWord> out;
    for (const DumpText &t : dump.texts) {
        const QFontMetricsF metrics(kavrel::labelFont(t.face, t.size), &device);
        for (auto it = word.globalMatch(t.text); it.hasNext();) {
            const auto m = it.next();
            const double advance = kavrel::deviceToTwips(metrics.horizontalAdvance(t.text.left(m.capturedStart())),
                                                         device.resolution());
            out << ExpectedWord{corner + QPointF((t.x + advance) / 20, t.y / 20), m.captured()};
        }
    }
    return out;
}

class SheetToPdf : public ::testing::TestWithParam<Sheet> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString label = QStringLiteral(KAVREL_SOURCE_DIR "/tests/e2e/labels/%1.json").arg(GetParam().name);
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        const ProcessResult dumped = runBatch({label, QStringLiteral("--dump")});
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
        dump = parseDump(dumped.out);
        const ProcessResult printed = runBatch({label, QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
    }

    QTemporaryDir dir;
    QString pdf;
    Dump dump;
};

TEST_P(SheetToPdf, EveryWordLandsWhereTheDumpPlacesIt)
{
    ASSERT_FALSE(dump.texts.isEmpty());
    EXPECT_EQ(dump.orientation, GetParam().landscape ? 2 : 1);
    const QList<ExpectedWord> expected = expectedWords(dump);
    QList<PdfWord> found = pdfWords(pdf);
    EXPECT_EQ(found.size(), expected.size()) << "the PDF holds other words than the dump's texts";

    const double tolerance = kToleranceMm * kPointsPerMm;
    for (const ExpectedWord &w : expected) {
        qsizetype best = -1;
        double bestDistance = 1e9;
        for (qsizetype i = 0; i < found.size(); ++i) {
            if (found[i].text != w.text)
                continue;
            const double d = std::max(std::abs(found[i].xMin - w.at.x()), std::abs(found[i].yMin - w.at.y()));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        ASSERT_GE(best, 0) << "no word \"" << w.text << "\" in the PDF";
        EXPECT_LE(bestDistance, tolerance) << "\"" << w.text << "\" expected at (" << w.at.x() << ", " << w.at.y()
                                           << ") pt, found at (" << found[best].xMin << ", " << found[best].yMin
                                           << ")";
        found.removeAt(best); // each printed word accounts for one expected word only
    }
}

TEST_P(SheetToPdf, OneA4PageInItsOrientation)
{
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Point);
    const QSizeF size = pdfPageSize(pdf);
    const QSizeF want = GetParam().landscape ? a4.transposed() : a4;
    EXPECT_NEAR(size.width(), want.width(), 1) << "page " << size.width() << " x " << size.height();
    EXPECT_NEAR(size.height(), want.height(), 1) << "page " << size.width() << " x " << size.height();
}

TEST_P(SheetToPdf, EmbedsTheIpaFacesAndNoFallback)
{
    const QList<PdfFont> fonts = pdfFonts(pdf);
    QStringList names;
    for (const PdfFont &f : fonts) {
        names << f.name;
        EXPECT_TRUE(f.embedded) << f.name << " is not embedded";
    }
    names.sort();
    QStringList want = GetParam().faces;
    want.sort();
    // A fallback face (DejaVu for kana, say) would show up here as a further font.
    EXPECT_EQ(names, want);
}

const Sheet kSheets[] = {
    {"sheet-8", false, {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")}},
    {"sheet-8-offset", false, {QStringLiteral("IPAGothic")}},
    {"sheet-6", false, {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")}},
    {"sheet-10", false, {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")}},
    {"sheet-small", true, {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")}},
};

INSTANTIATE_TEST_SUITE_P(AllKinds, SheetToPdf, ::testing::ValuesIn(kSheets),
                         [](const auto &info) { return QString::fromLatin1(info.param.name).remove(u'-').toStdString(); });

} // namespace
