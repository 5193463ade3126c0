// The five data files: what each reader takes, what each writer writes, and what is left on disk when
// something goes wrong.

#include "store/DataFiles.h"
#include "store/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "Cp932Files.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

using namespace kavrel::store;

namespace {

using kavrel::test::fileBytes;
using kavrel::test::writeBytes;

// santi.data is not a file but %1.
QString notAFileError()
{
    return QString::fromUtf16(u"データファイル「santi.data」を読み込めません：この名前で置かれているのはファイルではなく、%1です。"
                              u"それを別の場所へ移し、正しいデータファイルを置いて下さい。");
}

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

using kavrel::test::cp932Lines;
using kavrel::test::HeldFile;
using kavrel::test::kNamedPipesInFolders;
using kavrel::test::kNoPipesOnWindows;
using kavrel::test::makeNamedPipe;

// Reads a sample from the source tree. It uses EXPECT because ASSERT works only in functions that
// return void: a sample that cannot be opened marks the test as failed and reads as no bytes.
QByteArray sample(const QString &fileName)
{
    QFile f(QStringLiteral(KAVREL_SOURCE_DIR "/data/") + fileName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return f.readAll();
}

// SampleDir copies these five, and the tests below compare the number of folder entries with 5 or
// 4 after a save. A name added here changes those numbers.
const char *const kAllFiles[] = {"set.data", "santi.data", "hinsyu.data", "namae.data", "mess1.data"};

// A working folder holding the five sample files.
struct SampleDir {
    // tmp has to stand before dir, which is built from its path. The folder and what is in it are
    // deleted together with the struct.
    QTemporaryDir tmp;
    DataDir dir{tmp.path()};
    SampleDir()
    {
        for (const char *name : kAllFiles)
            writeBytes(dir.filePath(QString::fromLatin1(name)), sample(QString::fromLatin1(name)));
    }
    // Hidden files and folders are listed as well, so a temporary file left behind by a save
    // raises the count, whatever it is called.
    QStringList entries() const { return QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }
};

// Passes writes through to the file until its budget is spent, then fails like a full disk.
class FailingDevice : public QIODevice {
public:
    // Opens itself, so whoever gets it from the filter can write at once. The target is held by
    // reference and has to outlive this device.
    FailingDevice(QIODevice &target, qint64 budget) : m_target(target), m_budget(budget)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    // QIODevice declares this pure virtual, so it has to exist; the device is for writing, and
    // reading reports an error.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_budget <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        // The budget may run out inside a write. With 3 bytes left, a write of 10 passes on three
        // and returns 3, and the next call gets the error. The tests use this to stop a save in
        // the middle of a line.
        const qint64 n = m_target.write(data, std::min(len, m_budget));
        m_budget -= n;
        return n;
    }

private:
    QIODevice &m_target;
    qint64 m_budget;
};

// Each call of the returned filter wraps its file in a new FailingDevice with the full budget, so
// when a save writes two files the limit applies to them separately and not to their sum.
DeviceFilter failAfter(qint64 budget)
{
    return [budget](QIODevice &file) { return std::make_unique<FailingDevice>(file, budget); };
}

Seller firstSampleSeller()
{
    return parseFirstSeller(sample(kSellersFile)).value;
}

} // namespace

// Each sample goes through its parser and back through its formatter. Equal bytes mean that
// loading and saving an unedited file changes nothing in it, not even the blanks around the flags
// or the line ends.
TEST(StoreSamples, EachReadsAndWritesBackByteForByte)
{
    const QByteArray set = sample(kSettingsFile);
    const Result<Settings> settings = parseSettings(set);
    ASSERT_TRUE(settings.ok()) << settings.error.toStdString();
    EXPECT_EQ(settings.value, (Settings{u"0"_qs, u"0"_qs, false, false, false, 0, u16(u"ブレンド米")}));
    EXPECT_EQ(formatSettings(settings.value).value, set);

    // The list files end with the lines of the seller shown when they were saved: seller 0 of the register.
    const Seller seller = firstSampleSeller();
    EXPECT_EQ(seller.name, u16(u"㈲みのり米穀店"));
    for (const QString &name : {kOriginsFile, kVarietiesFile}) {
        const QByteArray bytes = sample(name);
        const Result<StoredList> list = parseList(bytes, name);
        ASSERT_TRUE(list.ok()) << list.error.toStdString();
        EXPECT_EQ(formatList(list.value, seller, name).value, bytes) << name.toStdString();
    }
    EXPECT_EQ(parseList(sample(kOriginsFile), kOriginsFile).value[0], u16(u"国内産"));
    const StoredList varieties = parseList(sample(kVarietiesFile), kVarietiesFile).value;
    EXPECT_EQ(varieties[0], u16(u"コシヒカリ"));
    // Entry 34 is the last of the 35. The sample has no text there, and the seller lines that
    // follow in the file must not slip into it.
    EXPECT_EQ(varieties[34], QString());

    const QByteArray namae = sample(kSellersFile);
    const Result<RegisterRead> read = parseRegister(namae);
    const Result<SellerRegister> sellers{read.value.sellers, read.error};
    ASSERT_TRUE(sellers.ok()) << sellers.error.toStdString();
    EXPECT_EQ(sellers.value[1].name, u16(u"㈱稲穂屋"));
    // The characters ㈱ and 髙 belong to the Windows extensions of Shift JIS. A codec for the plain
    // standard would fail on these names, code page 932 does not.
    EXPECT_EQ(sellers.value[2].name, u16(u"髙田精米所"));
    EXPECT_EQ(formatRegister(sellers.value).value, namae);

    const QByteArray mess = sample(kMessagesFile);
    const Result<QStringList> messages = parseMessages(mess);
    ASSERT_TRUE(messages.ok()) << messages.error.toStdString();
    EXPECT_EQ(messages.value.size(), 4);
    EXPECT_EQ(formatMessages(messages.value).value, mess);
}

