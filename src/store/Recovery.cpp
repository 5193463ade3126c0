/*
 * Carries the save of two list files through a crash by way of a journal with both new contents,
 * and sweeps out stray temporaries by their name pattern. listJournal and parseListJournal are the
 * two ends of one byte format and must change together. At start, finishInterruptedSave replays a
 * journal that parses, rewriting only files whose bytes differ, and deletes it unless a write
 * failed; then it stays for another try. Nothing is held in memory between calls.
 */
#include "store/Recovery.h"

#include "platform/FileSystem.h"
#include "store/SavedLabels.h"
#include "store/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

namespace kavrel::store {

namespace {

const QByteArray kMagic("KAVREL-LISTS 1\n");
// Far above two list files; anything bigger is not our journal.
constexpr qsizetype kMaxJournalBytes = 16 * 1024 * 1024;

// Hex digits hold no line feed, so the parser can take the first one after the magic as the
// digest's end.
QByteArray digest(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

bool isDataFileName(const QString &name)
{
    static const QStringList names{kSettingsFile, kOriginsFile, kVarietiesFile, kSellersFile, kMessagesFile,
                                   kListJournalFile};
    return names.contains(name);
}

// ".name.XXXXXX", as the temporary files of the checked writer are named.
QString targetOfTemporary(const QString &fileName)
{
    // The greedy group splits at the last dot: "..kavrel-lists.journal.a1B2c3" gives
    // ".kavrel-lists.journal". The journal itself does not match, as its last part has seven
    // letters.
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    return m.hasMatch() ? m.captured(1) : QString();
}

void removeTemporaries(const QDir &dir, const std::function<bool(const QString &)> &ours)
{
    // Names with a leading dot are hidden on Unix, and a listing without the Hidden flag would
    // miss them.
    const QStringList hidden = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : hidden)
        if (const QString target = targetOfTemporary(name); !target.isEmpty() && ours(target))
            platform::removeFile(dir.filePath(name));
}

} // namespace

QByteArray listJournal(const FileBytes &first, const FileBytes &second)
{
    // Lengths, not separators, bound the contents, so these may hold line feeds. A file "a"
    // holding "xy" becomes a, 2 and xy, with a line feed after the first two.
    QByteArray body;
    for (const FileBytes *f : {&first, &second})
        body += f->fileName.toUtf8() + '\n' + QByteArray::number(f->bytes.size()) + '\n' + f->bytes;
    return kMagic + digest(body) + '\n' + body;
}

SaveFault writeListJournal(const QString &folder, const FileBytes &first, const FileBytes &second)
{
    return replaceFileContent(QDir(folder).filePath(kListJournalFile), listJournal(first, second));
}

platform::SystemError dropListJournal(const QString &folder)
{
    const QString path = QDir(folder).filePath(kListJournalFile);
    const platform::SystemError e = platform::removeFile(path);
    // Syncing the folder makes the deletion last through a power cut; a journal that came back
    // would be replayed over lists edited since.
    if (!e.failed())
        platform::syncFolder(folder);
    return platform::pathState(path).kind == platform::Kind::Missing ? platform::SystemError() : e;
}

std::optional<std::pair<FileBytes, FileBytes>> parseListJournal(const QByteArray &bytes)
{
    if (!bytes.startsWith(kMagic) || bytes.size() > kMaxJournalBytes)
        return std::nullopt;
    const qsizetype digestEnd = bytes.indexOf('\n', kMagic.size());
    if (digestEnd < 0)
        return std::nullopt;
    const QByteArray body = bytes.mid(digestEnd + 1);
    // Compared before any length is read, so a journal cut short is refused here.
    if (bytes.mid(kMagic.size(), digestEnd - kMagic.size()) != digest(body))
        return std::nullopt;
    FileBytes files[2];
    qsizetype at = 0;
    // For a body starting "a", line feed, "3", line feed, "xyz", nameEnd is 1, sizeEnd 3, the
    // contents begin at 4 and the next file at 7.
    for (FileBytes &f : files) {
        const qsizetype nameEnd = body.indexOf('\n', at);
        const qsizetype sizeEnd = nameEnd < 0 ? -1 : body.indexOf('\n', nameEnd + 1);
        if (sizeEnd < 0)
            return std::nullopt;
        bool ok = false;
        const qsizetype size = body.mid(nameEnd + 1, sizeEnd - nameEnd - 1).toLongLong(&ok);
        if (!ok || size < 0 || sizeEnd + 1 + size > body.size())
            return std::nullopt;
        f.fileName = QString::fromUtf8(body.mid(at, nameEnd - at));
        f.bytes = body.mid(sizeEnd + 1, size);
        at = sizeEnd + 1 + size;
        // Only the two list files are ever written from a journal.
        if (f.fileName != kOriginsFile && f.fileName != kVarietiesFile)
            return std::nullopt;
    }
    if (at != body.size() || files[0].fileName == files[1].fileName)
        return std::nullopt;
    return std::make_pair(files[0], files[1]);
}

QString finishInterruptedSave(const QString &folder)
{
    const QDir dir(folder);
    QString problem;
    const QString journalPath = dir.filePath(kListJournalFile);
    if (platform::pathState(journalPath).kind == platform::Kind::File) {
        const Result<QByteArray> read = readFileBytes(journalPath, kListJournalFile);
        const auto pair = read.ok() ? parseListJournal(read.value) : std::nullopt;
        SaveFault fault;
        // A journal that is not whole never got to the renames: both old files are still there.
        if (pair) {
            for (const FileBytes *f : {&pair->first, &pair->second}) {
                // A kill between the two replacements leaves the first file already new; it is
                // skipped, while a missing or unreadable one is written. After a fault no further
                // file is replaced.
                const Result<QByteArray> now = readFileBytes(dir.filePath(f->fileName), f->fileName);
                if (!fault.failed() && (!now.ok() || now.value != f->bytes))
                    fault = replaceFileContent(dir.filePath(f->fileName), f->bytes);
            }
        }
        if (fault.failed())
            problem = QStringLiteral("前回のリストの保存（%1 と %2）が途中で止まっていたので仕上げようとしましたが、"
                                     "できませんでした：%3。%4")
                          .arg(kOriginsFile, kVarietiesFile, fault.reason, fault.advice);
        else if (const platform::SystemError e = dropListJournal(folder); e.failed())
            problem = QStringLiteral("前回のリストの保存を仕上げましたが、記録「%1」を消せませんでした：%2。")
                          .arg(kListJournalFile, platform::reasonOf(e));
    }
    return problem;
}

void removeLeftTemporaries(const QString &folder)
{
    const QDir dir(folder);
    removeTemporaries(dir, isDataFileName);
    const QDir labels(dir.filePath(kLabelsFolder));
    // Label names are free, so the suffix decides here instead of a fixed list.
    if (labels.exists())
        removeTemporaries(labels, [](const QString &target) { return target.endsWith(QStringLiteral(".json")); });
}

QString tidyWorkingFolder(const QString &folder)
{
    const QString problem = finishInterruptedSave(folder);
    removeLeftTemporaries(folder);
    return problem;
}

} // namespace kavrel::store
