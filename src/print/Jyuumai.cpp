// The ten-label sheet: two columns by five rows, always framed and with the seller, header cell and two table
// rows only. Millimetre offsets turn into twips at 56 per millimetre on both axes on this sheet.

#include "print/Layouts.h"

#include "model/TextNumbers.h"
#include "print/LayoutTexts.h"

#include <array>

namespace kavrel {

namespace {

constexpr double kTwipsPerMm = 56; // 56, not 56.7: this sheet's factor on both axes
constexpr Twips kFirstX = 1580;
constexpr Twips kFirstY = 1180;
constexpr Twips kColumnStep = 5700;
constexpr Twips kRowStep = 3118;
// A label left of this is in the left column.
constexpr Twips kRightColumnFrom = 5000;

struct PlaceShift {
    Twips x;
    Twips y;
};

// The right column does not move in multiples of the left column's 3125: these are the sheet's own numbers.
constexpr std::array<PlaceShift, 10> kStartShift = {{
    {0, 0},
    {5700, 0},
    {0, 3125},
    {5700, 3118},
    {0, 6250},
    {5700, 6237},
    {0, 9375},
    {5700, 9355},
    {0, 12500},
    {5700, 12474},
}};

// One table row; the sizes it sets carry over to what follows.
void drawRow(PrintSurface &s, const LabelContent &label, int r, Twips X, Twips Y)
{
    const RawRiceRow &row = label.row(r);
    const Twips v = r == 1 ? 460 : 690;

    if (opensWithBracket(row.origin))
        s.setFontSize(11);
    s.printAt(X - 180, Y + v, row.origin);
    if (characterCount(row.variety) > 6)
        s.setFontSize(10.5);
    s.printAt(X + 1080, Y + v, row.variety);
    s.setFontSize(12);
    if (opensWithBracket(row.origin))
        s.setFontSize(11);

    // The crop year is measured whole, blanks included.
    const Twips a = characterCount(row.cropYear) >= 4 ? 2540 : 2690;
    const Twips yearShift = label.isMultiple ? 0 : 400;
    const Twips d = r == 1 ? 150 : 0;
    s.printAt(X + a + yearShift - d, Y + v, row.cropYear);
    s.printAt(X + 3350, Y + v, row.share);
}

void drawLabel(PrintSurface &s, const LabelContent &label, const PrintOptions &options, Twips X, Twips Y)
{
    const QString contentFace = chosenFace(options.fontChoice);

    s.setFontName(kFaceGothic);
    s.setFontSize(12);
    s.box(X - 1322, Y - 600, X + 4000, Y + 2190);
    s.line(X - 258, Y - 600, X - 258, Y + 2190);
    s.line(X - 1322, Y - 223, X + 4000, Y - 223);
    s.printAt(X - 1270, Y - 515, QStringLiteral(" 品  名 "));
    s.printAt(X + 1100, Y - 515, label.nameText);

    s.setFontSize(10);
    if (label.isMultiple) {
        s.printAt(X - 50, Y - 163, kHeadingFourColumns);
        for (Twips dx : {800, 2200, 3000})
            s.line(X + dx, Y - 223, X + dx, Y + 75);
    } else {
        s.printAt(X - 50, Y - 163, kHeadingThreeColumns);
        for (Twips dx : {900, 2900})
            s.line(X + dx, Y - 223, X + dx, Y + 75);
    }

    s.setFontSize(12);
    s.line(X - 258, Y + 75, X + 4000, Y + 75);
    s.printAt(X - 1240, Y + 150, QStringLiteral("原料玄米"));
    s.line(X - 1322, Y + 846, X + 4000, Y + 846);
    s.printAt(X - 1240, Y + 900, QStringLiteral("内 容 量"));
    s.line(X - 1322, Y + 1150, X + 4000, Y + 1150);
    s.setFontSize(9);
    s.printAt(X - 1240, Y + 1237, label.dateCaption);
    s.setFontSize(12);
    s.line(X - 1322, Y + 1470, X + 4000, Y + 1470);
    s.printAt(X - 1240, Y + 1670, QStringLiteral("販 売 者"));

    s.setFontName(contentFace);
    s.setFontSize(12);
    s.printAt(X - 180, Y + 150, label.rawRiceHeader);
    drawRow(s, label, 1, X, Y);
    drawRow(s, label, 2, X, Y);
    // Content and date keep the size row 2 left (11 after a bracketed origin).
    s.printAt(X + 1250, Y + 870, label.netContent);
    s.printAt(X + 500, Y + 1220, label.dateText);

    s.setFontSize(15);
    s.printAt(X + 350, Y + 1510, label.sellerName);
    s.setFontSize(9);
    s.printAt(X + 350, Y + 1810, label.sellerAddress);
    s.printAt(X + 350, Y + 2010, label.sellerPhone);
    s.setFontSize(10);
}

} // namespace

LayoutResult jyuumai(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                     Prompts &prompts)
{
    // A header and two filled rows do not fit this sheet's label.
    if (!label.row(2).origin.isEmpty()) {
        prompts.ask({QStringLiteral("A4-8枚シールに交換。"),
                     QStringLiteral("原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。"), PromptIcon::Stop,
                     PromptButtons::Ok});
        return LayoutResult::Refused;
    }
    const PromptAnswer answer = prompts.ask({QStringLiteral("印刷"),
                                             QStringLiteral("A4-10枚シールをプリンターに用意して下さい。"),
                                             PromptIcon::Exclamation, PromptButtons::OkCancel});
    if (!isPositive(answer))
        return LayoutResult::Cancelled;

    surface.setWidth(12100);
    surface.setHeight(17100); // 17100 on this sheet, not the 17000 of the others

    Twips X = kFirstX + kTwipsPerMm * options.offsetX;
    Twips Y = kFirstY + kTwipsPerMm * options.offsetY;
    // A place outside the sheet's ten gets no shift.
    if (options.startPosition >= 0 && options.startPosition < int(kStartShift.size())) {
        X += kStartShift[options.startPosition].x;
        Y += kStartShift[options.startPosition].y;
    }

    const int count = loopCount(options.labelCount);
    for (int k = 1; k <= count; ++k) {
        const Twips ys = Y;
        drawLabel(surface, label, options, X, Y);
        // A large horizontal offset can push a left label past the test; it then goes on as a right one.
        if (X < kRightColumnFrom) {
            X += kColumnStep;
            Y = ys;
        } else {
            X -= kColumnStep;
            Y = ys + kRowStep;
        }
    }

    surface.newPage();
    surface.endDoc();
    return LayoutResult::Printed;
}

} // namespace kavrel