TEST(StoreSettings, StoredFormsReadAsTheirValues)
{
    // Fills up short input to the seven lines the reader needs, so a case lists just the lines it
    // is about. The cases with six lines get their blend word from here.
    const auto read = [](QStringList lines) {
        while (lines.size() < 7)
            lines << u16(u"ブレンド米");
        const Result<Settings> r = parseSettings(cp932Lines(lines));
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.value;
    };
    // Offsets keep their text without the leading blanks, as the captions show it right after start-up.
    const Settings a = read({u"0"_qs, u" 0"_qs, u" 1 "_qs, u"1"_qs, u"1 "_qs, u" 1 "_qs, u16(u"  複数原料米")});
    EXPECT_EQ(a, (Settings{u"0"_qs, u"0"_qs, true, true, true, 1, u16(u"複数原料米")}));
    // A flag is true for 1 alone: 0, 2 and abc all read as false without an error, while an offset
    // that is no number is refused in the test of broken files below.
    const Settings b = read({u" 12"_qs, u"-7"_qs, u" 0 "_qs, u"2"_qs, u"abc"_qs, u" 0 "_qs});
    EXPECT_EQ(b, (Settings{u"12"_qs, u"-7"_qs, false, false, false, 0, u16(u"ブレンド米")}));
    // Font 2 reads as -1, the value for no font button selected. The offset 200.4 is accepted
    // because it rounds to 200, and its text is kept as 200.4, as the next check shows.
    EXPECT_EQ(read({u"200.4"_qs, u"-200"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"2"_qs}).fontChoice, -1);
    EXPECT_EQ(read({u"200.4"_qs, u"-200"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}).offsetXText, u"200.4"_qs);

    // Lines after the seventh are not read, whatever they hold.
    QByteArray eight = cp932Lines({u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"x"_qs});
    // The same byte is refused as unreadable when it stands in a line that is needed, so success
    // here shows that the reader stopped before it.
    EXPECT_TRUE(parseSettings(eight + "\x80\r\n").ok());
}

TEST(StoreSettings, WrittenAsTheSevenLines)
{
    // Captions as they stand (" 0" once the bar has moved, "0" before), flags and font as " 1 "/" 0 ",
    // the blend word unchanged even with blanks it will lose when read back.
    const Settings s{u" 0"_qs, u"-7"_qs, true, false, true, 1, u16(u"  ブレンド米です")};
    const Result<QByteArray> bytes = formatSettings(s);
    ASSERT_TRUE(bytes.ok()) << bytes.error.toStdString();
    EXPECT_EQ(bytes.value, cp932Lines({u" 0"_qs, u"-7"_qs, u" 1 "_qs, u" 0 "_qs, u" 1 "_qs, u" 1 "_qs,
                                       u16(u"  ブレンド米です")}));
    // Reading back is not an exact reversal: the leading blanks of the offset and of the blend
    // word are lost. The flags and the font are stored with blanks too but come back unchanged.
    Settings back = s;
    back.offsetXText = u"0"_qs;
    back.blendWord = u16(u"ブレンド米です");
    EXPECT_EQ(parseSettings(bytes.value).value, back);

    // No font button selected is written as font 0, the font that is then printed with.
    Settings none = s;
    none.fontChoice = -1;
    // Looks for the line end before the font line, the font line itself and the two blanks that
    // begin the blend word. The flag line that is also " 0 " cannot match, because a line with a
    // single leading blank follows it.
    EXPECT_TRUE(formatSettings(none).value.contains("\r\n 0 \r\n  "));
}

TEST(StoreSettings, BrokenFilesSayWhatIsWrong)
{
    const QStringList good = {u"0"_qs, u"0"_qs, u" 0 "_qs, u" 0 "_qs, u" 0 "_qs, u" 0 "_qs, u"x"_qs};
    // Changes one line in a copy of a good file, so the error can come from that line alone.
    const auto withLine = [&](int index, const QString &text) {
        QStringList lines = good;
        lines[index] = text;
        return cp932Lines(lines);
    };
    // Filled in two steps: arg(1) replaces the lowest marker, %1, and the call with two strings
    // then replaces %2 and %3 together, so that a percent sign in a value would not be taken for a
    // marker.
    const QString offsetError =
        u16(u"データファイル「set.data」の %1 行目（%2）が -200 から 200 までの数ではありません：「%3」");
    // The range applies to the rounded number: 200.5 becomes 201 and is refused, whereas 200.4
    // passes in the test above. "5mm" and "+5" are refused although a number could be read from
    // them. The text is quoted without its leading blank, so " -201" appears as "-201".
    const struct {
        const char *name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"six lines", cp932Lines(good.mid(0, 6)),
         u16(u"データファイル「set.data」の行が足りません（7 行必要なところ、6 行しかありません）。")},
        {"empty file", QByteArray(),
         u16(u"データファイル「set.data」の行が足りません（7 行必要なところ、0 行しかありません）。")},
        {"letters", withLine(0, u"abc"_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u"abc"_qs)},
        {"empty offset", withLine(0, u""_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u""_qs)},
        {"number then text", withLine(0, u"5mm"_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u"5mm"_qs)},
        {"plus sign", withLine(0, u"+5"_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u"+5"_qs)},
        {"201", withLine(0, u"201"_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u"201"_qs)},
        {"rounds to 201", withLine(0, u"200.5"_qs), offsetError.arg(1).arg(u16(u"横の印字ズレ"), u"200.5"_qs)},
        {"vertical -201", withLine(1, u" -201"_qs), offsetError.arg(2).arg(u16(u"縦の印字ズレ"), u"-201"_qs)},
        {"not CP932", withLine(6, u"x"_qs).replace("x\r\n", "\x81\r\n"),
         u16(u"データファイル「set.data」の 7 行目に、シフトJIS（CP932）として読めないバイトがあります。")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseSettings(c.bytes).error, c.error) << c.name;
}

TEST(StoreSettings, OffsetTextToScrollValue)
{
    EXPECT_EQ(offsetMillimetres(u" 12"), 12);
    EXPECT_EQ(offsetMillimetres(u"-7"), -7);
    EXPECT_EQ(offsetMillimetres(u"0"), 0);
    // Halves round away from zero: 2.5 gives 3, where rounding to the even neighbour would give 2.
    EXPECT_EQ(offsetMillimetres(u"2.5"), 3);
    EXPECT_EQ(offsetMillimetres(u"-200.4"), -200);
}

TEST(StoreLists, TenLinesGrowToThirtyFivePlusTheSellerLines)
{
    // A list file may be shorter than the list. The missing entries read as empty, and writing
    // gives the full length: 35 entries and three seller lines, 38 lines in all.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("産地%1").arg(i);
    const Result<StoredList> list = parseList(cp932Lines(ten), kOriginsFile);
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    EXPECT_EQ(list.value[9], u16(u"産地10"));
    for (int i = 10; i < kListSize; ++i)
        EXPECT_TRUE(list.value[i].isEmpty()) << i;

    const Seller seller{u16(u"㈱稲穂屋"), u16(u"〒000-0002　青葉県"), u"TEL 000-222-3333"_qs};
    QStringList expected = ten;
    while (expected.size() < kListSize)
        expected << QString();
    expected << seller.name << seller.address << seller.phone;
    EXPECT_EQ(formatList(list.value, seller, kOriginsFile).value, cp932Lines(expected));
}

