/*
 * Turns a label and its options into the records a run prints: the count is trimmed to the places
 * left, then small size or the brown-rice heading is applied. The changes are made on copies, so
 * the caller's records stay as entered.
 */
#include "model/PrintRules.h"

#include "model/TextNumbers.h"

namespace kavrel {

namespace {
const QString kBrownRiceName = QStringLiteral("玄　　米");
}

int placesForCount(const LabelContent &label, const PrintOptions &options)
{
    PrintOptions sheet = options;
    // Cleared so that a small-size run is also counted by the places of its A4 sheet.
    sheet.smallSize = false;
    return sheetFacts(sheetKind(label, sheet)).places;
}

QString countTrimmedToPlacesLeft(const LabelContent &label, const PrintOptions &options)
{
    // With 8 places and start position 3, 5 are left: a count of 8 becomes 5, one of 4 stays as
    // typed.
    const int left = placesForCount(label, options) - options.startPosition;
    // No place left is the start place's fault, said as such when printing; the count is not made negative.
    if (left < 1)
        return options.labelCount;
    return leadingNumber(options.labelCount) > left ? wholeNumberText(left) : options.labelCount;
}

int sheetCount(const PrintOptions &options)
{
    const QString text = options.sheets.trimmed();
    // Three characters at most keep n within 999, so it cannot overflow.
    if (text.isEmpty() || text.size() > 3)
        return 0;
    int n = 0;
    for (const QChar c : text) {
        if (!c.isDigit()) // full-width digits too: the clerk's input method may be on
            return 0;
        n = n * 10 + c.digitValue();
    }
    return n >= 1 && n <= kMostSheets ? n : 0;
}

QString smallSizeCount(const PrintOptions &options)
{
    return options.smallSize && options.smallSide != 0 ? QStringLiteral("1") : options.labelCount;
}

bool takesBrownRiceHeading(const LabelContent &label, const PrintOptions &options)
{
    return !options.smallSize && label.nameText == kBrownRiceName;
}

PrintRecords recordsForPrinting(const LabelContent &label, const PrintOptions &options)
{
    PrintRecords records{label, options};
    records.options.labelCount = countTrimmedToPlacesLeft(label, options);
    // Works from the trimmed count, which stands unless a single side is chosen.
    if (options.smallSize)
        records.options.labelCount = smallSizeCount(records.options);
    else if (takesBrownRiceHeading(label, options))
        records.label.dateCaption = kCaptionBrown;
    return records;
}

} // namespace kavrel
