// Saves that fail where the operating system fails them: the fault library (tests/faultfs, loaded with
// LD_PRELOAD; this program loads it into itself) lets the first N bytes written under the working folder
// through and then fails write() like a full disk, or fails one fdatasync(), close() or rename(). Every writer
// the user can reach is driven through the real windows for every N and every such call: each time the
// folder must stay byte for byte as it was, the Japanese error must be shown, and the windows must go on
// with what was typed, so that the next try saves it.

#include "RunTests.h"
#include "support_writers.h"

#include "StaleLock.h"
#include "store/PrintLog.h"
#include "store/Recovery.h"
#include "store/WorkingFolder.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

using namespace kavrel;
using namespace kavrel::test;

namespace {

struct FaultLibrary {
    void (*arm)(const char *, const char *, long long, int) = nullptr;
    void (*disarm)() = nullptr;
    long (*hits)() = nullptr;
};

const FaultLibrary &faults()
{
    static const FaultLibrary lib{
        reinterpret_cast<void (*)(const char *, const char *, long long, int)>(dlsym(RTLD_DEFAULT, "faultfs_arm")),
        reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "faultfs_disarm")),
        reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "faultfs_hits"))};
    return lib;
}

enum class Point { Write, Sync, Close, Rename };
const char *callName(Point p)
{
    switch (p) {
    case Point::Write: return "write";
    case Point::Sync: return "sync";
    case Point::Close: return "close";
    case Point::Rename: return "rename";
    }
    return "";
}

class SaveFaults : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        ASSERT_TRUE(faults().arm) << "the fault library is not loaded";
        start();
        writeBytes(path(u"labels.pdf"_qs), "%PDF earlier");
    }
    void TearDown() override
    {
        faults().disarm();
        WriterTest::TearDown();
    }
};

struct SweepCase {
    const char *writer;
    Point point;
};

void PrintTo(const SweepCase &c, std::ostream *os) { *os << c.writer << " / " << callName(c.point); }

class SaveFaultSweep : public SaveFaults, public ::testing::WithParamInterface<SweepCase> {};

std::vector<SweepCase> everyWriterAndPoint()
{
    std::vector<SweepCase> cases;
    std::vector<const char *> writers(std::begin(kWriters), std::end(kWriters));
    writers.push_back("printer");
    for (const char *writer : writers)
        for (Point p : {Point::Write, Point::Sync, Point::Close, Point::Rename})
            cases.push_back({writer, p});
    return cases;
}

// The Japanese reason each fault point shows by default (ENOSPC for write, EIO for the others).
QString reasonFor(Point p)
{
    return p == Point::Write ? u"ディスクの空き容量が足りません（容量不足）"_qs
                             : u"ディスクの読み書きに失敗しました（入出力エラー）"_qs;
}