TEST(StoreLists, ReaderTakesThirtyFiveLinesAsTheyStand)
{
    QStringList lines(kListSize, u"x"_qs);
    lines[0] = u16(u"  国内産"); // loses its blanks
    lines[1] = u16(u"新潟県,魚沼"); // read whole
    lines[2] = QString();
    QByteArray bytes = cp932Lines(lines) + "\x80\r\n"; // line 36 is never read
    const Result<StoredList> list = parseList(bytes, kVarietiesFile);
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    EXPECT_EQ(list.value[0], u16(u"国内産"));
    EXPECT_EQ(list.value[1], u16(u"新潟県,魚沼"));
    EXPECT_EQ(list.value[2], QString());
    EXPECT_EQ(list.value[34], u"x"_qs);

    bytes[0] = '\x80';
    EXPECT_EQ(parseList(bytes, kVarietiesFile).error,
              u16(u"データファイル「hinsyu.data」の 1 行目に、シフトJIS（CP932）として読めないバイトがあります。"));
}

TEST(StoreRegister, FirstSellerNeedsThreeLinesTheRegisterFifteen)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral(" 行%1").arg(i + 1);
    const QByteArray full = cp932Lines(lines);

    const Result<Seller> first = parseFirstSeller(cp932Lines(lines.mid(0, 3)));
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    // The lines are stored with a leading blank, which is gone from the values.
    EXPECT_EQ(first.value, (Seller{u16(u"行1"), u16(u"行2"), u16(u"行3")}));
    EXPECT_EQ(parseFirstSeller(cp932Lines(lines.mid(0, 2))).error,
              u16(u"データファイル「namae.data」の行が足りません（3 行必要なところ、2 行しかありません）。"));

    const Result<RegisterRead> read = parseRegister(full);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_TRUE(read.value.complete());
    const Result<SellerRegister> sellers{read.value.sellers, {}};
    EXPECT_EQ(sellers.value[3], (Seller{u16(u"行10"), u16(u"行11"), u16(u"行12")}));

    QStringList written;
    for (const Seller &s : sellers.value)
        written << s.name << s.address << s.phone;
    // Compared with the values and not with the input bytes: the leading blanks dropped on reading
    // are not written again.
    EXPECT_EQ(formatRegister(sellers.value).value, cp932Lines(written));
}

// Start-up reads the first seller only: a byte that is not CP932 further down is the register's to name.
TEST(StoreRegister, ABadByteBelowTheFirstSellerStopsOnlyTheRegister)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral("行%1").arg(i + 1);
    const QByteArray bytes = cp932Lines(lines.mid(0, 9)) + QByteArray("\x80\r\n") + cp932Lines(lines.mid(10));

    const Result<Seller> first = parseFirstSeller(bytes);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.value, (Seller{u16(u"行1"), u16(u"行2"), u16(u"行3")}));
    EXPECT_EQ(parseRegister(bytes).error,
              u16(u"データファイル「namae.data」の 10 行目に、シフトJIS（CP932）として読めないバイトがあります。"));
    // The counterpart: the same byte inside the first three lines does stop the reader of the
    // first seller.
    EXPECT_FALSE(parseFirstSeller("a\r\n\x80\r\nc\r\n").ok());
}

// A short namae.data is read as far as it goes, the rest empty; written back it is whole, and begins with the
// old bytes.
TEST(StoreRegister, ShortFileIsReadForRepairAndWrittenWhole)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral("行%1").arg(i + 1);
    // The lengths stand for an empty file, an end inside the first seller, an end inside the
    // second, and a file that lacks just the last phone line.
    for (const int found : {0, 2, 5, 14}) {
        SCOPED_TRACE(found);
        const QByteArray bytes = cp932Lines(lines.mid(0, found));
        const Result<RegisterRead> read = parseRegister(bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.value.lines, found);
        EXPECT_FALSE(read.value.complete());
        QStringList values;
        for (const Seller &s : read.value.sellers)
            values << s.name << s.address << s.phone;
        QStringList expected = lines.mid(0, found);
        while (expected.size() < 15)
            expected << QString();
        EXPECT_EQ(values, expected);
        const Result<QByteArray> written = formatRegister(read.value.sellers);
        // The new bytes begin with the old ones, so the repair only appends lines: what the file
        // already held is neither changed nor moved.
        EXPECT_TRUE(written.value.startsWith(bytes));
        EXPECT_TRUE(parseRegister(written.value).value.complete());
    }
}

// What a namae.data holds after its fifteenth line is what a save would drop: counted up to the last line
// holding a value, and quoted by the first such line. Endings a Windows editor leaves are not counted.
TEST(StoreRegister, LinesAfterTheFifteenthAreCountedAndQuoted)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral("行%1").arg(i + 1);
    const QByteArray whole = cp932Lines(lines);
    QByteArray noLastEnd = whole;
    noLastEnd.chop(2);
    // The replacement runs over the whole file, so the fifteen register lines end in LF too and
    // not just the added ones.
    QByteArray lfOnly = whole + cp932Lines({u16(u"追記1"), u16(u"追記2")});
    lfOnly.replace("\r\n", "\n");

    const struct {
        const char *what;
        QByteArray bytes;
        LinesBeyond beyond;
    } cases[] = {
        {"exactly fifteen lines", whole, {}},
        {"the last line without its line end", noLastEnd, {}},
        {"an empty line after them, as Windows leaves", whole + "\r\n", {}},
        {"several empty or blank lines after them", whole + "\r\n \r\n\t\r\n\r\n", {}},
        {"a short file", cp932Lines(lines.mid(0, 5)), {}},
        {"three lines added by hand", whole + cp932Lines({u16(u"追記1"), u16(u"追記2"), u16(u"追記3")}),
         {3, u16(u"追記1")}},
        {"empty lines before and after a value", whole + cp932Lines({{}, u16(u" 追記"), {}, {}}), {2, u16(u"追記")}},
        {"LF line ends", lfOnly, {2, u16(u"追記1")}},
        {"bytes that are not CP932 after the fifteenth", whole + "\x85\x40" "A\r\n", {1, u16(u"\uFFFDA")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Result<RegisterRead> read = parseRegister(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.value.beyond.count, c.beyond.count);
        EXPECT_EQ(read.value.beyond.first, c.beyond.first);
    }

    // A UTF-8 file is quoted as its text; a long line only as far as a message box needs.
    const QString longLine = QString(50, QChar(u'米'));
    const QByteArray utf8 = (lines.join(u"\r\n") + u"\r\n"_qs + longLine + u"\r\n"_qs).toUtf8();
    const Result<RegisterRead> read = parseRegister(utf8);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.value.beyond, (LinesBeyond{1, longLine}));
    EXPECT_EQ(lostBeyondLimit(15, read.value.beyond, u16(u"行")),
              u16(u"保存できるのは 15 行までのため、16 行目からの 1 行（「") + QString(40, QChar(u'米'))
                  + u16(u"…」など）は保存されずに消えます。"));
}

