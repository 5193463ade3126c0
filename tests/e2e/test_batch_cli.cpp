// kavrel-batch as a program: its exit status, its messages, that nothing is printed unless it says so, and
// that a PDF which cannot be saved leaves the file that was there whole (the fault library, tests/faultfs,
// fails the system calls below the program).

#include "e2e/support_e2e.h"

#include "store/PrintLog.h"
#include "HostTools.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Gives each test a folder of its own, which goes away with the fixture: label files, PDFs and
// print records of one test are not seen by another. The assertion in SetUp keeps the test body
// from running without that folder.
class BatchCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The file is closed when f goes out of scope, so its bytes are written out before the caller
    // starts the program. A second call with the same name replaces the first file's content.
    QString label(const char *json, const QString &name = QStringLiteral("label.json"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir dir;
};

// A file that cannot be read gives empty bytes; compared with a known content, a file that has
// vanished therefore fails like a changed one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int count(const Dump &dump, const QString &kind)
{
    return int(dump.kinds.count(kind));
}

// Every case must end with 2, and the checks on output, PDF and print record show that the run
// stopped before it produced something. The label files are written while the table is built, so
// they are all there before the first run.
TEST_F(BatchCli, BadInputExitsWithTwoNamingTheFaultAndPrintsNothing)
{
    // Where the arguments are at fault the label is this sound one, so the status cannot come from
    // the file.
    const QString good = label(R"({"nameText": "精　　米"})", QStringLiteral("good.json"));
    const struct {
        const char *what;
        QStringList arguments;
        QString inMessage;
    } cases[] = {
        {"not JSON", {label("{nameText", QStringLiteral("a.json")), QStringLiteral("--pdf"), pdf()}, "a.json: not JSON"},
        {"a field of the wrong type", {label(R"({"isBlend": 1})", QStringLiteral("b.json")), QStringLiteral("--pdf"), pdf()},
         "\"isBlend\""},
        {"an unknown field", {label(R"({"rows": [{"kind": 1}]})", QStringLiteral("c.json")), QStringLiteral("--dump")},
         "\"rows[0].kind\": unknown field"},
        {"a label file that is not there", {dir.filePath(QStringLiteral("none.json")), QStringLiteral("--dump")},
         "cannot read " + dir.filePath(QStringLiteral("none.json"))},
        {"a PDF that cannot be written", {good, QStringLiteral("--pdf"), dir.filePath(QStringLiteral("no/such/dir/out.pdf"))},
         "no/such/dir/out.pdf"},
        {"a printer that does not exist",
         {good, QStringLiteral("--printer"), QStringLiteral("kavrel-no-such-queue"), QStringLiteral("--log-folder"), dir.path()},
         "no printer named \"kavrel-no-such-queue\""},
        {"no output chosen", {good}, "give exactly one of --pdf, --printer and --dump"},
        {"two outputs", {good, QStringLiteral("--dump"), QStringLiteral("--pdf"), pdf()}, "give exactly one of"},
        {"no label file", {QStringLiteral("--pdf"), pdf()}, "give exactly one label file"},
        {"an unknown option", {good, QStringLiteral("--pfd"), pdf()}, "pfd"},
        {"sheets beyond a hundred in the file", {label(R"({"sheets": 101})", QStringLiteral("d.json")), QStringLiteral("--pdf"), pdf()},
         "field \"sheets\": expected a whole number from 1 to 100, got 101"},
        {"sheets that are no number", {good, QStringLiteral("--sheets"), QStringLiteral("x"), QStringLiteral("--pdf"), pdf()},
         "--sheets needs a whole number from 1 to 100, got \"x\""},
        {"no sheets", {good, QStringLiteral("--sheets"), QStringLiteral("0"), QStringLiteral("--dump")}, "got \"0\""},
    };
    for (const auto &c : cases) {
        const ProcessResult r = runBatch(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.inMessage))
            << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(pdf())) << c.what;
        // The printer case has its log folder set to dir, so a record of a job would turn up here.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("print-log.sqlite")))) << c.what << ": nothing was sent";
    }
}

