#include "print/Layouts.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// Short names keep an expected operation on one line. By default the frame's captions, the heading
// and the product name are expected in G, the other texts in M.
const QString M = kFaceMincho;
const QString G = kFaceGothic;

// A heading is printed as one string, so its inner blanks place the words over the columns and
// must match exactly. The four-column one adds the share and belongs to blend and multiple mode.
const QString kHeadingThree = u"産  地         品  種         　産　年"_qs;
const QString kHeadingFour = u"産  地       品  種  　  産年   使用割合"_qs;

// The raw rice header, net content and date caption are not set here and keep their start-up
// values, which the expected lists spell out: 単一原料米, 5 Kg and 精米時期. The texts differ from each
// other so that each can be found by its content.
LabelContent sampleLabel()
{
    LabelContent l;
    l.nameText = u"精　　米"_qs;
    // The share is left empty, and an empty cell produces no operation, so the framed job below
    // has no share text.
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, {}};
    l.dateText = u"　令和6年3月上旬"_qs;
    l.sellerName = u"山田米穀店"_qs;
    l.sellerAddress = u"東京都千代田区1-2-3"_qs;
    l.sellerPhone = u"TEL 03-1234-5678"_qs;
    l.message = u"無洗米です"_qs;
    return l;
}

// The start-up count is 8, which would repeat every text; one label keeps each text unique, as
// onlyText() requires.
PrintOptions oneLabel()
{
    PrintOptions o;
    o.labelCount = u"1"_qs;
    return o;
}

// Each call records on a new surface, so operations of an earlier job cannot mix in. The list is
// returned by value because the surface ends with the call.
QList<SurfaceOp> run(const LabelContent &label, const PrintOptions &options)
{
    RecordingSurface surface;
    hachimai(label, options, surface);
    return surface.ops;
}

SurfaceOp T(double x, double y, const QString &face, double size, const QString &text)
{
    return SurfaceOp::Text{x, y, face, size, text};
}

} // namespace

TEST(HachimaiDrawing, FramedLabelInOrder)
{
    const double X = 1540, Y = 1340;
    const LabelContent l = sampleLabel();
    const QList<SurfaceOp> expected = {
        SurfaceOp::Width{12100},
        SurfaceOp::Height{17000},
        SurfaceOp::Box{X - 1322, Y - 623, X + 4000, Y + 2577},
        SurfaceOp::Line{X - 258, Y - 623, X - 258, Y + 2577},
        SurfaceOp::Line{X - 1322, Y - 223, X + 4000, Y - 223},
        T(X - 1270, Y - 540, G, 12, u" 品  名 "_qs),
        T(X + 1100, Y - 540, G, 12, u"精　　米"_qs),
        T(X - 50, Y - 163, G, 10, kHeadingThree),
        SurfaceOp::Line{X + 900, Y - 223, X + 900, Y + 75},
        SurfaceOp::Line{X + 2900, Y - 223, X + 2900, Y + 75},
        SurfaceOp::Line{X - 258, Y + 75, X + 4000, Y + 75},
        T(X - 1240, Y + 150, G, 12, u"原料玄米"_qs),
        SurfaceOp::Line{X - 1322, Y + 846, X + 4000, Y + 846},
        T(X - 1240, Y + 950, G, 12, u"内 容 量"_qs),
        SurfaceOp::Line{X - 1322, Y + 1245, X + 4000, Y + 1245},
        T(X - 1240, Y + 1347, G, 12, u"精米時期"_qs),
        SurfaceOp::Line{X - 1322, Y + 1645, X + 4000, Y + 1645},
        T(X - 1240, Y + 1970, G, 12, u"販 売 者"_qs),
        T(X - 180, Y + 150, M, 12, u"単一原料米"_qs),
        T(X - 180, Y + 460, M, 12, u"国内産"_qs),
        T(X + 1080, Y + 460, M, 12, u"コシヒカリ"_qs),
        T(X + 2790, Y + 460, M, 12, u"05年産"_qs),
        T(X + 1250, Y + 930, M, 12, u"5 Kg"_qs),
        T(X + 500, Y + 1300, M, 12, u"　令和6年3月上旬"_qs),
        T(X + 350, Y + 1790, M, 15, u"山田米穀店"_qs),
        T(X + 350, Y + 2090, M, 9, u"東京都千代田区1-2-3"_qs),
        T(X + 350, Y + 2290, M, 9, u"TEL 03-1234-5678"_qs),
        T(X - 1200, Y + 2720, M, 10, u"無洗米です"_qs),
        SurfaceOp::NewPage{},
        SurfaceOp::EndDoc{},
    };
    expectSameOps(run(l, oneLabel()), expected);
}

