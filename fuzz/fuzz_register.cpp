// Any bytes as namae.data, read both ways: the first seller at start-up and the whole register.
#include "FuzzCheck.h"
#include "store/DataFiles.h"

using namespace kavrel::store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const Result<Seller> first = parseFirstSeller(bytes);
    const Result<SellerRegister> sellers = parseRegister(bytes);
    if (!sellers.ok())
        return 0;
    check(first.ok() && first.value == sellers.value[0], "the first seller is seller 0 of the register");
    const Result<QByteArray> written = formatRegister(sellers.value);
    check(written.ok(), "a register that was read can be written");
    const Result<SellerRegister> again = parseRegister(written.value);
    check(again.ok() && again.value == sellers.value, "a written register reads back the same");
    return 0;
}
