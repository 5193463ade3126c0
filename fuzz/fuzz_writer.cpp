// Any UTF-16 text as messages to save: written whole, or refused with a reason; never a "?" in its place.
#include "FuzzCheck.h"
#include "store/DataFiles.h"
#include "store/TextFile.h"

using namespace kavrel::store;

// Starts from the writer: splits the text into messages, formats them and compares what is read
// back with an expectation built here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two bytes make one QChar, so an odd last byte is dropped: 5 bytes give 2 characters.
    const QString text(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
    const QStringList messages = text.split(u'\n');
    const Result<QByteArray> written = formatMessages(messages);
    if (!written.ok()) {
        check(!written.error.isEmpty() && written.value.isEmpty(), "a refusal has a text and no bytes");
        return 0;
    }
    QStringList expected;
    for (const QString &m : messages.mid(0, kMessageLimit)) {
        QString v = withCp932Twins(m);
        qsizetype blanks = 0;
        // Leading spaces and tabs do not survive the round trip; a message of nothing else is
        // expected back empty.
        while (blanks < v.size() && (v[blanks] == u' ' || v[blanks] == u'\t'))
            ++blanks;
        expected << v.mid(blanks);
    }
    const Result<QStringList> again = parseMessages(written.value);
    check(again.ok() && again.value == expected, "written messages read back as written");
    return 0;
}
