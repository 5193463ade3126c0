// The Windows edition of the layer: the Win32 calls, every step checked, with Windows' own code page 932.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/CodePage932.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/FontEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

// Newer than the headers mingw-w64 ships.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace kavrel::platform {

namespace {

struct Known {
    DWORD code;
    Cause cause;
};

// In this order a Qt text is matched to its number.
constexpr Known kKnown[] = {
    {ERROR_DISK_FULL, Cause::DiskFull},
    {ERROR_HANDLE_DISK_FULL, Cause::DiskFull},
    {ERROR_DISK_QUOTA_EXCEEDED, Cause::QuotaFull},
    {ERROR_FILE_TOO_LARGE, Cause::FileTooBig},
    {ERROR_ACCESS_DENIED, Cause::NoPermission},
    {ERROR_PRIVILEGE_NOT_HELD, Cause::NoPermission},
    {ERROR_WRITE_PROTECT, Cause::ReadOnlyDisk},
    {ERROR_CRC, Cause::InputOutput},
    {ERROR_IO_DEVICE, Cause::InputOutput},
    {ERROR_READ_FAULT, Cause::InputOutput},
    {ERROR_WRITE_FAULT, Cause::InputOutput},
    {ERROR_GEN_FAILURE, Cause::InputOutput},
    {ERROR_NOT_READY, Cause::InputOutput},
    {ERROR_NETNAME_DELETED, Cause::InputOutput},
    {ERROR_UNEXP_NET_ERR, Cause::InputOutput},
    {ERROR_DEV_NOT_EXIST, Cause::InputOutput},
    {ERROR_PATH_NOT_FOUND, Cause::NoFolder},
    {ERROR_FILE_NOT_FOUND, Cause::NoFolder},
    {ERROR_BAD_NETPATH, Cause::NoFolder},
    {ERROR_INVALID_DRIVE, Cause::NoFolder},
    {ERROR_DIRECTORY, Cause::FileInPath},
    {ERROR_DIRECTORY_NOT_SUPPORTED, Cause::IsFolder},
    {ERROR_FILENAME_EXCED_RANGE, Cause::NameTooLong},
    {ERROR_TOO_MANY_OPEN_FILES, Cause::TooManyOpen},
    {ERROR_SHARING_VIOLATION, Cause::InUse},
    {ERROR_LOCK_VIOLATION, Cause::InUse},
    {ERROR_USER_MAPPED_FILE, Cause::InUse},
    {ERROR_NOT_SAME_DEVICE, Cause::OtherDisk},
    {ERROR_CANT_RESOLVE_FILENAME, Cause::LinkLoop},
    {ERROR_NOT_SUPPORTED, Cause::NotSupported},
    {ERROR_INVALID_PARAMETER, Cause::NotSupported},
    {ERROR_INVALID_FUNCTION, Cause::NotSupported},
    {ERROR_NOT_ENOUGH_MEMORY, Cause::NoMemory},
    {ERROR_OUTOFMEMORY, Cause::NoMemory},
};

// The C library's words for these numbers, which a device may repeat (Qt's POSIX texts); Qt on Windows words
// the same numbers as Windows codes ("Out of paper." for ENOSPC), so they are matched as written.
constexpr struct {
    const char16_t *text;
    Known known;
} kCWords[] = {
    {u"No space left on device", {ERROR_DISK_FULL, Cause::DiskFull}},
    {u"Permission denied", {ERROR_ACCESS_DENIED, Cause::NoPermission}},
    {u"Too many open files", {ERROR_TOO_MANY_OPEN_FILES, Cause::TooManyOpen}},
    {u"No such file or directory", {ERROR_FILE_NOT_FOUND, Cause::NoFolder}},
};

SystemError lastError() { return errorOfCode(int(GetLastError())); }

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t idOf(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Backslashes, and past MAX_PATH the prefix that lifts the limit.
std::wstring native(const QString &path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (p.size() >= MAX_PATH && p.size() > 2 && p[1] == u':')
        p.prepend(QStringLiteral("\\\\?\\"));
    return p.toStdWString();
}

Opened opened(HANDLE handle, bool appends = false)
{
    if (handle == INVALID_HANDLE_VALUE)
        return {File(), lastError()};
    return {File(idOf(handle), appends), {}};
}

// Win32 takes sizes as DWORD: a larger transfer goes in several calls, as a short one would.
DWORD chunk(std::int64_t size) { return DWORD(std::min<std::int64_t>(size, 1 << 30)); }

constexpr UINT kCp932 = 932;

bool isFolder(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

SystemError errorOfCode(int code)
{
    if (code == 0)
        return {};
    for (const Known &k : kKnown)
        if (int(k.code) == code)
            return {k.cause, code};
    return {Cause::Other, code};
}

SystemError errorOfCause(Cause cause)
{
    for (const Known &k : kKnown)
        if (k.cause == cause)
            return {cause, int(k.code)};
    return {cause, 0};
}

QString systemText(const SystemError &error)
{
    if (error.code == 0)
        return {};
    // Not qt_error_string(): it reads a few numbers as the C library's, which GetLastError() numbers are not.
    for (const DWORD language : {DWORD(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD(0)}) {
        wchar_t *text = nullptr;
        const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                           FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, DWORD(error.code), language, reinterpret_cast<LPWSTR>(&text), 0,
                                       nullptr);
        if (n == 0)
            continue;
        QString words = QString::fromWCharArray(text, int(n)).trimmed();
        LocalFree(text);
        // A sentence's stop, as strerror() has none.
        if (words.endsWith(u'.'))
            words.chop(1);
        return words;
    }
    return QStringLiteral("system error %1").arg(error.code);
}

SystemError errorOfText(const QString &text)
{
    for (const Known &k : kKnown)
        if (text == qt_error_string(int(k.code)))
            return {k.cause, int(k.code)};
    for (const auto &w : kCWords)
        if (text == QStringView(w.text))
            return {w.known.cause, int(w.known.code)};
    return {Cause::Stopped, 0};
}

PathState pathState(const QString &path)
{
    // Opened without access, so that a link is followed and anything at all can be asked.
    const HANDLE h = CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    const File file(idOf(h));
    const File::Status status = file.status();
    return {status.error.failed() ? Kind::Missing : status.kind, 0};
}

SystemError checkWritable(const QString &path)
{
    // The attribute itself: an administrator may open a read-only file for writing, and the folder would let
    // the rename replace it.
    const std::wstring name = native(path);
    if (const DWORD attributes = GetFileAttributesW(name.c_str());
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return errorOfCode(ERROR_ACCESS_DENIED);
    // Opened for writing and closed unwritten: also finds a file another program keeps open (Excel does).
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    CloseHandle(h);
    return {};
}

File::~File()
{
    if (isOpen())
        CloseHandle(handleOf(m_handle));
}

File::File(File &&other) noexcept
    : m_handle(std::exchange(other.m_handle, kClosed)), m_appends(other.m_appends)
{
}

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            CloseHandle(handleOf(m_handle));
        m_handle = std::exchange(other.m_handle, kClosed);
        m_appends = other.m_appends;
    }
    return *this;
}

File::Transfer File::write(const char *data, std::int64_t size)
{
    DWORD written = 0;
    // An offset of all ones writes at the end of the file in one step, as O_APPEND does.
    OVERLAPPED atEnd{};
    atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
    if (!WriteFile(handleOf(m_handle), data, chunk(size), &written, m_appends ? &atEnd : nullptr))
        return {0, lastError()};
    return {std::int64_t(written), {}};
}

File::Transfer File::read(char *data, std::int64_t size)
{
    DWORD got = 0;
    if (!ReadFile(handleOf(m_handle), data, chunk(size), &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return {0, {}};
        return {0, errorOfCode(int(error))};
    }
    return {std::int64_t(got), {}};
}

SystemError File::syncData()
{
    return FlushFileBuffers(handleOf(m_handle)) ? SystemError() : lastError();
}

SystemError File::truncate(std::int64_t size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(handleOf(m_handle), FileEndOfFileInfo, &end, sizeof end) ? SystemError()
                                                                                              : lastError();
}

File::Status File::status() const
{
    const HANDLE h = handleOf(m_handle);
    switch (GetFileType(h)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(h, &info))
            return {Kind::Missing, 0, lastError()};
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return {Kind::Folder, 0, {}};
        return {Kind::File, (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow, {}};
    }
    case FILE_TYPE_PIPE:
        return {Kind::Pipe, 0, {}};
    case FILE_TYPE_CHAR:
        return {Kind::Device, 0, {}};
    default:
        if (const DWORD error = GetLastError(); error != NO_ERROR)
            return {Kind::Missing, 0, errorOfCode(int(error))};
        return {Kind::Device, 0, {}};
    }
}

SystemError File::close()
{
    return CloseHandle(handleOf(std::exchange(m_handle, kClosed))) ? SystemError() : lastError();
}

Opened openForReading(const QString &path)
{
    // A folder opens too, so that its kind can be told rather than a refusal.
    return opened(CreateFileW(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

Opened openForAppending(const QString &path)
{
    // Shared for writing: another copy may append its line at the same moment.
    return opened(CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                  true);
}

Temporary createBeside(const QString &target, const PathState &)
{
    // The new file takes the folder's permissions, as every new file does on Windows; a read-only old file was
    // refused before.
    const QFileInfo info(target);
    static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QChar(kLetters[QRandomGenerator::global()->bounded(int(std::size(kLetters) - 1))]);
        const QString path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' + suffix;
        const HANDLE h = CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            return {File(idOf(h)), path, {}};
        if (GetLastError() != ERROR_FILE_EXISTS)
            return {File(), {}, lastError()};
    }
    return {File(), {}, errorOfCode(ERROR_FILE_EXISTS)};
}

SystemError replace(const QString &from, const QString &to)
{
    // Write-through: the call returns once the new name is on the disk.
    return MoveFileExW(native(from).c_str(), native(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        ? SystemError()
        : lastError();
}

void syncFolder(const QString &)
{
    // MOVEFILE_WRITE_THROUGH did it.
}

SystemError removeFile(const QString &path)
{
    if (DeleteFileW(native(path).c_str()))
        return {};
    const SystemError error = lastError();
    // Windows refuses a folder as "access denied", which would send the user after permissions.
    return isFolder(path) ? errorOfCause(Cause::IsFolder) : error;
}

SystemError makeFolders(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (isFolder(folder))
        return {};
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !isFolder(parent))
        if (const SystemError e = makeFolders(parent); e.failed())
            return e;
    if (CreateDirectoryW(native(folder).c_str(), nullptr))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return isFolder(folder) ? SystemError() : errorOfCause(Cause::FileInPath);
    return errorOfCode(int(error));
}

LockCheck lockFileHeld(const QString &path)
{
    // A running copy's QLockFile keeps its handle open sharing reading only: asking to write then fails.
    const HANDLE h = CreateFileW(native(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? LockCheck{true, {}} : LockCheck{false, lastError()};
    CloseHandle(h);
    return {};
}

bool processEnded(std::int64_t pid)
{
    if (pid <= 0 || pid > std::int64_t(MAXDWORD))
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // No such process: the number is not in use. Another user's process refuses access, and runs.
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

QString defaultWorkingFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("Kavrel"));
}

QByteArray privateRuntimeFolder()
{
    // Qt on Windows reads no XDG_RUNTIME_DIR.
    return {};
}

bool systemSpeaksJapanese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

QByteArray windowlessPlatform() { return {}; }

bool hintingRoundsAdvances() { return true; }

void writeText(Stream stream, const QString &text)
{
    std::FILE *file = stream == Stream::Out ? stdout : stderr;
    const HANDLE h = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (h != INVALID_HANDLE_VALUE && h && GetConsoleMode(h, &mode)) {
        std::fflush(file);
        DWORD written = 0;
        WriteConsoleW(h, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
    std::fputs(qUtf8Printable(text), file);
}

bool writeUtf8(Stream stream, QByteArrayView utf8)
{
    std::FILE *file = stream == Stream::Out ? stdout : stderr;
    const HANDLE h = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (h == INVALID_HANDLE_VALUE || !h)
        return false;
    std::fflush(file);
    if (GetConsoleMode(h, &mode)) {
        const QString text = QString::fromUtf8(utf8);
        DWORD written = 0;
        return WriteConsoleW(h, text.utf16(), DWORD(text.size()), &written, nullptr) && written == DWORD(text.size());
    }
    // Past the C library, whose text mode would put CR before every LF.
    for (qsizetype done = 0; done < utf8.size();) {
        DWORD written = 0;
        if (!WriteFile(h, utf8.data() + done, chunk(utf8.size() - done), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool cp932Available() { return IsValidCodePage(kCp932); }

Decoded decodeCp932(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {{}, true};
    const auto convert = [&](DWORD flags) {
        const int n = MultiByteToWideChar(kCp932, flags, bytes.data(), int(bytes.size()), nullptr, 0);
        QString text(std::max(n, 0), Qt::Uninitialized);
        if (n > 0)
            MultiByteToWideChar(kCp932, flags, bytes.data(), int(bytes.size()),
                                reinterpret_cast<wchar_t *>(text.data()), n);
        return text;
    };
    if (QString text = convert(MB_ERR_INVALID_CHARS); !text.isEmpty())
        return {text, true};
    // Refused: each character read alone, U+FFFD for what is none. Without the check Windows reads a refused
    // pair as "・", which looks like text the file holds.
    QString text;
    const auto isTrail = [](unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int size = IsDBCSLeadByteEx(kCp932, b) && i + 1 < bytes.size() &&
                                 isTrail(static_cast<unsigned char>(bytes[i + 1]))
                             ? 2
                             : 1;
        wchar_t wide[2];
        const int n = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data() + i, size, wide, 2);
        text += n > 0 ? QString::fromWCharArray(wide, n) : QString(QChar::ReplacementCharacter);
        i += size;
    }
    return {text, false};
}

std::optional<QByteArray> encodeCp932(QStringView text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), nullptr, 0, nullptr,
                                      &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), n, nullptr, &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
}

} // namespace kavrel::platform
