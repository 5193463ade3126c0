// The print record: RFC 4180 fields both ways, what one record holds for each sheet, and the database: whole
// records by print time and by day, a foreign or damaged file left alone, a failing write leaving the earlier
// records whole, many writers at once, and the old CSV file read in once.

#include "store/PrintLog.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "SystemFiles.h"

#include "Cp932Files.h"

#include <gtest/gtest.h>
#include <functional>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kavrel;
using namespace kavrel::store;

namespace {

using kavrel::test::fileBytes;
using kavrel::test::writeBytes;

// The case tables hold plain char16_t literals; this turns them into the QString that the calls
// and comparisons need.
QString u16(const char16_t *text) { return QString::fromUtf16(text); }

// The UTF-8 byte-order mark, three bytes long. It serves as input for the reader and as the
// expected start of the exported CSV.
const QByteArray kBom("\xEF\xBB\xBF");

TEST(PrintLogCsv, FieldsAreQuotedWhereRfc4180NeedsItAndReadBackWhole)
{
    // A field as it is in memory and the exact bytes expected for it. Quotes are expected around a
    // leading blank, a comma, a quote or a line end, and a quote inside is doubled; the empty
    // field and the blank inside 10 Kg need none.
    const struct {
        const char16_t *field;
        const char *written;
    } cases[] = {
        {u"国内産", "国内産"},
        {u"", ""},
        {u"10 Kg", "10 Kg"},
        {u" 9割", "\" 9割\""},          // a leading blank is kept by every reader only inside quotes
        {u"(秋田県", "(秋田県"},
        {u"a,b", "\"a,b\""},
        {u"say \"hi\"", "\"say \"\"hi\"\"\""},
        {u"two\nlines", "\"two\nlines\""},
        {u"cr\r\nlf", "\"cr\r\nlf\""},
    };
    for (const auto &c : cases) {
        const QString field = u16(c.field);
        EXPECT_EQ(csvRecord({field}), QByteArray(c.written) + "\r\n") << field.toStdString();
        // The field stands between two others and the record is read twice in a row, so a field
        // that swallowed a separator or the end of its record would change the count or spill into
        // its neighbours.
        const QStringList fields{u16(u"前"), field, u16(u"後")};
        const Result<QList<QStringList>> back = parseCsv(csvRecord(fields) + csvRecord(fields));
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_EQ(back.value, (QList<QStringList>{fields, fields})) << field.toStdString();
    }
}

TEST(PrintLogCsv, ReaderTakesOtherWritersFilesAndNamesAnOpenQuote)
{
    // Three departures from what csvRecord writes: a byte-order mark, bare LF line ends and a last
    // record without any. The mark must not become part of the first field, and the quoted empty
    // field is still a field.
    const Result<QList<QStringList>> lf = parseCsv(kBom + "a,b\n\"c\",\"\"\nlast,no end");
    ASSERT_TRUE(lf.ok());
    EXPECT_EQ(lf.value, (QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, u""_qs}, {u"last"_qs, u"no end"_qs}}));

    const Result<QList<QStringList>> open = parseCsv("a,b\r\n\"c,d\r\n");
    EXPECT_FALSE(open.ok());
    EXPECT_TRUE(open.error.contains(u16(u"2 行目で引用符"))) << open.error.toStdString();
    EXPECT_FALSE(parseCsv("\x90\xb8,a\r\n").ok()) << "CP932 bytes are not UTF-8";
}

// Made to touch the special cases: row 1 is the domestic total, rows 2 and 3 share it as 6割 and
// 4割, row 3 is bracketed, rows 4 and 5 stay empty. The seller's name has a comma that CSV must
// quote, and the date begins with a full-width blank.
LabelContent sampleLabel()
{
    LabelContent label;
    label.nameText = u16(u"精　　米");
    label.row(1) = {kDomestic, {}, {}, u16(u"10割"), false};
    label.row(2) = {u16(u"北海道"), u16(u"ななつぼし"), u16(u"05年産"), u16(u" 6割"), false};
    label.row(3) = {u16(u"秋田県"), u16(u"あきたこまち"), u16(u"04年産"), u16(u" 4割"), true};
    label.netContent = u16(u"5 Kg");
    label.dateText = u16(u"　令和6年3月上旬");
    label.sellerName = u16(u"稲穂農園, 本店");
    label.isBlend = true;
    return label;
}

