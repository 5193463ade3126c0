// The working folder: made when missing or named when it cannot be, and held by one copy of the program.

#include "StaleLock.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kavrel::store;

TEST(StoreWorkingFolder, MadeWhenMissingNamedWhenItCannotBe)
{
    const QTemporaryDir tmp;
    EXPECT_EQ(makeWorkingFolder(tmp.path()), QString());
    const QString nested = tmp.filePath(u"a/b/kavrel"_qs);
#ifdef _WIN32
    // Windows folders take the access of the user's Documents; there are no mode bits to check.
    EXPECT_EQ(makeWorkingFolder(nested), QString());
    EXPECT_TRUE(QDir(nested).exists());
#else
    // Under the usual umask, every folder made is still private to its owner.
    const mode_t umaskBefore = ::umask(022);
    EXPECT_EQ(makeWorkingFolder(nested), QString());
    ::umask(umaskBefore);
    EXPECT_TRUE(QDir(nested).exists());
    for (const QString &made : {tmp.filePath(u"a"_qs), tmp.filePath(u"a/b"_qs), nested}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made.toStdString();
    }
#endif

    QFile file(tmp.filePath(u"file"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString underAFile = tmp.filePath(u"file/kavrel"_qs);
    EXPECT_EQ(makeWorkingFolder(underAFile),
              QString::fromUtf16(u"作業フォルダー「%1」を作れません：場所の途中に、フォルダーではなくファイルがあります。\n"
                                 u"フォルダーの場所と権限を確かめてから、もう一度起動して下さい。")
                  .arg(QDir::toNativeSeparators(underAFile)));
}

TEST(StoreWorkingFolder, OneHolderAndALockLeftByACrashIsTakenOver)
{
    const QTemporaryDir tmp;
    {
        FolderLock first(tmp.path());
        ASSERT_EQ(first.acquire(), QString());
        FolderLock second(tmp.path());
        const QString refusal = second.acquire();
        EXPECT_TRUE(refusal.startsWith(QString::fromUtf16(u"精米表示 Kavrel は、このフォルダーですでに開いています（コンピューター「")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("プロセス番号 %1）").arg(QCoreApplication::applicationPid())));
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(tmp.path())));
    }
    // Released with its holder: the next start takes it.
    EXPECT_EQ(FolderLock(tmp.path()).acquire(), QString());

    // A process that takes the lock and dies without releasing it, as a crash does.
    ASSERT_NO_FATAL_FAILURE(leaveLockOfADeadProcess(tmp.filePath(u".kavrel.lock"_qs)));
    ASSERT_TRUE(QFile::exists(tmp.filePath(u".kavrel.lock"_qs)));
    EXPECT_EQ(FolderLock(tmp.path()).acquire(), QString());
}

#ifndef _WIN32
namespace {

void writeLock(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// A lock file no running copy holds is replaced, whatever it says; one that cannot be replaced safely is named
// with what to do; and the holder's process number alone never keeps the folder shut.
TEST(StoreWorkingFolder, ALockFileThatIsNoLiveCopysLockIsHandled)
{
    // A process alive on this computer under the program's own name, working elsewhere: not the holder.
    const pid_t other = ::fork();
    if (other == 0) {
        ::pause();
        ::_exit(0);
    }
    const QByteArray app = QCoreApplication::applicationFilePath().section(u'/', -1).toUtf8();
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
    } replaced[] = {
        {"empty, as a power cut right after making it leaves it", [](const QString &p) { writeLock(p, {}); }},
        {"garbage", [](const QString &p) { writeLock(p, QByteArray(300, '\xff')); }},
        {"a live process of the same name that does not hold it",
         [&](const QString &p) {
             writeLock(p, QByteArray::number(other) + '\n' + app + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
         }},
        {"left by a copy that died", [](const QString &p) { leaveLockOfADeadProcess(p); }},
    };
    for (const auto &c : replaced) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir tmp;
        const QString lock = tmp.filePath(u".kavrel.lock"_qs);
        c.make(lock);
        FolderLock mine(tmp.path());
        EXPECT_EQ(mine.acquire(), QString());
        EXPECT_EQ(mine.notice(), QString());
        EXPECT_FALSE(FolderLock(tmp.path()).acquire().isEmpty()) << "now held by this copy";
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);

    // A folder in its place may hold what someone keeps there: named, left, and how to remove it said.
    const QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath(u".kavrel.lock/keep"_qs));
    const QString refusal = FolderLock(tmp.path()).acquire();
    EXPECT_TRUE(refusal.contains(tmp.filePath(u".kavrel.lock"_qs))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromUtf16(u"このフォルダーを削除して、もう一度起動して下さい"))) << refusal.toStdString();
    EXPECT_TRUE(QDir(tmp.filePath(u".kavrel.lock/keep"_qs)).exists());
}

// Permissions do not hold root back, so these run as an ordinary user only.
TEST(StoreWorkingFolder, AnUnreadableLockIsNamedAndAReadOnlyFolderOpensWithANotice)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads and writes whatever the permissions say";
    const QTemporaryDir tmp;
    const QString lock = tmp.filePath(u".kavrel.lock"_qs);
    writeLock(lock, "x");
    ASSERT_TRUE(QFile::setPermissions(lock, {}));
    const QString refusal = FolderLock(tmp.path()).acquire();
    EXPECT_TRUE(refusal.contains(lock) && refusal.contains(QString::fromUtf16(u"このファイルを削除して"))) << refusal.toStdString();
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner);

    const QTemporaryDir readOnly;
    ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner));
    FolderLock unlocked(readOnly.path());
    EXPECT_EQ(unlocked.acquire(), QString()) << "it opens";
    EXPECT_TRUE(unlocked.notice().contains(QString::fromUtf16(u"ほかの画面がこのフォルダーを開いていても分かりません")))
        << unlocked.notice().toStdString();
    QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif
