// The checks over a recorded job: where a text's room ends (rules on made-up jobs with a measure of fixed
// widths), what the real layouts and faces give for long and fitting texts on every sheet kind, the glyphs
// the IPA faces lack, and the one question that lists it all.

#include "print/device/Fonts.h"
#include "print/JobChecks.h"
#include "support_layout.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kavrel;

namespace {

// Every character 1 em wide, an ASCII one half; a line is 1 em high; nothing beyond the BMP has a glyph.
class EmMeasure : public TextMeasure {
public:
    Twips textWidth(const QString &, Points size, const QString &text) const override
    {
        Twips w = 0;
        for (const char32_t c : text.toUcs4())
            w += (c < 0x80 ? 0.5 : 1) * size * 20;
        return w;
    }
    Twips lineHeight(const QString &, Points size) const override { return size * 20; }
    bool hasGlyph(const QString &, char32_t c) const override { return c < 0x10000; }
};

SurfaceOp::Text fieldText(Twips x, Twips y, const QString &text, FieldTag field = {LabelField::SellerName})
{
    return {x, y, kFaceMincho, 10, text, field}; // 200 twips a character
}

const QString kFive = QStringLiteral("あいうえお"); // 1000 twips

struct RoomCase {
    const char *name;
    QList<SurfaceOp> ops; // the checked text is the last op
    double over;          // twips; 0 when it fits
};

void PrintTo(const RoomCase &c, std::ostream *os) { *os << c.name; }

class RoomRules : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomRules, RoomEndsWhereTheJobSays)
{
    const EmMeasure measure;
    const QList<TextOverrun> found = findOverruns(GetParam().ops, measure);
    if (GetParam().over == 0) {
        EXPECT_TRUE(found.isEmpty()) << found.value(0).over();
        return;
    }
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(SurfaceOp(found[0].text), GetParam().ops.last());
    EXPECT_NEAR(found[0].over(), GetParam().over, 1e-6);
}

