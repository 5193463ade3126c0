/*
 * Checks the label model's text and choice rules by calling its functions with literal input:
 * reading numbers, counting characters, choosing and naming sheets, start-up values and the
 * Japanese date texts. The cases share no fixture or state, so they can run in any order. Most
 * walk a table of rows with EXPECT checks, so one run reports each wrong row instead of stopping
 * at the first. Dates are fixed rather than taken from the clock, which keeps the era and crop
 * year results stable.
 */
#include "model/DateTexts.h"
#include "model/LabelContent.h"
#include "model/TextNumbers.h"

#include <gtest/gtest.h>

using namespace kavrel;

TEST(LeadingNumber, ReadsTheNumberAtTheStart)
{
    // Leading blanks are skipped and reading stops at the first character that no longer fits, so
    // "1.2.3" gives 1.2 and "  12 3" gives 12. Text without a number gives 0, the same as a real
    // zero. A fullwidth minus, or a blank after the sign, also gives 0.
    const struct {
        const char16_t *text;
        double value;
    } cases[] = {
        {u" 9割", 9},   {u"10割", 10}, {u"", 0},      {u"割", 0},   {u"-7", -7},   {u" -200", -200},
        {u"2.5枚", 2.5}, {u"1.2.3", 1.2}, {u"  12 3", 12}, {u"1  ", 1}, {u"－5", 0}, {u"- 5", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(LeadingNumber, LoopCountRunsTheWholePart)
{
    EXPECT_EQ(loopCount(u"8"), 8);
    // The fraction is dropped, not rounded: 2.9 runs twice. Negative and unreadable text both come
    // out as 0, so a loop over the count does not run.
    EXPECT_EQ(loopCount(u"2.9"), 2);
    EXPECT_EQ(loopCount(u"0"), 0);
    EXPECT_EQ(loopCount(u"-1"), 0);
    EXPECT_EQ(loopCount(u"abc"), 0);
    EXPECT_EQ(loopCount(u"1  "), 1);
}

TEST(TextCounts, CountCodePointsNotUnits)
{
    const QString withSurrogate = QString::fromUtf16(u"𠮷野家産米"); // 𠮷 is two UTF-16 units
    // Six UTF-16 units but five characters; size() would say 6. Cutting by units would also split
    // the pair in the next check and leave half a character.
    EXPECT_EQ(characterCount(withSurrogate), 5);
    EXPECT_EQ(firstCharacters(withSurrogate, 1), QString::fromUtf16(u"𠮷"));
    EXPECT_EQ(lastCharacters(withSurrogate, 4), QString::fromUtf16(u"野家産米"));
    // Asking for more characters than there are returns the whole text.
    EXPECT_EQ(lastCharacters(u"abc"_qs, 8), u"abc"_qs);
}

TEST(OffsetCaption, BlankBeforeZeroAndPositive)
{
    // The blank stands where the minus sign would, so 200 and -200 both take four characters.
    EXPECT_EQ(offsetCaption(0), u" 0"_qs);
    EXPECT_EQ(offsetCaption(200), u" 200"_qs);
    EXPECT_EQ(offsetCaption(-200), u"-200"_qs);
}

TEST(SheetKind, DecidedByPrecedence)
{
    // The same two records are carried through and flags are only added, so each step shows the
    // new flag winning over those already set: small size over blend, blend over ten per sheet.
    LabelContent l;
    PrintOptions o;
    EXPECT_EQ(sheetKind(l, o), SheetKind::A4Eight);
    o.tenPerSheet = true;
    EXPECT_EQ(sheetKind(l, o), SheetKind::A4Ten);
    l.isBlend = true;
    EXPECT_EQ(sheetKind(l, o), SheetKind::A4SixBlend);
    o.smallSize = true;
    EXPECT_EQ(sheetKind(l, o), SheetKind::SmallSixteen);
}

// Each text that names a sheet adds only what applies to that sheet: the small size has no シール, and only it
// tells its halves or its OKI position.
TEST(SheetName, EachUseAddsOnlyWhatTheSheetHas)
{
    // Side 0 is W, while 2 and 7 both give R, so 7 is neither refused nor left without a letter.
    const struct {
        SheetKind kind;
        SheetNaming naming;
        const char16_t *expected;
    } cases[] = {
        {SheetKind::A4Eight, {}, u"A4-8枚"},
        {SheetKind::A4Ten, SheetNaming::stock(), u"A4-10枚シール"},
        {SheetKind::A4SixBlend, SheetNaming::side(1), u"A4-6枚"},
        {SheetKind::A4Eight, SheetNaming::position(true), u"A4-8枚"},
        {SheetKind::SmallSixteen, SheetNaming::stock(), u"小サイズ16枚"},
        {SheetKind::SmallSixteen, SheetNaming::side(0), u"小サイズ16枚 W"},
        {SheetKind::SmallSixteen, SheetNaming::side(2), u"小サイズ16枚 R"},
        {SheetKind::SmallSixteen, SheetNaming::side(7), u"小サイズ16枚 R"},
        {SheetKind::SmallSixteen, SheetNaming::position(true), u"小サイズ16枚 OKI"},
        {SheetKind::SmallSixteen, SheetNaming::position(false), u"小サイズ16枚"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sheetName(c.kind, c.naming), QString::fromUtf16(c.expected)) << QString::fromUtf16(c.expected).toStdString();
}

TEST(StartUpValues, RecordStartsAsTheWindowOpens)
{
    const LabelContent l;
    // Three ideographic spaces here, but two in the first name choice below, so the opening text
    // is not equal to that entry.
    EXPECT_EQ(l.nameText, QString::fromUtf16(u"精　　　米"));
    EXPECT_EQ(l.rawRiceHeader, QString::fromUtf16(u"単一原料米"));
    EXPECT_EQ(l.netContent, u"5 Kg"_qs);
    EXPECT_EQ(l.dateCaption, QString::fromUtf16(u"精米時期"));
    const PrintOptions o;
    EXPECT_EQ(o.labelCount, u"8"_qs);
    EXPECT_EQ(o.startPosition, 0);
    EXPECT_EQ(o.smallSide, 0);
    EXPECT_EQ(shareChoices().at(1), u" 9割"_qs);
    EXPECT_EQ(nameChoices().first(), QString::fromUtf16(u"精　　米"));
}

TEST(DateTexts, FifthOfMarch2024)
{
    // The locale is passed in so that entry 5 does not depend on the machine. Its expected text
    // comes from the same locale's short format.
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const DateTexts t = buildDateTexts(QDate(2024, 3, 5), ja);
    const QStringList expected = {
        u" 令和6年3月05日"_qs,
        u"　令和6年3月上旬"_qs,
        u"    06.03.05"_qs,
        u"    06.03.上旬"_qs,
        u"    2024.03.5"_qs,
        u"    "_qs + ja.toString(QDate(2024, 3, 5), QLocale::ShortFormat),
        u"表示面上部に記載"_qs,
        u"表示面下部に記載"_qs,
    };
    EXPECT_EQ(t.dateEntries, expected);
    // The text preselected is entry 1, the ten-day period, not the exact day.
    EXPECT_EQ(t.dateText, expected.at(1));
    // March comes before October, so the crop year is still the one before: 6 - 1 = 05.
    EXPECT_EQ(t.cropYearDefault, u"05年産"_qs);
    // The entries count back from calendar year 06, and after 01 comes 30 of the previous era.
    EXPECT_EQ(t.cropYearEntries, (QStringList{u"06年産"_qs, u"05年産"_qs, u"04年産"_qs, u"03年産"_qs,
                                              u"02年産"_qs, u"01年産"_qs, u"30年産"_qs, u"29年産"_qs}));
    // Without its four leading blanks the entry is "06.03.上旬", eight characters.
    EXPECT_EQ(characterCount(t.dateEntries.at(3).mid(4)), 8);
}

// Entry 5 is numeric whatever the system is set to: its own short form where that is Japanese, the Japanese
// one where the system has none (C) or another language's.
TEST(DateTexts, ShortDateIsNumericAndJapaneseLooking)
{
    // Day 22 cannot be a month, so a day and month swapped by a locale's own order would show.
    const struct {
        const char *name;
        QLocale locale;
        const char16_t *expected;
    } cases[] = {
        {"C, no date setting", QLocale::c(), u"2026/12/22"},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), u"2026/12/22"},
        {"English (US)", QLocale(QLocale::English, QLocale::UnitedStates), u"2026/12/22"},
        {"German", QLocale(QLocale::German, QLocale::Germany), u"2026/12/22"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shortDateText(QDate(2026, 12, 22), c.locale), QString::fromUtf16(c.expected)) << c.name;
        EXPECT_EQ(buildDateTexts(QDate(2026, 12, 22), c.locale).dateEntries.at(5),
                  u"    "_qs + QString::fromUtf16(c.expected))
            << c.name;
    }
}

TEST(DateTexts, TenDayBoundaries)
{
    // The days on both sides of each change: 10 to 11 and 20 to 21. January is used because it has
    // a day 31.
    const struct {
        int day;
        const char16_t *word;
    } cases[] = {{1, u"上旬"}, {10, u"上旬"}, {11, u"中旬"}, {20, u"中旬"}, {21, u"下旬"}, {31, u"下旬"}};
    for (const auto &c : cases) {
        const DateTexts t = buildDateTexts(QDate(2024, 1, c.day));
        EXPECT_TRUE(t.dateText.endsWith(QString::fromUtf16(c.word))) << c.day;
    }
}

TEST(DateTexts, CropYearTurnsInOctober)
{
    // Before October the crop is last year's. September 2019 gives 30, since 2018 was year 30 of
    // the previous era; October 2019 gives 01.
    const struct {
        QDate date;
        const char16_t *crop;
    } cases[] = {
        {QDate(2024, 9, 30), u"05年産"}, {QDate(2024, 10, 1), u"06年産"}, {QDate(2019, 1, 1), u"30年産"},
        {QDate(2019, 9, 30), u"30年産"}, {QDate(2019, 10, 1), u"01年産"}, {QDate(2020, 3, 1), u"01年産"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildDateTexts(c.date).cropYearDefault, QString::fromUtf16(c.crop)) << c.date.toString().toStdString();
}

TEST(DateTexts, PickerIgnoresTheMonthAndWrapsIntoThePreviousEra)
{
    // February 2019 lies before the new era began in May, yet the list starts at 01, because it
    // goes by the year alone. Eight entries then run 01, 30, 29 and so on down to 24.
    const DateTexts t = buildDateTexts(QDate(2019, 2, 1));
    EXPECT_EQ(t.cropYearEntries.first(), u"01年産"_qs);
    EXPECT_EQ(t.cropYearEntries.at(1), u"30年産"_qs);
    EXPECT_EQ(t.cropYearEntries.last(), u"24年産"_qs);
}