TEST_F(BatchCli, ARefusalExitsWithOneAndPrintsNothing)
{
    // The ten-label sheet has no room for a second raw rice.
    const QString path = label(R"({"tenPerSheet": true, "isMultiple": true, "rows": [{}, {"origin": "架空県"}]})");
    // The refusal concerns the label, not the output, so it has to be the same on both roads. Its
    // status 1 sets it apart from bad input, which ends with 2.
    for (const QStringList &output : {QStringList{QStringLiteral("--pdf"), pdf()}, QStringList{QStringLiteral("--dump")}}) {
        const ProcessResult r = runBatch(QStringList{path} + output);
        EXPECT_EQ(r.exitCode, 1) << output.first();
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.contains(QStringLiteral("A4-8枚シールに交換。"))) << err;
        EXPECT_TRUE(err.contains(QStringLiteral("原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。"))) << err;
        EXPECT_TRUE(r.out.isEmpty()) << output.first();
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

TEST_F(BatchCli, RunsThePrintButtonsRoad)
{
    // frames is the number of Box lines in the dump. With startPosition 3, eight labels asked for
    // on the eight-label sheet come down to 8 - 3 = 5; the blend case asks for 8 and gets 6, and
    // the small half stays at 1 though 5 are asked for.
    const struct {
        const char *what;
        const char *json;
        int orientation;
        int frames;            // one box per label, or per small half
        const char *mustShow;  // printed within some text of the run
    } cases[] = {
        {"brown rice takes the brown-rice heading", R"({"nameText": "玄　　米", "labelCount": "1"})", 1, 1, "調製時期"},
        {"the count is trimmed to the places after the start place", R"({"startPosition": 3, "labelCount": "8"})", 1, 5,
         "精米時期"},
        {"blend labels", R"({"isBlend": true, "rawRiceHeader": "ブレンド米", "labelCount": "8"})", 1, 6, "使用割合"},
        {"the ten-label sheet", R"({"tenPerSheet": true, "labelCount": "10"})", 1, 10, "精米時期"},
        {"one small half for side L, whatever the count", R"({"smallSize": true, "smallSide": 1, "labelCount": "5"})", 2, 1,
         "名  称"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = runBatch({label(c.json), QStringLiteral("--dump")});
        // A run that failed has no dump to parse, so the test ends here, with the later cases not
        // run.
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err.toStdString();
        const Dump dump = parseDump(r.out);
        EXPECT_EQ(dump.kinds.value(0), QStringLiteral("Orientation")) << c.what;
        EXPECT_EQ(dump.orientation, c.orientation) << c.what;
        EXPECT_EQ(count(dump, QStringLiteral("Box")), c.frames) << c.what;
        // The last two lines in this order: the page is ended before the document, and nothing is
        // drawn after it.
        EXPECT_EQ(dump.kinds.mid(dump.kinds.size() - 2), (QStringList{QStringLiteral("NewPage"), QStringLiteral("EndDoc")}))
            << c.what;
        // The text has to lie within a single Text line; one drawn in two pieces would not be
        // found.
        EXPECT_TRUE(std::any_of(dump.texts.begin(), dump.texts.end(),
                                [&](const DumpText &t) { return t.text.contains(QString::fromUtf8(c.mustShow)); }))
            << c.what;
    }
}

TEST_F(BatchCli, ARunThatDrawsNothingWritesNoFile)
{
    // A count of 0 is refused before anything is drawn, with the reason.
    const ProcessResult r = runBatch({label(R"({"labelCount": "0"})"), QStringLiteral("--pdf"), pdf()});
    // labelCount is a string and "0" reads well, so this is a refusal with 1; the bad sheets value
    // in the test of bad input is a fault of the file and gives 2.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf())) << "a blank sheet was made";
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("枚数が「0」"))) << r.err.toStdString();
}

// Only its bytes matter: the tests compare them after a failed save and do not open it as a PDF.
const QByteArray kOldPdf = "%PDF-1.4 the sheet printed yesterday\n%%EOF\n";