TEST(PrintLogRecord, HoldsWhatEachSheetPrinted)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 3));
    PrintOptions options;
    options.startPosition = 2;
    options.labelCount = u16(u"4");

    const QStringList blend = printRecordFields(printRecordOf(sampleLabel(), options, u16(u"窓口のプリンター"), when));
    EXPECT_EQ(blend.size(), printLogHeader().size());
    // The start position 2 is recorded as 3, since the options count from 0 and the record from 1.
    // Table rows follow from column 6, four columns each, so row 1 takes 6 to 9.
    EXPECT_EQ(blend.mid(0, 10), (QStringList{u16(u"2024/03/05 09:07:03"), u16(u"窓口のプリンター"), u16(u"A4-6枚"),
                                             u16(u"3"), u16(u"4"), u16(u"精　　米"), kDomestic, {}, {}, u16(u"10割")}));
    // Row 3 begins at 6 + 2 × 4 = 14. The opening bracket goes before its first field and the
    // closing one after its last.
    EXPECT_EQ(blend.mid(14, 4), (QStringList{u16(u"(秋田県"), u16(u"あきたこまち"), u16(u"04年産"), u16(u" 4割)")}))
        << "a bracketed row as it was printed";
    // Five rows of four columns end at 25, so the net content starts at 26 and the last column,
    // 30, holds the number of sheets, 1 when none is set.
    EXPECT_EQ(blend.mid(26), (QStringList{u16(u"5 Kg"), kCaptionPolished, u16(u"　令和6年3月上旬"), u16(u"稲穂農園, 本店"),
                                          u"1"_qs}));

    // The ten-label sheet puts no brackets on; the small size prints row 1 alone and names its side.
    LabelContent plain = sampleLabel();
    plain.isBlend = false;
    options.tenPerSheet = true;
    const QStringList ten = printRecordFields(printRecordOf(plain, options, {}, when));
    EXPECT_EQ(ten.at(2), u16(u"A4-10枚"));
    EXPECT_EQ(ten.at(14), u16(u"秋田県"));
    options.tenPerSheet = false;
    options.smallSize = true;
    options.smallSide = 1;
    options.labelCount = u16(u"1");
    // The label still has rows 2 and 3 filled in; they have to be left out because the small size
    // does not print them. Side 1 is recorded as L.
    const QStringList small = printRecordFields(printRecordOf(plain, options, {}, when));
    EXPECT_EQ(small.at(2), u16(u"小サイズ16枚 L"));
    EXPECT_EQ(small.at(4), u16(u"1"));
    // Columns 10 to 25 are the sixteen fields of rows 2 to 5.
    EXPECT_EQ(small.mid(10, 16), QStringList(16, QString()));

    // 部数 is the last column, so records written before it keep their places.
    options.sheets = u16(u"１３");
    EXPECT_EQ(printLogHeader().constLast(), u16(u"部数"));
    // The count was typed in full-width digits and is recorded in ordinary ones.
    EXPECT_EQ(printRecordFields(printRecordOf(plain, options, {}, when)).constLast(), u"13"_qs);
}

// Printer and options are always the same, so two records differ only in time and name. Tests tell
// records apart by these two.
PrintRecord recordAt(const QDateTime &when, const QString &name = u16(u"精　　米"))
{
    LabelContent label = sampleLabel();
    label.nameText = name;
    return printRecordOf(label, {}, u16(u"P"), when);
}

QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2024, 3, day), QTime(hour, minute)); }

// What another program sees in the database, through its own connection.
QString pragma(const QString &path, const QString &name)
{
    // Declared outside the inner block because the query and the connection must be gone before
    // removeDatabase, or Qt warns that the connection is still in use. The name passed in is a
    // whole statement; if it fails, the result stays empty.
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"probe"_qs);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(name) && q.next())
                value = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(u"probe"_qs);
    return value;
}

