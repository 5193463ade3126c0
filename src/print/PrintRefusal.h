#pragma once
// Faults that leave nothing to print, found before the first question so the clerk is told why instead of
// answering questions for an empty sheet.

#include "model/LabelContent.h"

#include <QString>

namespace kavrel {

// Why a run with these records cannot print a single label, in Japanese with what to do; empty when it can.
// Reads the records as the print button leaves them (the count already trimmed to the places left).
QString cannotPrintReason(const LabelContent &label, const PrintOptions &options);

} // namespace kavrel
