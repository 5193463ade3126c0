#pragma once
// Code page 932 (the shop's Windows files) as the system's own converter gives it, nothing on top: ICU
// through Qt on POSIX, MultiByteToWideChar/WideCharToMultiByte on Windows. Both speak Windows' table for the
// control codes; the rules that even out what the two tables still disagree on live above, in the store.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kavrel::platform {

// Whether the system has the table at all (a Qt built without ICU has none).
bool cp932Available();

struct Decoded {
    QString text;       // where exact is false, the refused bytes show as U+FFFD
    bool exact = false; // every byte read as a character, no lead byte left over at the end
};
Decoded decodeCp932(QByteArrayView bytes);

// None when a character has no code (no look-alike is written in its place).
std::optional<QByteArray> encodeCp932(QStringView text);

} // namespace kavrel::platform