TEST(PrintLogFile, RecordsComeBackWholeByPrintTimeAndByDay)
{
    QTemporaryDir dir;
    // Appended out of order: the record sorts by when each job printed.
    for (const QDateTime &when : {at(3, 8), at(1, 9), at(3, 7), at(2, 23, 59)})
        ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(when)).error, QString());
    const QString file = dir.filePath(kPrintLogFile);
    // SQLite keeps the WAL mode in the database file itself, so a connection opened later sees it
    // too.
    EXPECT_EQ(pragma(file, u"PRAGMA journal_mode"_qs), u"wal"_qs);
    EXPECT_FALSE(QFile::exists(dir.filePath(kOldPrintLogFile))) << "the old writer is gone";

    const PrintLog log(dir.path());
    const Result<QList<QStringList>> all = log.records();
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    ASSERT_EQ(all.value.size(), 4);
    QStringList times;
    for (const QStringList &r : all.value) {
        // The first column, the time, is cut off on both sides because it is the one field in
        // which these records differ.
        EXPECT_EQ(r.mid(1), printRecordFields(recordAt(at(1, 0))).mid(1)) << "every field as it was given";
        times << r.first();
    }
    EXPECT_EQ(times, (QStringList{u"2024/03/01 09:00:00"_qs, u"2024/03/02 23:59:00"_qs, u"2024/03/03 07:00:00"_qs,
                                  u"2024/03/03 08:00:00"_qs}));
    // The last two arguments skip one record and take two. Newest first, the 3rd at 08:00 is
    // skipped and the 3rd at 07:00 heads the page.
    EXPECT_EQ(log.records({}, Order::NewestFirst, 1, 2).value.first().first(), u"2024/03/03 07:00:00"_qs);

    // Both ends of a span belong to it: of the four records only the one of the 1st falls outside.
    const DaySpan secondAndThird{QDate(2024, 3, 2), QDate(2024, 3, 3)};
    EXPECT_EQ(log.count(secondAndThird).value, 3);
    EXPECT_EQ(log.count({QDate(2024, 3, 2), QDate(2024, 3, 2)}).value, 1) << "the last minute of the day is in it";
    EXPECT_EQ(log.count({QDate(2024, 3, 4), QDate(2024, 3, 9)}).value, 0);
    EXPECT_EQ(log.records(secondAndThird).value.first().first(), u"2024/03/02 23:59:00"_qs);

    const Result<QList<bool>> filled = log.filledColumns();
    ASSERT_TRUE(filled.ok());
    EXPECT_TRUE(filled.value.at(5)) << "名称";
    EXPECT_FALSE(filled.value.at(19)) << "産地4 of a blend of three";

    // Reading makes nothing: a folder that does not exist gives an empty record and still does not
    // exist afterwards.
    EXPECT_TRUE(readPrintLog(dir.filePath(u"nowhere"_qs)).value.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"nowhere"_qs)));
}

// A record of years is read by day through the index, not by reading every row.
TEST(PrintLogFile, ADayIsFoundThroughTheIndex)
{
    QTemporaryDir dir;
    ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(1, 9))).error, QString());
    // The work sits in a lambda with an inner block so that query and connection end before the
    // connection's name is removed.
    const QString plan = [&] {
        QString text;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"plan"_qs);
            db.setDatabaseName(dir.filePath(kPrintLogFile));
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            // The day is a half-open range, from its first moment up to but not including the next
            // day, which takes in every time of day. Column 3 of each row of the plan is SQLite's
            // description of the step, the one that names the index.
            EXPECT_TRUE(q.exec(u"EXPLAIN QUERY PLAN SELECT * FROM prints WHERE printed_at >= '2024-03-01' AND "
                               u"printed_at < '2024-03-02' ORDER BY printed_at DESC, id DESC"_qs));
            while (q.next())
                text += q.value(3).toString() + u'\n';
        }
        QSqlDatabase::removeDatabase(u"plan"_qs);
        return text;
    }();
    // The index has to be named in the plan; a plain scan of the table would give the same rows
    // and only get slower with the years.
    EXPECT_TRUE(plan.contains(u"USING INDEX prints_by_time"_qs)) << plan.toStdString();
}

