#pragma once
// Programs of the build machine that read the results back (poppler's tools, python3), run with their output
// caught. Under wine such a program is a Linux one: wine starts it, but hands it neither the Windows pipes
// nor a process to wait on. There it runs through /bin/sh with its output in files, its exit status written
// last, and the Windows paths among its arguments turned into the Linux paths they name.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kavrel::test {

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

namespace host {

#ifdef _WIN32
// wine's own exports: absent on Windows itself.
using ToUnix = char *(CDECL *)(LPCWSTR);
using ToDos = WCHAR *(CDECL *)(LPCSTR);
inline ToUnix toUnixFunction()
{
    return reinterpret_cast<ToUnix>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}
inline ToDos toDosFunction()
{
    return reinterpret_cast<ToDos>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
}
inline bool underWine() { return toUnixFunction() && toDosFunction(); }

inline QString unixPath(const QString &windowsPath)
{
    const QString native = QDir::toNativeSeparators(windowsPath);
    char *name = toUnixFunction()(reinterpret_cast<LPCWSTR>(native.utf16()));
    if (!name)
        return windowsPath;
    const QString path = QString::fromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

inline QString dosPath(const QString &unixName)
{
    WCHAR *name = toDosFunction()(unixName.toUtf8().constData());
    if (!name)
        return {};
    QString path = QString::fromWCharArray(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path.startsWith(u"\\\\?\\") ? path.mid(4) : path;
}
#else
inline bool underWine() { return false; }
inline QString unixPath(const QString &path) { return path; }
inline QString dosPath(const QString &path) { return path; }
#endif

inline const QStringList &unixFolders()
{
    static const QStringList folders{QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"),
                                     QStringLiteral("/bin")};
    return folders;
}

inline QString shellQuoted(const QString &word)
{
    QString quoted = word;
    return u'\'' + quoted.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

inline ToolRun runThroughShell(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolRun run;
    QTemporaryDir dir;
    if (!dir.isValid())
        return run;
    // A drive-letter or rooted path is a file for the tool; options start with '-'.
    static const QRegularExpression windowsPath(QStringLiteral("^([A-Za-z]:)?[\\\\/](?![\\\\/])"));
    QString command = shellQuoted(program);
    for (const QString &a : arguments)
        command += u' ' + shellQuoted(windowsPath.match(a).hasMatch() ? unixPath(a) : a);
    const QString folder = unixPath(dir.path());
    const auto inFolder = [&](const char *name) { return shellQuoted(folder + u'/' + QLatin1String(name)); };
    const QString script = QStringLiteral("PATH=%1\nexport PATH\n%2 >%3 2>%4 </dev/null\n"
                                          "echo $? >%5 && mv %5 %6\n")
                               .arg(unixFolders().join(u':'), command, inFolder("out"), inFolder("err"),
                                    inFolder("status.part"), inFolder("status"));
    QFile file(dir.filePath(QStringLiteral("run.sh")));
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
        return run;
    file.close();
    if (!QProcess::startDetached(dosPath(QStringLiteral("/bin/sh")), {folder + QStringLiteral("/run.sh")}))
        return run;
    run.started = true;
    const QString status = dir.filePath(QStringLiteral("status"));
    for (QDeadlineTimer deadline(timeoutMs); !QFileInfo::exists(status);) {
        if (deadline.hasExpired())
            return run;
        QThread::msleep(5);
    }
    QFile statusFile(status), out(dir.filePath(QStringLiteral("out"))), err(dir.filePath(QStringLiteral("err")));
    if (statusFile.open(QIODevice::ReadOnly))
        run.exitCode = statusFile.readAll().trimmed().toInt();
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        run.err = err.readAll();
    return run;
}

} // namespace host

// Whether the build machine has the program.
inline bool hostToolAvailable(const QString &program)
{
    if (!host::underWine())
        return !QStandardPaths::findExecutable(program).isEmpty();
    for (const QString &folder : host::unixFolders())
        if (QFileInfo(host::dosPath(folder + u'/' + program)).isFile())
            return true;
    return false;
}

// The program with nothing on its input; exitCode -1 when it did not end within the time.
inline ToolRun runHostTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000)
{
    if (host::underWine())
        return host::runThroughShell(program, arguments, timeoutMs);
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    process.closeWriteChannel();
    if (process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace kavrel::test
