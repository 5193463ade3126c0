// The text layer under all five data files: CP932 bytes, line ends, leading blanks, what cannot be written.

#include "store/TextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kavrel::store;

namespace {

const QString kFile = QStringLiteral("test.data");

QStringList decoded(const QByteArray &bytes, qsizetype maxLines = -1)
{
    const Result<QStringList> r = decodeValues(bytes, kFile, maxLines);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.value;
}

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

} // namespace

TEST(StoreCp932, WindowsBytesReadToTheirCharactersAndWriteBackIdentical)
{
    // As the shop's Windows machine writes them: ～ 81 60, ① 87 40, 髙 FB FC (IBM extension), ㈱ 87 8A,
    // half-width ｶﾅ B6 C5, ideographic space 81 40, and an ASCII line with a comma and quotes.
    const QByteArray bytes("\x81\x60\x87\x40\r\n"
                           "\xFB\xFC\x93\x63\x81\x40\x87\x8A\r\n"
                           "\xB6\xC5\r\n"
                           "a,\"b\"\r\n");
    const QStringList values = decoded(bytes);
    EXPECT_EQ(values, (QStringList{u16(u"～①"), u16(u"髙田　㈱"), u16(u"ｶﾅ"), u16(u"a,\"b\"")}));
    const Result<QByteArray> written = encodeValues(values, kFile);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(written.value, bytes);
}

TEST(StoreCp932, ControlBytesStayTheSameBytes)
{
    // ICU rotates these three; the file must not change through a read and a write.
    const QByteArray bytes("a\x1A" "b\x1C" "c\x7F\r\n");
    const QStringList values = decoded(bytes);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0], u16(u"a\u001Ab\u001Cc\u007F"));
    EXPECT_EQ(encodeValues(values, kFile).value, bytes);
}

TEST(StoreCp932, LinesValuesAndBlanks)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList values;
    } cases[] = {
        {"empty file, no value", "", {}},
        {"one empty line", "\r\n", {u""_qs}},
        {"last line end starts nothing", "a\r\nb\r\n", {u"a"_qs, u"b"_qs}},
        {"last line without line end", "a\r\nb", {u"a"_qs, u"b"_qs}},
        {"LF only", "a\nb\n", {u"a"_qs, u"b"_qs}},
        {"lone CR ends a line", "a\rb\r\n", {u"a"_qs, u"b"_qs}},
        {"empty line inside", "a\r\n\r\nb\r\n", {u"a"_qs, u""_qs, u"b"_qs}},
        {"leading blanks and tabs dropped, trailing kept", "  \t x y  \r\n", {u"x y  "_qs}},
        {"blank-only line is empty", "   \r\n", {u""_qs}},
        {"ideographic space is a character", "\x81\x40x\r\n", {u16(u"　x")}},
        {"commas and quotes are ordinary", "\"a\", b,c\r\n", {u"\"a\", b,c"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decoded(c.bytes), c.values) << c.name;
}

TEST(StoreCp932, BytesThatAreNotCp932NameTheLine)
{
    const struct {
        const char *name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"lone lead byte at the end", QByteArray("ok\r\nok\r\nab\x81"), 3},
        {"lead byte before the line end", QByteArray("\x81\r\n"), 1},
        {"0x80", QByteArray("ok\r\n\x80\r\n"), 2},
        {"0xA0", QByteArray("\xA0"), 1},
        {"0xFD", QByteArray("x\r\ny\r\nz\r\n\xFD"), 4},
        {"unassigned pair", QByteArray("\x85\x40"), 1},
    };
    for (const auto &c : cases) {
        const Result<QStringList> r = decodeValues(c.bytes, kFile);
        EXPECT_EQ(r.error, QStringLiteral("データファイル「test.data」の %1 行目に、シフトJIS（CP932）として読めないバイトがあります。")
                               .arg(c.line))
            << c.name;
    }
}

TEST(StoreCp932, OnlyTheLinesReadAreChecked)
{
    const QByteArray bytes("a\r\nb\r\n\x80\r\n");
    EXPECT_EQ(decoded(bytes, 2), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_FALSE(decodeValues(bytes, kFile, 3).ok());
}

TEST(StoreCp932, TwinsAreWrittenAsWindowsInputWouldHave)
{
    // 〜 − ‖ ¢ £ ¬ — have no CP932 code; Windows input gives ～ － ∥ ￠ ￡ ￢ ― instead.
    const Result<QByteArray> r = encodeValues({u16(u"〜−‖¢£¬—")}, kFile);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.value, QByteArray("\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C\r\n"));
    EXPECT_EQ(decoded(r.value), QStringList{u16(u"～－∥￠￡￢―")});
}

