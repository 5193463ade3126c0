/*
 * Replaces a file's content so that the old file stays whole until the new one is complete.
 * StagedFile makes a temporary file beside the target, write() fills, syncs and closes it, and
 * commit() renames it over the target; the calls must come in that order. Faults met in the
 * constructor are kept and returned by write() and commit(). Until the rename succeeds, a failure,
 * cancel() or the destructor removes the temporary file. System errors become a reason and advice
 * for the user through one table.
 */
#include "store/CheckedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrel::store {

namespace {

struct Reason {
    int error;
    const char16_t *reason;
    const char16_t *advice;
};

const char16_t kRetry[] = u"原因を取り除いてから、もう一度保存して下さい。";

// Searched by number in faultForError() and by message text in faultForDevice(); an entry added
// here serves both.
constexpr Reason kReasons[] = {
    {ENOSPC, u"ディスクの空き容量が足りません（容量不足）",
     u"不要なファイルを削除して空きを作ってから、もう一度保存して下さい。"},
    {EDQUOT, u"使えるディスクの容量の上限を超えました（容量不足）",
     u"不要なファイルを削除して空きを作ってから、もう一度保存して下さい。"},
    {EFBIG, u"ファイルが大きすぎます", kRetry},
    {EACCES, u"書き込みの権限がありません",
     u"フォルダとファイルの権限を確かめるか、管理者に相談して下さい。"},
    {EPERM, u"書き込みの権限がありません",
     u"フォルダとファイルの権限を確かめるか、管理者に相談して下さい。"},
    {EROFS, u"読み取り専用のディスクです（書き込みの権限がありません）",
     u"書き込めるディスクにしてから、もう一度保存して下さい。"},
    {EIO, u"ディスクの読み書きに失敗しました（入出力エラー）",
     u"ディスクやネットワークのつながりを確かめてから、もう一度保存して下さい。"},
    {ENOENT, u"保存先のフォルダが見つかりません", u"フォルダがあるか確かめてから、もう一度保存して下さい。"},
    {ENOTDIR, u"場所の途中に、フォルダではなくファイルがあります", kRetry},
    {EISDIR, u"同じ名前のフォルダがあります", u"そのフォルダの名前を変えてから、もう一度保存して下さい。"},
    {ENAMETOOLONG, u"ファイルの名前が長すぎます", u"短い名前で保存して下さい。"},
    {EMFILE, u"開いているファイルが多すぎます", u"ほかのプログラムを閉じてから、もう一度保存して下さい。"},
    {ENFILE, u"開いているファイルが多すぎます", u"ほかのプログラムを閉じてから、もう一度保存して下さい。"},
    {EBUSY, u"ファイルがほかのプログラムに使われています",
     u"ほかのプログラムを閉じてから、もう一度保存して下さい。"},
    {ETXTBSY, u"ファイルがほかのプログラムに使われています",
     u"ほかのプログラムを閉じてから、もう一度保存して下さい。"},
    {EXDEV, u"ファイルを別のディスクへ移せません", kRetry},
    {ELOOP, u"リンクがたどれません（リンクが多すぎます）", kRetry},
    {EINVAL, u"このディスクではその書き込み方ができません", kRetry},
    {ENOMEM, u"メモリーが足りません", u"ほかのプログラムを閉じてから、もう一度保存して下さい。"},
};

// A write that returned 0: nothing the system names, but the file is not whole.
SaveFault stoppedFault()
{
    return {QStringLiteral("書き込みが途中で止まりました"), QString::fromUtf16(kRetry)};
}

SaveFault notRegularFault()
{
    return {QStringLiteral("普通のファイルではないもの（フォルダや装置など）が同じ名前であります"),
            QStringLiteral("それを別の場所へ移してから、もう一度保存して下さい。")};
}

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

// The rename is already done when this runs: the new file is whole, only its name may not survive a power
// cut, so a failure here is not reported.
void syncFolder(const QString &folder)
{
    // A folder can be opened for reading only, which is enough for fsync() to store its changed
    // entries.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SaveFault faultForError(int error)
{
    for (const Reason &r : kReasons)
        if (r.error == error)
            return {QString::fromUtf16(r.reason), QString::fromUtf16(r.advice), error};
    // An error outside the table still shows its number: EMLINK, 31 on Linux, gives "エラー番号 31"
    // with the general advice.
    return {QStringLiteral("システムのエラーです（エラー番号 %1）").arg(error), QString::fromUtf16(kRetry), error};
}

SaveFault faultForDevice(const QIODevice &device)
{
    // A QIODevice keeps only a text, not the errno. Qt's files take that text from
    // qt_error_string(), so comparing it with each entry's text finds the number again. A text
    // that matches none becomes the stopped fault.
    const QString text = device.errorString();
    for (const Reason &r : kReasons)
        if (text == qt_error_string(r.error))
            return faultForError(r.error);
    return stoppedFault();
}

// An fd of 0 or more means the temporary file is open for writing; written means it is closed,
// synced and ready to rename. A non-empty temporary names a file that discard() must remove.
struct StagedFile::Impl {
    QString target;
    QString temporary;
    int fd = -1;
    bool written = false;
    SaveFault openFault;
    DeviceFilter filter;

    SaveFault fail(SaveFault fault)
    {
        discard();
        return fault;
    }
    // errno is turned into a fault before fail() runs, because close() and unlink() in discard()
    // may overwrite it.
    SaveFault failWithErrno() { return fail(faultForError(errno)); }

    // Can be called repeatedly: each step resets its own member, so a second call closes and
    // removes nothing.
    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.isEmpty())
            ::unlink(encoded(temporary).constData());
        temporary.clear();
        written = false;
    }

