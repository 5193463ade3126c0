/*
 * Copies the records through recordsForPrinting(), runs printCommand() on them with
 * AcceptAllPrompts answering, and takes a refusal's details from that object's last.
 */
#include "print/UnattendedJob.h"

#include "model/PrintRules.h"

namespace kavrel {

JobOutcome runAnsweringYes(const LabelContent &label, const PrintOptions &options, PrintSurface &surface)
{
    const PrintRecords records = recordsForPrinting(label, options);
    AcceptAllPrompts yes;
    JobOutcome outcome = printCommand(records.label, records.options, surface, yes);
    if (outcome.refused())
        outcome.refusal = yes.last;
    return outcome;
}

} // namespace kavrel
