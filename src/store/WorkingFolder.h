#pragma once
// The working folder the five data files live in: where it is, making it on the first start, and holding it so
// that only one copy of the program works in it at a time (two copies would each save over the other's work).

#include <QLockFile>
#include <QString>

namespace kavrel::store {

// KAVREL_WORK_DIR when the launcher set it, else the system's default (the current folder on Debian).
QString workingFolderPath();

// Makes the folder when it is not there; the Japanese error when it cannot be made, empty on success.
QString makeWorkingFolder(const QString &path);

class FolderLock {
public:
    explicit FolderLock(const QString &folder);

    // Empty when this copy may work in the folder, else the Japanese text that says why not: it is open in
    // another copy, or the lock file is something that cannot be removed safely (a folder, a file that cannot
    // be read), named with what to do. A lock no running copy holds (a crash, a power cut, an empty or
    // garbled file) is replaced. Where no lock file can be made (a read-only folder, a full disk) the program
    // still starts, and notice() says so.
    QString acquire();
    // After acquire(): the Japanese notice when the folder could not be locked, else empty.
    QString notice() const { return m_notice; }

private:
    QString lockPath() const;

    QString m_folder;
    QLockFile m_lock;
    QString m_notice;
};

} // namespace kavrel::store
