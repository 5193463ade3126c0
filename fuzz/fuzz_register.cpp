// Any bytes as namae.data, read both ways: the first seller at start-up and the whole register.
#include "FuzzCheck.h"
#include "store/DataFiles.h"

using namespace kavrel::store;

// Holds two readers of the same bytes to one answer, then round-trips the whole register through
// the formatter and the parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const Result<Seller> first = parseFirstSeller(bytes);
    const Result<RegisterRead> sellers = parseRegister(bytes);
    if (!sellers.ok())
        return 0;
    // Compared only when the first reader succeeded; its failure is judged by the line count
    // below.
    check(!first.ok() || first.value == sellers.value.sellers[0], "the first seller is seller 0 of the register");
    // Equality binds both ways: two lines must make parseFirstSeller fail, three must make it
    // succeed.
    check(first.ok() == (sellers.value.lines >= 3), "start-up needs the first seller's three lines");
    const Result<QByteArray> written = formatRegister(sellers.value.sellers);
    check(written.ok(), "a register that was read can be written");
    const Result<RegisterRead> again = parseRegister(written.value);
    check(again.ok() && again.value.complete() && again.value.sellers == sellers.value.sellers,
          "a written register is whole and reads back the same");
    return 0;
}
