#pragma once
// The label file kavrel-batch prints from and the window saves its labels in: a JSON object (UTF-8) holding
// the fields of LabelContent and PrintOptions under their own names. A field left out takes the value it has
// when the window starts. "dateEntry" (0 to 7) instead of "dateText" means that entry of the date box, made
// afresh from the day the file is read.

#include "model/LabelContent.h"
#include "store/Result.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kavrel {

struct LabelRun {
    LabelContent label;
    PrintOptions options;
};

} // namespace kavrel

namespace kavrel::store {

// The error names the field at fault. `today` gives the start-up date text and row 1's crop-year default when the file leaves them out, and the
// entries "dateEntry" picks from.
Result<LabelRun> readLabelJson(const QByteArray &json, const QDate &today);

// A saved label: every LabelContent field and the options that belong to the product (sheet kind, small size
// and side, frameless, font, count), not those that belong to the printer or to the sheet in it (offsets, the
// OKI position, the start place). dateEntry >= 0 writes that date-box entry instead of the date text.
QByteArray formatLabelJson(const LabelContent &label, const PrintOptions &options, int dateEntry = -1);

} // namespace kavrel::store
