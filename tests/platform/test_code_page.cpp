// Code page 932 through the platform layer and the store's rules on top: the bytes the shop's Windows machine
// writes, the same on every edition, and what either system's table alone would let through refused on both.

#include "platform/CodePage932.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

using namespace kavrel;

namespace {

// The refusal message checked below spells this name out, so the two must change together.
const QString kFile = QStringLiteral("test.data");

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

// Names characters by code point, so that control codes and lookalikes can be told apart in a
// failure. Going through UCS-4 keeps a surrogate pair as one code; short codes are padded to four
// digits, as in U+001A.
QString codes(const QString &text)
{
    QStringList parts;
    for (const char32_t c : text.toUcs4())
        parts << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    return parts.join(u' ');
}

} // namespace

TEST(CodePage932, TheLayerSpeaksWindowsTableForTheControlCodes)
{
    // ICU alone reads 1A as U+001C, 1C as U+007F and 7F as U+001A; Windows does not rotate them.
    const platform::Decoded read = platform::decodeCp932("\x1A\x1C\x7F");
    EXPECT_TRUE(read.exact);
    EXPECT_EQ(codes(read.text), u"U+001A U+001C U+007F"_qs);
    // The way back must not rotate them either. A refused text gives an empty optional, which
    // never equals the bytes, so refusal fails here too.
    EXPECT_EQ(platform::encodeCp932(u"\u001A\u001C\u007F"), QByteArray("\x1A\x1C\x7F"));
}

TEST(CodePage932, EachCharacterIsWrittenAsWindowsWritesIt)
{
    // Several of these characters have more than one code in the page, and each row fixes the one
    // that is written. The kana row is two characters of one byte each.
    const struct {
        const char *name;
        QString character;
        QByteArray bytes;
    } cases[] = {
        {"fullwidth tilde", u16(u"～"), "\x81\x60"},
        {"circled one (NEC row 13)", u16(u"①"), "\x87\x40"},
        {"roman one: NEC row 13, not the IBM twin", u16(u"Ⅰ"), "\x87\x54"},
        {"small roman one: the IBM twin, not NEC's selection", u16(u"ⅰ"), "\xFA\x40"},
        {"髙: the IBM twin", u16(u"髙"), "\xFB\xFC"},
        {"纊: the IBM twin", u16(u"纊"), "\xFA\x5C"},
        {"because: JIS row 2", u16(u"∵"), "\x81\xE6"},
        {"not sign: JIS row 2", u16(u"￢"), "\x81\xCA"},
        {"fullwidth apostrophe: IBM", u16(u"＇"), "\xFA\x56"},
        {"company sign", u16(u"㈱"), "\x87\x8A"},
        {"half-width kana with its mark", u16(u"ﾌﾞ"), "\xCC\xDE"},
        {"ideographic space", u16(u"　"), "\x81\x40"},
        {"control codes", u16(u"\u001A\u001C\u007F"), "\x1A\x1C\x7F"},
    };
    for (const auto &c : cases) {
        // The store ends each value with CR LF, hence the two bytes added to the expected ones.
        const store::Result<QByteArray> written = store::encodeValues({c.character}, kFile);
        ASSERT_TRUE(written.ok()) << c.name << ": " << written.error.toStdString();
        EXPECT_EQ(written.value, c.bytes + "\r\n") << c.name;
        // Reads back the bytes just written, so each row is checked both ways. For the control
        // codes this also shows that 1A does not end the reading.
        const store::Result<QStringList> read = store::decodeValues(written.value, kFile);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(read.value, QStringList{c.character}) << c.name;
    }
}

TEST(CodePage932, NecSelectedBytesReadAsTheirCharacterAndComeBackAsWindowsWritesIt)
{
    // Reading and writing back keeps the text but not always the bytes: ED 40 is read as 纊 and
    // written as FA 5C. A comparison of files byte by byte would see a change here.
    const struct {
        const char *name;
        QByteArray read;
        QString character;
        QByteArray written;
    } cases[] = {
        {"纊 from NEC's selection", "\xED\x40", u16(u"纊"), "\xFA\x5C"},
        {"髙 from NEC's selection", "\xEE\xE0", u16(u"髙"), "\xFB\xFC"},
        {"because from NEC row 13", "\x87\x9A", u16(u"∵"), "\x81\xE6"},
    };
    for (const auto &c : cases) {
        const store::Result<QStringList> read = store::decodeValues(c.read + "\r\n", kFile);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(read.value, QStringList{c.character}) << c.name;
        EXPECT_EQ(store::encodeValues(read.value, kFile).value, c.written + "\r\n") << c.name;
    }
}

TEST(CodePage932, WhatOnlyOneSystemsTableHoldsIsRefusedOnBoth)
{
    // Windows writes U+0080 as 80 and U+F8F0-U+F8F3 as A0, FD, FE, FF; ICU writes U+F86F as 87 82 (№).
    for (const char16_t c : {u'\u0080', u'\uF8F0', u'\uF8F1', u'\uF8F2', u'\uF8F3', u'\uF86F'}) {
        const QString character(QChar{c});
        // The 米 in front can be stored, so it must not be listed. The 0 is the value's index in
        // the list and not a position in the text, where the refused character stands at 1.
        EXPECT_EQ(store::unstorableCharacters({u"米"_qs + character}),
                  (QList<store::UnstorableCharacter>{{0, character}}))
            << codes(character).toStdString();
    }
    // And the bytes: Windows reads 80 as U+0080.
    for (const char *bytes : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) {
        // Each byte stands alone on the first line. The whole message is compared, so its wording,
        // the file name and the line number, which counts from 1, are all fixed here.
        const store::Result<QStringList> read = store::decodeValues(QByteArray(bytes) + "\r\n", kFile);
        EXPECT_EQ(read.error, u16(u"データファイル「test.data」の 1 行目に、シフトJIS（CP932）として読めないバイトがあります。"))
            << QByteArray(bytes).toHex().toStdString();
    }
}

TEST(CodePage932, CharactersWithoutACodeAreRefusedNotReplaced)
{
    // Asks the platform layer directly, so the refusal has to come from there and not from the
    // store's rules. A near match, such as a plain e for é, would fail the check.
    for (const QString &character : {u16(u"é"), u16(u"€"), u16(u"𠮷"), u16(u"¥")})
        EXPECT_FALSE(platform::encodeCp932(character).has_value()) << codes(character).toStdString();
}
