#include "print/PositionCheck.h"

#include "model/TextNumbers.h"
#include "print/RecordingSurface.h"
#include "print/UnattendedJob.h"

namespace kavrel {

namespace {

constexpr Points kScaleSize = 6;
constexpr Points kLegendSize = 9;
constexpr Twips kCrossArm = mmToTwips(2.5);
constexpr Twips kScaleTextFromEdge = mmToTwips(1.6); // clear of the 1 mm ticks, and narrow enough to end before
                                              // the left labels of a portrait sheet begin

// A tick every millimetre, longer every 5, numbered every 10, from the printable corner outwards.
Twips tickLength(int millimetre)
{
    if (millimetre % 10 == 0)
        return mmToTwips(4);
    return millimetre % 5 == 0 ? mmToTwips(2.5) : mmToTwips(1.5);
}

void drawScales(PrintSurface &surface, Twips across, Twips down)
{
    surface.setFontName(kFaceGothic);
    surface.setFontSize(kScaleSize);
    for (int m = 0; mmToTwips(m) <= across; ++m) {
        surface.line(mmToTwips(m), 0, mmToTwips(m), tickLength(m));
        if (m % 10 == 0 && m > 0)
            surface.printAt(mmToTwips(m) + mmToTwips(0.5), kScaleTextFromEdge, QString::number(m));
    }
    for (int m = 0; mmToTwips(m) <= down; ++m) {
        surface.line(0, mmToTwips(m), tickLength(m), mmToTwips(m));
        if (m % 10 == 0 && m > 0)
            surface.printAt(kScaleTextFromEdge, mmToTwips(m) + mmToTwips(0.2), QString::number(m));
    }
}

void drawCross(PrintSurface &surface, QPointF at)
{
    surface.line(at.x() - kCrossArm, at.y(), at.x() + kCrossArm, at.y());
    surface.line(at.x(), at.y() - kCrossArm, at.x(), at.y() + kCrossArm);
}

} // namespace

SheetFrames sheetFrames(const LabelContent &label, const PrintOptions &options)
{
    // An empty label: no second row, so every frame has its plain depth and the ten-label sheet does not
    // refuse. Only the choices that pick the sheet and move the print are kept.
    LabelContent blank;
    blank.isBlend = label.isBlend;
    PrintOptions all = options;
    all.startPosition = 0;
    all.frameless = false;
    all.smallSide = 0;
    all.labelCount = wholeNumberText(sheetFacts(sheetKind(blank, all)).places);

    // Only the small size reads the position back, against a threshold hundreds of twips away from where
    // either kind of place leaves it, so the recording's estimate of a line is enough here.
    RecordingSurface recording;
    runAnsweringYes(blank, all, recording);

    SheetFrames sheet{recording.orientation(), recording.paperWidth(), recording.paperHeight(), {}};
    for (const SurfaceOp::Box &box : opsOfKind<SurfaceOp::Box>(recording.ops))
        sheet.frames << QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)).normalized();
    return sheet;
}

void drawPositionCheck(const LabelContent &label, const PrintOptions &options, PrintSurface &surface)
{
    const SheetFrames sheet = sheetFrames(label, options);
    // The layout's own request, so the printable corner, and with it every frame, lies where it lies on a print.
    surface.setOrientation(sheet.orientation);
    surface.setWidth(sheet.paperWidth);
    surface.setHeight(sheet.paperHeight);

    const bool landscape = sheet.orientation == Orientation::Landscape;
    drawScales(surface, landscape ? sheet.paperHeight : sheet.paperWidth,
               landscape ? sheet.paperWidth : sheet.paperHeight);

    for (const QRectF &frame : sheet.frames) {
        surface.box(frame.left(), frame.top(), frame.right(), frame.bottom());
        for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            drawCross(surface, corner);
    }

    if (!sheet.frames.isEmpty()) {
        const QRectF first = sheet.frames.first();
        surface.setFontName(kFaceGothic);
        surface.setFontSize(kLegendSize);
        const SheetKind kind = sheetKind(label, options);
        const Twips x = first.left() + mmToTwips(4);
        const QString name = sheetName(kind, SheetNaming::position(options.okiPosition));
        surface.printAt(x, first.top() + mmToTwips(4), QStringLiteral("位置確認（%1）").arg(name));
        surface.setCurrentX(x); // the next line, where print() left the position
        surface.print(QStringLiteral("横 %1 mm　縦 %2 mm").arg(options.offsetX).arg(options.offsetY));
    }

    surface.newPage();
    surface.endDoc();
}

} // namespace kavrel
