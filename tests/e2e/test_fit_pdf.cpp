// The fit check agrees with the paper: every text it reports as running over is, in the PDF of the same job
// read back with pdftotext -bbox, drawn past the end of its room by the amount reported, and a label whose
// texts fit is reported clean.

#include "e2e/support_e2e.h"
#include "print/device/Fonts.h"
#include "print/JobChecks.h"
#include "print/device/QtPrinterSurface.h"
#include "Printers.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace e2e;
using namespace kavrel;

namespace {

constexpr double kToleranceMm = 0.3;
constexpr double kPointsPerMm = 72 / 25.4;

struct Case {
    const char *name;
    bool blend, ten, small;
};

std::ostream &operator<<(std::ostream &os, const Case &c) { return os << c.name; }

LabelContent longTexts()
{
    LabelContent l;
    l.row(1) = {QStringLiteral("国内産"), QStringLiteral("コシヒカリ"), QStringLiteral("07年産"), {}};
    l.dateText = QStringLiteral(" 令和8年12月22日");
    l.sellerName = QStringLiteral("有限会社　みのり米穀店");
    l.sellerAddress = QStringLiteral("〒000-0001　青葉県若葉市本町１丁目２番３号");
    l.sellerPhone = QStringLiteral("TEL 000-111-2222");
    l.message = QStringLiteral("開封後は涼しい所で保存し、お早めにお召し上がりください。");
    return l;
}

class FitAgainstPdf : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        label = longTexts();
        label.isBlend = GetParam().blend;
        options.tenPerSheet = GetParam().ten;
        options.smallSize = GetParam().small;
        options.offsetX = 5; // toward the paper's edge, as the shop may set it
    }

    // One label, so that no neighbour's text runs into the same PDF word.
    void onePlace(int place)
    {
        options.startPosition = place;
        options.labelCount = QStringLiteral("1");
    }

    // Writes the job to a PDF and returns the printable corner in points.
    QPointF writePdf(const QString &path)
    {
        QPrinter printer(QPrinter::HighResolution);
        QtPrinterSurface surface(kavrel::test::printToPdf(printer, path));
        const JobOutcome out = runAnsweringYes(label, options, surface);
        EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        return printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    }

    QTemporaryDir dir;
    LabelContent label;
    PrintOptions options;
};

TEST_P(FitAgainstPdf, EveryReportedTextEndsPastItsRoomInThePdf)
{
    for (const int place : {0, 1}) {
        SCOPED_TRACE(place);
        onePlace(place);
        const LabelFaceMeasure measure;
        const JobFindings findings = checkJob(label, options, measure).findings;
        ASSERT_FALSE(findings.overruns.isEmpty());

        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(place));
        const QPointF corner = writePdf(pdf);
        const QList<PdfWord> words = pdfWords(pdf);
        const double tolerance = kToleranceMm * kPointsPerMm;
        const double pageWidth = pdfPageSize(pdf).width();

        for (const TextOverrun &o : findings.overruns) {
            SCOPED_TRACE(o.text.text.toStdString());
            const double left = corner.x() + o.text.x / 20;
            const double top = corner.y() + o.text.y / 20;
            const double expectedEnd = corner.x() + (o.text.x + o.width) / 20;
            // The words of this text: on its line, from its start to where its last character ends.
            double end = -1;
            for (const PdfWord &w : words)
                if (std::abs(w.yMin - top) < tolerance && w.xMin > left - tolerance && w.xMin < expectedEnd)
                    end = std::max(end, w.xMax);
            ASSERT_GT(end, 0) << "the text is not in the PDF";
            const double roomEnd = corner.x() + o.roomEnd / 20;
            EXPECT_GT(end, roomEnd) << "reported over by " << o.over() / 56.7 << " mm but ends inside its room";
            // Past the paper's edge the PDF holds the characters up to the edge only.
            if (expectedEnd < pageWidth)
                EXPECT_NEAR(end, expectedEnd, tolerance) << "the PDF and the check measure the text differently";
            else
                EXPECT_GT(end, pageWidth - 12) << "runs to the paper's edge";
        }
    }
}

TEST_P(FitAgainstPdf, ALabelThatFitsIsReportedClean)
{
    label.sellerName = QStringLiteral("㈲みのり米穀店");
    label.sellerAddress = QStringLiteral("青葉県若葉市本町1-2-3");
    label.message = QStringLiteral("精米したてのおいしいお米です。");
    if (options.smallSize)
        label.dateText = QStringLiteral("    08.12.下旬");
    EXPECT_TRUE(checkJob(label, options, LabelFaceMeasure()).findings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sheets, FitAgainstPdf,
                         ::testing::Values(Case{"eight", false, false, false}, Case{"sixBlend", true, false, false},
                                           Case{"ten", false, true, false}, Case{"small", false, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
