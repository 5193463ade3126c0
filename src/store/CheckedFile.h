#pragma once
// Replacing a file so that it is always either the old one or the new one, whole. The bytes go to a temporary
// file beside the target with every system call checked (a short write is continued, a failing one ends the
// save), then synced to the disk and closed, and only then renamed over the target. Qt's buffered QSaveFile is
// not used: its commit() reports success after its last flush failed on a full disk.

#include "platform/SystemError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace kavrel::store {

// Why a save failed, in Japanese: the reason ("ディスクの空き容量が足りません（容量不足）") and what to do.
struct SaveFault {
    QString reason;
    QString advice;
    int error = 0; // the system's error number; 0 for a fault no number names
    bool failed() const { return !reason.isEmpty(); }
};

// From what the file layer reports.
SaveFault faultOf(const platform::SystemError &error);
// From a device that reports only Qt's English text: the text is matched to its error number.
SaveFault faultForDevice(const QIODevice &device);

// Tests only: lets every write go through another device, e.g. one that fails after N bytes.
using DeviceFilter = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;

// A file written beside its target and put in place only by commit(), so several files can be staged first.
class StagedFile {
public:
    explicit StagedFile(const QString &path, const DeviceFilter &filter = {});
    ~StagedFile(); // removes the temporary file unless it was committed
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // The whole content, written, synced and closed; a failure removes the temporary file.
    SaveFault write(const QByteArray &bytes);
    // Renames the written file over the target.
    SaveFault commit();
    void cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

SaveFault replaceFileContent(const QString &path, const QByteArray &bytes, const DeviceFilter &filter = {});

} // namespace kavrel::store
