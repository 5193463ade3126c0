// The small size: the eight places of the A4 sheet printed in landscape, each holding two reduced labels side by
// side (or only the left or the right one). On the landscape page the sheet's rows run along x and its right
// column lies at smaller y. offsetY moves the print along x, offsetX along -y.

#include "print/Layouts.h"
#include "print/PrintCommand.h"

#include "model/TextNumbers.h"

#include <array>

namespace kavrel {

namespace {

constexpr Twips kRowPitch = 3838;
constexpr Twips kFirstX = 170;
// A right place reached by moving on sits here exactly: the horizontal offset is not applied to it.
constexpr Twips kRightPlaceY = -5730;
constexpr Twips kSecondHalf = -2810;
// After a left place the position lies far below this, after a right place above it.
constexpr Twips kMoveOnThreshold = 3500;

struct PlaceStart {
    Twips x;
    Twips y;
};

// Place 1 starts at -5619, not the -5730 of the other right places.
constexpr std::array<PlaceStart, 8> kStart = {{
    {0, 0},
    {0, -5619},
    {3838, 0},
    {3838, -5730},
    {7677, 0},
    {7677, -5730},
    {11515, 0},
    {11515, -5730},
}};

const QString kDashedLine = QStringLiteral("-       \u30fb       \u30fb       \u30fb        - ");

void textAt(PrintSurface &s, Twips x, Twips y, const QString &face, Points size, const QString &text,
            FieldTag field = {})
{
    s.setFontName(face);
    s.setFontSize(size);
    s.printAt(x, y, text, field);
}

void drawFrame(PrintSurface &s, const LabelContent &label, const PrintOptions &options, Twips X, Twips H)
{
    s.setFontName(kFaceGothic);
    s.setFontSize(9);
    s.box(X + 630, H + 10700, X + 4100, H + 8490);
    s.line(X + 630, H + 8790, X + 4100, H + 8790);
    s.line(X + 630, H + 9589, X + 4100, H + 9589);
    s.line(X + 630, H + 9900, X + 4100, H + 9900);
    s.line(X + 1380, H + 10700, X + 1380, H + 8490);
    s.line(X + 1380, H + 9045, X + 4100, H + 9045);
    s.line(X + 2400, H + 9045, X + 2400, H + 8790);
    s.line(X + 3400, H + 9045, X + 3400, H + 8790);
    s.line(X + 2050, H + 9900, X + 2050, H + 9589);
    s.line(X + 3000, H + 9900, X + 3000, H + 9589);

    textAt(s, X + 800, H + 8560, kFaceGothic, 8, QStringLiteral("名  称"));
    textAt(s, X + 2220, H + 8560, kFaceGothic, 9, label.nameText, {LabelField::NameText});
    textAt(s, X + 1650, H + 8840, kFaceGothic, 7, QStringLiteral("産\u3000地"));
    textAt(s, X + 2600, H + 8840, kFaceGothic, 7, QStringLiteral("品\u3000 種"));
    textAt(s, X + 3550, H + 8840, kFaceGothic, 7, QStringLiteral("産 年"));
    textAt(s, X + 700, H + 9050, kFaceGothic, 8, QStringLiteral("原料玄米"));
    textAt(s, X + 700, H + 9630, kFaceGothic, 8, QStringLiteral("内 容 量"));
    // The window's caption, so that a small bag of brown rice does not claim a polishing date.
    textAt(s, X + 2150, H + 9630, kFaceGothic, 8, label.dateCaption);
    textAt(s, X + 700, H + 10200, kFaceGothic, 8, QStringLiteral("販 売 者"));

    const QString face = chosenFace(options.fontChoice);
    textAt(s, X + 1600, H + 9980, face, 13, label.sellerName, {LabelField::SellerName});
    textAt(s, X + 1600, H + 10300, face, 9, label.sellerAddress, {LabelField::SellerAddress});
    textAt(s, X + 1600, H + 10500, face, 8, label.sellerPhone, {LabelField::SellerPhone});
    textAt(s, X + 1600, H + 9100, face, 8, label.rawRiceHeader, {LabelField::RawRiceHeader});
    textAt(s, X + 800, H + 10755, face, 8, label.message, {LabelField::Message}); // just below the frame
}

// The three texts both variants print.
void drawContent(PrintSurface &s, const LabelContent &label, const PrintOptions &options, Twips X, Twips H)
{
    const RawRiceRow &row = label.row(1);
    s.setFontName(chosenFace(options.fontChoice));
    s.setFontSize(9);
    if (characterCount(row.variety) > 6)
        s.setFontSize(8);
    s.printAt(X + 1600, H + 9330, row.origin + u' ' + row.variety + u' ' + firstCharacters(row.cropYear, 3),
              {LabelField::SmallRawRice, 1});
    s.setFontSize(9);
    s.printAt(X + 1600, H + 9650, label.netContent, {LabelField::NetContent});
    s.printAt(X + 3100, H + 9650, lastCharacters(label.dateText, 8), {LabelField::DateText});
}

void drawSmallLabel(PrintSurface &s, const LabelContent &label, const PrintOptions &options, Twips X, Twips H)
{
    if (!options.frameless)
        drawFrame(s, label, options, X, H);
    drawContent(s, label, options, X, H);
}

} // namespace

LayoutResult mini(const LabelContent &label, const PrintOptions &options, PrintSurface &surface, Prompts &prompts)
{
    if (!isPositive(prompts.ask(withLines(Prompt::confirm(QStringLiteral("※ 小サイスでの印刷です。。。"),
                                                          QStringLiteral("8枚×2での印刷をします。 プリンターにセットして下さい。"),
                                                          PromptIcon::Stop),
                                          sheetsLines(options)))))
        return LayoutResult::Cancelled;
    const Prompt second = options.frameless
        ? Prompt::confirm(QStringLiteral("ワクなし確認"), QStringLiteral("販売者・ワクなし 小サイス8枚×2での印刷です。"))
        : Prompt::confirm(QStringLiteral("ワクあり印刷"), QStringLiteral("ワクあり\u3000小サイス8枚×2の印刷をします。"));
    if (!isPositive(prompts.ask(second)))
        return LayoutResult::Cancelled;

    const SheetFacts &facts = sheetFacts(SheetKind::SmallSixteen);
    surface.setOrientation(facts.orientation);
    surface.setWidth(facts.paperWidth);
    surface.setHeight(facts.paperHeight);

    const Twips offsetAlongX = facts.twipsPerOffsetY * options.offsetY;
    const Twips offsetAlongY = -facts.twipsPerOffsetX * options.offsetX;
    Twips X = offsetAlongX + kFirstX;
    Twips Y = offsetAlongY;
    // A place outside the sheet's eight gets no shift.
    if (options.startPosition >= 0 && options.startPosition < facts.places) {
        X += kStart[options.startPosition].x;
        Y += kStart[options.startPosition].y;
    }

    const int count = loopCount(options.labelCount);
    for (int k = 1; k <= count; ++k) {
        const Twips a = options.okiPosition ? -30 : 506;
        if (options.smallSide != 2)
            drawSmallLabel(surface, label, options, X, Y + a);
        if (options.smallSide != 1) {
            drawSmallLabel(surface, label, options, X, Y + a + kSecondHalf);
            if (!options.frameless) {
                surface.setFontName(chosenFace(options.fontChoice));
                surface.setFontSize(9);
                surface.printAt(X + 600, Y + a + kSecondHalf + 10930, kDashedLine);
            }
        }

        // Where the place's last text left the position tells a left place from a right one.
        if (surface.currentY() < kMoveOnThreshold) {
            X += kRowPitch;
            Y = offsetAlongY;
        } else {
            Y = kRightPlaceY;
        }
    }

    surface.newPage();
    surface.endDoc();
    return LayoutResult::Printed;
}

} // namespace kavrel
