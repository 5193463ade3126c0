#pragma once
// What the framed A4 layouts (the eight-, six- and ten-label sheets) share: the table headings, the drawing of
// one raw-rice row and the stepping from place to place. Each sheet keeps its own numbers in its own file.

#include "model/LabelContent.h"
#include "print/PrintSurface.h"

#include <QString>
#include <functional>

namespace kavrel {

// The column headings of the raw-rice table: three columns for a single raw rice, four with the share.
inline const QString kHeadingThreeColumns = QStringLiteral("産  地         品  種         　産　年");
inline const QString kHeadingFourColumns = QStringLiteral("産  地       品  種  　  産年   使用割合");

// A row whose origin opens with an ASCII "(" is a bracketed row and prints smaller.
inline bool opensWithBracket(const QString &origin) { return origin.startsWith(u'('); }

// Where a row's crop year starts, from the row anchor: `shortYear` for fewer than 4 characters, `longYear`
// otherwise; with `outerBlanksCount` false the ASCII blanks around the year are not counted.
struct CropYearColumn {
    Twips shortYear;
    Twips longYear;
    bool outerBlanksCount;
};

// Table row i (1 to 5) at the row anchor (xt, yt), 230 · (i + 1) below it. The sizes it sets carry over to
// what the layout prints next. `yearShift` moves the crop year, `right` the crop year and the share.
void drawTableRow(PrintSurface &surface, const RawRiceRow &row, int i, Twips xt, Twips yt, Twips yearShift,
                  const CropYearColumn &year, Twips right = 0);

// Draws `count` labels from (x, y): after a label left of 5000 twips the next one stands 5700 to the right,
// after a right one 5700 to the left and rowStep lower. There is no page break: labels past the last row fall
// off the sheet, and a large offset can make a left label count as a right one.
void forEachPlace(int count, Twips x, Twips y, Twips rowStep, const std::function<void(Twips x, Twips y)> &draw);

} // namespace kavrel