using Ops = QList<SurfaceOp>;
const Ops kPortrait{SurfaceOp::Orientation{Orientation::Portrait}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomRules,
    ::testing::Values(
        RoomCase{"a line crossing the text's line", kPortrait + Ops{SurfaceOp::Line{800, 0, 800, 500}, fieldText(0, 100, kFive)}, 200},
        RoomCase{"a line far enough", kPortrait + Ops{SurfaceOp::Line{1000, 0, 1000, 500}, fieldText(0, 100, kFive)}, 0},
        RoomCase{"a line ending above the text's middle", kPortrait + Ops{SurfaceOp::Line{800, 0, 800, 150}, fieldText(0, 100, kFive)}, 0},
        RoomCase{"a line left of the text", kPortrait + Ops{SurfaceOp::Line{-10, 0, -10, 500}, fieldText(0, 100, kFive)}, 0},
        RoomCase{"the side of a box", kPortrait + Ops{SurfaceOp::Box{900, 0, -500, 500}, fieldText(0, 100, kFive)}, 100},
        RoomCase{"the next text of the line", kPortrait + Ops{fieldText(700, 120, u"x"_qs, {}), fieldText(0, 100, kFive)}, 300},
        RoomCase{"an empty or blank next text", kPortrait + Ops{fieldText(700, 100, u"　 "_qs, {}), fieldText(0, 100, kFive)}, 0},
        RoomCase{"a text of another line", kPortrait + Ops{fieldText(700, 400, u"x"_qs, {}), fieldText(0, 100, kFive)}, 0},
        RoomCase{"trailing blanks leave no ink", kPortrait + Ops{SurfaceOp::Line{800, 0, 800, 500}, fieldText(0, 100, u"あいう　  "_qs)}, 0},
        RoomCase{"leading blanks do", kPortrait + Ops{SurfaceOp::Line{800, 0, 800, 500}, fieldText(0, 100, u"　　あいう"_qs)}, 200},
        RoomCase{"below every frame: its label's frame",
                 kPortrait + Ops{SurfaceOp::Box{-100, -900, 800, 50}, SurfaceOp::Box{1500, -900, 3000, 50}, fieldText(0, 100, kFive)}, 200},
        RoomCase{"nothing in the way: the paper's edge", kPortrait + Ops{fieldText(11500, 100, kFive)}, 400},
        RoomCase{"landscape: the long side across",
                 Ops{SurfaceOp::Orientation{Orientation::Landscape}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}, fieldText(11500, 100, kFive)}, 0},
        RoomCase{"a caption of the layout is not checked",
                 kPortrait + Ops{SurfaceOp::Line{800, 0, 800, 500}, fieldText(0, 100, kFive, {})}, 0},
        RoomCase{"a tenth of a millimetre is not reported",
                 kPortrait + Ops{SurfaceOp::Line{995, 0, 995, 500}, fieldText(0, 100, kFive)}, 0}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// The sample seller's address as it was shipped, on every sheet kind with the real layouts and faces.
const QString kLongAddress = QStringLiteral("〒000-0001　青葉県若葉市本町１丁目２番３号");

LabelContent fittingLabel()
{
    LabelContent l;
    l.row(1) = {QStringLiteral("国内産"), QStringLiteral("コシヒカリ"), QStringLiteral("07年産"), {}};
    l.dateText = QStringLiteral(" 令和8年12月22日");
    l.sellerName = QStringLiteral("㈲みのり米穀店");
    l.sellerAddress = QStringLiteral("青葉県若葉市本町1-2-3");
    l.sellerPhone = QStringLiteral("TEL 000-111-2222");
    l.message = QStringLiteral("精米したてのおいしいお米です。");
    return l;
}

struct SheetCase {
    const char *name;
    bool blend, ten, small, frameless;
};

void PrintTo(const SheetCase &c, std::ostream *os) { *os << c.name; }

void choose(const SheetCase &c, LabelContent &label, PrintOptions &options)
{
    label.isBlend = c.blend;
    options.tenPerSheet = c.ten;
    options.smallSize = c.small;
    options.frameless = c.frameless;
    if (c.small)
        label.dateText = QStringLiteral("    08.12.下旬"); // the small size's date entry
}

class OnEverySheet : public ::testing::TestWithParam<SheetCase> {
protected:
    LabelFaceMeasure measure;
};

TEST_P(OnEverySheet, AFittingLabelFindsNothing)
{
    for (const int font : {0, 1}) {
        LabelContent label = fittingLabel();
        PrintOptions options;
        options.fontChoice = font;
        choose(GetParam(), label, options);
        const CheckedJob job = checkJob(label, options, measure);
        EXPECT_FALSE(job.outcome.refused());
        for (const TextOverrun &o : job.findings.overruns)
            ADD_FAILURE() << "font " << font << ": " << o.text << " over by " << o.over();
        EXPECT_TRUE(job.findings.missing.isEmpty());
    }
}

// Frameless labels print no seller, so there is nothing to find.
TEST_P(OnEverySheet, TheLongAddressRunsOverOnEveryLabelThatPrintsIt)
{
    LabelContent label = fittingLabel();
    label.sellerAddress = kLongAddress;
    PrintOptions options;
    choose(GetParam(), label, options);
    RecordingSurface drawn;
    runAnsweringYes(label, options, drawn);

    const CheckedJob job = checkJob(label, options, measure);
    EXPECT_TRUE(job.findings.missing.isEmpty());
    EXPECT_EQ(testsupport::textsOf(drawn.ops, kLongAddress).isEmpty(), GetParam().frameless);
    // Every address the sheet prints, and nothing else.
    EXPECT_EQ(job.findings.overruns.size(), testsupport::textsOf(drawn.ops, kLongAddress).size());
    for (const TextOverrun &o : job.findings.overruns) {
        EXPECT_EQ(o.text.field, (FieldTag{LabelField::SellerAddress}));
        EXPECT_GT(o.over(), 56.7) << "more than a millimetre";
    }

    // Several sheets are one sheet checked: the same findings, over the one sheet's operations.
    options.sheets = QStringLiteral("3");
    const CheckedJob three = checkJob(label, options, measure);
    EXPECT_EQ(three.findings.overruns.size(), job.findings.overruns.size());
    EXPECT_EQ(three.ops, job.ops);
}

INSTANTIATE_TEST_SUITE_P(Sheets, OnEverySheet,
                         ::testing::Values(SheetCase{"eight", false, false, false, false},
                                           SheetCase{"eightFrameless", false, false, false, true},
                                           SheetCase{"sixBlend", true, false, false, false},
                                           SheetCase{"ten", false, true, false, false},
                                           SheetCase{"small", false, false, true, false},
                                           SheetCase{"smallFrameless", false, false, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Characters outside the IPA faces are found in the face each text is drawn in; those the shop's files
// hold (CP932's ①, ㈱, 髙, 〒, ～, half-width kana) are not.
TEST(JobGlyphs, CharactersTheFacesLackAreNamedOncePerText)
{
    const LabelFaceMeasure measure;
    LabelContent label = fittingLabel();
    label.row(1).variety = QStringLiteral("𠮷ひかり𠮷");
    label.sellerName = QStringLiteral("①㈱髙〒～ｺﾒ😀");
    PrintOptions options;
    options.labelCount = QStringLiteral("1");
    for (const int font : {0, 1}) {
        options.fontChoice = font;
        const QList<MissingGlyph> missing = checkJob(label, options, measure).findings.missing;
        ASSERT_EQ(missing.size(), 2) << "font " << font;
        EXPECT_EQ(missing[0].text.field, (FieldTag{LabelField::Variety, 1}));
        EXPECT_EQ(missing[0].characters, QStringLiteral("𠮷"));
        EXPECT_EQ(missing[1].text.field, (FieldTag{LabelField::SellerName}));
        EXPECT_EQ(missing[1].characters, QStringLiteral("😀"));
    }
}

// Two characters no face has look alike on the screen too: the text around each and its place tell them apart.
TEST(JobQuestion, AMissingCharacterIsNamedWithTheTextAroundIt)
{
    const struct {
        char32_t c;
        QString text;
        QString named;
    } cases[] = {
        {U'𠮷', u"𠮷田農園直売所"_qs, u"「𠮷田農園…」の1文字目（U+20BB7）"_qs},
        {U'🍚', u"新米🍚入荷しました"_qs, u"「…米🍚入荷…」の3文字目（U+1F35A）"_qs},
        {U'🍚', u"お米🍚"_qs, u"「…米🍚」の3文字目（U+1F35A）"_qs},
        {U'¥', u"x"_qs, u"「¥」（U+00A5）"_qs}, // not in the text: the character alone
    };
    for (const auto &c : cases)
        EXPECT_EQ(glyphInContext(c.c, c.text), c.named) << c.text.toStdString();
}

TEST(JobQuestion, EachFieldOnceWithItsLargestOverrunThenTheGlyphs)
{
    EXPECT_FALSE(findingsQuestion({}, u"A4-8枚"_qs));

    JobFindings f;
    const SurfaceOp::Text address = fieldText(0, 0, u"住所"_qs, {LabelField::SellerAddress});
    f.overruns << TextOverrun{address, 1000, 1000 - 56.7 * 2.34} << TextOverrun{address, 1000, 1000 - 56.7 * 3.06}
               << TextOverrun{fieldText(0, 0, u"品種"_qs, {LabelField::Variety, 2}), 500, 450};
    f.missing << MissingGlyph{fieldText(0, 0, u"𠮷"_qs, {LabelField::SellerName}), u"𠮷"_qs, {}}
              << MissingGlyph{fieldText(0, 0, u"😀𠮷"_qs, {LabelField::SellerName}), u"😀𠮷"_qs, {}};
    const std::optional<Prompt> q = findingsQuestion(f, u"A4-10枚"_qs);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->title, u"印刷前の確認"_qs);
    EXPECT_EQ(q->buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(q->cancelByDefault);
    EXPECT_EQ(q->text, u"このまま印刷すると、次の文字がラベルの枠からはみ出します（A4-10枚）。\n"
                       u"・販売者の2行目（住所）：3.1 mm はみ出します\n"
                       u"・品種（2行目）：0.9 mm はみ出します\n"
                       u"\n"
                       u"次の文字はラベルの書体にないため、正しく印刷できません（四角などに変わります）。\n"
                       u"・販売者名：「𠮷」の1文字目（U+20BB7）、「😀𠮷」の1文字目（U+1F600）\n"
                       u"\n"
                       u"戻って直すには「キャンセル」、このまま印刷するには「OK」を押して下さい。"_qs);
}

// The check runs on every print: measured here as the window runs it (a fresh measure each time) on a full
// eight-label sheet and a small-size sheet (16 labels), each of which draws about 20 texts per label.
TEST(JobCheckTime, AddsNoNoticeableTimeToAPrint)
{
    LabelContent label = fittingLabel();
    label.sellerAddress = kLongAddress;
    for (const bool small : {false, true}) {
        PrintOptions options;
        options.smallSize = small;
        checkJob(label, options, LabelFaceMeasure()); // faces opened once per run, as the window's warm-up does
        QElapsedTimer timer;
        timer.start();
        constexpr int kRuns = 20;
        for (int i = 0; i < kRuns; ++i)
            checkJob(label, options, LabelFaceMeasure());
        const double ms = timer.nsecsElapsed() / 1e6 / kRuns;
        RecordProperty(small ? "small_ms" : "eight_ms", QString::number(ms, 'f', 2).toStdString());
        std::printf("check of one %s sheet: %.2f ms\n", small ? "small-size" : "eight-label", ms);
        EXPECT_LT(ms, 50) << "a print's check must stay far below what a user notices";
    }
}

} // namespace