TEST(HachimaiDrawing, FramelessLabelDrawsOnlyTableNetContentAndDate)
{
    const double X = 1540, Y = 1340;
    LabelContent l = sampleLabel();
    l.row(1).share = u"10割"_qs;
    PrintOptions o = oneLabel();
    o.frameless = true;
    o.fontChoice = 1;
    const QList<SurfaceOp> expected = {
        SurfaceOp::Width{12100},
        SurfaceOp::Height{17000},
        T(X + 170, Y + 135, G, 12, u"単一原料米"_qs),
        T(X + 170, Y + 445, G, 12, u"国内産"_qs),
        T(X + 1430, Y + 445, G, 12, u"コシヒカリ"_qs),
        T(X + 550 + 2790, Y + 445, G, 12, u"05年産"_qs),
        T(X + 3900, Y + 445, G, 12, u"10割"_qs),
        T(X + 1250, Y + 950, G, 12, u"5 Kg"_qs),
        T(X + 500, Y + 1320, G, 12, u"　令和6年3月上旬"_qs),
        SurfaceOp::NewPage{},
        SurfaceOp::EndDoc{},
    };
    expectSameOps(run(l, o), expected);
}

TEST(HachimaiDrawing, BlendLabelIsTallerWithFourColumns)
{
    const double X = 1540, Y = 1380;
    LabelContent l = sampleLabel();
    l.isBlend = true;
    l.rawRiceHeader = u"ブレンド米"_qs;
    l.row(1).share = u" 7割"_qs;
    l.row(2) = {u"(国内産"_qs, u"あきたこまち"_qs, u"04年産"_qs, u" 3割)"_qs, true};
    const QList<SurfaceOp> expected = {
        SurfaceOp::Width{12100},
        SurfaceOp::Height{17000},
        SurfaceOp::Box{X - 1322, Y - 623, X + 4000, Y + 3577},
        SurfaceOp::Line{X - 258, Y - 623, X - 258, Y + 3577},
        SurfaceOp::Line{X - 1322, Y - 223, X + 4000, Y - 223},
        T(X - 1270, Y - 540, G, 12, u" 品  名 "_qs),
        T(X + 1100, Y - 540, G, 12, u"精　　米"_qs),
        T(X - 50, Y - 163, G, 10, kHeadingFour),
        SurfaceOp::Line{X + 800, Y - 223, X + 800, Y + 75},
        SurfaceOp::Line{X + 2200, Y - 223, X + 2200, Y + 75},
        SurfaceOp::Line{X + 3000, Y - 223, X + 3000, Y + 75},
        SurfaceOp::Line{X - 258, Y + 75, X + 4000, Y + 75},
        T(X - 1240, Y + 650, G, 12, u"原料玄米"_qs),
        SurfaceOp::Line{X - 1322, Y + 1846, X + 4000, Y + 1846},
        T(X - 1240, Y + 1950, G, 12, u"内 容 量"_qs),
        SurfaceOp::Line{X - 1322, Y + 2245, X + 4000, Y + 2245},
        T(X - 1240, Y + 2347, G, 12, u"精米時期"_qs),
        SurfaceOp::Line{X - 1322, Y + 2645, X + 4000, Y + 2645},
        T(X - 1240, Y + 2970, G, 12, u"販 売 者"_qs),
        T(X - 180, Y + 150, M, 12, u"ブレンド米"_qs),
        T(X - 180, Y + 460, M, 12, u"国内産"_qs),
        T(X + 1080, Y + 460, M, 12, u"コシヒカリ"_qs),
        T(X + 2390, Y + 460, M, 12, u"05年産"_qs),
        T(X + 3350, Y + 460, M, 12, u" 7割"_qs),
        T(X - 180, Y + 690, M, 11, u"(国内産"_qs),
        T(X + 1080, Y + 690, M, 11, u"あきたこまち"_qs),
        T(X + 2540, Y + 690, M, 11, u"04年産"_qs),
        T(X + 3350, Y + 690, M, 11, u" 3割)"_qs),
        T(X + 1250, Y + 1930, M, 12, u"5 Kg"_qs),
        T(X + 500, Y + 2300, M, 12, u"　令和6年3月上旬"_qs),
        T(X + 350, Y + 2790, M, 15, u"山田米穀店"_qs),
        T(X + 350, Y + 3090, M, 9, u"東京都千代田区1-2-3"_qs),
        T(X + 350, Y + 3290, M, 9, u"TEL 03-1234-5678"_qs),
        T(X - 1200, Y + 3720, M, 10, u"無洗米です"_qs),
        SurfaceOp::NewPage{},
        SurfaceOp::EndDoc{},
    };
    expectSameOps(run(l, oneLabel()), expected);
}

