// The print record: RFC 4180 fields both ways, what one record holds for each sheet, and the file: made with
// its byte-order mark and header, one whole line per job, a foreign file left alone, a failing write undone.

#include "store/PrintLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SystemFiles.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::store;

namespace {

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QByteArray kBom("\xEF\xBB\xBF");

TEST(PrintLogCsv, FieldsAreQuotedWhereRfc4180NeedsItAndReadBackWhole)
{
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
        const QStringList fields{u16(u"前"), field, u16(u"後")};
        const Result<QList<QStringList>> back = parseCsv(csvRecord(fields) + csvRecord(fields));
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_EQ(back.value, (QList<QStringList>{fields, fields})) << field.toStdString();
    }
}

TEST(PrintLogCsv, ReaderTakesOtherWritersFilesAndNamesAnOpenQuote)
{
    const Result<QList<QStringList>> lf = parseCsv(kBom + "a,b\n\"c\",\"\"\nlast,no end");
    ASSERT_TRUE(lf.ok());
    EXPECT_EQ(lf.value, (QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, u""_qs}, {u"last"_qs, u"no end"_qs}}));

    const Result<QList<QStringList>> open = parseCsv("a,b\r\n\"c,d\r\n");
    EXPECT_FALSE(open.ok());
    EXPECT_TRUE(open.error.contains(u16(u"2 行目で引用符"))) << open.error.toStdString();
    EXPECT_FALSE(parseCsv("\x90\xb8,a\r\n").ok()) << "CP932 bytes are not UTF-8";
}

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
    EXPECT_EQ(blend.mid(0, 10), (QStringList{u16(u"2024/03/05 09:07:03"), u16(u"窓口のプリンター"), u16(u"A4-6枚"),
                                             u16(u"3"), u16(u"4"), u16(u"精　　米"), kDomestic, {}, {}, u16(u"10割")}));
    EXPECT_EQ(blend.mid(14, 4), (QStringList{u16(u"(秋田県"), u16(u"あきたこまち"), u16(u"04年産"), u16(u" 4割)")}))
        << "a bracketed row as it was printed";
    EXPECT_EQ(blend.mid(26), (QStringList{u16(u"5 Kg"), kCaptionPolished, u16(u"　令和6年3月上旬"), u16(u"稲穂農園, 本店")}));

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
    const QStringList small = printRecordFields(printRecordOf(plain, options, {}, when));
    EXPECT_EQ(small.at(2), u16(u"小サイズ16枚 L"));
    EXPECT_EQ(small.at(4), u16(u"1"));
    EXPECT_EQ(small.mid(10, 16), QStringList(16, QString()));
}

TEST(PrintLogFile, MadeWithItsHeaderThenOneLinePerJob)
{
    QTemporaryDir dir;
    const PrintRecord record = printRecordOf(sampleLabel(), {}, u16(u"P"), QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ASSERT_EQ(appendPrintRecord(dir.path(), record).error, QString());
    const QByteArray first = fileBytes(dir.filePath(kPrintLogFile));
    EXPECT_TRUE(first.startsWith(QByteArray(kBom + csvRecord(printLogHeader()))));
    ASSERT_EQ(appendPrintRecord(dir.path(), record).error, QString());
    EXPECT_EQ(fileBytes(dir.filePath(kPrintLogFile)), first + csvRecord(printRecordFields(record)));

    const Result<QList<QStringList>> back = readPrintLog(dir.path());
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.value, (QList<QStringList>{printRecordFields(record), printRecordFields(record)}));
    EXPECT_TRUE(readPrintLog(dir.filePath(u"nowhere"_qs)).value.isEmpty());
}

TEST(PrintLogFile, AFileSavedAgainInAnotherEncodingIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kPrintLogFile);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray cp932 = "\x93\xfa\x8e\x9e,x\r\n"; // 日時 as a spreadsheet saves it in CP932
    f.write(cp932);
    f.close();
    const QString error = appendPrintRecord(dir.path(), printRecordOf({}, {}, {}, QDateTime::currentDateTime())).error;
    EXPECT_TRUE(error.contains(u16(u"UTF-8（BOM付き）以外"))) << error.toStdString();
    EXPECT_EQ(fileBytes(path), cp932);
}

// The system refuses the write part-way (the file size limit stands in for a full disk): the line is taken
// back and the file is as it was.
TEST(PrintLogFile, AWriteTheSystemRefusesLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const PrintRecord record = printRecordOf(sampleLabel(), {}, u16(u"P"), QDateTime::currentDateTime());
    ASSERT_EQ(appendPrintRecord(dir.path(), record).error, QString());
    const QString path = dir.filePath(kPrintLogFile);
    const QByteArray before = fileBytes(path);

    QString error;
    if (!kavrel::test::withFileSizeLimit(before.size() + 10, [&] { error = appendPrintRecord(dir.path(), record).error; }))
        GTEST_SKIP() << "Windows has no file size limit to refuse a write part-way; "
                        "checked instead: whole lines appended and read back (PrintLogFile.MadeWithItsHeaderThenOneLinePerJob)";

    EXPECT_TRUE(error.contains(u16(u"印刷記録「print-log.csv」に書き込めませんでした"))) << error.toStdString();
    EXPECT_TRUE(error.contains(u16(u"この印刷は記録されていません")));
    EXPECT_EQ(fileBytes(path), before);
}

TEST(PrintLogFile, AFolderInPlaceOfTheFileIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(kPrintLogFile));
    const QString error = appendPrintRecord(dir.path(), printRecordOf({}, {}, {}, QDateTime::currentDateTime())).error;
    EXPECT_TRUE(error.contains(u16(u"普通のファイルではありません"))) << error.toStdString();
    EXPECT_FALSE(readPrintLog(dir.path()).ok());
}

} // namespace
