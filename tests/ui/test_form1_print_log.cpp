// The print record from the real window: a print button run and the preview's 印刷 each add one record with
// every field as the job printed it; cancelled and refused runs add none; a record that cannot be written is
// told and the print still goes out. Then the window 印刷記録: newest first, the date filter, the CSV file that
// Python's csv module (a reader sharing no code with ours) reads back, the folder button.

#include "support_form1.h"

#include "store/PrintLog.h"
#include "ui/PreviewWindow.h"
#include "ui/PrintLogWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

using namespace kavrel;
using namespace kavrel::test;

namespace {

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

bool printed(const RecordedJob &job, const QString &text)
{
    return std::any_of(job.ops.cbegin(), job.ops.cend(),
                       [&](const SurfaceOp &op) {
                           const auto *t = op.as<SurfaceOp::Text>();
                           return t && t->text == text;
                       });
}

class PrintRecord : public Form1Test {
protected:
    QString logPath() const { return path(store::kPrintLogFile); }
    // The header, then each record as the database holds it.
    QList<QStringList> records() const
    {
        const store::Result<QList<QStringList>> read = store::readPrintLog(dir.path());
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        return read.value.isEmpty() ? read.value : QList<QStringList>{store::printLogHeader()} + read.value;
    }

    void composeBlend()
    {
        run({{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 2},
             {Do::Click, "Text2(2)"}, {Do::Pick, "List1", 0}, {Do::Click, "Text3(2)"}, {Do::Pick, "List2", 1},
             {Do::Click, "Text4(2)"}, {Do::Pick, "List3", 4}, {Do::Click, "Text1(3)"}, {Do::Pick, "List1", 3},
             {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 6}, {Do::Click, "Check4"}});
    }
};

TEST_F(PrintRecord, APrintAddsOneLineWithEveryFieldAsPrinted)
{
    start();
    composeBlend();
    click(u"Option1(1)"_qs);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    click(u"Command7"_qs);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_EQ(jobs.size(), 1u);

    const QList<QStringList> log = records();
    ASSERT_EQ(log.size(), 2) << "the header and one record";
    EXPECT_EQ(log[0], store::printLogHeader());
    const QStringList &r = log[1];
    ASSERT_EQ(r.size(), log[0].size());
    const QDateTime when = QDateTime::fromString(r[0], u"yyyy/MM/dd HH:mm:ss"_qs);
    EXPECT_TRUE(when >= before.addMSecs(-before.time().msec()) && when <= after) << r[0].toStdString();
    EXPECT_EQ(r.mid(1, 26),
              (QStringList{window->printerName(), u16(u"A4-6枚"), u"2"_qs, u"5"_qs, u16(u"精　　　米"),
                           kDomestic, {}, {}, u16(u"10割"),
                           u16(u"新潟県"), u16(u"コシヒカリ"), u16(u"05年産"), u16(u" 6割"),
                           u16(u"(秋田県"), {}, {}, u16(u" 4割)"),
                           {}, {}, {}, {}, {}, {}, {}, {}, u16(u"5 Kg")}));
    EXPECT_EQ(r.mid(27), (QStringList{kCaptionPolished, u16(u"　令和6年3月上旬"), u16(u"販売者0"), u"1"_qs}));
    // What the record names went on the labels.
    for (int i = 5; i < r.size() - 1; ++i)
        if (!r[i].isEmpty()) {
            EXPECT_TRUE(printed(jobs[0], r[i])) << r[i].toStdString() << " was not printed";
        }

    // The preview's 印刷 is a print run too.
    click(u"PreviewButton"_qs);
    auto *preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    QTest::mouseClick(preview->findChild<QPushButton *>(u"Print"_qs), Qt::LeftButton);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(records().size(), 3);
    preview->close();
}

TEST_F(PrintRecord, RunsThatSendNothingAddNothing)
{
    const struct {
        const char *name;
        std::vector<Step> steps;
        QList<PromptAnswer> answers;
    } cases[] = {
        {"eight labels, cancelled at the sheet question", {}, {PromptAnswer::Cancel}},
        {"eight labels, cancelled at the frame question", {}, {PromptAnswer::Ok, PromptAnswer::Cancel}},
        {"blend, cancelled at the bracket question", {{Do::Click, "Check1"}}, {PromptAnswer::Cancel}},
        {"ten labels refused: a second table row", {{Do::Click, "Check8"}, {Do::Click, "Check2"}, {Do::Type, "Text1(2)", u"x"_qs}}, {}},
        {"small size, cancelled", {{Do::Click, "Check10"}}, {PromptAnswer::Cancel}},
        {"no label to print", {{Do::Type, "Combo5", u"0"_qs}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        run(c.steps);
        for (PromptAnswer a : c.answers)
            prompts.queue(a);
        click(u"Command7"_qs);
        EXPECT_FALSE(QFile::exists(logPath()));
        window.reset();
        prompts = ScriptedPrompts();
        jobs.clear();
    }
}

TEST_F(PrintRecord, ARecordThatCannotBeWrittenIsToldAndThePrintGoesOut)
{
    startFilled();
    ASSERT_TRUE(QDir(dir.path()).mkdir(store::kPrintLogFile)); // a folder where the file should be
    click(u"Command7"_qs);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(prompts.asked.size(), 3) << "two questions, then the record's fault";
    const Prompt &told = prompts.asked[2];
    EXPECT_EQ(told.title, u16(u"印刷記録"));
    EXPECT_EQ(told.icon, PromptIcon::Exclamation);
    EXPECT_TRUE(told.text.contains(u16(u"印刷記録「print-log.sqlite」に書き込めませんでした"))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(u16(u"この印刷は記録されていません")));
}

TEST_F(PrintRecord, TheWindowListsNewestFirstFiltersByDateAndOpensTheFolder)
{
    std::vector<QUrl> opened;
    bool opens = true;
    start();
    window.reset();
    Form1Dependencies deps = dependencies();
    deps.openFolder = [&](const QUrl &url) {
        opened.push_back(url);
        return opens;
    };
    window = Form1::load(store::DataDir(dir.path()), today, deps);
    ASSERT_TRUE(window);
    ASSERT_TRUE(showSettled(*window));

    // Two older records written as another day's runs, then one printed now.
    LabelContent old;
    old.nameText = u16(u"玄　　米");
    ASSERT_EQ(store::appendPrintRecord(dir.path(),
                                       store::printRecordOf(old, {}, u"P"_qs, QDateTime(QDate(2024, 3, 1), QTime(8, 0)))).error,
              QString());
    old.nameText = u16(u"胚 芽 精 米");
    ASSERT_EQ(store::appendPrintRecord(dir.path(),
                                       store::printRecordOf(old, {}, u"P"_qs, QDateTime(QDate(2024, 3, 3), QTime(8, 0)))).error,
              QString());
    click(u"PrintLogButton"_qs);
    PrintLogWindow *logWindow = window->printLogWindow();
    ASSERT_TRUE(logWindow);
    EXPECT_TRUE(logWindow->isVisible());
    EXPECT_EQ(logWindow->windowTitle(), u16(u"印刷記録"));
    auto *table = logWindow->findChild<QTableView *>(u"PrintLogTable"_qs);
    ASSERT_TRUE(table);
    const QAbstractItemModel *model = table->model();
    ASSERT_EQ(model->rowCount(), 2);

    click(u"Command7"_qs); // the open window shows the new record at once
    ASSERT_EQ(model->rowCount(), 3);
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 5).data().toString();
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{u16(u"精　　　米"), u16(u"胚 芽 精 米"), u16(u"玄　　米")}));
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), u16(u"名称"));

    auto *filter = logWindow->findChild<QCheckBox *>(u"FilterCheck"_qs);
    auto *from = logWindow->findChild<QDateEdit *>(u"FromDate"_qs);
    auto *to = logWindow->findChild<QDateEdit *>(u"ToDate"_qs);
    EXPECT_FALSE(from->isEnabled()) << "no filter until asked";
    QTest::mouseClick(filter, Qt::LeftButton);
    from->setDate(QDate(2024, 3, 1));
    to->setDate(QDate(2024, 3, 2));
    EXPECT_EQ(names(), QStringList{u16(u"玄　　米")});
    to->setDate(QDate(2024, 3, 3));
    EXPECT_EQ(names(), (QStringList{u16(u"胚 芽 精 米"), u16(u"玄　　米")}));

    // CSVで保存 writes the rows shown, for a spreadsheet: padding blanks off, header first.
    auto *saveCsv = logWindow->findChild<QPushButton *>(u"SaveCsvButton"_qs);
    ASSERT_TRUE(saveCsv);
    EXPECT_EQ(saveCsv->text(), u16(u"CSVで保存…"));
    const QString csv = path(u"shown.csv"_qs);
    prompts.queueSaveFile(csv);
    QTest::mouseClick(saveCsv, Qt::LeftButton);
    ASSERT_EQ(prompts.askedSaveFile.size(), 1);
    EXPECT_TRUE(prompts.askedSaveFile[0].proposal.endsWith(u".csv"_qs));
    const QList<QStringList> saved = csvByPython(csv);
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0], store::printLogHeader());
    EXPECT_EQ(saved[1].at(0), u"2024/03/01 08:00:00"_qs) << "oldest first, as a spreadsheet reads on";
    EXPECT_EQ(saved[2].at(5), u16(u"胚 芽 精 米"));
    // Cancelled: nothing written; a file that cannot be written: told, in Japanese, naming it.
    const qsizetype before = prompts.asked.size();
    QTest::mouseClick(saveCsv, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.size(), before);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"taken.csv"_qs));
    prompts.queueSaveFile(path(u"taken.csv"_qs));
    QTest::mouseClick(saveCsv, Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), before + 1);
    EXPECT_EQ(prompts.asked.last().icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked.last().text.contains(u"taken.csv"_qs)) << prompts.asked.last().text.toStdString();

    QTest::mouseClick(filter, Qt::LeftButton);
    EXPECT_EQ(names().size(), 3);

    QTest::mouseClick(logWindow->findChild<QPushButton *>(u"OpenFolderButton"_qs), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(dir.path()).absolutePath()));
    const qsizetype asked = prompts.asked.size();
    opens = false;
    QTest::mouseClick(logWindow->findChild<QPushButton *>(u"OpenFolderButton"_qs), Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), asked + 1);
    EXPECT_TRUE(prompts.asked.last().text.contains(u"print-log.sqlite"_qs)) << "where the file is, to find it by hand";
    logWindow->close();
}

} // namespace

