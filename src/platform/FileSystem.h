#pragma once
// Files and folders as the store needs them, every call checked. One implementation per system
// (SystemPosix.cpp, SystemWindows.cpp) and CMake picks it; what fails comes back as a SystemError, so the
// callers never see errno or GetLastError().

#include "platform/SystemError.h"

#include <QString>

#include <cstdint>

namespace kavrel::platform {

enum class Kind { Missing, File, Folder, Pipe, Socket, Device };

// What a path names now, links followed; Missing also where the system could not tell.
struct PathState {
    Kind kind = Kind::Missing;
    std::uint32_t permissions = 0; // POSIX mode bits, given to the file that replaces it; 0 on Windows
};
PathState pathState(const QString &path);

// Whether this user may write the file itself: a file made read-only stays protected in a writable folder.
SystemError checkWritable(const QString &path);

// An open file, closed without a word when dropped; close() says what went wrong.
class File {
public:
    File() = default;
    ~File();
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return m_handle != kClosed; }

    struct Transfer {
        std::int64_t bytes = 0;
        SystemError error;
    };
    // One system call (retried when a signal interrupts it); a write may take fewer bytes than given.
    Transfer write(const char *data, std::int64_t size);
    Transfer read(char *data, std::int64_t size);

    // The data on the disk, not only in the system's cache.
    SystemError syncData();
    SystemError truncate(std::int64_t size);

    struct Status {
        Kind kind = Kind::Missing;
        std::int64_t size = 0;
        SystemError error;
    };
    // Of what was opened, not of the name, which may have changed since.
    Status status() const;

    // The handle is freed even when this fails; the failure may be a write that never reached the disk.
    SystemError close();

    // The system's handle (a file descriptor, a HANDLE), taken over.
    explicit File(std::intptr_t handle, bool appends = false) : m_handle(handle), m_appends(appends) {}

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_handle = kClosed;
    bool m_appends = false;
};

struct Opened {
    File file;
    SystemError error;
};

// For reading; a named pipe in the file's place does not hold the caller (its kind is in status()).
Opened openForReading(const QString &path);

// For reading and appending, made when missing: every write lands at the end in one piece, also when another
// process appends at the same moment.
Opened openForAppending(const QString &path);

struct Temporary {
    File file;
    QString path;
    SystemError error;
};

// A new file beside target (".name.XXXXXX"), with the permissions of the file it will replace (replaced).
Temporary createBeside(const QString &target, const PathState &replaced);

// Renames from over to, the old file at to replaced in one step.
SystemError replace(const QString &from, const QString &to);

// After a replace: the new name itself on the disk. The file is whole already, so nothing is reported.
void syncFolder(const QString &folder);

SystemError removeFile(const QString &path);

// The folder and every missing folder above it.
SystemError makeFolders(const QString &path);

// Whether a running process holds the lock file as Qt's QLockFile does (flock() on POSIX, a handle that shares
// no writing on Windows); error when the file cannot be opened to tell.
struct LockCheck {
    bool held = false;
    SystemError error;
};
LockCheck lockFileHeld(const QString &path);

// True only when the system says no process of that number runs on this computer.
bool processEnded(std::int64_t pid);

// The working folder when no launcher named one. On Debian the launcher starts the program in its folder, so
// this is the current one; on Windows a program started from the Start menu starts in its install folder, so
// this is Kavrel in the user's documents, where a clerk finds the files to back them up.
QString defaultWorkingFolder();

} // namespace kavrel::platform
