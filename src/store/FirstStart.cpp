/*
 * Fills the work folder with data files from another folder, either as samples for files still
 * absent or as an import that overwrites. Both walk the same list of names, pass over those the
 * source lacks and write through replaceFile, one file at a time. An import first reads and checks
 * every file it found, so a bad one stops it before anything is written. A write that fails midway
 * keeps the files already put in place, and their names come back beside the error.
 */
#include "store/FirstStart.h"

#include "store/DataFiles.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace kavrel::store {

// The printer and last-label files are left out, so neither seeding nor importing touches them.
QStringList dataFileNames()
{
    return {kSettingsFile, kOriginsFile, kVarietiesFile, kSellersFile, kMessagesFile};
}

namespace {

// The reader that loads the file at the start, so a file taken in is one the program can open.
QString checkWithItsReader(const QString &fileName, const QByteArray &bytes)
{
    if (fileName == kSettingsFile)
        return parseSettings(bytes, fileName).error;
    if (fileName == kOriginsFile || fileName == kVarietiesFile)
        return parseList(bytes, fileName).error;
    if (fileName == kSellersFile)
        return parseRegister(bytes, fileName).error;
    // Every other name ends here, so a name added to dataFileNames() needs its own branch unless
    // it holds messages.
    return parseMessages(bytes, fileName).error;
}

struct Found {
    QString fileName;
    QByteArray bytes;
};

Result<std::vector<Found>> readImportable(const QString &from)
{
    std::vector<Found> found;
    const QDir folder(from);
    for (const QString &fileName : dataFileNames()) {
        if (!QFileInfo(folder.filePath(fileName)).isFile())
            continue;
        Result<QByteArray> bytes = readFileBytes(folder.filePath(fileName), fileName);
        if (!bytes.ok())
            return {{}, bytes.error};
        if (const QString error = checkWithItsReader(fileName, bytes.value); !error.isEmpty())
            return {{}, error};
        // The checked bytes themselves are kept and later written, so a change in the source
        // folder after this point has no effect.
        found.push_back({fileName, std::move(bytes.value)});
    }
    if (found.empty())
        return {{},
                QStringLiteral("フォルダー「%1」には、取り込めるデータファイル（%2）がありません。")
                    .arg(QDir::toNativeSeparators(folder.absolutePath()), dataFileNames().join(u'、'))};
    return {std::move(found), {}};
}

QStringList namesOf(const std::vector<Found> &found)
{
    QStringList names;
    for (const Found &f : found)
        names << f.fileName;
    return names;
}

} // namespace

Result<QStringList> seedFromSamples(const QString &samples, const QString &work)
{
    QStringList copied;
    const QDir from(samples);
    const QDir to(work);
    for (const QString &fileName : dataFileNames()) {
        // Whatever already bears the name is kept, so a repeated run adds just what is absent.
        if (QFileInfo::exists(to.filePath(fileName)) || !QFileInfo(from.filePath(fileName)).isFile())
            continue;
        const Result<QByteArray> bytes = readFileBytes(from.filePath(fileName), fileName);
        if (!bytes.ok())
            return {copied, bytes.error};
        if (const Status written = replaceFile(to.filePath(fileName), bytes.value, fileName); !written.ok())
            return {copied, written.error};
        copied << fileName;
    }
    return {copied, {}};
}

Result<QStringList> importableDataFiles(const QString &from)
{
    const Result<std::vector<Found>> found = readImportable(from);
    // On an error the value is empty, so no names go out with it.
    return {namesOf(found.value), found.error};
}

Result<QStringList> importDataFiles(const QString &from, const QString &work)
{
    if (QDir(from).absolutePath() == QDir(work).absolutePath())
        return {{}, QStringLiteral("作業フォルダーそのものが選ばれました。前のプログラムのデータファイルがあるフォルダーを選んで下さい。")};
    const Result<std::vector<Found>> found = readImportable(from);
    if (!found.ok())
        return {{}, found.error};
    QStringList taken;
    for (const Found &f : found.value) {
        // No DataDir remembers these bytes: one that loaded different content earlier lists the
        // file in changedOnDisk() until it reads it again.
        if (const Status written = replaceFile(QDir(work).filePath(f.fileName), f.bytes, f.fileName); !written.ok())
            return {taken, written.error};
        taken << f.fileName;
    }
    return {taken, {}};
}

} // namespace kavrel::store