TEST(StoreMessages, EmptyFileEmptyLinesAndTheLimit)
{
    // An empty file is a valid list without messages, and such a list is written as no bytes at
    // all, without even a line end.
    EXPECT_EQ(parseMessages(QByteArray()).value, QStringList());
    EXPECT_EQ(formatMessages({}).value, QByteArray());

    const QByteArray withEmpty = cp932Lines({u16(u"新米です"), QString(), u16(u"お早めに")});
    const Result<QStringList> messages = parseMessages(withEmpty);
    EXPECT_EQ(messages.value, (QStringList{u16(u"新米です"), QString(), u16(u"お早めに")}));
    // The empty message in the middle keeps its place, so the positions of the messages after it
    // do not shift.
    EXPECT_EQ(formatMessages(messages.value).value, withEmpty);

    QStringList many;
    for (int i = 1; i <= 102; ++i)
        many << QString::number(i);
    // Of 102 messages 101 come back: the last is dropped on the way without an error. That is why
    // canAddMessage() still agrees at 100 and refuses at 101.
    const QStringList back = parseMessages(formatMessages(many).value).value;
    EXPECT_EQ(back, many.mid(0, 101));
    EXPECT_TRUE(canAddMessage(many.mid(0, 100)));
    EXPECT_FALSE(canAddMessage(many.mid(0, 101)));
}

TEST(StoreDataDir, SavedFilesLoadBack)
{
    SampleDir d;
    const Settings s{u" 5"_qs, u"-12"_qs, true, true, false, 1, u16(u"複数原料米")};
    ASSERT_EQ(d.dir.saveSettings(s).error, QString());
    Settings expected = s;
    // Only the blank before the 5 is lost in the round trip; "-12" has none and stays as it is.
    expected.offsetXText = u"5"_qs;
    EXPECT_EQ(d.dir.loadSettings().value, expected);

    StoredList origins = d.dir.loadOrigins().value;
    const StoredList varieties = d.dir.loadVarieties().value;
    // The last entry of the list is the one changed, so a reader or writer that stopped short
    // would show.
    origins[34] = u16(u"沖縄県");
    const Seller shown{u16(u"田園ライス販売"), u16(u"〒000-0004"), u"TEL 000-444-5555"_qs};
    ASSERT_EQ(d.dir.saveLists(origins, varieties, shown).error, QString());
    EXPECT_EQ(d.dir.loadOrigins().value, origins);
    EXPECT_EQ(fileBytes(d.dir.filePath(kOriginsFile)), formatList(origins, shown, kOriginsFile).value);
    // The other list is rewritten too: same entries, the seller lines now shown.
    EXPECT_EQ(fileBytes(d.dir.filePath(kVarietiesFile)), formatList(varieties, shown, kVarietiesFile).value);

    SellerRegister sellers = d.dir.loadRegister().value.sellers;
    sellers[4].phone = u"TEL 000-999-0000"_qs;
    ASSERT_EQ(d.dir.saveRegister(sellers).error, QString());
    EXPECT_EQ(d.dir.loadRegister().value.sellers, sellers);
    // The first seller has a reader of its own on the same file, so both readers have to agree
    // after a save.
    EXPECT_EQ(d.dir.loadFirstSeller().value, sellers[0]);

    // Saving no messages leaves an empty file in place. If the file were removed instead, loading
    // would report it as missing.
    ASSERT_EQ(d.dir.saveMessages({}).error, QString());
    EXPECT_EQ(fileBytes(d.dir.filePath(kMessagesFile)), QByteArray());
    EXPECT_TRUE(d.dir.loadMessages().ok());

    EXPECT_EQ(d.entries().size(), 5) << d.entries().join(u' ').toStdString(); // no temporary files left
}

TEST(StoreDataDir, MissingFileIsNamed)
{
    for (const char *name : kAllFiles) {
        // A new folder for each name, so exactly one file is missing at a time.
        SampleDir d;
        const QString fileName = QString::fromLatin1(name);
        ASSERT_TRUE(QFile::remove(d.dir.filePath(fileName)));
        const QString expected = u16(u"データファイル「%1」が見つかりません（フォルダー %2）。")
                                     .arg(fileName, QDir::toNativeSeparators(d.tmp.path()));
        QString error;
        if (fileName == kSettingsFile)
            error = d.dir.loadSettings().error;
        else if (fileName == kOriginsFile)
            error = d.dir.loadOrigins().error;
        else if (fileName == kVarietiesFile)
            error = d.dir.loadVarieties().error;
        else if (fileName == kSellersFile)
            error = d.dir.loadFirstSeller().error + d.dir.loadRegister().error;
        else
            error = d.dir.loadMessages().error;
        EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    }
}

TEST(StoreDataDir, WriteFailingPartWayLeavesTheOldFileWhole)
{
    // Fails before the first byte, inside the first line, and just before the last byte.
    const QByteArray old = sample(kMessagesFile);
    const QStringList messages = {u16(u"新しいメッセージ"), u16(u"もうひとつ")};
    const qint64 full = formatMessages(messages).value.size();
    for (qint64 budget : {qint64(0), qint64(3), full - 1}) {
        SampleDir d;
        // The filter applies to writes made through this DataDir, so the sample files, which
        // writeBytes() has already put there, are complete.
        d.dir.setDeviceFilter(failAfter(budget));
        EXPECT_EQ(d.dir.saveMessages(messages).error,
                  u16(u"データファイル「mess1.data」に書き込めません：ディスクの空き容量が足りません（容量不足）。"
                      u"元のファイルはそのまま残っています。不要なファイルを削除して空きを作ってから、もう一度保存して下さい。"))
            << budget;
        // The old bytes must be whole even when one byte of the new content was missing. The new
        // content therefore has to be complete somewhere else before it replaces the file.
        EXPECT_EQ(fileBytes(d.dir.filePath(kMessagesFile)), old) << budget;
        EXPECT_EQ(d.entries().size(), 5) << budget;
    }
    // With enough room the same save goes through.
    SampleDir d;
    // A budget of exactly the full size is the boundary: it is enough, so the failures above came
    // from the bytes that were lacking.
    d.dir.setDeviceFilter(failAfter(full));
    EXPECT_EQ(d.dir.saveMessages(messages).error, QString());
    EXPECT_EQ(d.dir.loadMessages().value, messages);
}

