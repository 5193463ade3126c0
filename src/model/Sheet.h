#pragma once
// What each sheet kind is, in one place: its places, its name, the orientation its page is printed in and
// how its layout turns the millimetre offsets into twips.

#include <QString>

namespace kavrel {

enum class SheetKind { A4Eight, A4SixBlend, A4Ten, SmallSixteen };

// The values are the ones a print job's dump writes.
enum class Orientation { Portrait = 1, Landscape = 2 };

struct SheetFacts {
    int places;          // label places on the sheet (the small size: places of two half labels)
    QString name;        // as the position-check sheet names it
    Orientation orientation;
    double mmAcross;     // twips per millimetre of offsetX
    double mmDown;       // twips per millimetre of offsetY
};

const SheetFacts &sheetFacts(SheetKind kind);

} // namespace kavrel
