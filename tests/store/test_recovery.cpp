// What a killed save leaves and the next start puts right: the list pair's journal read back only when whole,
// an interrupted pair finished, temporary files of our saves removed and the user's own files kept.

#include "store/Recovery.h"
#include "store/SavedLabels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Cp932Files.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::store;

namespace {

using kavrel::test::fileBytes;
using kavrel::test::writeBytes;

// These two constants are the new contents of the pair. The first two tests build their journals
// from them.
const FileBytes kOrigins{kOriginsFile, "new origins\r\n"};
// The length 15 is given (3 + 1 + 9 + 2) because the text holds a zero byte. Without it QByteArray
// would stop there and keep only "new".
const FileBytes kVarieties{kVarietiesFile, QByteArray("new\0varieties\r\n", 15)};

TEST(ListJournal, OnlyAWholeJournalIsReadBack)
{
    const QByteArray whole = listJournal(kOrigins, kVarieties);
    const auto back = parseListJournal(whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->first, kOrigins);
    EXPECT_EQ(back->second, kVarieties);

    // The copy keeps the length of the whole journal, so a check of sizes alone would let it pass.
    // Writing to it detaches it, and whole stays intact for the rows below.
    QByteArray flipped = whole;
    flipped[flipped.size() - 3] = 'X';
    // The last two rows come complete from listJournal, so only the file names in them can be the
    // reason for refusal.
    const struct {
        const char *name;
        QByteArray bytes;
    } torn[] = {
        {"empty", {}},
        {"cut short", whole.chopped(1)},
        {"cut after the header", whole.left(whole.indexOf('\n', 20) + 1)},
        {"a byte changed", flipped},
        {"something after it", whole + "x"},
        {"another file named", listJournal({kSettingsFile, "x"}, kVarieties)},
        {"the same file twice", listJournal(kOrigins, {kOriginsFile, "y"})},
    };
    for (const auto &c : torn)
        EXPECT_FALSE(parseListJournal(c.bytes)) << c.name;
}

TEST(TidyWorkingFolder, FinishesAnInterruptedPairAndDropsATornOne)
{
    QTemporaryDir dir;
    // Killed between the two renames: santi.data new, hinsyu.data old.
    writeBytes(dir.filePath(kOriginsFile), kOrigins.bytes);
    writeBytes(dir.filePath(kVarietiesFile), "old varieties\r\n");
    // Nothing else in the folder holds the new varieties, so they can only come from the journal.
    writeBytes(dir.filePath(kListJournalFile), listJournal(kOrigins, kVarieties));
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    EXPECT_EQ(fileBytes(dir.filePath(kOriginsFile)), kOrigins.bytes);
    EXPECT_EQ(fileBytes(dir.filePath(kVarietiesFile)), kVarieties.bytes);
    // A journal left behind would be applied again at the next start, over whatever was saved
    // since.
    EXPECT_FALSE(QFile::exists(dir.filePath(kListJournalFile)));

    // A journal that is not whole never reached the renames: both files stay as they are.
    writeBytes(dir.filePath(kOriginsFile), "old origins\r\n");
    writeBytes(dir.filePath(kVarietiesFile), "old varieties\r\n");
    // Four bytes short: the file is there and not empty, yet incomplete.
    writeBytes(dir.filePath(kListJournalFile), listJournal(kOrigins, kVarieties).chopped(4));
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    EXPECT_EQ(fileBytes(dir.filePath(kOriginsFile)), "old origins\r\n");
    EXPECT_EQ(fileBytes(dir.filePath(kVarietiesFile)), "old varieties\r\n");
    // A torn journal is dropped without a message.
    EXPECT_FALSE(QFile::exists(dir.filePath(kListJournalFile)));
}

TEST(TidyWorkingFolder, RemovesOurTemporaryFilesAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(kLabelsFolder));
    // The pattern is a dot, the name of a file we save, another dot and six characters.
    const QStringList gone{u".santi.data.Ab12Cd"_qs, u".set.data.xxxxxx"_qs, u"..kavrel-lists.journal.Q1w2E3"_qs,
                           u"labels/.精米 5 Kg.json.Zz9Yy8"_qs};
    // Each name misses part of that pattern: "bak" has three characters, notes.txt is not ours,
    // santi.data has no leading dot.
    const QStringList kept{u".santi.data.bak"_qs,     u".notes.txt.Ab12Cd"_qs, u"santi.data"_qs,
                           u"labels/.精米.json.old"_qs, u"labels/精米.json"_qs,   u".kavrel.lock"_qs};
    // All get the same content, so only the name can decide.
    for (const QString &name : gone + kept)
        writeBytes(dir.filePath(name), "x");
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    for (const QString &name : gone)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
}

} // namespace