TEST(PrintLogFile, TheCsvForASpreadsheetHasNoPaddingBlanks)
{
    QStringList fields = printRecordFields(recordAt(at(5, 9)));
    const QByteArray csv = printLogCsv({fields});
    ASSERT_TRUE(csv.startsWith(QByteArray(kBom + csvRecord(printLogHeader()))));
    const Result<QList<QStringList>> back = parseCsv(csv);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.value.size(), 2);
    // Record 0 is the header, so the print itself is record 1.
    const QStringList &r = back.value[1];
    EXPECT_EQ(r.at(0), u"2024/03/05 09:00:00"_qs);
    EXPECT_EQ(r.at(13), u16(u"6割")) << "「 6割」";
    EXPECT_EQ(r.at(17), u16(u"4割)")) << "「 4割)」";
    EXPECT_EQ(r.at(28), u16(u"令和6年3月上旬")) << "the full-width blank before the date";
    EXPECT_EQ(r.at(5), u16(u"精　　米")) << "blanks inside a name are the name's";
    EXPECT_TRUE(csv.endsWith("\r\n"));
    // Skips the three bytes of the byte-order mark and takes out every CR LF pair; an LF still
    // there would be a line end without its CR.
    EXPECT_FALSE(csv.mid(3).replace("\r\n", "").contains('\n')) << "CR LF after every record";
}

// Files that are not our database: named, left byte for byte as they are, nothing recorded in them.
TEST(PrintLogFile, AFileThatIsNotOurDatabaseIsNamedAndLeftAlone)
{
    // Each case builds its own thing at the path of the database and gives the reason the message
    // must contain.
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        const char16_t *told;
    } cases[] = {
        {"binary junk", [](const QString &p) { writeBytes(p, QByteArray(5000, '\x9c')); }, u"壊れているか"},
        {"the start of a database cut off",
         [](const QString &p) {
             QTemporaryDir other;
             ASSERT_EQ(appendPrintRecord(other.path(), recordAt(at(1, 9))).error, QString());
             QFile f(other.filePath(kPrintLogFile));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             // Leaves out the first 512 bytes. SQLite's file header takes up the first 100, so
             // what is left has real content but no longer begins as a database does.
             writeBytes(p, f.readAll().mid(512));
         },
         u"壊れているか"},
        {"another program's database",
         [](const QString &p) {
             {
                 // The inner block ends the connection before its name is removed, and so before
                 // the log opens the file.
                 QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"foreign"_qs);
                 db.setDatabaseName(p);
                 ASSERT_TRUE(db.open());
                 ASSERT_TRUE(QSqlQuery(db).exec(u"CREATE TABLE customers (name TEXT)"_qs));
             }
             QSqlDatabase::removeDatabase(u"foreign"_qs);
         },
         u"印刷記録ではないデータベース"},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); }, u"普通のファイルではありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(kPrintLogFile);
        c.make(path);
        const QByteArray before = fileBytes(path);
        // The message has to give three things: the reason, the name of the file, and that this
        // print was not recorded.
        const QString error = appendPrintRecord(dir.path(), recordAt(at(2, 9))).error;
        EXPECT_TRUE(error.contains(u16(c.told))) << error.toStdString();
        EXPECT_TRUE(error.contains(u16(u"印刷記録「print-log.sqlite」"))) << error.toStdString();
        EXPECT_TRUE(error.contains(u16(u"この印刷は記録されていません"))) << error.toStdString();
        const Result<QList<QStringList>> read = readPrintLog(dir.path());
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.error.contains(u16(u"印刷記録「print-log.sqlite」"))) << read.error.toStdString();
        // Compared after a refused append and a refused read, so neither may have written to the
        // file.
        EXPECT_EQ(fileBytes(path), before);
    }
}

