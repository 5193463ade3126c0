// The label file of kavrel-batch: what a field left out becomes, and which input is turned away and how the
// message names the fault.

#include "store/LabelJson.h"
#include "model/DateTexts.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::store;

namespace {

// A fixed day keeps the expected texts the same whenever the tests run: 2024 is Reiwa 6 (the year
// less 2018), the 5th falls in 上旬, and the crop year expected of row 1 is 05, the year before.
const QDate kToday(2024, 3, 5);

// Reads as if today were kToday. The text ends at its first null character, so a case cannot hold
// one.
Result<LabelRun> read(const char *json)
{
    return readLabelJson(QByteArray(json), kToday);
}

TEST(LabelJson, AnEmptyObjectGivesTheStartUpRecord)
{
    const Result<LabelRun> r = read("{}");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Begins with the defaults of LabelContent and adds the two texts that depend on the day of
    // reading, the date and the crop year of row 1.
    LabelContent want;
    want.dateText = QStringLiteral("　令和6年3月上旬");
    want.row(1).cropYear = QStringLiteral("05年産");
    EXPECT_EQ(r.value.label, want);
    EXPECT_EQ(r.value.options, PrintOptions());
    // Written out as texts because the comparisons above use the defaults on both sides and would
    // not notice if a default itself changed.
    EXPECT_EQ(r.value.label.nameText, QStringLiteral("精　　　米"));
    EXPECT_EQ(r.value.options.labelCount, QStringLiteral("8"));

    EXPECT_TRUE(read("\xEF\xBB\xBF{}").ok()) << "a file saved by Notepad, with its byte-order mark";
}

TEST(LabelJson, ReadsEveryFieldUnderItsName)
{
    // The offset of 200 is the largest one taken, and the blanks in the share and in the label
    // count are there to show that they survive the reading.
    const Result<LabelRun> r = read(R"({
        "nameText": "玄　　米", "rawRiceHeader": "ブレンド米",
        "rows": [{"origin": "国内産", "share": "10割"},
                 {"origin": "架空県", "variety": "コシヒカリ", "cropYear": "05年産", "share": " 9割", "bracketed": true}],
        "netContent": "10 Kg", "dateCaption": "調製時期", "dateText": "表示面下部に記載",
        "sellerName": "稲穂農園", "sellerAddress": "架空県", "sellerPhone": "TEL 0", "message": "保存は涼しい所で",
        "blendWord": "ブレンド米", "isBlend": true, "isMultiple": false,
        "startPosition": 3, "labelCount": "1  ", "offsetX": -7, "offsetY": 200, "fontChoice": 1,
        "frameless": true, "tenPerSheet": true, "smallSize": true, "smallSide": 2, "okiPosition": true})");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const LabelContent &l = r.value.label;
    const PrintOptions &o = r.value.options;
    EXPECT_EQ(l.nameText, QStringLiteral("玄　　米"));
    EXPECT_EQ(l.rawRiceHeader, QStringLiteral("ブレンド米"));
    // A row object that leaves cropYear out keeps its start-up value; rows not given stay empty.
    EXPECT_EQ(l.row(1), (RawRiceRow{QStringLiteral("国内産"), {}, QStringLiteral("05年産"), QStringLiteral("10割"), false}));
    EXPECT_EQ(l.row(2), (RawRiceRow{QStringLiteral("架空県"), QStringLiteral("コシヒカリ"), QStringLiteral("05年産"),
                                    QStringLiteral(" 9割"), true}));
    EXPECT_EQ(l.row(3), RawRiceRow());
    EXPECT_EQ(l.netContent, QStringLiteral("10 Kg"));
    // The file holds the caption as the text that is printed, and it has to equal the constant
    // exactly.
    EXPECT_EQ(l.dateCaption, kCaptionBrown);
    EXPECT_EQ(l.dateText, QStringLiteral("表示面下部に記載"));
    EXPECT_EQ(l.sellerName, QStringLiteral("稲穂農園"));
    EXPECT_EQ(l.sellerAddress, QStringLiteral("架空県"));
    EXPECT_EQ(l.sellerPhone, QStringLiteral("TEL 0"));
    EXPECT_EQ(l.message, QStringLiteral("保存は涼しい所で"));
    EXPECT_EQ(l.blendWord, QStringLiteral("ブレンド米"));
    EXPECT_TRUE(l.isBlend);
    EXPECT_FALSE(l.isMultiple);
    EXPECT_EQ(o.startPosition, 3);
    EXPECT_EQ(o.labelCount, QStringLiteral("1  ")); // a text, kept as typed
    EXPECT_EQ(o.offsetX, -7);
    EXPECT_EQ(o.offsetY, 200);
    EXPECT_EQ(o.fontChoice, 1);
    EXPECT_TRUE(o.frameless);
    EXPECT_TRUE(o.tenPerSheet);
    EXPECT_TRUE(o.smallSize);
    EXPECT_EQ(o.smallSide, 2);
    EXPECT_TRUE(o.okiPosition);
}

