#include "store/WorkingFolder.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace kavrel::store {

QString workingFolderPath()
{
    const QString set = qEnvironmentVariable("KAVREL_WORK_DIR");
    return set.isEmpty() ? QDir::currentPath() : QDir(set).absolutePath();
}

QString makeWorkingFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return {};
    const platform::SystemError error = platform::makeFolders(path);
    if (!error.failed() && QFileInfo(path).isDir())
        return {};
    const QString reason =
        platform::reasonOf(error.failed() ? error : platform::errorOfCause(platform::Cause::FileInPath));
    return QStringLiteral("作業フォルダ「%1」を作れません：%2。\n"
                          "フォルダの場所と権限を確かめてから、もう一度起動して下さい。")
        .arg(QDir::toNativeSeparators(path), reason);
}

FolderLock::FolderLock(const QString &folder)
    : m_folder(folder), m_lock(QDir(folder).filePath(QStringLiteral(".kavrel.lock")))
{
    // Never stale by age: a copy may stay open for days. A holder that is no longer running is detected.
    m_lock.setStaleLockTime(0);
}

QString FolderLock::acquire()
{
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return {};
    qint64 pid = 0;
    QString host;
    QString program;
    const bool known = m_lock.getLockInfo(&pid, &host, &program);
    // A stale lock that could not be replaced (no room for the new one on a full disk): nobody holds the folder.
    if (known && host == QSysInfo::machineHostName() && platform::processEnded(pid))
        return {};
    const QString holder = known ? QStringLiteral("（コンピューター「%1」、プロセス番号 %2）").arg(host).arg(pid) : QString();
    return QStringLiteral("精米表示 Kavrel は、このフォルダですでに開いています%1。\n作業フォルダ：%2\n\n"
                          "先に開いている画面を使って下さい。同じフォルダで二つ開くと、"
                          "片方で保存した内容がもう片方の保存で消えてしまいます。")
        .arg(holder, QDir::toNativeSeparators(m_folder));
}

} // namespace kavrel::store