TEST_F(BatchCli, APdfThatCannotBeSavedLeavesTheOldFileAndExitsWithTwo)
{
#ifndef KAVREL_FAULTFS
    GTEST_SKIP() << "the fault library that fails writes, syncs and renames below the program is an LD_PRELOAD "
                    "library, which Windows has not; checked instead: a PDF another program holds open is left "
                    "whole (BatchCli.APdfAViewerHoldsOpenIsLeftWhole)";
#else
    const QString good = label(R"({"nameText": "精　　米", "labelCount": "2", "sellerName": "有限会社 みのり米穀店", "rows": [{"origin": "新潟県", "variety": "コシヒカリ", "cropYear": "06年産", "share": "", "bracketed": false}]})");
    // The sheet gets a folder to itself: the faults are aimed at this folder, the label file lies
    // outside it, and the listing below can demand exactly one entry.
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString target = out + QStringLiteral("/sheet.pdf");
    const QByteArray &old = kOldPdf;
    // With write, the budget 0 fails the first byte, while 3000 lets 3000 bytes through first, so
    // the failure comes with part of the PDF already written. For sync and rename, 0 fails the
    // first call.
    const struct {
        const char *what;
        const char *call;
        const char *budget; // bytes for write, calls that pass for the others
        bool japanese;
        QString reason;
    } cases[] = {
        {"a full disk at once", "write", "0", false, QStringLiteral("No space left on device")},
        {"a full disk halfway through", "write", "3000", false, QStringLiteral("No space left on device")},
        {"a full disk, in Japanese", "write", "0", true, QStringLiteral("ディスクの空き容量が足りません（容量不足）")},
        {"a failing fdatasync", "sync", "0", false, QStringLiteral("Input/output error")},
        {"a failing rename, in Japanese", "rename", "0", true,
         QStringLiteral("ディスクの読み書きに失敗しました（入出力エラー）")},
    };
    // The old file is written afresh for each case, so damage done in one does not carry over to
    // the next.
    for (const auto &c : cases) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KAVREL_FAULTFS));
        env.insert(QStringLiteral("FAULTFS_DIR"), out);
        env.insert(QStringLiteral("FAULTFS_CALL"), QString::fromLatin1(c.call));
        env.insert(QStringLiteral("FAULTFS_BUDGET"), QString::fromLatin1(c.budget));
        // LC_ALL outranks LANG and the other LC_ variables, so the language of the messages does
        // not depend on the machine the tests run on.
        env.insert(QStringLiteral("LC_ALL"), c.japanese ? QStringLiteral("ja_JP.UTF-8") : QStringLiteral("C.UTF-8"));
        const ProcessResult r = runTool(batchProgram(), {good, QStringLiteral("--pdf"), target}, env);
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << err;
        EXPECT_EQ(bytesOf(target), old) << c.what;
        // Hidden files are listed too, since a temporary file may have a name that starts with a
        // dot.
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sheet.pdf")})
            << c.what << ": a temporary file was left";
        EXPECT_TRUE(err.contains(target)) << c.what << ": " << err;
        EXPECT_TRUE(err.contains(c.reason)) << c.what << ": " << err;
        EXPECT_TRUE(err.contains(c.japanese ? QStringLiteral("前からあったファイルはそのまま残っています。")
                                            : QStringLiteral("The file that was there is left as it was.")))
            << c.what << ": " << err;
    }

    // Without a fault the same run replaces the file with a whole PDF.
    const ProcessResult r = runBatch({good, QStringLiteral("--pdf"), target});
    // Shows that the failures above came from the faults and not from the label or the folder. The
    // label's texts fit, so standard error has to stay empty.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(pdfPageCount(target), 1);
#endif
}

