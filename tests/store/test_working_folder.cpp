// The working folder: made when missing or named when it cannot be, and held by one copy of the program.

#include "StaleLock.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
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
              QString::fromUtf16(u"作業フォルダ「%1」を作れません：場所の途中に、フォルダではなくファイルがあります。\n"
                                 u"フォルダの場所と権限を確かめてから、もう一度起動して下さい。")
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
        EXPECT_TRUE(refusal.startsWith(QString::fromUtf16(u"精米表示 Kavrel は、このフォルダですでに開いています（コンピューター「")))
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
