/*
 * Replaces a file's content by way of a temporary file, leaving the target alone until the last
 * step. The StagedFile constructor settles the target and creates the temporary, write() fills,
 * syncs and closes it, and commit() puts it in the target's place, in that order. A fault met in
 * the constructor is kept and returned by both later calls; a failed write or replace discards the
 * temporary. replaceFileContent() runs the whole sequence.
 */
#include "store/CheckedFile.h"

#include "platform/FileSystem.h"

#include <QFileInfo>

namespace kavrel::store {

namespace {

SaveFault stoppedFault() { return faultOf({platform::Cause::Stopped, 0}); }

SaveFault notRegularFault()
{
    return {QStringLiteral("普通のファイルではないもの（フォルダーや装置など）が同じ名前であります"),
            QStringLiteral("それを別の場所へ移してから、もう一度保存して下さい。")};
}

// The temporary file as a device for a test's filter to wrap: unbuffered, one system write per write.
class FileDevice : public QIODevice {
public:
    explicit FileDevice(platform::File &file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const platform::File::Transfer t = m_file.write(data, size);
        if (!t.error.failed())
            return t.bytes;
        // The text Qt's own file would give, which faultForDevice reads back.
        setErrorString(qt_error_string(t.error.code));
        return -1;
    }

private:
    platform::File &m_file;
};

} // namespace

SaveFault faultOf(const platform::SystemError &error)
{
    return {platform::reasonOf(error), platform::adviceOf(error), error.code};
}

// A QIODevice keeps its error as text without a code, so the system error has to be found again
// from the wording.
SaveFault faultForDevice(const QIODevice &device) { return faultOf(platform::errorOfText(device.errorString())); }

struct StagedFile::Impl {
    QString target;
    QString temporary;
    platform::File file;
    bool written = false;
    SaveFault openFault;
    DeviceFilter filter;

    SaveFault fail(SaveFault fault)
    {
        discard();
        return fault;
    }
    SaveFault fail(const platform::SystemError &error) { return fail(faultOf(error)); }

    // The file is let go before its name is removed, since Windows can refuse to delete an open
    // file. With no temporary, as after commit(), nothing is removed, so the destructor can call
    // this at any stage.
    void discard()
    {
        file = {};
        if (!temporary.isEmpty())
            platform::removeFile(temporary);
        temporary.clear();
        written = false;
    }

    SaveFault writeDirect(const QByteArray &bytes)
    {
        qsizetype done = 0;
        // A write may take only part: if 6 of 10 bytes go through, the next round offers the other
        // 4 from offset 6.
        while (done < bytes.size()) {
            const platform::File::Transfer t = file.write(bytes.constData() + done, bytes.size() - done);
            if (t.error.failed())
                return faultOf(t.error);
            // No progress and no error would otherwise repeat this loop for ever.
            if (t.bytes == 0)
                return stoppedFault();
            done += t.bytes;
        }
        return {};
    }

    SaveFault writeFiltered(const QByteArray &bytes)
    {
        // Declared before the filter's device so that it outlives the one wrapped round it.
        FileDevice fileDevice(file);
        const std::unique_ptr<QIODevice> device = filter(fileDevice);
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
    // A link whose target is gone has no canonical path; its own path is used then.
    d->target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath()
                                                                        : info.absoluteFilePath();
    const platform::PathState old = platform::pathState(d->target);
    if (old.kind == platform::Kind::Folder) {
        d->openFault = faultOf(platform::errorOfCause(platform::Cause::IsFolder));
        return;
    }
    if (old.kind != platform::Kind::Missing && old.kind != platform::Kind::File) {
        d->openFault = notRegularFault();
        return;
    }
    // A file the user made read-only stays protected, though the folder would allow replacing it.
    if (old.kind == platform::Kind::File) {
        if (const platform::SystemError e = platform::checkWritable(d->target); e.failed()) {
            d->openFault = faultOf(e);
            return;
        }
    }
    platform::Temporary made = platform::createBeside(d->target, old);
    if (made.error.failed()) {
        d->openFault = faultOf(made.error);
        return;
    }
    d->file = std::move(made.file);
    d->temporary = made.path;
}

StagedFile::~StagedFile() { cancel(); }

SaveFault StagedFile::write(const QByteArray &bytes)
{
    if (d->openFault.failed())
        return d->openFault;
    // Reached after cancel(), or on a second write() once the first has closed the file. Nothing
    // is discarded, so content already written can still be committed.
    if (!d->file.isOpen())
        return stoppedFault();
    if (const SaveFault f = d->filter ? d->writeFiltered(bytes) : d->writeDirect(bytes); f.failed())
        return d->fail(f);
    // Synced before the replace, or a power cut could leave the target's name on a file whose
    // content never reached the disk. Errors held back by the system may also show only here or at
    // close.
    if (const platform::SystemError e = d->file.syncData(); e.failed())
        return d->fail(e);
    if (const platform::SystemError e = d->file.close(); e.failed())
        return d->fail(e);
    d->written = true;
    return {};
}

SaveFault StagedFile::commit()
{
    if (d->openFault.failed())
        return d->openFault;
    // Keeps an empty or half-written temporary from taking the target's place.
    if (!d->written)
        return d->fail(stoppedFault());
    if (const platform::SystemError e = platform::replace(d->temporary, d->target); e.failed())
        return d->fail(e);
    // Forgotten once it has become the target, so that the destructor's discard() has nothing to
    // remove.
    d->temporary.clear();
    d->written = false;
    platform::syncFolder(QFileInfo(d->target).absolutePath());
    return {};
}

void StagedFile::cancel() { d->discard(); }

SaveFault replaceFileContent(const QString &path, const QByteArray &bytes, const DeviceFilter &filter)
{
    StagedFile staged(path, filter);
    // write() has already discarded the temporary on most faults, and the destructor covers the
    // rest.
    if (const SaveFault f = staged.write(bytes); f.failed())
        return f;
    return staged.commit();
}

} // namespace kavrel::store