TEST(HachimaiPlaces, LabelOrigins)
{
    const struct {
        const char *what;
        bool blend;
        int start;
        const char16_t *count;
        double offsetX, offsetY;
        QList<QPointF> origins;
    } cases[] = {
        {"eight from place 0, count 8", false, 0, u"8", 0, 0,
         {{1540, 1340}, {7240, 1340}, {1540, 5178}, {7240, 5178}, {1540, 9016}, {7240, 9016}, {1540, 12854},
          {7240, 12854}}},
        {"eight from the right column steps 50 left and right", false, 3, u"4", 0, 0,
         {{7290, 5179}, {1590, 9017}, {7290, 9017}, {1590, 12855}}},
        {"eight offsets 10 and -5: 56.7 across, 56 down", false, 0, u"1", 10, -5, {{2107, 1060}}},
        {"eight place 1", false, 1, u"1", 0, 0, {{7290, 1340}}},
        {"eight place 6", false, 6, u"1", 0, 0, {{1540, 12857}}},
        {"eight place 7", false, 7, u"1", 0, 0, {{7290, 12857}}},
        {"eight place 8 prints from place 0", false, 8, u"1", 0, 0, {{1540, 1340}}},
        {"eight place 9 prints from place 0", false, 9, u"1", 0, 0, {{1540, 1340}}},
        {"eight has no page break", false, 6, u"4", 0, 0, {{1540, 12857}, {7240, 12857}, {1540, 16695}, {7240, 16695}}},
        {"eight left column pushed past 5000 counts as right", false, 0, u"2", 62, 0,
         {{5055.4, 1340}, {-644.6, 5178}}},
        {"fractional count runs its whole part", false, 0, u"2.9", 0, 0, {{1540, 1340}, {7240, 1340}}},
        {"blend from place 0, count 6", true, 0, u"6", 0, 0,
         {{1540, 1380}, {7240, 1380}, {1540, 6659}, {7240, 6659}, {1540, 11938}, {7240, 11938}}},
        {"blend from place 3, count 3", true, 3, u"3", 0, 0, {{7290, 6660}, {1590, 11939}, {7290, 11939}}},
        {"blend offsets 10 and -5: 56.7 both ways", true, 0, u"1", 10, -5, {{2107, 1096.5}}},
        {"blend place 5", true, 5, u"1", 0, 0, {{7290, 11940}}},
        {"blend place 6 prints from place 0", true, 6, u"1", 0, 0, {{1540, 1380}}},
        {"blend place 9 prints from place 0", true, 9, u"1", 0, 0, {{1540, 1380}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        l.isBlend = c.blend;
        PrintOptions o;
        o.startPosition = c.start;
        o.labelCount = QString::fromUtf16(c.count);
        o.offsetX = c.offsetX;
        o.offsetY = c.offsetY;
        const QList<SurfaceOp> ops = run(l, o);
        const QList<QPointF> got = framedOrigins(ops);
        ASSERT_EQ(got.size(), c.origins.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), c.origins[i].x(), 1e-6) << "label " << i;
            EXPECT_NEAR(got[i].y(), c.origins[i].y(), 1e-6) << "label " << i;
        }
        // All labels on one page, however many.
        EXPECT_EQ(ops.count(SurfaceOp::NewPage{}), 1);
        EXPECT_EQ(ops.last(), SurfaceOp::EndDoc{});
    }
}

