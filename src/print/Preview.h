#pragma once
// The job the print button would send for the window's state, drawn on any surface (the preview window's,
// a PDF file's, a recorder's). It runs the print command's own path on copies of the records, with every
// question answered OK, so nothing is asked and the window's records stay as they are.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/Layouts.h"
#include "print/PrintSurface.h"

namespace kavrel {

struct PreviewOutcome {
    // Printed, or Refused when nothing can print (no place left, a count that is not a number) or the layout
    // refuses the state (the ten-label sheet with a second row);
    // never Cancelled, since every question is answered OK.
    LayoutResult result = LayoutResult::Printed;
    Prompt refusal; // the refusal the print button would show, when result is Refused
    QString error;  // a failure of the surface's device, empty when none
    // The records as the job used them: the count trimmed, the heading switched, the small size's count.
    LabelContent label;
    PrintOptions options;

    bool refused() const { return result == LayoutResult::Refused; }
};

// Applies the print button's focus rule and then the print command to copies of label and options, so the
// preview shows what printing would: the count trimmed, the brown-rice heading switched, the bracketed
// rows prepared, the small size's one-place count for a single side.
PreviewOutcome drawPreviewJob(const LabelContent &label, const PrintOptions &options, PrintSurface &surface);

} // namespace kavrel
