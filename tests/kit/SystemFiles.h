#pragma once
// What only one of the systems can make, for the cases that need it. A named pipe with nobody writing to it
// (opening it for reading would wait for ever) and a file size limit exist only on POSIX; a folder on Windows
// holds no pipes, but there a file another program keeps open without sharing, as Excel keeps a workbook,
// cannot be opened at all. Either is "a file the program cannot read" for the checks that need one.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace kavrel::test {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif
constexpr bool kNamedPipesInFolders = !kWindows;

// Where a test needs a pipe: what Windows cannot do, for the skip's message.
inline constexpr const char *kNoPipesOnWindows =
    "Windows has no named pipes in a folder, and a file name cannot point at a device there";

inline void makeNamedPipe(const QString &path)
{
#ifdef _WIN32
    FAIL() << "no named pipe on Windows: " << path.toStdString();
#else
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
#endif
}

// An existing file held open with no sharing while this lives: on Windows nobody else can open, replace or
// delete it. On POSIX nothing is held (the system has no such locks); holds() says so.
class HeldFile {
public:
    explicit HeldFile(const QString &path)
    {
#ifdef _WIN32
        m_handle = CreateFileW(reinterpret_cast<LPCWSTR>(QString(path).replace(u'/', u'\\').utf16()),
                               GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(m_handle, INVALID_HANDLE_VALUE) << "cannot hold " << path.toStdString() << ": " << GetLastError();
#else
        (void)path;
#endif
    }
    ~HeldFile()
    {
#ifdef _WIN32
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
#endif
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    static constexpr bool holds() { return kWindows; }

private:
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#endif
};

// Runs work with the process's file size limit at bytes, so that a write past it is refused part-way as on a
// full disk; false where the system has no such limit (Windows), and work did not run.
template <typename Work>
bool withFileSizeLimit(long long bytes, Work work)
{
#ifdef _WIN32
    (void)bytes;
    (void)work;
    return false;
#else
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    work();
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    return true;
#endif
}

} // namespace kavrel::test