TEST(HachimaiPlaces, FramelessLabelsStepLikeFramedOnes)
{
    PrintOptions o;
    o.frameless = true;
    o.startPosition = 3;
    o.labelCount = u"2"_qs;
    const QList<SurfaceOp::Text> headers = textsOf(run(sampleLabel(), o), kSingleHeader);
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[0], T(7290 + 170, 5179 + 135, M, 12, kSingleHeader));
    EXPECT_EQ(headers[1], T(1590 + 170, 9017 + 135, M, 12, kSingleHeader));
}

TEST(HachimaiPlaces, CountBelowOneStillEndsTheJob)
{
    for (const char16_t *count : {u"0", u"", u"abc", u"-1", u"0.9"}) {
        PrintOptions o;
        o.labelCount = QString::fromUtf16(count);
        expectSameOps(run(sampleLabel(), o),
                      {SurfaceOp::Width{12100}, SurfaceOp::Height{17000}, SurfaceOp::NewPage{}, SurfaceOp::EndDoc{}});
    }
}

// Which size each text of the table prints in: the size carries over from row to row.
TEST(HachimaiSizes, CarryOverAndBracketRules)
{
    // A text listed here must occur once in its job; texts left out are simply not checked.
    struct Expect {
        const char16_t *text;
        double size;
    };
    const struct {
        const char *what;
        bool blend;
        // All five rows are given, in table order, and the trailing true marks a row as bracketed.
        std::array<RawRiceRow, 5> rows;
        // Sizes start at 12. An origin opening with an ASCII bracket switches to 11, and a variety
        // of more than 6 characters prints in 10.5. The crop year and share go back to 11 in a row
        // with such an origin and to 12 otherwise, and the next row starts with that size. After a
        // bracketed row 5 no further row resets it, so net content and date print in 11.
        QList<Expect> sizes;
    } cases[] = {
        {"row 3 bracketed, row 4 not: row 4 starts in 11, its year and share in 12",
         true,
         {{{u"国内産"_qs, u"コシヒカリ"_qs, u"01年産"_qs, u" 5割"_qs},
           {u"宮城県"_qs, u"ひとめぼれ"_qs, u"02年産"_qs, u" 3割"_qs},
           {u"(北海道"_qs, u"ななつぼし"_qs, u"03年産"_qs, u" 1割)"_qs, true},
           {u"秋田県"_qs, u"あきたこまち"_qs, u"04年産"_qs, u" 2割"_qs},
           {}}},
         {{u"国内産", 12}, {u"コシヒカリ", 12}, {u"01年産", 12}, {u" 5割", 12},
          {u"宮城県", 12}, {u"(北海道", 11}, {u"ななつぼし", 11}, {u"03年産", 11}, {u" 1割)", 11},
          {u"秋田県", 11}, {u"あきたこまち", 11}, {u"04年産", 12}, {u" 2割", 12}, {u"5 Kg", 12}}},
        {"7-character variety in 10.5, its year and share and the next row in 12",
         false,
         {{{u"国内産"_qs, u"ミルキークイン"_qs, u"05年産"_qs, u"10割"_qs}, {u"新潟県"_qs, u"コシヒカリ"_qs}, {}, {}, {}}},
         {{u"ミルキークイン", 10.5}, {u"05年産", 12}, {u"10割", 12}, {u"新潟県", 12}, {u"コシヒカリ", 12}}},
        {"6 characters keep the size, counted as characters not UTF-16 units",
         false,
         {{{u"国内産"_qs, u"あきたこまち"_qs}, {u"新潟県"_qs, u"𠮷ひかり米米"_qs}, {}, {}, {}}},
         {{u"あきたこまち", 12}, {u"𠮷ひかり米米", 12}}},
        {"bracketed row with a long variety: 11, then 10.5, then back to 11",
         true,
         {{{u"国内産"_qs}, {u"(国内産"_qs, u"ミルキークイン"_qs, u"04年産"_qs, u" 3割)"_qs, true},
           {u"山形県"_qs, u"つや姫"_qs}, {}, {}}},
         {{u"(国内産", 11}, {u"ミルキークイン", 10.5}, {u"04年産", 11}, {u" 3割)", 11}, {u"山形県", 11},
          {u"つや姫", 11}}},
        {"row 5 bracketed: net content and date in 11",
         true,
         {{{u"国内産"_qs}, {}, {}, {}, {u"(国内産"_qs, {}, {}, u")"_qs, true}}},
         {{u"(国内産", 11}, {u")", 11}, {u"5 Kg", 11}, {u"　令和6年3月上旬", 11}}},
        {"row 1 typed with a bracket prints in 11 without a bracket box",
         false,
         {{{u"(国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs}, {}, {}, {}, {}}},
         {{u"(国内産", 11}, {u"コシヒカリ", 11}, {u"05年産", 11}, {u"5 Kg", 12}}},
        {"a full-width bracket is no bracket",
         false,
         {{{u"（国内産"_qs, u"コシヒカリ"_qs}, {}, {}, {}, {}}},
         {{u"（国内産", 12}, {u"コシヒカリ", 12}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        l.isBlend = c.blend;
        // Replaces the sample's own row 1 too, so only the texts of the case are in the table.
        l.rows = c.rows;
        const QList<SurfaceOp> ops = run(l, oneLabel());
        for (const Expect &e : c.sizes)
            EXPECT_EQ(onlyText(ops, QString::fromUtf16(e.text)).size, e.size) << QString::fromUtf16(e.text).toStdString();
    }
}

TEST(HachimaiSizes, FramelessRowsFollowTheSameRules)
{
    LabelContent l = sampleLabel();
    l.isMultiple = true;
    l.row(2) = {u"(国内産"_qs, u"ミルキークイン"_qs, u"04年産"_qs, u" 3割)"_qs, true};
    PrintOptions o = oneLabel();
    o.frameless = true;
    const QList<SurfaceOp> ops = run(l, o);
    // Whole operations are compared, so position and size are checked together. The second row
    // lies 230 below the first, at 690 less the 15 that frameless tables sit higher.
    EXPECT_EQ(onlyText(ops, u"(国内産"_qs), T(1540 + 170, 1340 - 15 + 690, M, 11, u"(国内産"_qs));
    EXPECT_EQ(onlyText(ops, u"ミルキークイン"_qs), T(1540 + 1430, 1340 - 15 + 690, M, 10.5, u"ミルキークイン"_qs));
    // 550 is the frameless shift of the crop year, and 2540 the framed position of a
    // four-character year below row 1 in multiple mode.
    EXPECT_EQ(onlyText(ops, u"04年産"_qs), T(1540 + 550 + 2540, 1340 - 15 + 690, M, 11, u"04年産"_qs));
}

// Multiple mode with a second origin makes the label 300 deeper and leaves the message out.
TEST(HachimaiDepth, ExtraDepthAndMessage)
{
    const double X = 1540, Y = 1340;
    const struct {
        const char *what;
        bool multiple;
        bool frameless;
        const char16_t *row2Origin;
        double depth;
        bool message;
    } cases[] = {
        {"single mode", false, false, u"", 0, true},
        {"single mode ignores a row 2 origin", false, false, u"国内産", 0, true},
        {"multiple, row 2 empty", true, false, u"", 0, true},
        {"multiple, row 2 filled", true, false, u"新潟県", 300, false},
        {"multiple, bracketed empty row 2 counts as filled", true, false, u"(", 300, false},
        {"frameless multiple, row 2 filled", true, true, u"新潟県", 300, false},
        {"frameless never prints the message", false, true, u"", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        l.isMultiple = c.multiple;
        l.row(2).origin = QString::fromUtf16(c.row2Origin);
        PrintOptions o = oneLabel();
        o.frameless = c.frameless;
        const QList<SurfaceOp> ops = run(l, o);

        EXPECT_EQ(textsOf(ops, l.message).size(), c.message ? 1 : 0);
        if (c.frameless) {
            EXPECT_EQ(onlyText(ops, l.netContent).y, Y + 950 + c.depth);
            EXPECT_EQ(onlyText(ops, l.dateText).y, Y + 1320 + c.depth);
            continue;
        }
        EXPECT_EQ(ops[2], (SurfaceOp::Box{X - 1322, Y - 623, X + 4000, Y + 2577 + c.depth}));
        EXPECT_EQ(ops[3], (SurfaceOp::Line{X - 258, Y - 623, X - 258, Y + 2577 + c.depth}));
        EXPECT_TRUE(ops.contains(SurfaceOp::Line{X - 1322, Y + 846 + c.depth, X + 4000, Y + 846 + c.depth}));
        EXPECT_TRUE(ops.contains(SurfaceOp::Line{X - 1322, Y + 1645 + c.depth, X + 4000, Y + 1645 + c.depth}));
        EXPECT_EQ(onlyText(ops, u"内 容 量"_qs).y, Y + 950 + c.depth);
        EXPECT_EQ(onlyText(ops, l.dateCaption).y, Y + 1347 + c.depth);
        EXPECT_EQ(onlyText(ops, l.netContent).y, Y + 930 + c.depth);
        EXPECT_EQ(onlyText(ops, l.sellerPhone).y, Y + 2290 + c.depth);
        if (c.message) {
            EXPECT_EQ(onlyText(ops, l.message), T(X - 1200, Y + 2720, M, 10, l.message));
        }
    }
}

TEST(HachimaiDepth, MultipleModeUsesTheFourColumnHeading)
{
    const double X = 1540, Y = 1340;
    LabelContent l = sampleLabel();
    l.isMultiple = true;
    const QList<SurfaceOp> ops = run(l, oneLabel());
    EXPECT_EQ(onlyText(ops, kHeadingFour), T(X - 50, Y - 163, G, 10, kHeadingFour));
    EXPECT_TRUE(textsOf(ops, kHeadingThree).isEmpty());
    for (const double dx : {800, 2200, 3000})
        EXPECT_TRUE(ops.contains(SurfaceOp::Line{X + dx, Y - 223, X + dx, Y + 75})) << dx;
    EXPECT_FALSE(ops.contains(SurfaceOp::Line{X + 900, Y - 223, X + 900, Y + 75}));
}

TEST(HachimaiCropYear, OffsetsByTableRowAndLength)
{
    const double X = 1540;
    const struct {
        const char *what;
        bool multiple, blend, frameless;
        int row;
        const char16_t *cropYear;
        double x;
    } cases[] = {
        {"single row 1, 3 characters", false, false, false, 1, u"5年産", X + 2900},
        {"single row 1, 4 characters", false, false, false, 1, u"05年産", X + 2790},
        {"single row 2, 3 characters", false, false, false, 2, u"5年産", X + 3050},
        {"single row 2, 4 characters", false, false, false, 2, u"05年産", X + 2940},
        {"multiple row 1, 3 characters", true, false, false, 1, u"5年産", X + 2500},
        {"multiple row 1, 4 characters", true, false, false, 1, u"05年産", X + 2390},
        {"multiple row 3, 3 characters", true, false, false, 3, u"5年産", X + 2650},
        {"multiple row 3, 4 characters", true, false, false, 3, u"05年産", X + 2540},
        {"blend row 1, 3 characters", false, true, false, 1, u"5年産", X + 2500},
        {"blend row 5, 4 characters", false, true, false, 5, u"05年産", X + 2540},
        {"outer ASCII blanks are not counted", false, false, false, 1, u"  5年産 ", X + 2900},
        {"an ideographic space is a character", false, false, false, 1, u"　5年産", X + 2790},
        {"a character outside the BMP counts once", false, false, false, 1, u"𠮷年産", X + 2900},
        {"frameless single row 1 lies 550 further right", false, false, true, 1, u"5年産", X + 550 + 2900},
        {"frameless multiple row 2", true, false, true, 2, u"05年産", X + 550 + 2540},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        l.isMultiple = c.multiple;
        l.isBlend = c.blend;
        l.row(1).cropYear.clear();
        l.row(c.row).cropYear = QString::fromUtf16(c.cropYear);
        PrintOptions o = oneLabel();
        o.frameless = c.frameless;
        // The text printed is the crop year unchanged, blanks and all.
        EXPECT_DOUBLE_EQ(onlyText(run(l, o), QString::fromUtf16(c.cropYear)).x, c.x);
    }
}