TEST(StoreDataDir, ListSaveFailingLeavesBothOldFiles)
{
    const QByteArray oldOrigins = sample(kOriginsFile);
    const QByteArray oldVarieties = sample(kVarietiesFile);
    StoredList origins;
    origins.fill(u16(u"新潟県"));
    const StoredList varieties = parseList(oldVarieties, kVarietiesFile).value;

    // The second file fails while being written, after the first was written in full.
    {
        SampleDir d;
        // Counts the files opened for writing. The first gets 1 MiB and is written in full, the
        // second fails after 10 bytes, so hinsyu.data fails when the new santi.data is already
        // complete.
        int opened = 0;
        d.dir.setDeviceFilter([&opened](QIODevice &file) {
            return std::make_unique<FailingDevice>(file, ++opened == 1 ? qint64(1) << 20 : 10);
        });
        EXPECT_TRUE(d.dir.saveLists(origins, varieties, firstSampleSeller()).error.contains(u"hinsyu.data"_qs));
        EXPECT_EQ(fileBytes(d.dir.filePath(kOriginsFile)), oldOrigins);
        EXPECT_EQ(fileBytes(d.dir.filePath(kVarietiesFile)), oldVarieties);
        EXPECT_EQ(d.entries().size(), 5);
    }
    // The second file cannot be put in place: a folder appears where it goes while it is written, so the
    // final rename fails.
    const auto saveWithAFolderWhereTheSecondGoes = [&](SampleDir &d) {
        // Each staged file takes its own copy of the filter: the count is shared.
        const auto opened = std::make_shared<int>(0);
        // The path is copied into the lambda, because d.dir keeps the filter and calls it later,
        // during saveLists().
        d.dir.setDeviceFilter([opened, varietyPath = d.dir.filePath(kVarietiesFile)](QIODevice &file) {
            // Runs when the second file is opened for writing. The folder gets something inside it
            // because a rename cannot replace a folder that is not empty.
            if (++*opened == 2) {
                EXPECT_TRUE(QFile::remove(varietyPath));
                EXPECT_TRUE(QDir().mkpath(varietyPath + u"/inside"_qs));
            }
            // The budget is ample for either list file, so here the writing succeeds and the
            // failure comes when the file is put in place.
            return std::make_unique<FailingDevice>(file, qint64(1) << 20);
        });
        return d.dir.saveLists(origins, varieties, firstSampleSeller()).error;
    };
    // Then the first one, already in place, is put back.
    {
        SampleDir d;
        const QString error = saveWithAFolderWhereTheSecondGoes(d);
        EXPECT_TRUE(error.startsWith(u16(u"データファイル「hinsyu.data」に書き込めません："))) << error.toStdString();
        EXPECT_EQ(fileBytes(d.dir.filePath(kOriginsFile)), oldOrigins);
        // hinsyu.data is a folder by now, and entries() counts folders too, so five still means
        // that no temporary file is left.
        EXPECT_EQ(d.entries().size(), 5) << d.entries().join(u' ').toStdString();
    }
    // The same with no santi.data before: the new one is taken away again, and no old file is claimed.
    {
        SampleDir d;
        ASSERT_TRUE(QFile::remove(d.dir.filePath(kOriginsFile)));
        const QString error = saveWithAFolderWhereTheSecondGoes(d);
        EXPECT_TRUE(error.startsWith(u16(u"データファイル「hinsyu.data」に書き込めません："))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(d.dir.filePath(kOriginsFile)));
        // Four entries remain: the three files this save does not concern and the folder that
        // stands where hinsyu.data was.
        EXPECT_EQ(d.entries().size(), 4) << d.entries().join(u' ').toStdString();
    }
    // An old santi.data that is there but cannot be read stops the save before anything is written: it would
    // have nothing to put back. Nothing is replaced or removed. A named pipe in its place; on Windows, which
    // has none, the file held by another program.
    {
        SampleDir d;
        const QString originPath = d.dir.filePath(kOriginsFile);
        // Optional, so the file is held just where there are no named pipes, and can be released
        // before its bytes are compared.
        std::optional<HeldFile> held;
        if (kNamedPipesInFolders) {
            ASSERT_TRUE(QFile::remove(originPath));
            // A fatal failure inside a helper function ends that function alone; this macro ends
            // the test as well.
            ASSERT_NO_FATAL_FAILURE(makeNamedPipe(originPath));
        } else {
            held.emplace(originPath);
        }
        const QString error = d.dir.saveLists(origins, varieties, firstSampleSeller()).error;
        EXPECT_TRUE(error.startsWith(u16(u"データファイル「santi.data」を読み込めません："))) << error.toStdString();
        EXPECT_TRUE(error.contains(u16(u"リストは保存していません。santi.data と hinsyu.data は元のままです。")))
            << error.toStdString();
        // A pipe is no regular file and a held file is one, so either way this shows that what
        // stood at the path still stands there.
        EXPECT_EQ(QFileInfo(originPath).isFile(), !kNamedPipesInFolders);
        EXPECT_TRUE(QFileInfo::exists(originPath));
        EXPECT_EQ(fileBytes(d.dir.filePath(kVarietiesFile)), oldVarieties);
        // On Unix QDir lists named pipes only with QDir::System. entries() leaves that flag out
        // and would count one entry too few.
        const QStringList all = QDir(QFileInfo(originPath).absolutePath())
                                    .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(all.size(), 5) << all.join(u' ').toStdString(); // nothing staged
        // The file has to be released first, as its bytes cannot be read while it is held.
        held.reset();
        if (!kNamedPipesInFolders) {
            EXPECT_EQ(fileBytes(originPath), oldOrigins);
        }
    }
    // A character the files cannot hold stops the save before either file is touched.
    {
        SampleDir d;
        StoredList bad = varieties;
        // The bad character is in the list that is written second. santi.data must still keep its
        // old bytes, so both lists have to be encoded before the first one is written.
        bad[0] = u16(u"😀米");
        EXPECT_TRUE(d.dir.saveLists(origins, bad, firstSampleSeller()).error.contains(u"U+1F600"_qs));
        EXPECT_EQ(fileBytes(d.dir.filePath(kOriginsFile)), oldOrigins);
        EXPECT_EQ(fileBytes(d.dir.filePath(kVarietiesFile)), oldVarieties);
    }
}

TEST(StoreDataDir, FolderThatCannotBeWritten)
{
    const QTemporaryDir tmp;
    // Saving does not create a missing folder: the message says that the folder was not found and
    // that no new file was made.
    const DataDir gone(tmp.path() + u"/no-such-folder"_qs);
    const QString error = gone.saveSettings(Settings{}).error;
    EXPECT_TRUE(error.startsWith(u16(u"データファイル「set.data」に書き込めません："))) << error.toStdString();
    EXPECT_TRUE(error.contains(u16(u"保存先のフォルダーが見つかりません。新しいファイルは作られていません。"))) << error.toStdString();
}

