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

    // Empty when this copy now holds the folder, else the Japanese text that says it is already open there.
    // A lock left by a copy that ended without releasing it (a crash, a power cut) is taken over. Where no
    // lock file can be made (a read-only folder, a full disk) the program still starts: it can save nothing
    // there, so two copies cannot overwrite each other.
    QString acquire();

private:
    QString m_folder;
    QLockFile m_lock;
};

} // namespace kavrel::store
