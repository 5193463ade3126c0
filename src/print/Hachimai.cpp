// The eight-label sheet (two columns by four rows) and, with isBlend, the taller six-label blend sheet (two
// by three). Every mark of a label sits at a fixed distance from its origin (X, Y); the origins step from
// place to place with no page break.

#include "print/Layouts.h"

#include "model/TextNumbers.h"
#include "print/FramedLabel.h"

#include <span>

namespace kavrel {

namespace {

// A start place shifts by 5750/3839 (5280 on the blend sheet), but stepping moves 5700/3838 (5279):
// labels reached by stepping lie a little off the start-place grid, as the shop's sheets are set up for.
constexpr Twips kStartShiftAcross = 5750;

struct SheetGeometry {
    SheetKind kind;
    Twips firstY;         // first origin's Y with offsets 0
    Twips startShiftDown; // per row, for the start place
    Twips stepDown;       // per row, when stepping
    Twips lowerRows;      // how much lower the 内容量, date and seller rows and the frame bottom lie
    Twips captionRawRiceY;
};

constexpr SheetGeometry kEight{SheetKind::A4Eight, 1340, 3839, 3838, 0, 150};
constexpr SheetGeometry kBlend{SheetKind::A4SixBlend, 1380, 5280, 5279, 1000, 650};

// The crop year's column is measured without its outer blanks on these sheets.
constexpr CropYearColumn kYear{2650, 2540, false};

struct JobValues {
    Twips extraDepth = 0; // a multiple table with a second origin grows the label 300 deeper
    Twips yearShift = 0;  // the three-column heading puts the crop year further right
    QString face;
};

// The five table rows. (xt, yt) is the row anchor; `right` moves the crop year and the share further
// right (the frameless label).
void drawRows(PrintSurface &surface, const LabelContent &label, const JobValues &job, Twips xt, Twips yt,
              Twips right)
{
    for (int i = 1; i <= 5; ++i)
        drawTableRow(surface, label.row(i), i, xt, yt, job.yearShift, kYear, right);
}

void drawFramedLabel(PrintSurface &surface, const LabelContent &label, const SheetGeometry &sheet,
                     const JobValues &job, Twips x, Twips y)
{
    const Twips lower = sheet.lowerRows + job.extraDepth;
    const Twips bottom = y + 2577 + lower;
    const bool fourColumns = label.isBlend || label.isMultiple;

    surface.setFontName(kFaceGothic);
    surface.setFontSize(12);
    surface.box(x - 1322, y - 623, x + 4000, bottom);
    surface.line(x - 258, y - 623, x - 258, bottom);
    surface.line(x - 1322, y - 223, x + 4000, y - 223);
    surface.printAt(x - 1270, y - 540, QStringLiteral(" 品  名 "));
    surface.printAt(x + 1100, y - 540, label.nameText, {LabelField::NameText});

    surface.setFontSize(10);
    surface.printAt(x - 50, y - 163, fourColumns ? kHeadingFourColumns : kHeadingThreeColumns);
    static constexpr Twips threeColumnDividers[] = {900, 2900};
    static constexpr Twips fourColumnDividers[] = {800, 2200, 3000};
    const std::span<const Twips> dividers =
        fourColumns ? std::span<const Twips>(fourColumnDividers) : std::span<const Twips>(threeColumnDividers);
    for (const Twips dx : dividers)
        surface.line(x + dx, y - 223, x + dx, y + 75);

    surface.setFontSize(12);
    surface.line(x - 258, y + 75, x + 4000, y + 75);
    surface.printAt(x - 1240, y + sheet.captionRawRiceY, QStringLiteral("原料玄米"));
    surface.line(x - 1322, y + 846 + lower, x + 4000, y + 846 + lower);
    surface.printAt(x - 1240, y + 950 + lower, QStringLiteral("内 容 量"));
    surface.line(x - 1322, y + 1245 + lower, x + 4000, y + 1245 + lower);
    surface.printAt(x - 1240, y + 1347 + lower, label.dateCaption);
    surface.line(x - 1322, y + 1645 + lower, x + 4000, y + 1645 + lower);
    surface.printAt(x - 1240, y + 1970 + lower, QStringLiteral("販 売 者"));

    surface.setFontName(job.face);
    surface.setFontSize(12);
    surface.printAt(x - 180, y + 150, label.rawRiceHeader, {LabelField::RawRiceHeader});
    drawRows(surface, label, job, x, y, 0);

    // Net content and date keep the size row 5 left behind.
    surface.printAt(x + 1250, y + 930 + lower, label.netContent, {LabelField::NetContent});
    surface.printAt(x + 500, y + 1300 + lower, label.dateText, {LabelField::DateText});

    surface.setFontSize(15);
    surface.printAt(x + 350, y + 1790 + lower, label.sellerName, {LabelField::SellerName});
    surface.setFontSize(9);
    surface.printAt(x + 350, y + 2090 + lower, label.sellerAddress, {LabelField::SellerAddress});
    surface.printAt(x + 350, y + 2290 + lower, label.sellerPhone, {LabelField::SellerPhone});

    // A deeper label leaves no room for the message below its frame.
    if (job.extraDepth == 0) {
        surface.setFontSize(10);
        surface.printAt(x - 1200, y + 2720 + sheet.lowerRows, label.message, {LabelField::Message});
    }
}

void drawFramelessLabel(PrintSurface &surface, const LabelContent &label, const JobValues &job, Twips x,
                        Twips y)
{
    surface.setFontName(job.face);
    surface.setFontSize(12);
    surface.printAt(x + 170, y + 135, label.rawRiceHeader, {LabelField::RawRiceHeader});
    drawRows(surface, label, job, x + 350, y - 15, 200);
    surface.printAt(x + 1250, y + 950 + job.extraDepth, label.netContent, {LabelField::NetContent});
    surface.printAt(x + 500, y + 1320 + job.extraDepth, label.dateText, {LabelField::DateText});
}

} // namespace

void hachimai(const LabelContent &label, const PrintOptions &options, PrintSurface &surface)
{
    const SheetGeometry &sheet = label.isBlend ? kBlend : kEight;

    JobValues job;
    // The blend sheet has no multiple table: its labels never grow deeper and never use the 3-column heading.
    if (!label.isBlend) {
        job.extraDepth = label.isMultiple && !label.row(2).origin.isEmpty() ? 300 : 0;
        job.yearShift = label.isMultiple ? 0 : 400;
    }
    job.face = chosenFace(options.fontChoice);

    const SheetFacts &facts = sheetFacts(sheet.kind);
    surface.setWidth(facts.paperWidth);
    surface.setHeight(facts.paperHeight);

    const int place = options.startPosition >= 0 && options.startPosition < facts.places ? options.startPosition : 0;
    Twips x = 1540 + facts.twipsPerOffsetX * options.offsetX;
    Twips y = sheet.firstY + facts.twipsPerOffsetY * options.offsetY;
    if (place % 2 == 1)
        x += kStartShiftAcross;
    y += sheet.startShiftDown * (place / 2);

    forEachPlace(loopCount(options.labelCount), x, y, sheet.stepDown, [&](Twips lx, Twips ly) {
        if (options.frameless)
            drawFramelessLabel(surface, label, job, lx, ly);
        else
            drawFramedLabel(surface, label, sheet, job, lx, ly);
    });

    surface.newPage();
    surface.endDoc();
}

} // namespace kavrel
