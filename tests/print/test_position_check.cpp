/*
 * Checks the position check sheet, which draws a frame for every label place together with corner
 * crosses, a millimetre scale and a legend. The frames are held against two sources: fixed origin
 * tables in expectedFrames, and the boxes that the layouts themselves record at the same offsets.
 * A sheet kind is chosen by setKind through flags on the label and the options. The last test
 * prints the sheet to a PDF, renders it and looks for ink at the places where a recorded copy has
 * its frame corners.
 */
#include "HostTools.h"
#include "Printers.h"
#include "print/PositionCheck.h"
#include "print/Layouts.h"
#include "print/device/QtPrinterSurface.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// Twips in a millimetre, about 56.69. The scale and the crosses use this exact value, while the
// layouts move by their own rounded factors of 56 or 56.7.
constexpr double kMm = 1440 / 25.4;

enum class Kind { Eight, Blend, Ten, Small };

// Writes all three flags, so an earlier choice of kind is replaced completely. The blend flag sits
// on the label and the other two in the options, which is why both are passed.
void setKind(Kind kind, LabelContent &label, PrintOptions &options)
{
    label.isBlend = kind == Kind::Blend;
    options.tenPerSheet = kind == Kind::Ten;
    options.smallSize = kind == Kind::Small;
}

// Normalizing makes the order of the corners irrelevant: a box drawn from y 10700 to 8490 equals
// one given from 8490 to 10700.
QRectF rect(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// Top and bottom are offsets from the origin's y, and the width is always 1322 + 4000. The first
// eight-label origin (1540, 1340) gives x 218 to 5540 and y 717 to 3917.
QList<QRectF> framesAround(const QList<QPointF> &origins, double top, double bottom)
{
    QList<QRectF> out;
    for (const QPointF &o : origins)
        out << rect(o.x() - 1322, o.y() + top, o.x() + 4000, o.y() + bottom);
    return out;
}

// The sheets' frames with offsets 0, from the origin tables of the layouts.
QList<QRectF> expectedFrames(Kind kind)
{
    // Rows lie 3838 apart for eight labels, 5279 for the blend and 3118 for ten, and the right
    // column is 5700 from the left. The blend frame is 1000 deeper than the eight-label one.
    switch (kind) {
    case Kind::Eight:
        return framesAround({{1540, 1340}, {7240, 1340}, {1540, 5178}, {7240, 5178}, {1540, 9016}, {7240, 9016},
                             {1540, 12854}, {7240, 12854}},
                            -623, 2577);
    case Kind::Blend:
        return framesAround({{1540, 1380}, {7240, 1380}, {1540, 6659}, {7240, 6659}, {1540, 11938}, {7240, 11938}},
                            -623, 3577);
    case Kind::Ten:
        return framesAround({{1580, 1180}, {7280, 1180}, {1580, 4298}, {7280, 4298}, {1580, 7416}, {7280, 7416},
                             {1580, 10534}, {7280, 10534}, {1580, 13652}, {7280, 13652}},
                            -600, 2190);
    case Kind::Small: {
        // Rows of places along x, the right place at y -5730; each place's first half at +506, the second
        // 2810 before it.
        QList<QRectF> out;
        // The order is the drawing order: four frames a row, with the left place's two halves
        // before the right place's. Frame 2 is therefore the right place of row 0 and frame 4 the
        // left place of row 1, which the offset test relies on.
        for (int row = 0; row < 4; ++row) {
            const double x = 170 + 3838 * row;
            for (const double y : {0.0, -5730.0})
                for (const double h : {y + 506, y + 506 - 2810})
                    out << rect(x + 630, h + 8490, x + 4100, h + 10700);
        }
        return out;
    }
    }
    // Reached only with a value outside the enumeration, as each case above returns.
    return {};
}

QList<QRectF> boxesOf(const QList<SurfaceOp> &ops)
{
    QList<QRectF> out;
    for (const SurfaceOp::Box &b : opsOfKind<SurfaceOp::Box>(ops))
        out << rect(b.x1, b.y1, b.x2, b.y2);
    return out;
}

void expectSameRects(const QList<QRectF> &actual, const QList<QRectF> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].left(), expected[i].left(), 1e-3) << "frame " << i;
        EXPECT_NEAR(actual[i].top(), expected[i].top(), 1e-3) << "frame " << i;
        EXPECT_NEAR(actual[i].right(), expected[i].right(), 1e-3) << "frame " << i;
        EXPECT_NEAR(actual[i].bottom(), expected[i].bottom(), 1e-3) << "frame " << i;
    }
}

// Callers pass the ends in drawing order, from the smaller coordinate to the larger.
bool hasLine(const QList<SurfaceOp> &ops, QPointF from, QPointF to)
{
    for (const SurfaceOp &op : ops)
        if (op == SurfaceOp::Line{from.x(), from.y(), to.x(), to.y()})
            return true;
    return false;
}