TEST(LabelJson, TurnsAwayBadInputNamingTheField)
{
    // Each case holds the text shown on failure, the input and the part of the message that must
    // appear. The numbers stand just outside their ranges: a start position of 10 where 9 is the
    // last, an offset of 201 where 200 is. Messages count rows from 0 as JSON arrays do, so table
    // row 1 is rows[0] and a wrong share in the third row is rows[2].share.
    const struct {
        const char *what;
        const char *json;
        const char *inMessage;
    } cases[] = {
        {"not JSON", "{\"nameText\": ", "not JSON"},
        {"not UTF-8", "{\"nameText\": \"\x90\xb8\"}", "not JSON"},
        {"an array at the top", "[]", "not a JSON object"},
        {"a text given as a number", R"({"nameText": 5})", "\"nameText\": expected a string, got a number"},
        {"the count given as a number", R"({"labelCount": 8})", "\"labelCount\": expected a string"},
        {"a flag given as a string", R"({"isBlend": "true"})", "\"isBlend\": expected true or false, got a string"},
        {"a number given as a string", R"({"startPosition": "3"})", "\"startPosition\": expected a number"},
        {"a fractional place", R"({"startPosition": 1.5})", "\"startPosition\": expected a whole number from 0 to 9"},
        {"a place beyond every sheet", R"({"startPosition": 10})", "\"startPosition\""},
        {"an offset beyond 200 mm", R"({"offsetX": 201})", "\"offsetX\": expected a whole number from -200 to 200"},
        {"a third font", R"({"fontChoice": 2})", "\"fontChoice\""},
        {"a fourth side", R"({"smallSide": -1})", "\"smallSide\""},
        {"an unknown field", R"({"colour": "red"})", "\"colour\": unknown field"},
        {"a misspelt field", R"({"nametext": "精　　米"})", "\"nametext\": unknown field"},
        {"a date caption of neither text", R"({"dateCaption": "調整時期"})", "\"dateCaption\": expected"},
        {"rows not an array", R"({"rows": {}})", "\"rows\": expected an array"},
        {"six rows", R"({"rows": [{}, {}, {}, {}, {}, {}]})", "\"rows\": the table has five rows, got 6"},
        {"a row not an object", R"({"rows": [{}, "国内産"]})", "\"rows[1]\": expected a row object, got a string"},
        {"a row field of the wrong type", R"({"rows": [{}, {}, {"share": 5}]})", "\"rows[2].share\": expected a string"},
        {"an unknown row field", R"({"rows": [{"year": "06年産"}]})", "\"rows[0].year\": unknown field"},
        {"row 1 bracketed", R"({"rows": [{"bracketed": true}]})", "\"rows[0].bracketed\": table row 1 has no bracket"},
        {"a ninth date entry", R"({"dateEntry": 8})", "\"dateEntry\": expected a whole number from 0 to 7"},
        {"a date entry and a date text", R"({"dateEntry": 1, "dateText": "06.03.05"})", "dateText or dateEntry, not both"},
    };
    for (const auto &c : cases) {
        const Result<LabelRun> r = read(c.json);
        EXPECT_FALSE(r.ok()) << c.what;
        // Looks for a part of the message only, so the wording around the field and the reason may
        // change without breaking the test.
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.inMessage)))
            << c.what << ": got \"" << r.error.toStdString() << "\", wanted \"" << c.inMessage << "\"";
    }
}

