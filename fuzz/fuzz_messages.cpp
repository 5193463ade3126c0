// Any bytes as mess1.data.
#include "FuzzCheck.h"
#include "store/DataFiles.h"

using namespace kavrel::store;

// Round-trips accepted messages through the formatter and the parser; a rejected input ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<QStringList> read = parseMessages(fuzzBytes(data, size));
    if (!read.ok())
        return 0;
    const Result<QByteArray> written = formatMessages(read.value);
    check(written.ok(), "messages that were read can be written");
    const Result<QStringList> again = parseMessages(written.value);
    // Writing stops at kMessageLimit: of 103 messages read, 101 come back, while a shorter list
    // comes back whole.
    check(again.ok() && again.value == read.value.mid(0, kMessageLimit), "the first 101 messages read back");
    return 0;
}
