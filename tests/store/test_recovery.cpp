// What a killed save leaves and the next start puts right: the list pair's journal read back only when whole,
// an interrupted pair finished, temporary files of our saves removed and the user's own files kept. Then
// saves killed with SIGKILL at random moments, over and over: every file old or new, never mixed, the list
// pair from one save (lists, register, settings, messages, a saved label and the print record are saved), the
// print record's runs whole, no temporary file after the next start.

#include "store/PrintLog.h"
#include "store/Recovery.h"
#include "store/SavedLabels.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavrel;
using namespace kavrel::store;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const FileBytes kOrigins{kOriginsFile, "new origins\r\n"};
const FileBytes kVarieties{kVarietiesFile, QByteArray("new\0varieties\r\n", 15)};

TEST(ListJournal, OnlyAWholeJournalIsReadBack)
{
    const QByteArray whole = listJournal(kOrigins, kVarieties);
    const auto back = parseListJournal(whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->first, kOrigins);
    EXPECT_EQ(back->second, kVarieties);

    QByteArray flipped = whole;
    flipped[flipped.size() - 3] = 'X';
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
    writeBytes(dir.filePath(kListJournalFile), listJournal(kOrigins, kVarieties));
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    EXPECT_EQ(fileBytes(dir.filePath(kOriginsFile)), kOrigins.bytes);
    EXPECT_EQ(fileBytes(dir.filePath(kVarietiesFile)), kVarieties.bytes);
    EXPECT_FALSE(QFile::exists(dir.filePath(kListJournalFile)));

    // A journal that is not whole never reached the renames: both files stay as they are.
    writeBytes(dir.filePath(kOriginsFile), "old origins\r\n");
    writeBytes(dir.filePath(kVarietiesFile), "old varieties\r\n");
    writeBytes(dir.filePath(kListJournalFile), listJournal(kOrigins, kVarieties).chopped(4));
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    EXPECT_EQ(fileBytes(dir.filePath(kOriginsFile)), "old origins\r\n");
    EXPECT_EQ(fileBytes(dir.filePath(kVarietiesFile)), "old varieties\r\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(kListJournalFile)));
}

TEST(TidyWorkingFolder, RemovesOurTemporaryFilesAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(kLabelsFolder));
    const QStringList gone{u".santi.data.Ab12Cd"_qs, u".set.data.xxxxxx"_qs, u"..kavrel-lists.journal.Q1w2E3"_qs,
                           u"labels/.精米 5 Kg.json.Zz9Yy8"_qs};
    const QStringList kept{u".santi.data.bak"_qs,     u".notes.txt.Ab12Cd"_qs, u"santi.data"_qs,
                           u"labels/.精米.json.old"_qs, u"labels/精米.json"_qs,   u".kavrel.lock"_qs};
    for (const QString &name : gone + kept)
        writeBytes(dir.filePath(name), "x");
    EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
    for (const QString &name : gone)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
}

// Generation g of every file a save writes; the child saves generation after generation until it is killed.
StoredList listOf(const QString &what, int g)
{
    StoredList list;
    for (int i = 0; i < kListSize; ++i)
        list[size_t(i)] = u"%1%2-%3"_qs.arg(what).arg(g).arg(i);
    return list;
}

[[noreturn]] void saveForever(const QString &folder)
{
    const DataDir data(folder);
    const SavedLabels labels(folder);
    for (int g = 1;; ++g) {
        data.saveLists(listOf(u"産地"_qs, g), listOf(u"品種"_qs, g), {u"販売者%1"_qs.arg(g), {}, {}});
        Settings s;
        s.blendWord = u"ブレンド%1"_qs.arg(g);
        data.saveSettings(s);
        data.saveMessages({u"本日精米%1"_qs.arg(g)});
        SellerRegister sellers;
        sellers[0] = {u"販売者%1"_qs.arg(g), u"住所"_qs, u"電話"_qs};
        data.saveRegister(sellers);
        LabelContent label;
        label.nameText = u"精米%1"_qs.arg(g);
        labels.save(u"いつもの"_qs, label, {}, 0);
        LabelContent printed;
        printed.nameText = u"印刷%1"_qs.arg(g);
        appendPrintRecord(folder, printRecordOf(printed, {}, u"P"_qs, QDateTime::currentDateTime()));
    }
}

int generationOf(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix))
        return -1;
    bool ok = false;
    const int g = text.mid(prefix.size()).section(u'-', 0, 0).toInt(&ok);
    return ok ? g : -1;
}

TEST(KilledSaves, EveryFileIsOldOrNewAndThePairFromOneSave)
{
    const int kills = qEnvironmentVariableIntValue("KAVREL_KILLS") > 0 ? qEnvironmentVariableIntValue("KAVREL_KILLS") : 200;
    QTemporaryDir dir;
    {
        const DataDir data(dir.path());
        ASSERT_TRUE(data.saveLists(listOf(u"産地"_qs, 0), listOf(u"品種"_qs, 0), {}).ok());
        ASSERT_TRUE(data.saveSettings({}).ok());
        ASSERT_TRUE(data.saveMessages({u"本日精米0"_qs}).ok());
    }
    int mixed = 0, lost = 0, leftOver = 0;
    qint64 records = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            saveForever(dir.path());
        usleep(useconds_t(QRandomGenerator::global()->bounded(500, 40000)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        // The next start of the folder's owner.
        EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
        const DataDir data(dir.path());
        const Result<StoredList> origins = data.loadOrigins();
        const Result<StoredList> varieties = data.loadVarieties();
        ASSERT_TRUE(origins.ok() && varieties.ok()) << "kill " << k;
        const int g = generationOf(origins.value[0], u"産地"_qs);
        for (int i = 0; i < kListSize; ++i)
            if (generationOf(origins.value[size_t(i)], u"産地"_qs) != g ||
                generationOf(varieties.value[size_t(i)], u"品種"_qs) != g)
                ++mixed;
        lost += !data.loadSettings().ok() + !data.loadMessages().ok();
        if (QFile::exists(dir.filePath(kSellersFile)))
            lost += !data.loadRegister().ok() || !data.loadRegister().value.complete();
        const QDir labels(dir.filePath(kLabelsFolder));
        if (labels.exists() && !labels.entryList({u"*.json"_qs}, QDir::Files).isEmpty())
            lost += !SavedLabels(dir.path()).load(u"いつもの"_qs, QDate::currentDate()).ok();
        const Result<QList<QStringList>> record = readPrintLog(dir.path());
        ASSERT_TRUE(record.ok()) << record.error.toStdString();
        for (const QStringList &r : record.value)
            lost += r.size() != printLogHeader().size() || !r.at(5).startsWith(u"印刷"_qs);
        records = record.value.size();
        static const QRegularExpression temporary(u"^\\..+\\.[A-Za-z0-9]{6}$"_qs);
        for (const QDir &d : {QDir(dir.path()), labels})
            for (const QString &name : d.entryList(QDir::Files | QDir::Hidden))
                leftOver += temporary.match(name).hasMatch();
        leftOver += QFile::exists(dir.filePath(kListJournalFile));
        if (HasFailure())
            return;
    }
    EXPECT_EQ(mixed, 0) << "list entries from another save than the first";
    EXPECT_EQ(lost, 0) << "files or records that cannot be read";
    EXPECT_EQ(leftOver, 0) << "temporary files after the next start";
    EXPECT_GT(records, 0) << "no print record was ever written: the kills came too early";
    RecordProperty("kills", kills);
    std::printf("%d kills: pairs mixed 0, files or records lost 0, temporary files left 0; %lld runs recorded\n",
                kills, records);
}

} // namespace