// For write, N is the byte budget; for the others, how many of those calls pass before one fails. N rises
// from 0 until a save goes through: every smaller N must have failed cleanly.
TEST_P(SaveFaultSweep, OldFilesStayWholeAndTheUserIsToldAtEveryPoint)
{
    const SweepCase &c = GetParam();
    const QString writer = QString::fromLatin1(c.writer);
    const QStringList files = filesOf(writer);
    change(writer);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    const QByteArray folder = QFile::encodeName(dir.path());

    long long n = 0;
    int failures = 0;
    for (;; ++n) {
        prompts.asked.clear();
        faults().arm(folder.constData(), callName(c.point), n, 0);
        if (writer == u"messages")
            prompts.queue(PromptAnswer::Cancel); // asked only when the save failed: stay
        const bool saved = save(writer);
        const long hits = faults().hits();
        faults().disarm();
        if (saved) {
            EXPECT_EQ(hits, 0) << "a save that hit a fault reported success, N = " << n;
            break;
        }
        ++failures;
        ASSERT_GT(hits, 0) << "failed without a fault, N = " << n;
        ASSERT_EQ(snapshot(dir.path()), before) << "the folder changed, N = " << n;
        ASSERT_EQ(prompts.asked.size(), 1) << "N = " << n;
        const Prompt &shown = prompts.asked[0];
        EXPECT_EQ(shown.title, titleOf(writer));
        EXPECT_EQ(shown.icon, writer == u"messages" ? PromptIcon::Exclamation : PromptIcon::Stop);
        EXPECT_TRUE(shown.text.contains(reasonFor(c.point))) << shown.text.toStdString();
        const bool namesAFile = std::any_of(files.begin(), files.end(),
                                            [&](const QString &f) { return shown.text.contains(u"「"_qs + f) || shown.text.contains(f + u"」"_qs); });
        EXPECT_TRUE(namesAFile) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains(u"No space"_qs) || shown.text.contains(u"Input/output"_qs));
        expectGoingOn(writer);
        if (HasFailure())
            return;
    }
    // The last N let everything through: the new files are whole and hold the change.
    qsizetype total = 0;
    for (const QString &f : files)
        total += QFileInfo(dir.filePath(f)).size();
    // The list pair writes its journal first: its bytes, its sync, close and rename.
    const bool pair = writer == u"lists";
    if (pair)
        total += store::listJournal({files[0], fileBytes(path(files[0]))}, {files[1], fileBytes(path(files[1]))}).size();
    if (c.point == Point::Write)
        EXPECT_EQ(n, total) << "every byte budget below the files' size must fail";
    else
        EXPECT_EQ(n, files.size() + (pair ? 1 : 0)) << "one call per file";
    EXPECT_EQ(failures, n);
    EXPECT_NE(snapshot(dir.path()), before);
    RecordProperty("cases", failures);
    std::printf("%s / %s: %d failing cases, files changed: 0\n", c.writer, callName(c.point), failures);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SaveFaultSweep, ::testing::ValuesIn(everyWriterAndPoint()),
                         [](const ::testing::TestParamInfo<SweepCase> &info) {
                             return std::string(info.param.writer) + "_" + callName(info.param.point);
                         });

// What the system says becomes what the user reads, whatever the call.
TEST_F(SaveFaults, EachErrorNumberReadsInJapanese)
{
    const struct {
        int error;
        const char *call;
        QString reason;
    } cases[] = {
        {ENOSPC, "write", u"ディスクの空き容量が足りません（容量不足）"_qs},
        {EDQUOT, "write", u"使えるディスクの容量の上限を超えました（容量不足）"_qs},
        {EFBIG, "write", u"ファイルが大きすぎます"_qs},
        {EIO, "sync", u"ディスクの読み書きに失敗しました（入出力エラー）"_qs},
        {EACCES, "rename", u"書き込みの権限がありません"_qs},
        {EROFS, "rename", u"読み取り専用のディスクです（書き込みの権限がありません）"_qs},
        {EBUSY, "rename", u"ファイルがほかのプログラムに使われています"_qs},
        {ENOSYS, "close", u"システムのエラーです（エラー番号 38）"_qs},
    };
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray old = fileBytes(path(store::kSettingsFile));
    for (const auto &c : cases) {
        prompts.asked.clear();
        faults().arm(folder.constData(), c.call, 0, c.error);
        click(u"Command8"_qs);
        faults().disarm();
        ASSERT_EQ(prompts.asked.size(), 1) << c.error;
        EXPECT_EQ(prompts.asked[0].text.section(u'：', 1, 1).section(u'。', 0, 0), c.reason)
            << prompts.asked[0].text.toStdString();
        EXPECT_FALSE(prompts.asked[0].text.contains(QString::fromLocal8Bit(std::strerror(c.error))));
        EXPECT_EQ(fileBytes(path(store::kSettingsFile)), old);
    }
}