    SaveFault writeDirect(const QByteArray &bytes)
    {
        // write() may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at offset 4096 with 5904 left. Empty input skips the loop and gives an empty
        // file.
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return faultForError(errno);
            if (n == 0)
                return stoppedFault();
            done += n;
        }
        return {};
    }

    SaveFault writeFiltered(const QByteArray &bytes)
    {
        QFile file;
        // Unbuffered, so a disk error shows at the write that caused it. The handle stays open
        // because StagedFile::write() still has to sync and close it.
        if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return faultForDevice(file);
        // Declared after file and therefore destroyed first, while the file it writes to still
        // exists.
        const std::unique_ptr<QIODevice> device = filter(file);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 n = device->write(bytes.constData() + done, bytes.size() - done);
            if (n < 0)
                return faultForDevice(*device);
            if (n == 0)
                return stoppedFault();
            done += n;
        }
        return {};
    }
};

StagedFile::StagedFile(const QString &path, const DeviceFilter &filter) : d(std::make_unique<Impl>())
{
    d->filter = filter;
    // A link is followed, as an editor would: the file it points to is replaced, the link stays.
    const QFileInfo info(path);
    // A link whose target is missing has no canonical path; its own path is then the target.
    d->target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath()
                                                                        : info.absoluteFilePath();
    const QByteArray target = encoded(d->target);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Checked before the test for regular files, so that a folder gets the more exact message.
    if (exists && S_ISDIR(old.st_mode)) {
        d->openFault = faultForError(EISDIR);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        d->openFault = notRegularFault();
        return;
    }
    // A file the user made read-only stays protected, though the folder would allow replacing it.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        d->openFault = faultForError(errno);
        return;
    }
    const QFileInfo targetInfo(d->target);
    // The temporary file must share the target's folder, since rename() cannot cross file systems.
    // For /data/a.txt the pattern is /data/.a.txt.XXXXXX.
    QByteArray pattern = encoded(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                                 + QStringLiteral(".XXXXXX"));
    d->fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (d->fd < 0) {
        d->openFault = faultForError(errno);
        return;
    }
    // mkostemp() wrote the chosen letters over the X's, so pattern now holds the real name.
    d->temporary = QFile::decodeName(pattern);
    // The new file keeps the old one's permissions; a file system without them keeps its own, which is fine.
    if (exists)
        ::fchmod(d->fd, old.st_mode & 07777);
    else
        ::fchmod(d->fd, 0666 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());
}

StagedFile::~StagedFile() { cancel(); }

SaveFault StagedFile::write(const QByteArray &bytes)
{
    if (d->openFault.failed())
        return d->openFault;
    // Also met by a second write() after a successful one: the first content is kept and can still
    // be committed.
    if (d->fd < 0)
        return stoppedFault();
    if (const SaveFault f = d->filter ? d->writeFiltered(bytes) : d->writeDirect(bytes); f.failed())
        return d->fail(f);
    // The data must be on the disk before the rename; otherwise a power cut could leave the new
    // name on an incomplete file.
    if (::fdatasync(d->fd) != 0)
        return d->failWithErrno();
    const int fd = d->fd;
    // Forgotten before close(), or discard() would close the number again after a failure, when
    // another thread may already have reused it.
    d->fd = -1;
    // Linux frees the descriptor even when close() fails; the error may be a write that never reached the disk.
    if (::close(fd) != 0)
        return d->failWithErrno();
    d->written = true;
    return {};
}

SaveFault StagedFile::commit()
{
    if (d->openFault.failed())
        return d->openFault;
    // Covers a commit() without a successful write(), and a second commit(), which finds no
    // temporary file left to remove.
    if (!d->written)
        return d->fail(stoppedFault());
    // The name passes from old file to new in one step, so other programs see one or the other. If
    // it fails, the target keeps its old content.
    if (::rename(encoded(d->temporary).constData(), encoded(d->target).constData()) != 0)
        return d->failWithErrno();
    // The temporary name no longer exists; clearing it leaves the destructor nothing to unlink.
    d->temporary.clear();
    d->written = false;
    syncFolder(QFileInfo(d->target).absolutePath());
    return {};
}

void StagedFile::cancel() { d->discard(); }

SaveFault replaceFileContent(const QString &path, const QByteArray &bytes, const DeviceFilter &filter)
{
    StagedFile staged(path, filter);
    // On an early return the destructor of staged cleans up, so the caller has only the fault to
    // handle.
    if (const SaveFault f = staged.write(bytes); f.failed())
        return f;
    return staged.commit();
}

} // namespace kavrel::store
