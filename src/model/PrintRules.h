#pragma once
// The rules that change the window's records when the print button is used. The window applies them through
// its controls before the first question, so the controls' own reactions run and the user sees the change;
// the unattended job applies them to its copies. Printing itself then only reads the records.

#include "model/LabelContent.h"

namespace kavrel {

// The places the count may fill from the start place: those of the sheet the start buttons stand for
// (the small size uses the eight-label places).
int placesForCount(const LabelContent &label, const PrintOptions &options);

// The count trimmed to the places left after the start place, written as a whole number ("5"); a count that
// fits, or any count when the start place lies beyond the sheet, keeps its text.
QString countTrimmedToPlacesLeft(const LabelContent &label, const PrintOptions &options);

// The small size prints one place for a single side (L or R).
QString smallSizeCount(const PrintOptions &options);

// Brown rice ("玄　　米" exactly) carries the 調製時期 heading on the A4 sheets; the rule never switches back.
bool takesBrownRiceHeading(const LabelContent &label, const PrintOptions &options);

// The most sheets one run prints.
inline constexpr int kMostSheets = 100;

// The number of sheets the 部数 text asks for (digits, half- or full-width, blanks around them), or 0 when it
// is no whole number from 1 to kMostSheets.
int sheetCount(const PrintOptions &options);

struct PrintRecords {
    LabelContent label;
    PrintOptions options;
};

// The records as the print button leaves them before its first question: the count trimmed (the button
// has the focus before it is clicked), then the small-size count or the brown-rice heading.
PrintRecords recordsForPrinting(const LabelContent &label, const PrintOptions &options);

} // namespace kavrel
