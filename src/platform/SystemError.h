#pragma once
// Why a call to the operating system failed, in words both systems share: each implementation maps its own
// numbers (errno, GetLastError()) onto a cause, and the cause carries the Japanese reason the user reads.

#include <QString>

namespace kavrel::platform {

enum class Cause {
    None,
    DiskFull,
    QuotaFull,
    FileTooBig,
    NoPermission,
    ReadOnlyDisk,
    InputOutput,
    NoFolder,
    FileInPath,
    IsFolder,
    NameTooLong,
    TooManyOpen,
    InUse,
    OtherDisk,
    LinkLoop,
    NotSupported,
    NoMemory,
    Stopped, // a write that took nothing and named no error: the file is not whole
    Other,   // a number the table does not know: shown with the number
};

struct SystemError {
    Cause cause = Cause::None;
    int code = 0; // the system's own number; 0 where none was given
    bool failed() const { return cause != Cause::None; }
    bool operator==(const SystemError &) const = default;
};

// From the system's own number (errno on POSIX, GetLastError() on Windows); 0 is no error.
SystemError errorOfCode(int code);
// The system's number for a cause the caller found itself (a folder where a file goes).
SystemError errorOfCause(Cause cause);
// From the English text a Qt device gives for a failure; a text no number has is a write that stopped.
SystemError errorOfText(const QString &text);

// "ディスクの空き容量が足りません（容量不足）" and what to do about it, in Japanese.
QString reasonOf(const SystemError &error);
QString adviceOf(const SystemError &error);

// The system's own words for the number, in English where it has them (strerror, FormatMessage); empty
// where no number was given.
QString systemText(const SystemError &error);

} // namespace kavrel::platform