// An empty file is what a power cut leaves right after the database was made: a new record starts in it.
TEST(PrintLogFile, AnEmptyFileBecomesTheRecord)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(kPrintLogFile), {});
    // SQLite takes a file of no bytes as an empty database. The read comes before the first
    // append, so it has to cope with a file that has no table yet.
    EXPECT_TRUE(readPrintLog(dir.path()).ok());
    ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(2, 9))).error, QString());
    EXPECT_EQ(readPrintLog(dir.path()).value.size(), 1);
}

// The system refuses the write part-way (the file size limit stands in for a full disk): the record is not
// there, the earlier ones are whole, and the user is told.
TEST(PrintLogFile, AWriteTheSystemRefusesLeavesTheEarlierRecordsWhole)
{
    QTemporaryDir dir;
    ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(1, 9))).error, QString());
    const QList<QStringList> before = readPrintLog(dir.path()).value;

    // Filled in by the lambda while the limit is in force and checked once it has run. A false
    // result means that the platform has no such limit, and the test is skipped.
    QString error;
    // Less than one page of the journal.
    if (!kavrel::test::withFileSizeLimit(1000, [&] { error = appendPrintRecord(dir.path(), recordAt(at(2, 9))).error; }))
        GTEST_SKIP() << "Windows has no file size limit to refuse a write part-way; the Linux edition's fault "
                        "sweep (PrintRecordFaultSweep) fails every write, sync and close of the record instead";

    EXPECT_TRUE(error.contains(u16(u"印刷記録「print-log.sqlite」に書き込めませんでした"))) << error.toStdString();
    EXPECT_TRUE(error.contains(u16(u"この印刷は記録されていません")));
    EXPECT_EQ(readPrintLog(dir.path()).value, before);
    // A refused write must not block the record for good: the next append goes through, and the
    // count of 2 is the first and the third print, without the refused one.
    ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(3, 9))).error, QString());
    EXPECT_EQ(readPrintLog(dir.path()).value.size(), 2);
}

// Many copies append at once (the window and kavrel-batch runs): every record lands once, whole.
TEST(PrintLogFile, ManyWritersAtOnceLoseNothing)
{
#ifdef _WIN32
    GTEST_SKIP() << "the writers are forked processes, which Windows has not; concurrent kavrel-batch runs are "
                    "checked on the Linux edition";
#else
    QTemporaryDir dir;
    // The writer's number becomes the hour and the record's number the minute, so there can be at
    // most 24 writers and 60 records each. The 200 records all have different times: record 7 of
    // writer 3 is W3-7, printed at 03:07.
    constexpr int kWriters = 20;
    constexpr int kEach = 10;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < kEach; ++i)
                if (const Status s = appendPrintRecord(dir.path(), recordAt(at(1, w, i), u"W%1-%2"_qs.arg(w).arg(i)));
                    !s.ok()) {
                    ++failed;
                    fprintf(stderr, "%s\n", qPrintable(s.error));
                }
            // Uses _exit so that the child neither removes the shared folder through QTemporaryDir
            // nor goes on into the other tests. Its exit code is the number of refused appends, at
            // most 10, which fits into the eight bits the parent gets.
            _exit(failed);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A writer that crashed or was killed did not exit normally and counts as failed, even
        // though it gave no code.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer was refused";
    }
    const Result<QList<QStringList>> all = readPrintLog(dir.path());
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    // Built in order of hour, then minute. Sorting by name would put W10 before W2, so the
    // comparison also proves the order by print time.
    QStringList expected;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i)
            expected << u"W%1-%2"_qs.arg(w).arg(i);
    QStringList names;
    for (const QStringList &r : all.value) {
        EXPECT_EQ(r.size(), printLogHeader().size());
        names << r.at(5);
    }
    EXPECT_EQ(names, expected) << "each once, in print time order";
#endif
}