struct KindCase {
    const char *what;
    Kind kind;
    SurfaceOp orientation, width, height; // the page request of the sheet's layout
};

// Width and height are the same 12100 and 17000 for the small size as for the upright sheets; the
// orientation alone turns the page. The ten-label sheet asks for 17100.
const KindCase kKinds[] = {
    {"eight-label", Kind::Eight, SurfaceOp::Orientation{Orientation::Portrait}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}},
    {"six-label blend", Kind::Blend, SurfaceOp::Orientation{Orientation::Portrait}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}},
    {"ten-label", Kind::Ten, SurfaceOp::Orientation{Orientation::Portrait}, SurfaceOp::Width{12100}, SurfaceOp::Height{17100}},
    {"small size", Kind::Small, SurfaceOp::Orientation{Orientation::Landscape}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}},
};

} // namespace

TEST(PositionCheckFrames, OneFramePerPlaceWhereTheLayoutPutsIt)
{
    for (const KindCase &c : kKinds) {
        SCOPED_TRACE(c.what);
        LabelContent label;
        PrintOptions options;
        setKind(c.kind, label, options);
        RecordingSurface surface;

        drawPositionCheck(label, options, surface);

        // Three setup operations and two closing ones are the least a sheet can have, and the
        // indexes below need them.
        ASSERT_GE(surface.ops.size(), 5);
        EXPECT_EQ(surface.ops[0], c.orientation);
        EXPECT_EQ(surface.ops[1], c.width);
        EXPECT_EQ(surface.ops[2], c.height);
        expectSameRects(boxesOf(surface.ops), expectedFrames(c.kind));
        EXPECT_EQ(surface.ops[surface.ops.size() - 2], SurfaceOp::NewPage{});
        EXPECT_EQ(surface.ops.last(), SurfaceOp::EndDoc{});
    }
}

TEST(PositionCheckFrames, CrossOnEveryCornerOfEveryFrame)
{
    for (const KindCase &c : kKinds) {
        SCOPED_TRACE(c.what);
        LabelContent label;
        PrintOptions options;
        setKind(c.kind, label, options);
        RecordingSurface surface;
        drawPositionCheck(label, options, surface);

        for (const QRectF &frame : boxesOf(surface.ops)) {
            // The arms are 2.5 mm to each side of the corner, about 142 twips, so a cross is 5 mm
            // wide and 5 mm high.
            for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
                const QPointF across(2.5 * kMm, 0), down(0, 2.5 * kMm);
                EXPECT_TRUE(hasLine(surface.ops, corner - across, corner + across)) << corner.x() << ", " << corner.y();
                EXPECT_TRUE(hasLine(surface.ops, corner - down, corner + down)) << corner.x() << ", " << corner.y();
            }
        }
    }
}

// Only the sheet kind and what moves the print count: the content, start place, count, frameless choice and
// side of the window are not the sheet's, so every place is framed from place 0 as the layout would put it.
TEST(PositionCheckFrames, FollowsOffsetsAndPrintPositionButNotTheWindowsRun)
{
    for (const KindCase &c : kKinds) {
        for (const bool oki : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (oki ? " OKI" : ""));
            // The window is filled with values that would change or stop a real run: a start place
            // of 3, a count of 1, a single side and an origin in row 2. None of them may show in
            // the frames.
            LabelContent window;
            window.nameText = u"玄　　米"_qs;
            // A second row makes a multiple eight-label frame deeper and the ten-label sheet refuse.
            window.isMultiple = c.kind == Kind::Eight;
            window.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
            window.row(2) = {u"(国内産"_qs, u"あきたこまち"_qs, u"05年産"_qs, u" 3割)"_qs};
            PrintOptions options;
            options.offsetX = 10;
            options.offsetY = -5;
            options.startPosition = 3;
            options.labelCount = u"1"_qs;
            options.frameless = c.kind == Kind::Eight;
            options.smallSide = 1;
            options.okiPosition = oki;
            // This comes last, so that the kind's flags stand whatever was set before.
            setKind(c.kind, window, options);

            // What the layout itself draws for every place at these offsets and this print position.
            LabelContent blank;
            // The blend flag is the one thing taken over from the window, because it decides the
            // frame's depth and the number of places.
            blank.isBlend = window.isBlend;
            PrintOptions all;
            all.offsetX = 10;
            all.offsetY = -5;
            all.okiPosition = oki;
            // The count is the full number of places of the sheet, and the start place stays at
            // its default, so the layout frames every place from place 0.
            all.labelCount = c.kind == Kind::Blend ? u"6"_qs : c.kind == Kind::Ten ? u"10"_qs : u"8"_qs;
            RecordingSurface layout;
            // Nothing is queued, and the two layouts that ask then go on to print.
            ScriptedPrompts ok;
            if (c.kind == Kind::Ten)
                jyuumai(blank, all, layout, ok);
            else if (c.kind == Kind::Small)
                mini(blank, all, layout, ok);
            else
                hachimai(blank, all, layout);

            RecordingSurface check;
            drawPositionCheck(window, options, check);
            // Only the boxes are compared, as the check sheet has crosses, ticks and a legend that
            // the layouts do not draw.
            expectSameRects(boxesOf(check.ops), boxesOf(layout.ops));
        }
    }
}

