#pragma once
// A lock file left behind by a process that took it and died without releasing it, as a crash leaves it.

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

inline void leaveLockOfADeadProcess(const QString &lockPath)
{
    const pid_t child = ::fork();
    if (child == 0) {
        auto *held = new QLockFile(lockPath); // never released: the process ends holding it
        ::_exit(held->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
