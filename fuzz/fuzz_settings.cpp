// Any bytes as set.data.
#include "FuzzCheck.h"
#include "store/DataFiles.h"

using namespace kavrel::store;

// Round-trips accepted settings through the formatter and the parser, allowing for the one value
// that changes on the way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<Settings> read = parseSettings(fuzzBytes(data, size));
    if (!read.ok())
        return 0;
    const Result<QByteArray> written = formatSettings(read.value);
    check(written.ok(), "settings that were read can be written");
    // Comparing with read.value itself would abort on a fontChoice of -1, which comes back as 0.
    Settings expected = read.value;
    if (expected.fontChoice == -1)
        expected.fontChoice = 0; // no font button selected is stored as font 0
    const Result<Settings> again = parseSettings(written.value);
    check(again.ok() && again.value == expected, "written settings read back the same");
    return 0;
}
