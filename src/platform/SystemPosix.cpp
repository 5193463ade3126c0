// The POSIX edition of the layer: the C library's own calls, so a fault library preloaded below it (tests/faultfs)
// fails exactly these.

#include "platform/CodePage932.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/FontEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrel::platform {

namespace {

struct Known {
    int code;
    Cause cause;
};

// In this order a Qt text is matched to its number.
constexpr Known kKnown[] = {
    {ENOSPC, Cause::DiskFull},     {EDQUOT, Cause::QuotaFull},      {EFBIG, Cause::FileTooBig},
    {EACCES, Cause::NoPermission}, {EPERM, Cause::NoPermission},    {EROFS, Cause::ReadOnlyDisk},
    {EIO, Cause::InputOutput},     {ENOENT, Cause::NoFolder},       {ENOTDIR, Cause::FileInPath},
    {EISDIR, Cause::IsFolder},     {ENAMETOOLONG, Cause::NameTooLong}, {EMFILE, Cause::TooManyOpen},
    {ENFILE, Cause::TooManyOpen},  {EBUSY, Cause::InUse},           {ETXTBSY, Cause::InUse},
    {EXDEV, Cause::OtherDisk},     {ELOOP, Cause::LinkLoop},        {EINVAL, Cause::NotSupported},
    {ENOMEM, Cause::NoMemory},
};

SystemError lastError() { return errorOfCode(errno); }

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

int fdOf(std::intptr_t handle) { return int(handle); }

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::File;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Device;
}

Opened opened(int fd)
{
    if (fd < 0)
        return {File(), lastError()};
    return {File(fd), {}};
}

// ICU's table rotates three control codes against Windows' (0x1A reads as U+001C, 0x1C as U+007F, 0x7F as
// U+001A); turned back here, the layer speaks Windows' table on both systems.
char16_t controlFromIcu(char16_t c)
{
    switch (c) {
    case 0x001C: return 0x001A;
    case 0x007F: return 0x001C;
    case 0x001A: return 0x007F;
    default: return c;
    }
}

char16_t controlToIcu(char16_t c)
{
    switch (c) {
    case 0x001A: return 0x001C;
    case 0x001C: return 0x007F;
    case 0x007F: return 0x001A;
    default: return c;
    }
}

constexpr const char *kCp932 = "CP932";

} // namespace

SystemError errorOfCode(int code)
{
    if (code == 0)
        return {};
    for (const Known &k : kKnown)
        if (k.code == code)
            return {k.cause, code};
    return {Cause::Other, code};
}

SystemError errorOfCause(Cause cause)
{
    for (const Known &k : kKnown)
        if (k.cause == cause)
            return {cause, k.code};
    return {cause, 0};
}

QString systemText(const SystemError &error)
{
    return error.code == 0 ? QString() : qt_error_string(error.code);
}

SystemError errorOfText(const QString &text)
{
    for (const Known &k : kKnown)
        if (text == qt_error_string(k.code))
            return {k.cause, k.code};
    return {Cause::Stopped, 0};
}

PathState pathState(const QString &path)
{
    struct stat st {};
    if (::stat(encoded(path).constData(), &st) != 0)
        return {};
    return {kindOf(st.st_mode), std::uint32_t(st.st_mode & 07777)};
}

SystemError checkWritable(const QString &path)
{
    return ::access(encoded(path).constData(), W_OK) == 0 ? SystemError() : lastError();
}

File::~File()
{
    if (isOpen())
        ::close(fdOf(m_handle));
}

File::File(File &&other) noexcept
    : m_handle(std::exchange(other.m_handle, kClosed)), m_appends(other.m_appends)
{
}

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            ::close(fdOf(m_handle));
        m_handle = std::exchange(other.m_handle, kClosed);
        m_appends = other.m_appends;
    }
    return *this;
}

File::Transfer File::write(const char *data, std::int64_t size)
{
    for (;;) {
        const ssize_t n = ::write(fdOf(m_handle), data, size_t(size));
        if (n >= 0)
            return {n, {}};
        if (errno != EINTR)
            return {0, lastError()};
    }
}

File::Transfer File::read(char *data, std::int64_t size)
{
    for (;;) {
        const ssize_t n = ::read(fdOf(m_handle), data, size_t(size));
        if (n >= 0)
            return {n, {}};
        if (errno != EINTR)
            return {0, lastError()};
    }
}

SystemError File::syncData()
{
    return ::fdatasync(fdOf(m_handle)) == 0 ? SystemError() : lastError();
}

