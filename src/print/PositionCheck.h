#pragma once
// The position-check sheet: on plain A4 paper, the frame of every place of the current sheet kind where the
// layout puts it at the current offsets, a cross at each frame corner and a millimetre scale along the top and
// left edges. Laid on a sheet of labels against the light, it shows how far to move the print with 横 and 縦.
// The frames come from running the layout itself, so they cannot drift from what is printed.

#include "model/LabelContent.h"
#include "print/PrintSurface.h"

#include <QList>
#include <QRectF>

namespace kavrel {

struct SheetFrames {
    Orientation orientation = Orientation::Portrait; // as the layout set it
    Twips paperWidth = 0;   // as the layout requested it
    Twips paperHeight = 0;
    QList<QRectF> frames;   // twips, normalised, in the layout's drawing order
};

// The frames the layout of this state's sheet kind draws for an empty framed label at every place from
// place 0, at the state's offsets (and, for the small size, both halves at its print position).
SheetFrames sheetFrames(const LabelContent &label, const PrintOptions &options);

// Draws the whole position-check job, one page, ended with newPage() and endDoc().
void drawPositionCheck(const LabelContent &label, const PrintOptions &options, PrintSurface &surface);

} // namespace kavrel