TEST(StoreCp932, CharacterCp932CannotHoldIsNamed)
{
    const struct {
        QString value;
        QString character;
        QString code;
    } cases[] = {
        {u16(u"米😀"), u16(u"😀"), u"U+1F600"_qs},
        {u16(u"¥100"), u16(u"¥"), u"U+00A5"_qs},
        {u16(u"쌀"), u16(u"쌀"), u"U+C300"_qs},
        {u16(u"No.\uF86F"), u16(u"\uF86F"), u"U+F86F"_qs}, // ICU would write it as № without a word
        {u"a"_qs + QChar(0xD800) + u"b"_qs, u"?"_qs, u"U+D800"_qs}, // ICU would drop it without a word
    };
    for (const auto &c : cases) {
        const Result<QByteArray> r = encodeValues({u"ok"_qs, c.value}, kFile);
        EXPECT_EQ(r.error, QStringLiteral("データファイル「test.data」に書けない文字があります：「%1」（%2）。"
                                          "シフトJIS（CP932）にない文字は保存できません。")
                               .arg(c.character, c.code))
            << c.code.toStdString();
        EXPECT_TRUE(r.value.isEmpty());
    }
}

// One message for every character of every value, so one correction is enough; each character once.
TEST(StoreCp932, EveryUnstorableCharacterAtOnce)
{
    const QStringList values{u"ok"_qs, u16(u"米😀쌀😀"), u"fine"_qs, u16(u"¥")};
    EXPECT_EQ(unstorableCharacters(values), (QList<UnstorableCharacter>{
                                                {1, u16(u"😀")}, {1, u16(u"쌀")}, {3, u16(u"¥")}}));
    EXPECT_EQ(encodeValues(values, kFile).error,
              u16(u"データファイル「test.data」に書けない文字があります：「😀」（U+1F600）、「쌀」（U+C300）、"
                  u"「¥」（U+00A5）。シフトJIS（CP932）にない文字は保存できません。"));
    EXPECT_EQ(unstorableInBoxes(unstorableCharacters(values), [](qsizetype v) { return u"欄%1"_qs.arg(v); },
                                u"保存"_qs),
              u16(u"シフトJIS（CP932）にない文字は保存できません。次の欄の文字を直してから、もう一度「保存」を押して下さい。\n"
                  u"・欄1：「😀」（U+1F600）、「쌀」（U+C300）\n・欄3：「¥」（U+00A5）"));
    // The characters Windows input has twins for are not in the way.
    EXPECT_TRUE(unstorableCharacters({u16(u"〜−")}).isEmpty());
}

TEST(StoreCp932, LineBreakInsideAValueIsRefused)
{
    // Written as it is, it would shift every following line of a fixed-line file.
    for (const QString &value : {u"a\nb"_qs, u"a\rb"_qs}) {
        const Result<QByteArray> r = encodeValues({value}, kFile);
        EXPECT_EQ(r.error, u16(u"データファイル「test.data」に書けない値があります：改行を含んでいます。"));
    }
}

TEST(StoreCp932, HugeInputIsRefusedQuickly)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray oneLine(10 * 1024 * 1024, 'a');
    EXPECT_EQ(decodeValues(oneLine, kFile).error,
              QStringLiteral("データファイル「test.data」が大きすぎます（10485760 バイト）。1048576 バイトまでのファイルしか読めません。"));
    // Just under the limit, in many lines, still reads.
    const QByteArray manyLines = QByteArray("x\r\n").repeated(kMaxFileBytes / 3);
    EXPECT_EQ(decodeValues(manyLines, kFile).value.size(), kMaxFileBytes / 3);
    EXPECT_LT(timer.elapsed(), 5000);
}

// A save that fails says the old file is kept only where there was one.
TEST(ReplaceFile, AFailedSaveOfANewFileClaimsNoOriginal)
{
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("set.data")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // No folder where the temporary file would go: both saves fail before anything is written.
    const struct {
        QString path;
        const char16_t *said;
        const char16_t *notSaid;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/set.data")), u"新しいファイルは作られていません", u"元のファイル"},
        {dir.filePath(QStringLiteral("set.data/x")), u"新しいファイルは作られていません", u"元のファイル"},
    };
    for (const auto &c : cases) {
        const kavrel::store::Status s = kavrel::store::replaceFile(c.path, "new", QStringLiteral("set.data"));
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.error.contains(QString::fromUtf16(c.said))) << s.error.toStdString();
        EXPECT_FALSE(s.error.contains(QString::fromUtf16(c.notSaid))) << s.error.toStdString();
    }
}
