#pragma once
// One layout procedure per sheet kind. Each sets the paper size, places every mark of every label through
// the surface at absolute twips, and ends the job with newPage() and endDoc(). They read the records, ask
// and draw; they know nothing of printers.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/PrintSurface.h"

namespace kavrel {

enum class LayoutResult { Printed, Cancelled, Refused };

// The eight-label sheet, or with label.isBlend the six-label blend sheet. The rows arrive prepared by the
// print command (brackets put on); nothing is asked here.
void hachimai(const LabelContent &label, const PrintOptions &options, PrintSurface &surface);

// The ten-label sheet, with its own refusal and confirmation.
LayoutResult jyuumai(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                     Prompts &prompts);

// The small size, two reduced labels per place in landscape, with its two confirmations. It prints the count
// it is given; the one-place count of a single side is set before (model/PrintRules.h).
LayoutResult mini(const LabelContent &label, const PrintOptions &options, PrintSurface &surface, Prompts &prompts);

} // namespace kavrel
