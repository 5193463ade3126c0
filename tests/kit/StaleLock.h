#pragma once
// A lock file left behind by a process that took it and died without releasing it, as a crash leaves it.

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

// The test program started with this variable takes the lock it names and ends holding it (RunTests.h).
inline constexpr char kLeaveLockVariable[] = "KAVREL_TEST_LEAVE_LOCK";

inline void leaveLockOfADeadProcess(const QString &lockPath)
{
#ifdef _WIN32
    // No fork: the test program itself, started again, is the process that dies holding the lock.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLeaveLockVariable), lockPath);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the lock's holder did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);
#else
    const pid_t child = ::fork();
    if (child == 0) {
        auto *held = new QLockFile(lockPath); // never released: the process ends holding it
        ::_exit(held->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}
