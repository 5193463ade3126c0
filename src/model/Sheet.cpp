#include "model/Sheet.h"

#include "model/LabelContent.h"

#include <algorithm>

namespace kavrel {

const SheetFacts &sheetFacts(SheetKind kind)
{
    // The factors are the sheets' own: 56 down on the eight-label sheet, 56 both ways on the ten-label one.
    // The small size prints in landscape; its layout turns offsetY along x and offsetX along -y. The
    // ten-label sheet asks for 17100 twips of paper, not the 17000 of the others. It draws rows 1 and 2 only
    // and refuses a filled row 2 origin, but its record has always kept every row.
    static const SheetFacts eight{
        .places = 8, .name = QStringLiteral("A4-8枚"), .orientation = Orientation::Portrait,
        .paperWidth = 12100, .paperHeight = 17000, .twipsPerOffsetX = 56.7, .twipsPerOffsetY = 56,
        .bracketsPrinted = true, .firstRowOnly = false};
    static const SheetFacts blend{
        .places = 6, .name = QStringLiteral("A4-6枚"), .orientation = Orientation::Portrait,
        .paperWidth = 12100, .paperHeight = 17000, .twipsPerOffsetX = 56.7, .twipsPerOffsetY = 56.7,
        .bracketsPrinted = true, .firstRowOnly = false};
    static const SheetFacts ten{
        .places = 10, .name = QStringLiteral("A4-10枚"), .orientation = Orientation::Portrait,
        .paperWidth = 12100, .paperHeight = 17100, .twipsPerOffsetX = 56, .twipsPerOffsetY = 56,
        .bracketsPrinted = false, .firstRowOnly = false};
    static const SheetFacts small{
        .places = 8, .name = QStringLiteral("小サイズ16枚"), .orientation = Orientation::Landscape,
        .paperWidth = 12100, .paperHeight = 17000, .twipsPerOffsetX = 56.7, .twipsPerOffsetY = 56.7,
        .bracketsPrinted = false, .firstRowOnly = true};
    switch (kind) {
    case SheetKind::A4SixBlend: return blend;
    case SheetKind::A4Ten: return ten;
    case SheetKind::SmallSixteen: return small;
    case SheetKind::A4Eight: break;
    }
    return eight;
}

SheetKind a4Sheet(bool isBlend, bool tenPerSheet)
{
    if (isBlend)
        return SheetKind::A4SixBlend;
    return tenPerSheet ? SheetKind::A4Ten : SheetKind::A4Eight;
}

QString sheetName(SheetKind kind, const SheetNaming &naming)
{
    QString name = sheetFacts(kind).name;
    if (kind != SheetKind::SmallSixteen)
        return naming.asStock ? name + QStringLiteral("シール") : name;
    if (naming.smallSide) {
        static const QString sides[] = {u"W"_qs, u"L"_qs, u"R"_qs};
        name += u' ' + sides[std::clamp(*naming.smallSide, 0, 2)];
    }
    if (naming.oki)
        name += QStringLiteral(" OKI");
    return name;
}

LabelContent printedLabel(const LabelContent &label, SheetKind kind)
{
    const SheetFacts &facts = sheetFacts(kind);
    LabelContent printed = facts.bracketsPrinted ? withBrackets(label) : label;
    if (facts.firstRowOnly)
        for (int i = 2; i <= 5; ++i)
            printed.row(i) = RawRiceRow();
    return printed;
}

} // namespace kavrel