// The second list file cannot be put in place and the folder then takes no rename at all, so santi.data cannot
// be put back: the message says which file is new and which old instead of "left as they were", nothing is
// deleted, and once the folder takes renames again the same save goes through.
TEST_F(SaveFaults, AListsRestoreThatFailsIsToldAsItIs)
{
    change(u"lists"_qs);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    const QByteArray folder = QFile::encodeName(dir.path());

    faults().arm(folder.constData(), "renames", 2, 0); // the journal's and santi.data's go through
    const bool saved = save(u"lists"_qs);
    const long hits = faults().hits();
    faults().disarm();
    ASSERT_FALSE(saved);
    EXPECT_GE(hits, 2) << "the second file's rename and the restore's";

    QMap<QString, QByteArray> after = snapshot(dir.path());
    // The journal stays, so that the pair is finished even if the user gives up now.
    EXPECT_TRUE(after.contains(store::kListJournalFile));
    after.remove(store::kListJournalFile);
    EXPECT_EQ(after.keys(), before.keys()) << "no file deleted, no temporary file left";
    EXPECT_NE(after.value(u"santi.data"_qs), before.value(u"santi.data"_qs));
    EXPECT_EQ(after.value(u"hinsyu.data"_qs), before.value(u"hinsyu.data"_qs));

    ASSERT_EQ(prompts.asked.size(), 1);
    const Prompt &shown = prompts.asked[0];
    EXPECT_EQ(shown.title, titleOf(u"lists"_qs));
    EXPECT_EQ(shown.icon, PromptIcon::Stop);
    const std::string text = shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains(u"そのまま残っています"_qs)) << text;
    EXPECT_TRUE(shown.text.contains(u"hinsyu.data は元のまま"_qs)) << text;
    EXPECT_TRUE(shown.text.contains(u"santi.data は新しいリストになって"_qs)) << text;
    EXPECT_TRUE(shown.text.contains(u"元に戻すこともできませんでした（ディスクの読み書きに失敗しました（入出力エラー））"_qs))
        << text;
    EXPECT_TRUE(shown.text.contains(u"もう一度保存して下さい"_qs)) << text;
    expectGoingOn(u"lists"_qs);

    prompts.asked.clear();
    ASSERT_TRUE(save(u"lists"_qs));
    const QMap<QString, QByteArray> mended = snapshot(dir.path());
    EXPECT_TRUE(prompts.asked.isEmpty()) << "santi.data is this program's own: nothing to ask";
    EXPECT_EQ(mended.keys(), before.keys()) << "the journal is gone with the save it stood for";
    EXPECT_EQ(mended.value(u"santi.data"_qs), after.value(u"santi.data"_qs));
}

// A copy that crashed left its lock, and the disk is full: the lock cannot be replaced, but nobody holds the
// folder, so the program starts.
TEST(FolderLockOnAFullDisk, AStaleLockThatCannotBeReplacedDoesNotBlockTheStart)
{
    const QTemporaryDir tmp;
    ASSERT_NO_FATAL_FAILURE(leaveLockOfADeadProcess(tmp.filePath(u".kavrel.lock"_qs)));

    const QByteArray folder = QFile::encodeName(tmp.path());
    faults().arm(folder.constData(), "write", 0, 0);
    store::FolderLock lock(tmp.path());
    const QString refusal = lock.acquire();
    const long hits = faults().hits();
    faults().disarm();
    EXPECT_GT(hits, 0) << "the new lock was written";
    EXPECT_EQ(refusal, QString());

    // A holder that is alive is still refused, full disk or not.
    store::FolderLock mine(tmp.path());
    ASSERT_EQ(mine.acquire(), QString());
    faults().arm(folder.constData(), "write", 0, 0);
    EXPECT_FALSE(store::FolderLock(tmp.path()).acquire().isEmpty());
    faults().disarm();
}

// The print record under every fault point of its writes: a record is whole in the database or absent, the
// earlier records stay whole, the user reads why in Japanese, and the next print is recorded again. A run
// told "recorded" is there, and a run told "not recorded" is not.
class PrintRecordFaultSweep : public ::testing::TestWithParam<Point> {};