SystemError File::truncate(std::int64_t size)
{
    return ::ftruncate(fdOf(m_handle), off_t(size)) == 0 ? SystemError() : lastError();
}

File::Status File::status() const
{
    struct stat st {};
    if (::fstat(fdOf(m_handle), &st) != 0)
        return {Kind::Missing, 0, lastError()};
    return {kindOf(st.st_mode), std::int64_t(st.st_size), {}};
}

SystemError File::close()
{
    const int fd = fdOf(std::exchange(m_handle, kClosed));
    // Linux frees the descriptor even when close() fails.
    return ::close(fd) == 0 ? SystemError() : lastError();
}

Opened openForReading(const QString &path)
{
    // Non-blocking, so that a named pipe in the file's place does not hold the caller for ever.
    return opened(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

Opened openForAppending(const QString &path)
{
    return opened(::open(encoded(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
}

Temporary createBeside(const QString &target, const PathState &replaced)
{
    const QFileInfo info(target);
    QByteArray pattern = encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return {File(), {}, lastError()};
    // The new file keeps the old one's permissions; a file system without them keeps its own, which is fine.
    if (replaced.kind == Kind::File)
        ::fchmod(fd, mode_t(replaced.permissions));
    else
        ::fchmod(fd, 0666 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());
    return {File(fd), QFile::decodeName(pattern), {}};
}

SystemError replace(const QString &from, const QString &to)
{
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0 ? SystemError() : lastError();
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

SystemError removeFile(const QString &path)
{
    return ::unlink(encoded(path).constData()) == 0 ? SystemError() : lastError();
}

SystemError makeFolders(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return {};
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !QFileInfo(parent).isDir())
        if (const SystemError e = makeFolders(parent); e.failed())
            return e;
    // 0700, as XDG wants its folders: other accounts on the machine do not read the shop's files.
    if (::mkdir(encoded(folder).constData(), 0700) == 0)
        return {};
    if (errno == EEXIST)
        return QFileInfo(folder).isDir() ? SystemError() : errorOfCode(ENOTDIR);
    return lastError();
}

LockCheck lockFileHeld(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {false, lastError()};
    LockCheck check;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            check.held = true;
        else
            check.error = lastError();
    }
    ::close(fd); // releases the lock this took
    return check;
}

bool processEnded(std::int64_t pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString defaultWorkingFolder() { return QDir::currentPath(); }

QByteArray privateRuntimeFolder()
{
    const uid_t uid = ::geteuid();
    const passwd *user = ::getpwuid(uid);
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
    const QByteArray path = encoded(QDir::tempPath() + QStringLiteral("/runtime-") + name);
    ::mkdir(path.constData(), 0700); // fails harmlessly when it is there
    struct stat st {};
    // Someone else's folder, or not a folder: none, and Qt says what is wrong.
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid)
        return path;
    return {};
}

bool systemSpeaksJapanese() { return false; }

QByteArray windowlessPlatform() { return QByteArrayLiteral("offscreen"); }

// FreeType through fontconfig keeps the advances Linux has always printed with.
bool hintingRoundsAdvances() { return false; }

void writeText(Stream stream, const QString &text)
{
    std::fputs(qUtf8Printable(text), stream == Stream::Out ? stdout : stderr);
}

bool writeUtf8(Stream stream, QByteArrayView utf8)
{
    std::FILE *file = stream == Stream::Out ? stdout : stderr;
    return std::fwrite(utf8.data(), 1, size_t(utf8.size()), file) == size_t(utf8.size()) && std::fflush(file) == 0;
}

bool cp932Available()
{
    static const bool available = QStringEncoder(kCp932).isValid();
    return available;
}

Decoded decodeCp932(QByteArrayView bytes)
{
    // A fresh stateless decoder each time: a lead byte left over must be an error, and the error flag never
    // clears once set.
    QStringDecoder decoder(kCp932, QStringConverter::Flag::Stateless);
    Decoded d{decoder(bytes), false};
    d.exact = decoder.isValid() && !decoder.hasError();
    for (QChar &c : d.text)
        c = QChar(controlFromIcu(c.unicode()));
    return d;
}

std::optional<QByteArray> encodeCp932(QStringView text)
{
    QString icu = text.toString();
    for (QChar &c : icu)
        if (!c.isSurrogate())
            c = QChar(controlToIcu(c.unicode()));
    QStringEncoder encoder(kCp932);
    QByteArray bytes = encoder(icu);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace kavrel::platform
