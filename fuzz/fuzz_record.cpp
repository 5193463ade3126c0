// Any bytes as an earlier version's print record (print-log.csv), read once into the database.
#include "FuzzCheck.h"
#include "store/PrintLog.h"

using namespace kavrel::store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<QList<QStringList>> read = parseCsv(fuzzBytes(data, size));
    check(read.ok() != !read.error.isEmpty(), "either records or an error text");
    if (!read.ok())
        return 0;
    // Written as the record's CSV is written (its byte-order mark first), every field comes back.
    QByteArray written("\xEF\xBB\xBF");
    for (const QStringList &r : read.value)
        written += csvRecord(r);
    const Result<QList<QStringList>> again = parseCsv(written);
    check(again.ok() && again.value == read.value, "written records read back the same");
    return 0;
}
