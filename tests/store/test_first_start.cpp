// The first start: samples seed a new working folder without replacing anything, and the shop's own files are
// taken in byte for byte only when every one of them can be read.

#include "Cp932Files.h"
#include "store/DataFiles.h"
#include "store/FirstStart.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kavrel::store;
using kavrel::test::cp932Lines;
using kavrel::test::fileBytes;
using kavrel::test::writeBytes;

namespace {

// Three separate temporary folders, deleted with the object. Only samples is filled; work and old
// start empty. Each sample's text includes its own file name, so no two are alike and a copy under
// the wrong name would fail the byte comparison.
struct Folders {
    QTemporaryDir samples, work, old;
    Folders()
    {
        for (const QString &name : dataFileNames())
            writeBytes(QDir(samples.path()).filePath(name), cp932Lines({u"見本 "_qs + name}));
    }
    QString at(const QTemporaryDir &dir, const QString &name) const { return QDir(dir.path()).filePath(name); }
};

} // namespace

TEST(StoreFirstStart, SamplesFillOnlyWhatIsMissing)
{
    Folders f;
    const QByteArray own = cp932Lines({u"店の設定"_qs});
    // Written before seeding, so this is the one file that seeding finds already in place.
    writeBytes(f.at(f.work, kSettingsFile), own);

    const Result<QStringList> seeded = seedFromSamples(f.samples.path(), f.work.path());
    ASSERT_TRUE(seeded.ok()) << seeded.error.toStdString();
    // QStringList equality depends on order, so this fixes the sequence of the names as well as
    // which files were created.
    EXPECT_EQ(seeded.value, QStringList({kOriginsFile, kVarietiesFile, kSellersFile, kMessagesFile}));
    EXPECT_EQ(fileBytes(f.at(f.work, kSettingsFile)), own);
    EXPECT_EQ(fileBytes(f.at(f.work, kSellersFile)), fileBytes(f.at(f.samples, kSellersFile)));
    // A second run finds nothing missing and reports no names.
    EXPECT_EQ(seedFromSamples(f.samples.path(), f.work.path()).value, QStringList());
}

TEST(StoreFirstStart, TheShopsFilesReplaceTheSamplesByteForByte)
{
    Folders f;
    ASSERT_TRUE(seedFromSamples(f.samples.path(), f.work.path()).ok());
    // As another program leaves them: a short register and a list without its seller lines.
    const QByteArray sellers = cp932Lines({u"米の店　髙橋"_qs, u"東京都①丁目"_qs});
    const QByteArray origins = cp932Lines({u"新潟"_qs, u"秋田"_qs});
    // The sellers text has 髙 and ①, which CP932 encodes but the basic JIS X 0208 set lacks.
    writeBytes(f.at(f.old, kSellersFile), sellers);
    writeBytes(f.at(f.old, kOriginsFile), origins);

    // Sellers was written first, yet origins is expected first: the order is not that of writing.
    EXPECT_EQ(importableDataFiles(f.old.path()).value, QStringList({kOriginsFile, kSellersFile}));
    const Result<QStringList> taken = importDataFiles(f.old.path(), f.work.path());
    ASSERT_TRUE(taken.ok()) << taken.error.toStdString();
    EXPECT_EQ(taken.value, QStringList({kOriginsFile, kSellersFile}));
    EXPECT_EQ(fileBytes(f.at(f.work, kSellersFile)), sellers);
    EXPECT_EQ(fileBytes(f.at(f.work, kOriginsFile)), origins);
    EXPECT_EQ(fileBytes(f.at(f.work, kSettingsFile)), fileBytes(f.at(f.samples, kSettingsFile)));
    EXPECT_EQ(fileBytes(f.at(f.old, kSellersFile)), sellers); // the old folder is only read
    EXPECT_EQ(QDir(f.old.path()).entryList(QDir::Files).size(), 2);
}

TEST(StoreFirstStart, NothingIsTakenUnlessEveryFileCanBeRead)
{
    struct Case {
        const char *name;
        QByteArray messages; // mess1.data in the old folder; empty for none
        bool withSellers;
        QString errorStart;
    };
    // In the second case 0x82 opens a two-byte character, but 0x0D cannot be its second byte. NUL
    // is a valid single byte in CP932, so the third case needs more than a decoding check; its
    // array is built by count because a literal would end at the first NUL.
    const Case cases[] = {
        {"no data file at all", {}, false, u"フォルダー「"_qs},
        {"a file that is not CP932", QByteArray("\x82\r\n"), true, u"データファイル「mess1.data」"_qs},
        {"a power cut's NUL bytes", QByteArray(64, '\0'), true, u"データファイル「mess1.data」"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        ASSERT_TRUE(seedFromSamples(f.samples.path(), f.work.path()).ok());
        // Sellers comes before messages in the seeding order, so an import that copied while still
        // checking could already have replaced this readable file.
        if (c.withSellers)
            writeBytes(f.at(f.old, kSellersFile), cp932Lines({u"新しい店"_qs}));
        if (!c.messages.isEmpty())
            writeBytes(f.at(f.old, kMessagesFile), c.messages);

        const Result<QStringList> taken = importDataFiles(f.old.path(), f.work.path());
        EXPECT_FALSE(taken.ok());
        EXPECT_TRUE(taken.error.startsWith(c.errorStart)) << taken.error.toStdString();
        EXPECT_EQ(taken.value, QStringList());
        for (const QString &name : dataFileNames())
            EXPECT_EQ(fileBytes(f.at(f.work, name)), fileBytes(f.at(f.samples, name))) << name.toStdString();
    }
}

TEST(StoreFirstStart, TheWorkingFolderItselfIsNotASource)
{
    Folders f;
    ASSERT_TRUE(seedFromSamples(f.samples.path(), f.work.path()).ok());
    // The added "/." makes the two paths differ as text while naming the same folder. Seeding has
    // filled it, so the refusal cannot come from a lack of files.
    EXPECT_FALSE(importDataFiles(f.work.path() + u"/."_qs, f.work.path()).ok());
}
