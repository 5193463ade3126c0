#pragma once
// What each sheet kind is, in one place: its places, its name, its paper, the orientation its page is printed
// in, how its layout turns the offsets into twips and what of a label it prints.

#include "model/Units.h"

#include <QString>
#include <optional>

namespace kavrel {

struct LabelContent;

enum class SheetKind { A4Eight, A4SixBlend, A4Ten, SmallSixteen };

// The values are the ones a print job's dump writes.
enum class Orientation { Portrait = 1, Landscape = 2 };

struct SheetFacts {
    int places;          // label places on the sheet (the small size: places of two half labels)
    QString name;        // "A4-8枚": how checks, records and the position-check sheet name it
    Orientation orientation;
    Twips paperWidth;    // as the layout asks for it, before the orientation turns it
    Twips paperHeight;
    // The sheets' own factors, not true millimetres: 56.7 or 56 twips per unit of the 横 and 縦 offsets.
    Twips twipsPerOffsetX;
    Twips twipsPerOffsetY;
    bool bracketsPrinted; // a bracketed row 2 to 5 gets its brackets (withBrackets)
    bool firstRowOnly;    // the table shows row 1 alone
};

const SheetFacts &sheetFacts(SheetKind kind);

// The A4 sheet the blend box and the ten-label box pick; the blend sheet wins over the ten-label one.
SheetKind a4Sheet(bool isBlend, bool tenPerSheet);

// How a text names a sheet beyond its plain name.
struct SheetNaming {
    bool asStock = false; // the sheets loaded into the printer: "A4-8枚シール" (the small size has no such word)
    // The small size's halves printed: 0 both (W), 1 left (L), 2 right (R).
    std::optional<int> smallSide = std::nullopt;
    bool oki = false; // the small size at its OKI print position

    static SheetNaming stock() { return {true, std::nullopt, false}; }
    static SheetNaming side(int smallSide) { return {false, smallSide, false}; }
    static SheetNaming position(bool oki) { return {false, std::nullopt, oki}; }
};
QString sheetName(SheetKind kind, const SheetNaming &naming = {});

// The label as the sheet prints it: brackets put on where the sheet prints them, rows it does not show emptied.
LabelContent printedLabel(const LabelContent &label, SheetKind kind);

} // namespace kavrel
