// The eight-label sheet (two columns by four rows) and, with isBlend, the taller six-label blend sheet (two
// by three). Every mark of a label sits at a fixed distance from its origin (X, Y); the origins step from
// place to place with no page break.

#include "print/Layouts.h"

#include "model/TextNumbers.h"
#include "print/LayoutTexts.h"

#include <span>

namespace kavrel {

namespace {

// Millimetres to twips. The eight-label sheet uses 56 down, not 56.7; the blend sheet 56.7 both ways.
constexpr double kMmAcross = 56.7;
constexpr double kMmDownEight = 56;
constexpr double kMmDownBlend = 56.7;

// A start place shifts by 5750/3839 (5280 on the blend sheet), but stepping moves 5700/3838 (5279):
// labels reached by stepping lie a little off the start-place grid, as the shop's sheets are set up for.
constexpr Twips kStartShiftAcross = 5750;
constexpr Twips kStepAcross = 5700;
constexpr Twips kLeftColumnLimit = 5000; // an origin left of this counts as the left column

struct SheetGeometry {
    int places;           // start places beyond these print from place 0
    Twips firstY;         // first origin's Y with offsets 0
    double mmDown;        // vertical millimetre factor
    Twips startShiftDown; // per row, for the start place
    Twips stepDown;       // per row, when stepping
    Twips lowerRows;      // how much lower the 内容量, date and seller rows and the frame bottom lie
    Twips captionRawRiceY;
};

constexpr SheetGeometry kEight{8, 1340, kMmDownEight, 3839, 3838, 0, 150};
constexpr SheetGeometry kBlend{6, 1380, kMmDownBlend, 5280, 5279, 1000, 650};

// Only ASCII blanks count as the outer blanks of a crop year; an ideographic space is a character.
QStringView withoutOuterBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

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
    for (int i = 1; i <= 5; ++i) {
        const RawRiceRow &row = label.row(i);
        const Twips v = 230 * (i + 1);
        const bool bracket = opensWithBracket(row.origin);

        if (bracket)
            surface.setFontSize(11);
        surface.printAt(xt - 180, yt + v, row.origin);
        if (characterCount(row.variety) > 6)
            surface.setFontSize(10.5);
        surface.printAt(xt + 1080, yt + v, row.variety);
        surface.setFontSize(12);
        if (bracket)
            surface.setFontSize(11);

        const Twips a = characterCount(withoutOuterBlanks(row.cropYear)) < 4 ? 2650 : 2540;
        const Twips d = i == 1 ? 150 : 0;
        surface.printAt(xt + right + a + job.yearShift - d, yt + v, row.cropYear);
        surface.printAt(xt + right + 3350, yt + v, row.share);
    }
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
    surface.printAt(x + 1100, y - 540, label.nameText);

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
    surface.printAt(x - 180, y + 150, label.rawRiceHeader);
    drawRows(surface, label, job, x, y, 0);

    // Net content and date keep the size row 5 left behind.
    surface.printAt(x + 1250, y + 930 + lower, label.netContent);
    surface.printAt(x + 500, y + 1300 + lower, label.dateText);

    surface.setFontSize(15);
    surface.printAt(x + 350, y + 1790 + lower, label.sellerName);
    surface.setFontSize(9);
    surface.printAt(x + 350, y + 2090 + lower, label.sellerAddress);
    surface.printAt(x + 350, y + 2290 + lower, label.sellerPhone);

    // A deeper label leaves no room for the message below its frame.
    if (job.extraDepth == 0) {
        surface.setFontSize(10);
        surface.printAt(x - 1200, y + 2720 + sheet.lowerRows, label.message);
    }
}

void drawFramelessLabel(PrintSurface &surface, const LabelContent &label, const JobValues &job, Twips x,
                        Twips y)
{
    surface.setFontName(job.face);
    surface.setFontSize(12);
    surface.printAt(x + 170, y + 135, label.rawRiceHeader);
    drawRows(surface, label, job, x + 350, y - 15, 200);
    surface.printAt(x + 1250, y + 950 + job.extraDepth, label.netContent);
    surface.printAt(x + 500, y + 1320 + job.extraDepth, label.dateText);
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

    surface.setWidth(12100);
    surface.setHeight(17000);

    const int place =
        options.startPosition >= 0 && options.startPosition < sheet.places ? options.startPosition : 0;
    Twips x = 1540 + kMmAcross * options.offsetX;
    Twips y = sheet.firstY + sheet.mmDown * options.offsetY;
    if (place % 2 == 1)
        x += kStartShiftAcross;
    y += sheet.startShiftDown * (place / 2);

    const int count = loopCount(options.labelCount);
    for (int k = 1; k <= count; ++k) {
        const Twips ys = y;
        if (options.frameless)
            drawFramelessLabel(surface, label, job, x, y);
        else
            drawFramedLabel(surface, label, sheet, job, x, y);

        // No page break: labels past the last row fall off the sheet.
        if (x < kLeftColumnLimit) {
            x += kStepAcross;
            y = ys;
        } else {
            x -= kStepAcross;
            y = ys + sheet.stepDown;
        }
    }

    surface.newPage();
    surface.endDoc();
}

} // namespace kavrel