// As a PDF viewer on Windows holds the file it shows: the save is refused and the old file stays whole.
TEST_F(BatchCli, APdfAViewerHoldsOpenIsLeftWhole)
{
    // Where an open file does not stop a replacement, the save would succeed and there would be
    // nothing to check.
    if (!kavrel::test::HeldFile::holds())
        GTEST_SKIP() << "POSIX has no locks that keep a file from being replaced; failing saves are checked there "
                        "with the fault library (BatchCli.APdfThatCannotBeSavedLeavesTheOldFileAndExitsWithTwo)";
    const QString good = label(R"({"nameText": "精　　米", "labelCount": "2"})");
    const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
    for (const bool japanese : {false, true}) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOldPdf);
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), japanese ? QStringLiteral("ja_JP.UTF-8") : QStringLiteral("C.UTF-8"));
        // Declared outside the block because the hold must end before the checks: bytesOf has to
        // read the same file.
        ProcessResult r;
        {
            const kavrel::test::HeldFile held(target);
            r = runTool(batchProgram(), {good, QStringLiteral("--pdf"), target}, env);
        }
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(r.exitCode, 2) << err;
        EXPECT_EQ(bytesOf(target), kOldPdf);
        // The folder also holds the label file, so only names around sheet.pdf are listed; a
        // temporary file with something added before or after that name would show up.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*sheet.pdf*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("sheet.pdf")})
            << "a temporary file was left";
        EXPECT_TRUE(err.contains(target)) << err;
        // In English the system's own words follow, which differ between Windows and wine.
        EXPECT_TRUE(err.contains(japanese ? QStringLiteral("ファイルがほかのプログラムに使われています。ほかのプログラムを閉じてから")
                                          : QStringLiteral("cannot save the PDF file %1: ").arg(target)))
            << err;
        EXPECT_TRUE(err.contains(japanese ? QStringLiteral("前からあったファイルはそのまま残っています。")
                                          : QStringLiteral("The file that was there is left as it was.")))
            << err;
    }
    // Let go, the same run replaces it.
    const ProcessResult r = runBatch({good, QStringLiteral("--pdf"), target});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPageCount(target), 1);
}

// A device that takes nothing is not a file to replace.
TEST_F(BatchCli, ADeviceIsNoPdfFile)
{
    const QString good = label(R"({"nameText": "精　　米"})");
    // /dev/full can be opened but fails each write for lack of space. NUL takes whatever is
    // written, so there a failing write cannot be the ground for the 2.
    const QString device = kavrel::test::kWindows ? QStringLiteral("NUL") : QStringLiteral("/dev/full");
    const ProcessResult full = runBatch({good, QStringLiteral("--pdf"), device});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(full.err).contains(QStringLiteral("cannot save the PDF file ") + device))
        << full.err.toStdString();
}

TEST_F(BatchCli, TextsThatDoNotFitAreWarnedOfAndPrintedAllTheSame)
{
    // 𠮷 lies outside the basic plane and takes two UTF-16 units, but counts as one character. It
    // is the sixth: four for 有限会社, one for the space, then 𠮷, as the message below has to say.
    const QString tooLong = label(R"({"sellerName": "有限会社 𠮷田米穀店",
        "sellerAddress": "架空県稲穂市こがね町一丁目二番地三号 稲穂ビル二階 東側 奥の部屋 裏口から入る"})",
                                  QStringLiteral("long.json"));
    const ProcessResult r = runBatch({tooLong, QStringLiteral("--pdf"), pdf()});
    const QString err = QString::fromUtf8(r.err);
    EXPECT_EQ(r.exitCode, 0) << err;
    EXPECT_EQ(pdfPageCount(pdf()), 1) << "printed all the same";
    EXPECT_TRUE(err.startsWith(QStringLiteral("kavrel-batch: warning (printed all the same):\n"))) << err;
    EXPECT_TRUE(err.contains(QStringLiteral("・販売者の2行目（住所）："))) << err;
    EXPECT_TRUE(err.contains(QStringLiteral("・販売者名：「… 𠮷田米…」の6文字目（U+20BB7）"))) << err;
    EXPECT_FALSE(err.contains(QStringLiteral("キャンセル"))) << "nobody is there to answer: " << err;

    // The same label with texts that fit says nothing.
    const QString fits = label(R"({"sellerName": "有限会社 吉田米穀店", "sellerAddress": "架空県稲穂市こがね町1-2-3", "rows": [{"origin": "新潟県", "variety": "コシヒカリ", "cropYear": "06年産", "share": "", "bracketed": false}]})",
                               QStringLiteral("fits.json"));
    const ProcessResult quiet = runBatch({fits, QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err.toStdString(), "");
}