// The two sheets apply the same offsets differently. For eight labels the first origin becomes
// 1540 + 567 = 2107 and 1340 - 280 = 1060.
TEST(PositionCheckFrames, OffsetsMoveTheFramesByTheLayoutsOwnFactors)
{
    PrintOptions options;
    options.offsetX = 10;
    options.offsetY = -5;

    // The eight-label sheet: 56.7 across, 56 down; first origin (2107, 1060).
    RecordingSurface eight;
    drawPositionCheck(LabelContent{}, options, eight);
    EXPECT_EQ(boxesOf(eight.ops).first(), rect(2107 - 1322, 1060 - 623, 2107 + 4000, 1060 + 2577));

    // The small size: offsetX moves the left places 567 toward smaller y, but a right place reached by moving on
    // stays at -5730; offsetY moves everything 283.5 along x.
    options.smallSize = true;
    RecordingSurface small;
    drawPositionCheck(LabelContent{}, options, small);
    const QList<QRectF> frames = boxesOf(small.ops);
    const QList<QRectF> plain = expectedFrames(Kind::Small);
    // The sizes must match before frames 2 and 4 are indexed.
    ASSERT_EQ(frames.size(), plain.size());
    EXPECT_EQ(frames[0], plain[0].translated(-283.5, -567));
    EXPECT_EQ(frames[2], plain[2].translated(-283.5, 0));
    EXPECT_EQ(frames[4], plain[4].translated(-283.5, -567));
}

TEST(PositionCheckScale, MillimetreTicksAlongTheTopAndLeftEdges)
{
    struct Case {
        const char *what;
        bool small;
        // 12100 twips are 213.4 mm and 17000 are 299.9 mm, cut to 213 and 299. Landscape swaps
        // them.
        int acrossMm, downMm; // the page's extent as the layout requests it, in whole millimetres
    };
    for (const Case &c : {Case{"portrait", false, 213, 299}, Case{"landscape", true, 299, 213}}) {
        SCOPED_TRACE(c.what);
        PrintOptions options;
        options.smallSize = c.small;
        RecordingSurface surface;
        drawPositionCheck(LabelContent{}, options, surface);

        // Tens are tested before fives because every multiple of 10 is also one of 5. A tick is 4
        // mm long at 20, 2.5 mm at 15 and 1.5 mm at 7.
        const auto tick = [](int m) { return m % 10 == 0 ? 4 * kMm : m % 5 == 0 ? 2.5 * kMm : 1.5 * kMm; };
        for (int m = 0; m <= c.acrossMm; ++m)
            EXPECT_TRUE(hasLine(surface.ops, {m * kMm, 0}, {m * kMm, tick(m)})) << "top " << m << " mm";
        for (int m = 0; m <= c.downMm; ++m)
            EXPECT_TRUE(hasLine(surface.ops, {0, m * kMm}, {tick(m), m * kMm})) << "left " << m << " mm";
        // The top scale must end with the page, so no tick is expected at 214 mm upright or at 300
        // mm in landscape.
        EXPECT_FALSE(hasLine(surface.ops, {(c.acrossMm + 1) * kMm, 0}, {(c.acrossMm + 1) * kMm, tick(c.acrossMm + 1)}));

        // Numbers every 10 mm only, each just past its tick.
        for (const SurfaceOp::Text &t : surface.texts()) {
            if (t.text.startsWith(u"位置確認") || t.text.startsWith(u"横"))
                continue;
            // The legend lines are skipped above because toInt gives 0 for text that is no number,
            // and they would then be judged as the number 0.
            const int m = t.text.toInt();
            EXPECT_EQ(m % 10, 0) << t;
            // Numbers of the top edge lie within 2 mm of it. A left edge number of 10 or more
            // stands at least 9.4 mm down, so it is not taken for one of them.
            const bool onTop = t.y < 2 * kMm;
            EXPECT_NEAR(onTop ? t.x : t.y, m * kMm, 0.6 * kMm) << t;
        }
        // One 10 on each edge makes two. The medium ticks at 5 mm have no number.
        EXPECT_EQ(textsOf(surface.ops, u"10"_qs).size(), 2);
        EXPECT_EQ(textsOf(surface.ops, u"5"_qs).size(), 0);
    }
}

