#pragma once
// What the print button does, shared by the main window and kavrel-batch: choose the sheet kind, apply the
// brown-rice rule, ask the confirmations, put brackets on the marked rows for the run, and hand over to the
// layout. The window's records are passed in and may be changed where the window itself changes
// (the date caption, the label count); the rows come back as they went in, on every way out.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/Layouts.h"
#include "print/PrintSurface.h"

#include <functional>

namespace kavrel {

struct PrintOutcome {
    LayoutResult result = LayoutResult::Cancelled;
    QString error; // a printer failure reported by the surface, empty when none

    bool printed() const { return result == LayoutResult::Printed && error.isEmpty(); }
};

// Called as soon as the command changes the window's records (the brown-rice rule, the small-size count),
// before any question is shown, so the window can show the change.
using RecordsChanged = std::function<void(const LabelContent &, const PrintOptions &)>;

// Places on the sheet for the focus rule: 6 in blend mode, else 10 with the ten-label sheet, else 8.
int placesForFocusRule(const LabelContent &label, const PrintOptions &options);
// Trims labelCount to the places left after the start place (the print button's focus reaction).
void applyFocusRule(const LabelContent &label, PrintOptions &options);

PrintOutcome printCommand(LabelContent &label, PrintOptions &options, PrintSurface &surface, Prompts &prompts,
                          const RecordsChanged &changed = {});

} // namespace kavrel