TEST(StoreDataDir, HugeOrEndlessFilesAreRefused)
{
    // The time is part of the check: refusing a file by its size is quick, while reading and
    // decoding 100 MiB first could run into the limit.
    QElapsedTimer timer;
    timer.start();
    const QString tooBig = u16(u"データファイル「mess1.data」が大きすぎます。1048576 バイトまでのファイルしか読めません。");
    {
        SampleDir d;
        QFile f(d.dir.filePath(kMessagesFile));
        // ReadWrite keeps the old content, and resize() adds zeros behind it. Those zeros would
        // count as damage if the content were looked at, so the expected error also shows that the
        // size is judged first.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(100LL * 1024 * 1024)); // sparse: costs no disk
        f.close();
        EXPECT_EQ(d.dir.loadMessages().error, tooBig);
    }
    {
        SampleDir d;
        QFile f(d.dir.filePath(kMessagesFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(10 * 1024 * 1024, 'a')), 10 * 1024 * 1024); // one line of 10 MB
        f.close();
        EXPECT_EQ(d.dir.loadMessages().error, tooBig);
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(StoreDataDir, WhatIsNoDataFileIsNamedWithoutWaiting)
{
    QElapsedTimer timer;
    timer.start();
    const QString damaged = u16(u"データファイル「santi.data」が壊れています：%1 行目に 0 のバイト（NUL）があります。"
                                u"停電などで書きかけのまま残ったファイルです。バックアップのファイルと入れ替えて下さい。");
    // The marker %1 is still open here; the folder case fills in what was found.
    const QString notAFile = notAFileError();
    const struct {
        const char *name;
        std::function<void(const QString &path)> make;
        QString error;
    } cases[] = {
        {"folder", [](const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); }, notAFile.arg(u16(u"フォルダー"))},
        // What a power cut leaves: the file's size, but its blocks never written.
        {"all NUL bytes", [](const QString &p) { writeBytes(p, QByteArray(4096, '\0')); }, damaged.arg(1)},
        {"NUL tail", [](const QString &p) { writeBytes(p, sample(kOriginsFile).left(40) + QByteArray(100, '\0')); },
         damaged.arg(sample(kOriginsFile).left(40).count('\n') + 1)},
    };
    for (const auto &c : cases) {
        SampleDir d;
        const QString path = d.dir.filePath(kOriginsFile);
        // The sample has to go first, because neither mkdir() nor QFile::link() replaces an
        // existing file.
        ASSERT_TRUE(QFile::remove(path));
        c.make(path);
        EXPECT_EQ(d.dir.loadOrigins().error, c.error) << c.name;
    }
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(StoreDataDir, PipesAndDevicesAreNamedWithoutWaiting)
{
    if (!kNamedPipesInFolders)
        GTEST_SKIP() << kNoPipesOnWindows << "; checked instead: a data file another program holds is named at "
                     << "once (StoreDataDir.AFileAnotherProgramHoldsIsNamed)";
    QElapsedTimer timer;
    timer.start();
    const QString notAFile = notAFileError();
    const struct {
        const char *name;
        // The ASSERT inside such a function ends just that function. If the thing could not be
        // made, the test still goes on, and the comparison of the error fails as well.
        std::function<void(const QString &path)> make;
        QString error;
    } cases[] = {
        // A named pipe with nobody writing to it: opening it for reading would wait for ever.
        {"named pipe", [](const QString &p) { makeNamedPipe(p); }, notAFile.arg(u16(u"名前付きパイプ（FIFO）"))},
        {"device", [](const QString &p) { ASSERT_TRUE(QFile::link(u"/dev/null"_qs, p)); },
         notAFile.arg(u16(u"装置（デバイス）"))},
    };
    for (const auto &c : cases) {
        SampleDir d;
        const QString path = d.dir.filePath(kOriginsFile);
        ASSERT_TRUE(QFile::remove(path));
        c.make(path);
        EXPECT_EQ(d.dir.loadOrigins().error, c.error) << c.name;
    }
    {
        SampleDir d;
        ASSERT_TRUE(QFile::remove(d.dir.filePath(kMessagesFile)));
        // QFile::link() makes a symbolic link, so the reader has to judge what the link leads to
        // and not the link itself.
        ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, d.dir.filePath(kMessagesFile)));
        // size() says 0 here, and reading never ends: refused for what it is, unread.
        EXPECT_TRUE(d.dir.loadMessages().error.contains(u16(u"ファイルではなく、装置（デバイス）です。")));
    }
    // An open that waited for a writer would hang and not get here at all; the limit catches a
    // reader that gives up only after waiting for a while.
    EXPECT_LT(timer.elapsed(), 2000);
}

// As Excel holds a workbook it has open: on Windows nobody else may open the file.
TEST(StoreDataDir, AFileAnotherProgramHoldsIsNamed)
{
    if (!HeldFile::holds())
        GTEST_SKIP() << "POSIX has no locks that keep a file from being read; a file that cannot be read is "
                        "checked there as a named pipe (StoreDataDir.PipesAndDevicesAreNamedWithoutWaiting)";
    SampleDir d;
    // Read before the file is held, since it cannot be opened for reading after that.
    const QByteArray old = fileBytes(d.dir.filePath(kOriginsFile));
    {
        const HeldFile held(d.dir.filePath(kOriginsFile));
        EXPECT_EQ(d.dir.loadOrigins().error,
                  u16(u"データファイル「santi.data」を読み込めません：ファイルがほかのプログラムに使われています。"));
    }
    // The hold ended with the block above. That the file loads now shows that nothing but the hold
    // stood in the way.
    EXPECT_TRUE(d.dir.loadOrigins().ok());
    EXPECT_EQ(fileBytes(d.dir.filePath(kOriginsFile)), old);
}

TEST(StoreDataDir, Utf8FilesReadAsTheirTextAndAreSavedAsCp932)
{
    const auto utf8Settings = [](const QString &blendWord) -> QByteArray {
        // The first six lines are plain ASCII, which has the same bytes in UTF-8 and CP932, so the
        // blend word alone decides how the file is recognised.
        return QByteArray("0\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n") + blendWord.toUtf8() + "\r\n";
    };
    const auto validCp932 = [](const QByteArray &bytes) {
        return kavrel::test::fromCp932(bytes).exact;
    };
    // Where the bytes fit both encodings, as in the first and last cases, the UTF-8 reading has to
    // win. The mark at the start must not end up in the first offset. The wave dash U+301C is read
    // as U+FF5E, the character Windows has for it in code page 932, and can then be saved.
    const struct {
        const char *name;
        QByteArray bytes;
        bool validCp932; // whether the same bytes would also read as CP932 (as other characters)
        QString blendWord;
    } cases[] = {
        {"bytes that are also CP932", utf8Settings(u16(u"ブレンド米")), true, u16(u"ブレンド米")},
        {"bytes that are not CP932", utf8Settings(u16(u"～複数")), false, u16(u"～複数")},
        {"with the UTF-8 mark", "\xEF\xBB\xBF" + utf8Settings(u16(u"ブレンド")), false, u16(u"ブレンド")},
        {"wave dash as Windows input gives it", utf8Settings(u16(u"〜米")), true, u16(u"～米")},
    };
    for (const auto &c : cases) {
        // Checks the test data itself: if a case lost the property it stands for, the rest of the
        // loop would prove less than it seems to.
        ASSERT_EQ(validCp932(c.bytes), c.validCp932) << c.name;
        SampleDir d;
        writeBytes(d.dir.filePath(kSettingsFile), c.bytes);
        const Result<Settings> read = d.dir.loadSettings();
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(read.value.blendWord, c.blendWord) << c.name;
        ASSERT_EQ(d.dir.saveSettings(read.value).error, QString());
        EXPECT_EQ(fileBytes(d.dir.filePath(kSettingsFile)), formatSettings(read.value).value) << c.name;
        EXPECT_TRUE(fileBytes(d.dir.filePath(kSettingsFile)).endsWith(cp932Lines({c.blendWord}))) << c.name;
    }

    // A character that a CP932 file cannot hold is named, with how to mend the file.
    SampleDir d;
    writeBytes(d.dir.filePath(kMessagesFile), u16(u"新米\r\n価格¥100\r\n").toUtf8());
    EXPECT_EQ(d.dir.loadMessages().error,
              u16(u"データファイル「mess1.data」は UTF-8 で保存されていますが、2 行目にシフトJIS（CP932）にない文字「¥」（U+00A5）があります。"
                  u"その文字を消してから、ファイルをシフトJIS（CP932）で保存し直して下さい。"));
}