TEST_P(PrintRecordFaultSweep, EveryRecordIsWholeOrAbsentAndTheUserIsTold)
{
    ASSERT_TRUE(faults().arm) << "the fault library is not loaded";
    QTemporaryDir tmp;
    const QByteArray folder = QFile::encodeName(tmp.path());
    const auto recordNamed = [](const QString &name, int minute) {
        LabelContent label;
        label.nameText = name;
        return store::printRecordOf(label, {}, u"P"_qs, QDateTime(QDate(2024, 3, 1), QTime(9, 0)).addSecs(60 * minute));
    };
    const auto names = [&] {
        QStringList shown;
        const store::Result<QList<QStringList>> read = store::readPrintLog(tmp.path());
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        for (const QStringList &r : read.value)
            shown << r.at(5);
        return shown;
    };
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(store::appendPrintRecord(tmp.path(), recordNamed(u"old%1"_qs.arg(i), i)).ok());
        expected << u"old%1"_qs.arg(i);
    }
    int failures = 0;
    int cases = 0;
    long totalHits = 0;
    // For write, N is the byte budget: every third byte cuts each of SQLite's writes (24 bytes and more) before,
    // inside and after it. For sync and close, N calls pass before one fails.
    const long long step = GetParam() == Point::Write ? 3 : 1;
    for (long long n = 0; n < 100000; n += step) {
        ++cases;
        const QString name = u"try%1"_qs.arg(n);
        faults().arm(folder.constData(), callName(GetParam()), n, 0);
        const store::Status s = store::appendPrintRecord(tmp.path(), recordNamed(name, 10 + int(n)));
        const long hits = faults().hits();
        faults().disarm();
        totalHits += hits;
        if (s.ok()) {
            expected << name;
        } else {
            ++failures;
            ASSERT_GT(hits, 0) << "failed without a fault, N = " << n;
            EXPECT_TRUE(s.error.contains(u"印刷記録「print-log.sqlite」"_qs)) << s.error.toStdString();
            EXPECT_TRUE(s.error.contains(u"この印刷は記録されていません"_qs)) << s.error.toStdString();
            // SQLite reports a short write of its journal as an input/output error, as often as a full disk.
            EXPECT_TRUE(s.error.contains(reasonFor(GetParam())) || s.error.contains(reasonFor(Point::Sync)))
                << "N = " << n << ": " << s.error.toStdString();
        }
        ASSERT_EQ(names(), expected) << "N = " << n;
        // The first budget that lets the record through ends the sweep (a fault may still hit the copy into
        // the main file after the commit, or a close: neither loses the record).
        if (s.ok())
            break;
    }
    // Printing goes on after every fault: the record takes the next run.
    ASSERT_TRUE(store::appendPrintRecord(tmp.path(), recordNamed(u"after"_qs, 100000)).ok());
    expected << u"after"_qs;
    EXPECT_EQ(names(), expected);
    EXPECT_GT(totalHits, 0) << "no fault point was met";
    if (GetParam() != Point::Close) {
        EXPECT_GT(failures, 0);
    }
    RecordProperty("cases", cases);
    if (!HasFailure())
        std::printf("print record / %s: %d cases, %d refused and told, records lost or glued: 0\n", callName(GetParam()),
                    cases, failures);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, PrintRecordFaultSweep, ::testing::Values(Point::Write, Point::Sync, Point::Close),
                         [](const ::testing::TestParamInfo<Point> &info) { return std::string(callName(info.param)); });

} // namespace

// Loads the fault library into this very program when it is not there yet.
int main(int argc, char **argv)
{
    if (!dlsym(RTLD_DEFAULT, "faultfs_arm") && !getenv("KAVREL_FAULTFS_TRIED")) {
        setenv("LD_PRELOAD", KAVREL_FAULTFS, 1);
        setenv("KAVREL_FAULTFS_TRIED", "1", 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    // Children (a printer helper, say) need not carry it.
    unsetenv("LD_PRELOAD");
    return kavrel::test::runAllTests(argc, argv);
}
