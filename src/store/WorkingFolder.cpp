/*
 * Settles which folder the program works in, creates it if needed, and holds it through a lock
 * file inside it. The functions that can fail return an empty string for "go on" and a Japanese
 * message for "stop". FolderLock::acquire() first lets QLockFile try; when that is refused, it
 * examines the lock file itself to tell a live holder from a leftover. A folder that cannot be
 * locked for lack of access or space is still opened, with the reason left in m_notice.
 */
#include "store/WorkingFolder.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace kavrel::store {

QString workingFolderPath()
{
    // A variable set to an empty string counts as unset. A relative path is resolved against the
    // current folder here.
    const QString set = qEnvironmentVariable("KAVREL_WORK_DIR");
    return set.isEmpty() ? platform::defaultWorkingFolder() : QDir(set).absolutePath();
}

QString makeWorkingFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return {};
    const platform::SystemError error = platform::makeFolders(path);
    // Looks again even when no error came back: if the path is still no folder, the message falls
    // back to the FileInPath reason.
    if (!error.failed() && QFileInfo(path).isDir())
        return {};
    const QString reason =
        platform::reasonOf(error.failed() ? error : platform::errorOfCause(platform::Cause::FileInPath));
    return QStringLiteral("作業フォルダー「%1」を作れません：%2。\n"
                          "フォルダーの場所と権限を確かめてから、もう一度起動して下さい。")
        .arg(QDir::toNativeSeparators(path), reason);
}

FolderLock::FolderLock(const QString &folder)
    : m_folder(folder), m_lock(QDir(folder).filePath(QStringLiteral(".kavrel.lock")))
{
    // Never stale by age: a copy may stay open for days. A holder that is no longer running is detected.
    m_lock.setStaleLockTime(0);
}

// Must name the same file as the constructor gives m_lock, because acquire() inspects this path to
// judge that lock.
QString FolderLock::lockPath() const { return QDir(m_folder).filePath(QStringLiteral(".kavrel.lock")); }

QString FolderLock::acquire()
{
    m_notice.clear();
    const QString shownLock = QDir::toNativeSeparators(lockPath());
    // Returns the empty string that callers read as success, so m_notice is the sole sign that no
    // lock is held.
    const auto unlocked = [&](const QString &why) {
        m_notice = QStringLiteral("作業フォルダー「%1」に、ほかの画面と同時に開かないための印（%2）を作れませんでした：%3。\n"
                                  "このまま開きますが、ほかの画面がこのフォルダーを開いていても分かりません。"
                                  "保存できないときは、フォルダーの書き込みの権限とディスクの空き容量を確かめて下さい。")
                       .arg(QDir::toNativeSeparators(m_folder), shownLock, why);
        return QString();
    };
    // The second pass takes the lock after the first has removed a leftover or seen it released.
    // If both passes end without the lock, the folder is reported as already open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0))
            return {};
        // Any error but LockFailedError means the lock file could not be made, not that another
        // copy holds it.
        if (m_lock.error() != QLockFile::LockFailedError) {
            const platform::SystemError writable = platform::checkWritable(m_folder);
            return unlocked(writable.failed() ? platform::reasonOf(writable)
                                              : platform::reasonOf(platform::errorOfCause(platform::Cause::InputOutput)));
        }
        const platform::PathState state = platform::pathState(lockPath());
        if (state.kind == platform::Kind::Folder)
            return QStringLiteral("作業フォルダーにある「%1」がフォルダーになっているため、開けません。\n"
                                  "これは精米表示 Kavrel が使う印のファイルの名前です。中に大事なものがないことを確かめてから、"
                                  "このフォルダーを削除して、もう一度起動して下さい。")
                .arg(shownLock);
        // Missing passes, since the holder may have released the file after tryLock() was refused.
        if (state.kind != platform::Kind::File && state.kind != platform::Kind::Missing)
            return QStringLiteral("作業フォルダーにある「%1」が普通のファイルではないため、開けません。\n"
                                  "このファイルを削除してから、もう一度起動して下さい。")
                .arg(shownLock);
        // Held means a running copy has it open; whatever the file says, nobody else does.
        platform::LockCheck check = platform::lockFileHeld(lockPath());
        if (!check.held && !check.error.failed()) {
            // A copy that is making its lock right now holds it a moment later.
            QThread::msleep(50);
            check = platform::lockFileHeld(lockPath());
        }
        if (check.error.failed() && platform::pathState(lockPath()).kind == platform::Kind::Missing)
            continue; // released meanwhile
        if (check.error.failed())
            return QStringLiteral("作業フォルダーにある印のファイル「%1」を確かめられないため、開けません：%2。\n"
                                  "ほかに精米表示 Kavrel を開いていないことを確かめてから、このファイルを削除して、"
                                  "もう一度起動して下さい。")
                .arg(shownLock, platform::reasonOf(check.error));
        if (check.held)
            break;
        // Left by a copy that ended without releasing it, or garbled: replaced.
        if (!m_lock.removeStaleLockFile() && platform::pathState(lockPath()).kind != platform::Kind::Missing) {
            qint64 pid = 0;
            QString host;
            QString program;
            // No room for the new one (a full disk) and the old holder has gone: nobody holds the folder.
            if (m_lock.getLockInfo(&pid, &host, &program) && host == QSysInfo::machineHostName() &&
                platform::processEnded(pid))
                return unlocked(platform::reasonOf(platform::errorOfCause(platform::Cause::DiskFull)));
            return QStringLiteral("作業フォルダーにある印のファイル「%1」を消せないため、開けません。\n"
                                  "ほかに精米表示 Kavrel を開いていないことを確かめてから、このファイルを削除して、"
                                  "もう一度起動して下さい。")
                .arg(shownLock);
        }
    }
    qint64 pid = 0;
    QString host;
    QString program;
    // When the lock file's details cannot be read, holder stays empty and the message just omits
    // the computer and process number.
    const bool known = m_lock.getLockInfo(&pid, &host, &program);
    const QString holder = known ? QStringLiteral("（コンピューター「%1」、プロセス番号 %2）").arg(host).arg(pid) : QString();
    return QStringLiteral("精米表示 Kavrel は、このフォルダーですでに開いています%1。\n作業フォルダー：%2\n\n"
                          "先に開いている画面を使って下さい。同じフォルダーで二つ開くと、"
                          "片方で保存した内容がもう片方の保存で消えてしまいます。")
        .arg(holder, QDir::toNativeSeparators(m_folder));
}

} // namespace kavrel::store
