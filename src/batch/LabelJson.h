#pragma once
// The label file kavrel-batch prints from: a JSON object (UTF-8) holding the fields of LabelContent and
// PrintOptions under their own names. A field left out takes the value it has when the window starts.

#include "model/LabelContent.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kavrel {

struct LabelRun {
    LabelContent label;
    PrintOptions options;
};

struct LabelJsonResult {
    LabelRun run;
    QString error; // names the field at fault; empty when the file was read

    bool ok() const { return error.isEmpty(); }
};

// `today` gives the start-up date text and row 1's crop-year default when the file leaves them out.
LabelJsonResult readLabelJson(const QByteArray &json, const QDate &today);

} // namespace kavrel