TEST_F(PrintRecord, SheetsFromTheWindowPrintTheSheetThatManyTimesInOneJobAndTheRecordKeepsThem)
{
    start();
    composeBlend();
    click(u"Command7"_qs);
    ASSERT_EQ(jobs.size(), 1u);
    const QList<SurfaceOp> one = jobs[0].ops;
    const QList<Prompt> oneAsked = prompts.asked;
    prompts.asked.clear();

    run({{Do::Type, "SheetsBox", QStringLiteral("4")}});
    click(u"Option1(2)"_qs);
    click(u"Command7"_qs);
    ASSERT_EQ(jobs.size(), 2u);

    // The questions of one sheet; the sheet question says how many to load and where each starts.
    ASSERT_EQ(prompts.asked.size(), oneAsked.size());
    EXPECT_EQ(prompts.asked[1].text, oneAsked[1].text + u16(u"\n部数は4です。シールのシートを4枚用意して下さい。"
                                                              u"\nどのシートも印字位置の3番目から印刷します。"));
    // Four pages of the same sheet, from the third place.
    const QList<SurfaceOp> &four = jobs[1].ops;
    EXPECT_EQ(std::count(four.cbegin(), four.cend(), SurfaceOp(SurfaceOp::NewPage{})), 4);
    EXPECT_EQ(std::count(four.cbegin(), four.cend(), SurfaceOp(SurfaceOp::EndDoc{})), 1);
    const qsizetype perSheet = (four.size() - 1) / 4;
    ASSERT_EQ(perSheet * 4 + 1, four.size());
    for (int sheet = 1; sheet < 4; ++sheet)
        EXPECT_EQ(four.mid(sheet * perSheet, perSheet), four.mid(0, perSheet)) << "sheet " << sheet + 1;
    EXPECT_NE(four.mid(0, perSheet), one.mid(0, one.size() - 1)) << "the start place moved the labels";

    const QList<QStringList> log = records();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].constLast(), u16(u"部数"));
    EXPECT_EQ(log[1].constLast(), u"1"_qs);
    EXPECT_EQ(log[2].constLast(), u"4"_qs);
    EXPECT_EQ(log[2][3], u"3"_qs) << "the start place";
    EXPECT_EQ(control(u"SheetsBox"_qs)->property("text").toString(), u"4"_qs) << "kept for the next run";
}

