// Saves killed with SIGKILL at random moments, over and over, each followed by the next start's tidying:
// every file old or new, never mixed, the list pair from one save (lists, register, settings, messages, a
// saved label and the print record are saved), the print record's runs whole, no temporary file left.
// KAVREL_KILLS sets how many kills (200 by default).

#include "store/PrintLog.h"
#include "store/Recovery.h"
#include "store/SavedLabels.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdio>

#ifdef _WIN32
// Bears the same suite and test name as the forking version below, so the test is listed on both
// platforms and shows up here as skipped.
TEST(KilledSaves, EveryFileIsOldOrNewAndThePairFromOneSave)
{
    GTEST_SKIP() << "the saves run in forked processes killed with SIGKILL, which Windows has not";
}
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavrel;
using namespace kavrel::store;

namespace {

// Generation g of every file a save writes; the child saves generation after generation until it is killed.
StoredList listOf(const QString &what, int g)
{
    // Every entry carries its list, generation and place: entry 2 of generation 3 is 産地3-2. Any
    // single entry therefore tells which save wrote it.
    StoredList list;
    for (int i = 0; i < kListSize; ++i)
        list[size_t(i)] = u"%1%2-%3"_qs.arg(what).arg(g).arg(i);
    return list;
}

// Runs only in the forked child and ends only by the kill. Generations begin at 1 because the
// parent has already written generation 0, and each turn puts its number into every file it
// writes.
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
        // The name stays the same in every generation, so the parent knows which label to load.
        labels.save(u"いつもの"_qs, label, {}, 0);
        LabelContent printed;
        printed.nameText = u"印刷%1"_qs.arg(g);
        appendPrintRecord(folder, printRecordOf(printed, {}, u"P"_qs, QDateTime::currentDateTime()));
    }
}

// Undoes listOf: 産地12-3 with the prefix 産地 leaves 12-3, and the part before the dash gives 12. A
// wrong prefix or a part that is no number gives -1, which no save uses.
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
    // Unset, zero, negative or not a number all fall back to 200.
    const int kills = qEnvironmentVariableIntValue("KAVREL_KILLS") > 0 ? qEnvironmentVariableIntValue("KAVREL_KILLS") : 200;
    QTemporaryDir dir;
    {
        // Generation 0 makes lists, settings and messages readable even when a kill comes before
        // the child's first save. The register and the labels are not written here, so their
        // checks below first look whether the file exists.
        const DataDir data(dir.path());
        ASSERT_TRUE(data.saveLists(listOf(u"産地"_qs, 0), listOf(u"品種"_qs, 0), {}).ok());
        ASSERT_TRUE(data.saveSettings({}).ok());
        ASSERT_TRUE(data.saveMessages({u"本日精米0"_qs}).ok());
    }
    int mixed = 0, lost = 0, leftOver = 0;
    qint64 records = 0;
    for (int k = 0; k < kills; ++k) {
        // The child must never come back from saveForever, or it would run the rest of the test
        // and remove the folder it shares with the parent.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            saveForever(dir.path());
        // Between 0.5 ms and just under 40 ms, so that the kills fall in different files and
        // steps.
        usleep(useconds_t(QRandomGenerator::global()->bounded(500, 40000)));
        kill(pid, SIGKILL);
        int status = 0;
        // Only after this wait is the child surely gone. Tidying earlier could race with its last
        // writes.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        // The next start of the folder's owner.
        EXPECT_EQ(tidyWorkingFolder(dir.path()), QString());
        const DataDir data(dir.path());
        const Result<StoredList> origins = data.loadOrigins();
        const Result<StoredList> varieties = data.loadVarieties();
        ASSERT_TRUE(origins.ok() && varieties.ok()) << "kill " << k;
        // The first origin sets the generation that every other entry of both lists must have.
        const int g = generationOf(origins.value[0], u"産地"_qs);
        for (int i = 0; i < kListSize; ++i)
            if (generationOf(origins.value[size_t(i)], u"産地"_qs) != g ||
                generationOf(varieties.value[size_t(i)], u"品種"_qs) != g)
                ++mixed;
        // Each failed load adds one, so a round can add two here.
        lost += !data.loadSettings().ok() + !data.loadMessages().ok();
        if (QFile::exists(dir.filePath(kSellersFile)))
            lost += !data.loadRegister().ok() || !data.loadRegister().value.complete();
        // A kill may leave the folder without a finished label, which is no loss.
        const QDir labels(dir.filePath(kLabelsFolder));
        if (labels.exists() && !labels.entryList({u"*.json"_qs}, QDir::Files).isEmpty())
            lost += !SavedLabels(dir.path()).load(u"いつもの"_qs, QDate::currentDate()).ok();
        const Result<QList<QStringList>> record = readPrintLog(dir.path());
        ASSERT_TRUE(record.ok()) << record.error.toStdString();
        for (const QStringList &r : record.value)
            lost += r.size() != printLogHeader().size() || !r.at(5).startsWith(u"印刷"_qs);
        // Set, not added up: the record grows from kill to kill, so the last reading is the total.
        records = record.value.size();
        // Matches a dot, a name, a dot and six letters or digits, as in .a.json.Xy12Zq. Such names
        // are hidden on Unix, hence QDir::Hidden in the listing.
        static const QRegularExpression temporary(u"^\\..+\\.[A-Za-z0-9]{6}$"_qs);
        for (const QDir &d : {QDir(dir.path()), labels})
            for (const QString &name : d.entryList(QDir::Files | QDir::Hidden))
                leftOver += temporary.match(name).hasMatch();
        leftOver += QFile::exists(dir.filePath(kListJournalFile));
        // Stops at the first failed expectation; the three counters are judged after the loop.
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
#endif
