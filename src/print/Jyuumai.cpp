// The ten-label sheet: two columns by five rows, always framed and with the seller, header cell and two table
// rows only.

#include "print/Layouts.h"
#include "print/PrintCommand.h"

#include "model/TextNumbers.h"
#include "print/FramedLabel.h"

#include <array>

namespace kavrel {

namespace {

constexpr Twips kFirstX = 1580;
constexpr Twips kFirstY = 1180;
constexpr Twips kRowStep = 3118;
// The crop year is measured whole, blanks included, on this sheet.
constexpr CropYearColumn kYear{2690, 2540, true};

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

void drawLabel(PrintSurface &s, const LabelContent &label, const PrintOptions &options, Twips X, Twips Y)
{
    const QString contentFace = chosenFace(options.fontChoice);

    s.setFontName(kFaceGothic);
    s.setFontSize(12);
    s.box(X - 1322, Y - 600, X + 4000, Y + 2190);
    s.line(X - 258, Y - 600, X - 258, Y + 2190);
    s.line(X - 1322, Y - 223, X + 4000, Y - 223);
    s.printAt(X - 1270, Y - 515, QStringLiteral(" 品  名 "));
    s.printAt(X + 1100, Y - 515, label.nameText, {LabelField::NameText});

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
    s.printAt(X - 180, Y + 150, label.rawRiceHeader, {LabelField::RawRiceHeader});
    const Twips yearShift = label.isMultiple ? 0 : 400;
    drawTableRow(s, label.row(1), 1, X, Y, yearShift, kYear);
    drawTableRow(s, label.row(2), 2, X, Y, yearShift, kYear);
    // Content and date keep the size row 2 left (11 after a bracketed origin).
    s.printAt(X + 1250, Y + 870, label.netContent, {LabelField::NetContent});
    s.printAt(X + 500, Y + 1220, label.dateText, {LabelField::DateText});

    s.setFontSize(15);
    s.printAt(X + 350, Y + 1510, label.sellerName, {LabelField::SellerName});
    s.setFontSize(9);
    s.printAt(X + 350, Y + 1810, label.sellerAddress, {LabelField::SellerAddress});
    s.printAt(X + 350, Y + 2010, label.sellerPhone, {LabelField::SellerPhone});
    s.setFontSize(10);
}

} // namespace

LayoutResult jyuumai(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                     Prompts &prompts)
{
    // A header and two filled rows do not fit this sheet's label.
    if (!label.row(2).origin.isEmpty()) {
        prompts.ask(Prompt::stop(QStringLiteral("A4-8枚シールに交換。"),
                                 QStringLiteral("原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。")));
        return LayoutResult::Refused;
    }
    const PromptAnswer answer = prompts.ask(
        withLines(Prompt::confirm(QStringLiteral("印刷"), QStringLiteral("A4-10枚シールをプリンターに用意して下さい。")),
                  sheetsLines(options)));
    if (!isPositive(answer))
        return LayoutResult::Cancelled;

    const SheetFacts &facts = sheetFacts(SheetKind::A4Ten);
    surface.setWidth(facts.paperWidth);
    surface.setHeight(facts.paperHeight);

    Twips X = kFirstX + facts.twipsPerOffsetX * options.offsetX;
    Twips Y = kFirstY + facts.twipsPerOffsetY * options.offsetY;
    // A place outside the sheet's ten gets no shift.
    if (options.startPosition >= 0 && options.startPosition < facts.places) {
        X += kStartShift[options.startPosition].x;
        Y += kStartShift[options.startPosition].y;
    }

    forEachPlace(loopCount(options.labelCount), X, Y, kRowStep,
                 [&](Twips lx, Twips ly) { drawLabel(surface, label, options, lx, ly); });

    surface.newPage();
    surface.endDoc();
    return LayoutResult::Printed;
}

} // namespace kavrel