// Every value at its longest, in two-byte characters: each file stays under the readers' megabyte and reads
// back; one character more is refused, never cut.
TEST(StoreLimits, EveryFileAtItsLimitReadsBack)
{
    // The character takes two bytes in CP932, so a value of 4000 is 8000 bytes. The 101 messages
    // with their line ends come to 101 * 8002 = 808202 bytes, below the readers' limit of 1048576.
    // Raising either limit has to keep this product below it.
    const QString full(kMaxValueLength, QChar(u'髙'));
    // The added x is a single byte in CP932, yet the message says 4001: the limit counts
    // characters and not bytes.
    const QString over = full + u"x"_qs;
    const Seller seller{full, full, full};
    StoredList list;
    list.fill(full);
    SellerRegister sellers;
    sellers.fill(seller);
    const QStringList messages(kMessageLimit, full);
    const Settings settings{u"0"_qs, u"0"_qs, false, false, false, 0, full};

    SampleDir d;
    ASSERT_EQ(d.dir.saveSettings(settings).error, QString());
    ASSERT_EQ(d.dir.saveLists(list, list, seller).error, QString());
    ASSERT_EQ(d.dir.saveRegister(sellers).error, QString());
    ASSERT_EQ(d.dir.saveMessages(messages).error, QString());
    for (const char *name : kAllFiles)
        EXPECT_LE(QFileInfo(d.dir.filePath(QString::fromLatin1(name))).size(), kMaxFileBytes) << name;
    EXPECT_EQ(d.dir.loadSettings().value, settings);
    EXPECT_EQ(d.dir.loadOrigins().value, list);
    EXPECT_EQ(d.dir.loadRegister().value.sellers, sellers);
    EXPECT_EQ(d.dir.loadMessages().value, messages);

    const QString tooLong = u16(u"に書けない値があります：4001 文字あり、1 行に入れられるのは 4000 文字までです。");
    StoredList longer = list;
    // In each set of data one value is too long and the others stay at the limit, which the saves
    // above accepted, so the refusal is due to that value.
    longer[3] = over;
    SellerRegister longerSellers = sellers;
    longerSellers[2].phone = over;
    Settings longerSettings = settings;
    longerSettings.blendWord = over;
    for (const QString &error :
         {d.dir.saveSettings(longerSettings).error, d.dir.saveLists(longer, list, seller).error, d.dir.saveRegister(longerSellers).error,
          d.dir.saveMessages(QStringList{u"a"_qs, over}).error})
        EXPECT_TRUE(error.contains(tooLong)) << error.toStdString();
    EXPECT_EQ(d.dir.loadMessages().value, messages) << "a refused save leaves the file";

    // A file from elsewhere with a longer line is refused by name and line, not cut.
    writeBytes(d.dir.filePath(kMessagesFile), cp932Lines({u"a"_qs, over}));
    EXPECT_EQ(d.dir.loadMessages().error,
              u16(u"データファイル「mess1.data」の 2 行目が長すぎます（4001 文字）。1 行に入れられるのは 4000 文字までです。"));
}

namespace {

// A save as planned: what it would refuse, lose and overwrite, before anything is written.
struct PlanCase {
    const char *name;
    // May be empty. The loop checks for that first, because calling an empty std::function throws
    // an exception.
    std::function<void(const DataDir &)> before; // what happens in the folder first
    // Runs after before, on the same DataDir, so it sees both the files as changed and what was
    // loaded from them.
    std::function<SavePlan(const DataDir &)> plan;
    // One item for each character that cannot be stored, so a value with two of them appears
    // twice.
    QList<UnstorableField> unstorable;
    // The file, how many lines or messages it keeps, and what lies beyond them: their count and
    // the first text.
    QList<FileLoss> losses;
    QStringList changedOnDisk;
};

StoredList sampleList(const QString &fileName)
{
    return parseList(sample(fileName), fileName).value;
}

SellerRegister sampleRegister()
{
    return parseRegister(sample(kSellersFile)).value.sellers;
}

} // namespace