// print-log.csv of an earlier version: read in once, whole, then kept under a new name.
TEST(PrintLogImport, TheOldCsvIsReadInOnceAndKeptUnderANewName)
{
    QTemporaryDir dir;
    // A run of three sheets shows that the number of sheets is read in from the file and not
    // simply set to 1.
    PrintRecord three = recordAt(at(2, 9), u16(u"二"));
    three.sheets = 3;
    const QStringList one = printRecordFields(recordAt(at(1, 9), u16(u"一")));
    const QStringList two = printRecordFields(three);
    // Two first appends at once wrote a second header; an old file may end without its line end. The first
    // version had no 部数 column: its runs were one sheet each.
    const QByteArray old = kBom + csvRecord(printLogHeader().mid(0, 30)) + csvRecord(one.mid(0, 30)) + kBom +
                           csvRecord(printLogHeader()) + csvRecord(two).chopped(2);
    writeBytes(dir.filePath(kOldPrintLogFile), old);
    // Nothing here asks for the import: the first append does it on its own. That makes three
    // records, the two from the file and the new one, which comes last by its print time.
    ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(3, 9), u16(u"三"))).error, QString());

    EXPECT_FALSE(QFile::exists(dir.filePath(kOldPrintLogFile)));
    EXPECT_EQ(fileBytes(dir.filePath(kImportedPrintLogFile)), old) << "kept as it was";
    const QList<QStringList> read = readPrintLog(dir.path()).value;
    ASSERT_EQ(read.size(), 3);
    // Its line in the file had only 30 columns; the missing last one has to come back as 1.
    EXPECT_EQ(read[0], one);
    EXPECT_EQ(read[1], two);

    // The same file put back is not read in twice; it is kept beside the first.
    writeBytes(dir.filePath(kOldPrintLogFile), old);
    // An empty text means that nothing went wrong, even though no record was added. The first kept
    // file holds its name, so this one gets the number 2.
    EXPECT_EQ(PrintLog(dir.path()).importOldRecord(), QString());
    EXPECT_EQ(readPrintLog(dir.path()).value.size(), 3);
    EXPECT_EQ(fileBytes(dir.filePath(u"print-log-imported-2.csv"_qs)), old);
}

TEST(PrintLogImport, AFileThatCannotBeReadWholeIsLeftAndNamed)
{
    const QStringList one = printRecordFields(recordAt(at(1, 9)));
    // In the glued case the last field of one record and the first of the next become one, which
    // gives 31 + 31 - 1 = 61 fields where 31 fit. Messages count records from 1. The CP932 bytes
    // cannot be UTF-8, since 0x93 never begins a character there. In the last case only the date
    // is wrong.
    const struct {
        const char *name;
        QByteArray bytes;
        const char16_t *told;
    } cases[] = {
        {"a line glued onto a line without its end", kBom + csvRecord(one).chopped(2) + csvRecord(one), u"1 件目の項目が多すぎます"},
        {"an unclosed quote", kBom + csvRecord(one) + "\"2024/03/02,x\r\n", u"引用符"},
        {"saved again in CP932", csvRecord(one) + "\x93\xfa\x8e\x9e,x\r\n", u"UTF-8として読めません"},
        {"a date that is no date", kBom + csvRecord(QStringList{u"昨日"_qs} + one.mid(1)), u"1 件目の日時「昨日」"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeBytes(dir.filePath(kOldPrintLogFile), c.bytes);
        // Called directly to get its message.
        const QString error = PrintLog(dir.path()).importOldRecord();
        EXPECT_TRUE(error.contains(u16(c.told))) << error.toStdString();
        EXPECT_TRUE(error.contains(u16(u"印刷記録「print-log.csv」を取り込めませんでした"))) << error.toStdString();
        EXPECT_EQ(fileBytes(dir.filePath(kOldPrintLogFile)), c.bytes);
        // Printing goes on into the new record, and nothing of the old file is in it.
        ASSERT_EQ(appendPrintRecord(dir.path(), recordAt(at(5, 9))).error, QString());
        // Only the new print is there. The file with the unclosed quote begins with a whole, valid
        // record, and even that one is not taken: a file is read in entirely or not at all.
        EXPECT_EQ(readPrintLog(dir.path()).value.size(), 1);
    }
}

} // namespace