// The legend shows the offsets as typed, in millimetres and with the sign. The frame moves with
// the offsets, so it is read back from the drawing and not taken from the table.
TEST(PositionCheckScale, LegendNamesTheSheetAndOffsetsInsideTheFirstFrame)
{
    PrintOptions options;
    options.tenPerSheet = true;
    options.offsetX = -3;
    options.offsetY = 12;
    RecordingSurface surface;
    drawPositionCheck(LabelContent{}, options, surface);

    const QRectF first = boxesOf(surface.ops).first();
    for (const QString &text : {u"位置確認（A4-10枚）"_qs, u"横 -3 mm　縦 12 mm"_qs}) {
        const SurfaceOp::Text t = onlyText(surface.ops, text);
        EXPECT_TRUE(first.contains(t.x, t.y)) << t;
    }
}

namespace {

// Looks through a square around the rounded pixel, 5 by 5 for a radius of 2, to allow for rounding
// and thin lines. A grey below 160 counts as ink, so softened edges count too. Pixels outside the
// image are passed over, and a point far outside gives false.
bool inkNear(const QImage &image, QPointF at, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 160)
                return true;
        }
    return false;
}

} // namespace

// The sheet as it reaches a printer: a PDF of one A4 page, rendered at 60 dpi, with ink at every frame corner.
// The PDFs and PNGs are left in the build folder to look at.
TEST(PositionCheckPdf, RendersOnOneA4PageWithInkAtEveryFrameCorner)
{
    // Without the tool the test is skipped before any folder or PDF is made.
    if (!kavrel::test::hostToolAvailable(u"pdftoppm"_qs))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString folder = QStringLiteral(KAVREL_BINARY_DIR "/position-check");
    // An existing folder is no failure for mkpath, so a repeated run writes to the same place.
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        const char *name;
        Kind kind;
    } sheets[] = {{"8", Kind::Eight}, {"6", Kind::Blend}, {"10", Kind::Ten}, {"small", Kind::Small}};
    for (const auto &s : sheets) {
        SCOPED_TRACE(s.name);
        LabelContent label;
        PrintOptions options;
        setKind(s.kind, label, options);

        const QString prefix = folder + QStringLiteral("/position-check-%1").arg(s.name);
        const QString pdf = prefix + u".pdf"_qs;
        // Each sheet has a printer of its own, so the landscape page of the small size does not
        // carry over to another sheet.
        QPrinter printer(QPrinter::HighResolution);
        kavrel::test::printToPdf(printer, pdf);
        QtPrinterSurface surface(printer);
        drawPositionCheck(label, options, surface);
        ASSERT_TRUE(surface.error().isEmpty()) << surface.error().toStdString();
        // The drawing starts at the corner of the printable area, not of the paper, so this corner
        // has to be added to every position. It is read after the drawing, which sets the page's
        // orientation.
        const QPointF corner = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();

        // With -singlefile pdftoppm adds no page number to the name, so the image is found at the
        // prefix plus .png.
        const kavrel::test::ToolRun render =
            kavrel::test::runHostTool(u"pdftoppm"_qs, {u"-r"_qs, u"60"_qs, u"-png"_qs, u"-singlefile"_qs, pdf, prefix});
        ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();

        const QImage png(prefix + u".png"_qs);
        ASSERT_FALSE(png.isNull());
        // 210 / 25.4 * 60 is 496.06 and 297 / 25.4 * 60 is 701.6, rounded to whole pixels. The
        // small size lies on its side, 702 by 496.
        const QSize a4(496, 702); // 210 x 297 mm at 60 dpi
        EXPECT_EQ(png.size(), s.kind == Kind::Small ? a4.transposed() : a4);

        // Twips become points by dividing by 20, then pixels by this factor: 218 twips are 10.9
        // points or about 9.1 pixels, before the corner is added.
        const double pxPerPoint = 60.0 / 72;
        // The printer surface gives no list of operations here, so the same sheet is drawn once
        // more on a recorder to learn where its frames are.
        for (const QRectF &frame : boxesOf([&] {
                 RecordingSurface r;
                 drawPositionCheck(label, options, r);
                 return r.ops;
             }())) {
            // Two opposite corners are enough to fix a frame's place and size.
            for (const QPointF c : {frame.topLeft(), frame.bottomRight()}) {
                const QPointF px = (corner + c / 20) * pxPerPoint;
                EXPECT_TRUE(inkNear(png, px, 2)) << "frame corner " << c.x() << ", " << c.y();
            }
        }
        // Inside a frame, away from its lines and the legend, the paper stays blank.
        const QRectF last = expectedFrames(s.kind).last();
        // The last frame is used because the legend stands in the first. Without this check, a
        // page that came out dark all over would pass the ink test.
        EXPECT_FALSE(inkNear(png, (corner + last.center() / 20) * pxPerPoint, 2));
    }
}
