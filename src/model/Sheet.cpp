#include "model/Sheet.h"

namespace kavrel {

const SheetFacts &sheetFacts(SheetKind kind)
{
    // The factors are the sheets' own: 56 down on the eight-label sheet, 56 both ways on the ten-label one.
    // The small size prints in landscape; its layout turns offsetY along x and offsetX along -y.
    static const SheetFacts eight{8, QStringLiteral("A4-8枚"), Orientation::Portrait, 56.7, 56};
    static const SheetFacts blend{6, QStringLiteral("A4-6枚"), Orientation::Portrait, 56.7, 56.7};
    static const SheetFacts ten{10, QStringLiteral("A4-10枚"), Orientation::Portrait, 56, 56};
    static const SheetFacts small{8, QStringLiteral("小サイズ16枚"), Orientation::Landscape, 56.7, 56.7};
    switch (kind) {
    case SheetKind::A4SixBlend: return blend;
    case SheetKind::A4Ten: return ten;
    case SheetKind::SmallSixteen: return small;
    case SheetKind::A4Eight: break;
    }
    return eight;
}

} // namespace kavrel
