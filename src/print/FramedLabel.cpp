/*
 * Places one raw-rice row's four texts at fixed distances from an anchor, and walks a two-column
 * grid, calling back at each place. Font size is state held by the surface: a row changes it as it
 * goes, so row order matters and whatever prints next inherits it.
 */
#include "print/FramedLabel.h"

#include "model/TextNumbers.h"

namespace kavrel {

namespace {

constexpr Twips kLeftColumnLimit = 5000;
constexpr Twips kColumnStep = 5700;

// Only ASCII blanks count as the outer blanks of a crop year; an ideographic space is a character.
QStringView withoutOuterBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

void drawTableRow(PrintSurface &surface, const RawRiceRow &row, int i, Twips xt, Twips yt, Twips yearShift,
                  const CropYearColumn &year, Twips right)
{
    const Twips v = 230 * (i + 1);
    const bool bracket = opensWithBracket(row.origin);

    // Without a bracket no size is set here, so the origin prints at whatever the caller or the
    // row before left.
    if (bracket)
        surface.setFontSize(11);
    surface.printAt(xt - 180, yt + v, row.origin, {LabelField::Origin, i});
    if (characterCount(row.variety) > 6)
        surface.setFontSize(10.5);
    surface.printAt(xt + 1080, yt + v, row.variety, {LabelField::Variety, i});
    surface.setFontSize(12);
    if (bracket)
        surface.setFontSize(11);

    // Blanks are dropped for measuring only; the year prints as given. " 5年産" counts 3 when
    // trimmed and takes shortYear, but 4 when whole and takes longYear.
    const QStringView measured = year.outerBlanksCount ? QStringView(row.cropYear) : withoutOuterBlanks(row.cropYear);
    const Twips a = characterCount(measured) < 4 ? year.shortYear : year.longYear;
    const Twips d = i == 1 ? 150 : 0;
    surface.printAt(xt + right + a + yearShift - d, yt + v, row.cropYear, {LabelField::CropYear, i});
    surface.printAt(xt + right + 3350, yt + v, row.share, {LabelField::Share, i});
}

void forEachPlace(int count, Twips x, Twips y, Twips rowStep, const std::function<void(Twips x, Twips y)> &draw)
{
    // From x 1540 the places run 1540, 7240, then 1540 one rowStep lower; a count of 0 or less
    // draws nothing.
    for (int k = 1; k <= count; ++k) {
        draw(x, y);
        if (x < kLeftColumnLimit) {
            x += kColumnStep;
        } else {
            x -= kColumnStep;
            y += rowStep;
        }
    }
}

} // namespace kavrel
