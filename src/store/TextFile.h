#pragma once
// The one text format all five data files share: CP932 bytes, one value per line, CR LF after every line.
// Reading drops the blanks at the start of each line; writing maps the characters Windows input would have
// produced and refuses, by name, anything CP932 cannot hold. File access is whole-file and atomic.

#include "store/CheckedFile.h"
#include "store/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

namespace kavrel::store {

// The real files are a few kilobytes; anything near this is not one of ours and is refused unread.
constexpr qsizetype kMaxFileBytes = 1024 * 1024;
// Characters in one stored value. Every data file of full-width values of this length still fits the
// readers' limit (two bytes a character), so no save can write a file the next start refuses.
constexpr qsizetype kMaxValueLength = 4000;

// Values of the first maxLines lines (all lines when maxLines < 0). A line ends at CR LF, LF or a lone CR; the
// end of the last line does not start another value. Fails on a file over kMaxFileBytes, on a NUL byte (a file
// left damaged), on bytes that are not CP932 within the lines read, naming the line, on a value longer than
// kMaxValueLength, and on anything the writer would not write back. Lines saved as UTF-8 (by another
// editor) are read as UTF-8.
Result<QStringList> decodeValues(const QByteArray &bytes, const QString &fileName, qsizetype maxLines = -1);

// What a file holds after the lines its reader keeps: what writing those lines alone would drop.
struct LinesBeyond {
    qsizetype count = 0; // from the first line after the kept ones to the last one that holds a value
    QString first;       // the first of them that holds a value, as the reader would take it
    bool operator==(const LinesBeyond &) const = default;
};

// Lines after the first `kept` of a file decodeValues reads, bytes it refuses shown as the decoder gives them.
LinesBeyond linesBeyond(const QByteArray &bytes, qsizetype kept);

// "保存できるのは 101 件までのため、102 件目からの 4 件（「…」など）は保存されずに消えます。", counted in unit (件, 行).
QString lostBeyondLimit(qsizetype limit, const LinesBeyond &beyond, const QString &unit);

// A character CP932 cannot hold, and the value it stands in.
struct UnstorableCharacter {
    qsizetype value;   // index into the values checked
    QString character; // as typed: one code point, or a lone surrogate
    bool operator==(const UnstorableCharacter &) const = default;
};

// Each value followed by CR LF. Fails on a value holding a line break or a character CP932 cannot hold, on a
// value longer than kMaxValueLength, and on bytes the reader would take for UTF-8.
Result<QByteArray> encodeValues(const QStringList &values, const QString &fileName);

// encodeValues, and when characters CP932 cannot hold are why there are no bytes, each of them as data.
struct EncodedValues {
    Result<QByteArray> bytes;
    QList<UnstorableCharacter> unstorable;
};
EncodedValues encodeValuesNaming(const QStringList &values, const QString &fileName);

// Valid UTF-8 holding a character of three bytes or more: how the reader tells a UTF-8 file from CP932.
bool isUtf8Text(QByteArrayView bytes);

// Every such character of every value, each once per value, in order.
QList<UnstorableCharacter> unstorableCharacters(const QStringList &values);

// The message a window shows for them, naming each box by boxOf(value index) and the button to press again
// (none: the user only mends the text).
QString unstorableInBoxes(const QList<UnstorableCharacter> &found, const std::function<QString(qsizetype)> &boxOf,
                          const QString &saveButton);

// The characters Windows input produces where Unicode has a look-alike: 〜 becomes ～, − becomes －, and so on.
QString withCp932Twins(QString text);

// The whole file, or why not (missing, unreadable, too big).
Result<QByteArray> readFileBytes(const QString &path, const QString &fileName,
                                 const QString &noun = QStringLiteral("データファイル"));

// Replaces the file by bytes through a temporary file beside it; the old file stays whole on any failure.
Status replaceFile(const QString &path, const QByteArray &bytes, const QString &fileName,
                    const DeviceFilter &filter = {});

// "データファイル「…」に書き込めません：" with the reason, that the old file is kept (or that no file was made,
// where there was none) and what to do.
QString cannotWriteError(const QString &fileName, const SaveFault &fault, bool hadOriginal = true);

// Error texts shared by the readers.
QString tooShortError(const QString &fileName, qsizetype needed, qsizetype found);

} // namespace kavrel::store