TEST(StoreSavePlan, SaysWhatWouldBeRefusedLostAndOverwritten)
{
    const auto lists = [](StoredList origins, StoredList varieties, Seller seller) {
        // Captures by value, because the returned function runs later, in the loop over the cases,
        // when these parameters no longer exist.
        return [=](const DataDir &dir) { return dir.planLists(origins, varieties, seller); };
    };
    const StoredList origins = sampleList(kOriginsFile);
    const StoredList varieties = sampleList(kVarietiesFile);
    const Seller seller = firstSampleSeller();
    StoredList badOrigins = origins;
    badOrigins[2] = u16(u"秋田😀県");
    // Both characters are missing from CP932, so this entry has to give two findings, in the order
    // in which they stand in the text.
    badOrigins[20] = u16(u"쌀😀");
    StoredList badVarieties = varieties;
    // This character takes two UTF-16 units and must still be reported as one character, not as
    // two halves.
    badVarieties[24] = u16(u"𠮷");
    Seller badSeller = seller;
    badSeller.address = u16(u"住所😀");
    SellerRegister badRegister = sampleRegister();
    badRegister[2].address = u16(u"😀");
    badRegister[4].phone = u16(u"쌀");
    QStringList messages(kMessageLimit + 3, u16(u"新米"));
    // Index 101 is the first message beyond the limit. All three beyond it are lost and the first
    // of them is empty, so the expected loss is 3 with an empty text.
    messages[kMessageLimit] = QString(); // an empty message still counts where the list keeps them all
    QStringList badMessages{u16(u"新米"), u16(u"古米😀")};
    Settings badSettings;
    // The other settings keep their default values, so the blend word is the one finding: setting
    // 6, the seventh line counted from 0.
    badSettings.blendWord = u16(u"😀");

    const auto append = [](const QString &fileName, const QByteArray &bytes) {
        return [=](const DataDir &dir) {
            QFile f(dir.filePath(fileName));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(bytes);
        };
    };
    // The register is loaded before the file grows, as a change can be noticed only against what
    // was loaded. The added empty line holds no value, so it appears in changedOnDisk and not as a
    // loss.
    const auto changeAfterLoading = [](const DataDir &dir) {
        ASSERT_TRUE(dir.loadRegister().ok());
        QFile f(dir.filePath(kSellersFile));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\r\n");
    };

    // In the case with added list lines, an empty line, a name and another empty line give a count
    // of 2: the count stops at the last line with a value. The bad seller address is expected
    // once, after the entries, although both list files would hold it.
    const PlanCase cases[] = {
        {"sample lists: nothing to say", {}, lists(origins, varieties, seller), {}, {}, {}},
        {"entries of both lists, then a seller line named once though both files hold it",
         {},
         lists(badOrigins, badVarieties, badSeller),
         {{Field::entry(kOriginsFile, 2), u16(u"😀")},
          {Field::entry(kOriginsFile, 20), u16(u"쌀")},
          {Field::entry(kOriginsFile, 20), u16(u"😀")},
          {Field::entry(kVarietiesFile, 24), u16(u"𠮷")},
          {Field::sellerLine(1), u16(u"😀")}},
         {},
         {}},
        {"register: the seller and its line",
         {},
         [&](const DataDir &dir) { return dir.planRegister(badRegister); },
         {{Field::seller(2, 1), u16(u"😀")}, {Field::seller(4, 2), u16(u"쌀")}},
         {},
         {}},
        {"messages and settings: the message and the line",
         {},
         [&](const DataDir &dir) {
             // Joins two plans to check both in one case. Only the findings of the settings plan
             // are added; the fault and the empty list of files come from the plan for the
             // messages.
             SavePlan plan = dir.planMessages(badMessages);
             plan.unstorable += dir.planSettings(badSettings).unstorable;
             return plan;
         },
         {{Field::message(1), u16(u"😀")}, {Field::setting(6), u16(u"😀")}},
         {},
         {}},
        {"list file lines beyond the seller lines, learnt from the file as it is now",
         append(kVarietiesFile, cp932Lines({QString(), u16(u"ゆめぴりか"), QString()})),
         lists(origins, varieties, seller),
         {},
         {{kVarietiesFile, kListFileLines, {2, u16(u"ゆめぴりか")}}},
         {}},
        {"register lines beyond the fifteenth",
         append(kSellersFile, cp932Lines({u16(u"本店"), u16(u"支店")})),
         [](const DataDir &dir) { return dir.planRegister(sampleRegister()); },
         {},
         {{kSellersFile, kRegisterLines, {2, u16(u"本店")}}},
         {}},
        {"messages beyond 101, counted in the list",
         {},
         [&](const DataDir &dir) { return dir.planMessages(messages); },
         {},
         {{kMessagesFile, kMessageLimit, {3, QString()}}},
         {}},
        {"a file changed by another program after loading",
         changeAfterLoading,
         [](const DataDir &dir) { return dir.planRegister(sampleRegister()); },
         {},
         {},
         {kSellersFile}},
        {"a file never loaded is not taken for changed",
         append(kSettingsFile, "\r\n"),
         [](const DataDir &dir) { return dir.planSettings(Settings{}); },
         {},
         {},
         {}},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because the preparation may change the files.
        SampleDir d;
        if (c.before)
            c.before(d.dir);
        const SavePlan plan = c.plan(d.dir);
        EXPECT_EQ(plan.unstorable, c.unstorable);
        EXPECT_EQ(plan.losses, c.losses);
        EXPECT_EQ(plan.changedOnDisk, c.changedOnDisk);
        // A plan refused for characters writes nothing and says why in the store's words; one without is
        // the bytes the save writes.
        EXPECT_EQ(plan.fault.isEmpty(), c.unstorable.isEmpty()) << plan.fault.toStdString();
        EXPECT_EQ(plan.files.isEmpty(), !c.unstorable.isEmpty());
    }
}

// The plan is what the save writes: nothing else reaches the disk.
TEST(StoreSavePlan, SavingAPlanWritesItsBytes)
{
    SampleDir d;
    StoredList origins = sampleList(kOriginsFile);
    origins[0] = u16(u"国内産");
    const Seller seller{u16(u"新しい店"), u16(u"新住所"), u"TEL 9"_qs};
    const SavePlan plan = d.dir.planLists(origins, sampleList(kVarietiesFile), seller);
    // The files are in the order in which they are written, santi.data first.
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.files[0], (FileBytes{kOriginsFile, formatList(origins, seller, kOriginsFile).value}));
    ASSERT_TRUE(d.dir.save(plan).ok());
    for (const FileBytes &f : plan.files)
        EXPECT_EQ(fileBytes(d.dir.filePath(f.fileName)), f.bytes) << f.fileName.toStdString();

    SavePlan refused = plan;
    // The files in this plan are complete and could be written. The fault alone makes save()
    // refuse it, and its text comes back unchanged as the error.
    refused.fault = u"理由"_qs;
    EXPECT_EQ(d.dir.save(refused).error, u"理由"_qs);
}

// The printer chosen last: none without the file, and a name code page 932 cannot hold read back as written.
TEST(StorePrinterChoice, KeptInAFileOfItsOwn)
{
    QTemporaryDir dir;
    const DataDir data(dir.path());
    const Result<QString> none = data.loadPrinterChoice();
    // Unlike the five data files, this one may be missing: that reads as an empty name and is not
    // an error.
    EXPECT_TRUE(none.ok()) << none.error.toStdString();
    EXPECT_EQ(none.value, QString());
    // The empty name comes last, so it has to replace a longer one; text left over from the
    // earlier name would show here.
    for (const QString &name : {QStringLiteral("店のプリンター"), QStringLiteral("Printer 🍚 2F"), QString()}) {
        ASSERT_TRUE(data.savePrinterChoice(name).ok());
        const Result<QString> read = data.loadPrinterChoice();
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.value, name);
    }
    QFile broken(data.filePath(kPrinterFile));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The bytes 0xFF and 0xFE occur in no UTF-8 text. A file that is there but cannot be read is
    // an error that names it, and does not pass for no choice.
    broken.write("\xff\xfe\r\n");
    broken.close();
    EXPECT_TRUE(data.loadPrinterChoice().error.contains(kPrinterFile));
}