// A saved label: the product's fields come back as written; what belongs to the printer or to the sheet in it
// is not written, so it reads back as at start-up.
TEST(LabelJson, WrittenLabelReadsBackWithTheProductsFieldsOnly)
{
    // The texts hold what JSON has to escape, namely quotes, a backslash and a line end, and
    // characters outside ASCII. Rows 3 and 4 stay empty between filled ones, so row 5 comes back
    // right only if the writer keeps each row's place.
    LabelContent label;
    label.nameText = QStringLiteral("玄　　米");
    label.rawRiceHeader = QStringLiteral("ブレンド\"米\"");
    // The crop year is empty on purpose. A row that leaves it out would get 05年産 on reading, as
    // the start-up test shows, so the writer has to put the empty text into the file for it to
    // come back empty.
    label.row(1) = {kDomestic, {}, {}, QStringLiteral("10割"), false};
    label.row(2) = {QStringLiteral("架空県"), QStringLiteral("コシヒカリ"), QStringLiteral("05年産"), QStringLiteral(" 6割"), true};
    label.row(5) = {QStringLiteral("\\/改\n行"), QStringLiteral("髙①～"), QStringLiteral("04年産"), QStringLiteral(" 4割"), false};
    label.netContent = QStringLiteral("10 Kg");
    label.dateCaption = kCaptionBrown;
    label.dateText = QStringLiteral("表示面上部に記載");
    label.sellerName = QStringLiteral("稲穂農園");
    label.sellerAddress = QStringLiteral("架空県");
    label.sellerPhone = QStringLiteral("TEL 0");
    label.message = QStringLiteral("保存は涼しい所で");
    label.blendWord = QStringLiteral("ブレンド米");
    label.isBlend = true;
    // Options that are saved and options that are not both get values here, so the comparison at
    // the end shows which of them went through the file.
    PrintOptions options;
    options.startPosition = 5;
    options.labelCount = QStringLiteral("3");
    options.offsetX = -7;
    options.offsetY = 12;
    options.fontChoice = 1;
    options.frameless = true;
    options.tenPerSheet = true;
    options.smallSize = true;
    options.smallSide = 2;
    options.okiPosition = true;

    // The label brings its own date text, so the day passed in must not show in the result.
    const Result<LabelRun> back = readLabelJson(formatLabelJson(label, options), kToday);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.value.label, label);
    PrintOptions product; // the printer's offsets, the OKI position and the start place stay as at start-up
    product.labelCount = options.labelCount;
    product.fontChoice = options.fontChoice;
    product.frameless = options.frameless;
    product.tenPerSheet = options.tenPerSheet;
    product.smallSize = options.smallSize;
    product.smallSide = options.smallSide;
    EXPECT_EQ(back.value.options, product);
}

TEST(LabelJson, ADateEntryIsMadeAfreshFromTheDayOfReading)
{
    const LabelContent label;
    // The third argument is the number of a date entry. It is saved in place of the text, and the
    // two may not stand together, since the reader turns away a file that has both.
    const QByteArray saved = formatLabelJson(label, {}, 0);
    EXPECT_FALSE(saved.contains("dateText"));
    // The same label gives another text on another day. The 15th lies in 中旬, days 11 to 20. 30
    // November 2025 gives 07, as 2025 less 2018 is 7, and 下旬. Entry 7, the last one allowed, is a
    // fixed text without a date. The leading blanks belong to the texts: ordinary ones in entries
    // 0 and 3, a full-width one in entry 1.
    const struct {
        QDate day;
        int entry;
        const char16_t *text;
    } cases[] = {
        {{2024, 3, 5}, 0, u" 令和6年3月05日"},
        {{2024, 3, 15}, 1, u"　令和6年3月中旬"},
        {{2025, 11, 30}, 3, u"    07.11.下旬"},
        {{2025, 11, 30}, 7, u"表示面下部に記載"},
    };
    for (const auto &c : cases) {
        const Result<LabelRun> r = readLabelJson(formatLabelJson(label, {}, c.entry), c.day);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.value.label.dateText, QString::fromUtf16(c.text)) << "entry " << c.entry;
    }
}

} // namespace

// A zero-width no-break space (U+FEFF, a byte-order mark pasted from another program) is text inside a field,
// wherever it stands, and comes back as it was written.
TEST(LabelJson, AByteOrderMarkInsideAFieldReadsBackAsItWas)
{
    const QString bom(QChar(0xFEFF));
    // The mark stands at the start, in the middle, alone and doubled. A decoder that drops a
    // leading mark would pass only the second case, and one that drops a single mark would still
    // be caught by the doubled one.
    for (const QString &text : QStringList{bom + u"精米"_qs, u"精"_qs + bom + u"米"_qs, bom, bom + bom}) {
        LabelContent label;
        label.nameText = text;
        label.sellerName = text;
        label.row(2).origin = text;
        // The same text goes into a name, a seller and a table row, so both the top-level fields
        // and those inside a row object are tried.
        const QByteArray json = formatLabelJson(label, {});
        const Result<LabelRun> back = readLabelJson(json, QDate(2024, 3, 1));
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_EQ(back.value.label.nameText, text);
        EXPECT_EQ(back.value.label.sellerName, text);
        EXPECT_EQ(back.value.label.row(2).origin, text);
        // Also after a Windows editor's byte-order mark before the whole file.
        EXPECT_EQ(readLabelJson("\xEF\xBB\xBF" + json, QDate(2024, 3, 1)).value.label.nameText, text);
    }
}
