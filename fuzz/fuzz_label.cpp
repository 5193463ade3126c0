// Any bytes as a label file (labels/<name>.json, kavrel-batch's LABEL.json).
#include "FuzzCheck.h"
#include "store/LabelJson.h"

#include <QDate>

using namespace kavrel;
using namespace kavrel::store;

// Parses the bytes and, if they give a label, formats it with its options and parses that again,
// aborting on a mismatch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fixed day keeps a replayed input from depending on the clock.
    const QDate today(2024, 3, 1);
    const Result<LabelRun> read = readLabelJson(fuzzBytes(data, size), today);
    // Success with an error text aborts, as does failure without one.
    check(read.ok() != !read.error.isEmpty(), "either a label or an error text");
    if (!read.ok())
        return 0;
    const Result<LabelRun> again = readLabelJson(formatLabelJson(read.value.label, read.value.options), today);
    check(again.ok(), "a label that was read can be saved and read again");
    check(again.value.label == read.value.label, "a saved label reads back the same");
    return 0;
}
