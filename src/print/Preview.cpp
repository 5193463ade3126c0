#include "print/Preview.h"

#include "print/PrintCommand.h"

namespace kavrel {

PreviewOutcome drawPreviewJob(const LabelContent &label, const PrintOptions &options, PrintSurface &surface)
{
    LabelContent shownLabel = label;
    PrintOptions shownOptions = options;
    // A click on the print button gives it the focus first, so its focus rule always runs before printing.
    applyFocusRule(shownLabel, shownOptions);

    ScriptedPrompts answers; // nothing scripted: every question gets OK
    const PrintOutcome printed = printCommand(shownLabel, shownOptions, surface, answers);

    PreviewOutcome outcome;
    outcome.result = printed.result;
    outcome.error = printed.error;
    outcome.label = shownLabel;
    outcome.options = shownOptions;
    if (printed.result == LayoutResult::Refused && !answers.asked.isEmpty())
        outcome.refusal = answers.asked.last();
    return outcome;
}

} // namespace kavrel