namespace {

// A record of years (100,000 runs, one every hour for eleven years) opens at once: the window reads the rows
// it shows, not the whole record.
TEST(PrintRecordWindow, ARecordOfYearsOpensAtOnce)
{
    QTemporaryDir dir;
    LabelContent label;
    label.nameText = u"精　　米"_qs;
    const QDateTime start(QDate(2015, 1, 1), QTime(9, 0));
    ASSERT_TRUE(store::appendPrintRecord(dir.path(), store::printRecordOf(label, {}, u"P"_qs, start)).ok());
    constexpr int kRecords = 100000;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"years"_qs);
        db.setDatabaseName(dir.filePath(store::kPrintLogFile));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(u"INSERT INTO prints (printed_at, printer, name) VALUES (?, 'P', ?)"_qs));
        for (int i = 1; i < kRecords; ++i) {
            q.bindValue(0, start.addSecs(3600LL * i).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs));
            q.bindValue(1, u"run%1"_qs.arg(i));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    QSqlDatabase::removeDatabase(u"years"_qs);

    ScriptedPrompts prompts;
    QElapsedTimer timer;
    timer.start();
    PrintLogWindow window(dir.path(), prompts, [](const QUrl &) { return true; });
    window.show();
    QApplication::processEvents();
    const qint64 opened = timer.elapsed();
    auto *table = window.findChild<QTableView *>(u"PrintLogTable"_qs);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->model()->rowCount(), kRecords);
    EXPECT_EQ(table->model()->index(0, 5).data().toString(), u"run%1"_qs.arg(kRecords - 1)) << "newest first";
    EXPECT_EQ(table->model()->index(kRecords - 1, 5).data().toString(), u"精　　米"_qs);
    // Before, a whole 50 MB record was read into the table: 8.5 s. A generous bound for a loaded machine.
    EXPECT_LT(opened, 3000);
    std::printf("%d records: the window opened in %lld ms\n", kRecords, opened);
}

} // namespace
