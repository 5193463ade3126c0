// Any bytes as santi.data or hinsyu.data.
#include "FuzzCheck.h"
#include "store/DataFiles.h"

using namespace kavrel::store;

// Round-trips an accepted list through the formatter and the parser, aborting when the second
// reading differs; a rejected input ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<StoredList> read = parseList(fuzzBytes(data, size), kOriginsFile);
    if (!read.ok())
        return 0;
    // The seller lines borrow the list's first three values, text the parser has already accepted.
    const Seller seller{read.value[0], read.value[1], read.value[2]};
    const Result<QByteArray> written = formatList(read.value, seller, kOriginsFile);
    check(written.ok(), "a list that was read can be written");
    check(written.value.count("\r\n") == kListSize + 3, "35 entries and three seller lines");
    const Result<StoredList> again = parseList(written.value, kOriginsFile);
    check(again.ok() && again.value == read.value, "a written list reads back the same");
    return 0;
}
