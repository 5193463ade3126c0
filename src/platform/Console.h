#pragma once
// What a program needs from the system before its window: a private runtime folder for Qt and text on the
// terminal. Implemented with the files in SystemPosix.cpp and SystemWindows.cpp.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kavrel::platform {

// The folder Qt would fall back to for XDG_RUNTIME_DIR (QDir::tempPath() + "/runtime-" + the user's name),
// made with mode 0700 and named only when it is this user's folder; empty where there is none to give (a
// folder someone else owns, or a system whose Qt needs none).
QByteArray privateRuntimeFolder();

// Whether the user's system speaks Japanese where no locale variable says (LC_ALL, LC_MESSAGES, LANG): the
// display language on Windows, which sets none of them; never on POSIX, where no variable means the C locale.
bool systemSpeaksJapanese();

// The Qt platform for a program that opens no window: "offscreen", so no display is needed; empty on Windows,
// whose own platform needs no display and is the only one the program folder ships.
QByteArray windowlessPlatform();

enum class Stream { Out, Err };

// UTF-8 to a file or a pipe; to a Windows console as its own characters, which UTF-8 bytes would garble.
void writeText(Stream stream, const QString &text);

// Data for another program (a dump): to a file or a pipe byte for byte, with no CR added on Windows; to a
// Windows console as the UTF-8 text it holds. False when not all of it went.
bool writeUtf8(Stream stream, QByteArrayView utf8);

} // namespace kavrel::platform
