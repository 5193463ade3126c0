#pragma once
// What every reader owes any input: an answer (values or an error text), and values that, written and read
// again, come back the same. A broken promise aborts, which libFuzzer reports with the input.

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}