// Every page of the PDF as pdftoppm renders it.
QList<QByteArray> renderedPages(const QString &pdf, const QString &prefix)
{
    // The pages are compared as pictures, since two PDF files can differ in their bytes and still
    // look the same.
    const kavrel::test::ToolRun r =
        kavrel::test::runHostTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), pdf, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QByteArray> pages;
    // Takes in each picture whose name starts with the prefix, so a prefix must not be the start
    // of one used earlier in the same folder. Names sort in page order, as pdftoppm pads page
    // numbers to the same width.
    const QFileInfoList files = QDir(QFileInfo(prefix).path())
                                    .entryInfoList({QFileInfo(prefix).fileName() + u"*.ppm"_qs}, QDir::Files, QDir::Name);
    for (const QFileInfo &f : files)
        pages << bytesOf(f.filePath());
    return pages;
}

TEST_F(BatchCli, SheetsPrintThatManyPagesEachTheOneSheetsPageAndWarnOnce)
{
    const QString path = label(R"({"startPosition": 2, "labelCount": "3",
        "sellerAddress": "架空県稲穂市こがね町一丁目二番地三号 稲穂ビル二階 東側 奥の部屋 裏口から入る"})");
    ASSERT_EQ(runBatch({path, QStringLiteral("--pdf"), pdf()}).exitCode, 0);
    const QList<QByteArray> one = renderedPages(pdf(), dir.filePath(u"one"_qs));
    ASSERT_EQ(one.size(), 1);

    const QString fromFile = label(R"({"startPosition": 2, "labelCount": "3", "sheets": 2,
        "sellerAddress": "架空県稲穂市こがね町一丁目二番地三号 稲穂ビル二階 東側 奥の部屋 裏口から入る"})",
                                   u"two.json"_qs);
    // The names in what also serve as picture prefixes. "--sheets" has to come before "--sheets
    // over the file": the other way round its pattern would pick up that case's picture too and
    // count 4 pages instead of 3.
    const struct {
        const char *what;
        QStringList arguments;
        int pages;
    } cases[] = {
        {"--sheets", {path, QStringLiteral("--sheets"), QStringLiteral("3")}, 3},
        {"\"sheets\" in the file", {fromFile}, 2},
        {"--sheets over the file", {fromFile, QStringLiteral("--sheets"), QStringLiteral("1")}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = dir.filePath(u"sheets.pdf"_qs);
        const ProcessResult r = runBatch(c.arguments + QStringList{QStringLiteral("--pdf"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The address is too long on each page, yet the warning may appear once per run, not once
        // per page.
        EXPECT_EQ(QString::fromUtf8(r.err).count(u"・販売者の2行目（住所）："_qs), 1) << "checked once: " << r.err.toStdString();
        // Quotation marks are taken out of the name because Windows does not allow them in file
        // names.
        const QList<QByteArray> pages = renderedPages(out, dir.filePath(QString::fromUtf8(c.what).remove(u'"')));
        ASSERT_EQ(pages.size(), c.pages);
        for (const QByteArray &page : pages)
            EXPECT_TRUE(page == one[0]) << "a page differs from the one sheet's";
    }

    // The dump shows the job: the sheet's operations again after each page.
    const ProcessResult single = runBatch({path, QStringLiteral("--dump")});
    const ProcessResult triple = runBatch({path, QStringLiteral("--dump"), QStringLiteral("--sheets"), QStringLiteral("3")});
    ASSERT_TRUE(single.out.endsWith("NewPage\nEndDoc\n"));
    // What is left after cutting off EndDoc is one sheet with its NewPage at the end. Three sheets
    // are that piece three times and a single EndDoc, so the document is closed once, after the
    // last page.
    const QByteArray sheet = single.out.chopped(qsizetype(strlen("EndDoc\n")));
    EXPECT_EQ(triple.out, sheet + sheet + sheet + "EndDoc\n");
}

} // namespace

namespace {

// --print-record writes the CSV a spreadsheet opens, of the whole record, oldest first, blanks off.
TEST_F(BatchCli, ThePrintRecordGoesToStandardOutputAsCsv)
{
    using namespace kavrel;
    LabelContent label;
    label.nameText = QStringLiteral("精　　米");
    label.dateText = QStringLiteral("　令和6年3月上旬");
    // The later day is appended first, so the order of the CSV shows sorting by time and not the
    // order of writing.
    for (int day : {3, 1})
        ASSERT_TRUE(store::appendPrintRecord(dir.path(), store::printRecordOf(label, {}, QStringLiteral("P"),
                                                                              QDateTime(QDate(2024, 3, day), QTime(9, 0))))
                        .ok());
    const ProcessResult r = runBatch({QStringLiteral("--print-record"), QStringLiteral("--log-folder"), dir.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding of a CSV.
    ASSERT_TRUE(r.out.startsWith("\xEF\xBB\xBF"));
    const store::Result<QList<QStringList>> csv = store::parseCsv(r.out);
    ASSERT_TRUE(csv.ok());
    ASSERT_EQ(csv.value.size(), 3);
    EXPECT_EQ(csv.value[0], store::printLogHeader());
    EXPECT_EQ(csv.value[1].first(), QStringLiteral("2024/03/01 09:00:00"));
    // The record of 3 March, as the later one, comes second. The full-width space in front of
    // dateText is gone; 28 counts columns from 0, so a column added before it shifts the number.
    EXPECT_EQ(csv.value[2].at(28), QStringLiteral("令和6年3月上旬"));
    // One line end each for the header and the two records, so the last line is ended too.
    EXPECT_EQ(r.out.count("\r\n"), 3);

    // No record yet: the header alone. A file that is not the record: named, exit 2, nothing on the output.
    QTemporaryDir empty;
    // This run has to come before the junk file is written into the same folder.
    EXPECT_EQ(runBatch({QStringLiteral("--print-record"), QStringLiteral("--log-folder"), empty.path()}).out.count("\r\n"), 1);
    // 4096 bytes of x do not begin with the header of an SQLite database, so the file exists under
    // the right name but cannot be read as a record.
    QFile junk(empty.filePath(QStringLiteral("print-log.sqlite")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const ProcessResult bad = runBatch({QStringLiteral("--print-record"), QStringLiteral("--log-folder"), empty.path()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(bad.err).contains(QStringLiteral("印刷記録「print-log.sqlite」が壊れているか"))) << bad.err.toStdString();
    EXPECT_EQ(runBatch({label.nameText, QStringLiteral("--print-record")}).exitCode, 2) << "no label file with it";
}

} // namespace

namespace {

// A named pipe would hold the run for ever, /dev/zero never ends and a huge file is no label: none is read.
TEST_F(BatchCli, APipeADeviceOrAHugeFileIsRefusedWithTwo)
{
    // Two braces and 1048577 spaces make 1048579 bytes, 3 over the limit. It is still valid JSON,
    // so size is the only ground for turning it down.
    const QString big = label(QByteArray(1024 * 1024 + 1, ' ').prepend("{}").constData(), QStringLiteral("big.json"));
    QList<std::pair<QString, QString>> cases{{big, QStringLiteral("big.json: larger than 1048576 bytes")}};
    if (kavrel::test::kNamedPipesInFolders) {
        const QString fifo = dir.filePath(QStringLiteral("pipe.json"));
        // Opening a pipe for reading waits for a writer, and none comes here: a program that tried
        // would run into runTool's time limit and fail the test.
        kavrel::test::makeNamedPipe(fifo);
        cases.append({fifo, QStringLiteral("pipe.json: it is not a file")});
        cases.append({QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero: it is not a file")});
    }
    for (const auto &[file, said] : cases) {
        const ProcessResult r = runBatch({file, QStringLiteral("--pdf"), pdf()});
        EXPECT_EQ(r.exitCode, 2) << file.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(said)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

} // namespace
