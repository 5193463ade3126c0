#pragma once
// The print button's job run with nobody to ask: every question answered yes. The preview draws it, PDF保存
// and kavrel-batch write it, and the position-check sheet runs it to find the frames. The records are the
// window's as they are; the print rules are applied to copies, so what comes out is what a press of the
// print button would send.

#include "model/LabelContent.h"
#include "print/PrintCommand.h"
#include "print/PrintSurface.h"

namespace kavrel {

// Never Cancelled: Printed, or Refused with the refusal the print button would show.
JobOutcome runAnsweringYes(const LabelContent &label, const PrintOptions &options, PrintSurface &surface);

} // namespace kavrel
