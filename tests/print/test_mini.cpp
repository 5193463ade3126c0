/*
 * Runs the small-size layout, mini, on a recording surface and checks its frames, texts, prompts
 * and label count against tables in twips. A place holds two halves 2810 apart in y, and places
 * follow each other in rows along x, because the page is landscape. The local run sets the label
 * count through smallSizeCount before it calls mini, so the options passed in are changed.
 * halfOrigins and placeOrigins turn recorded texts back into layout origins. The later tests turn
 * on one rule: where the last text leaves the surface's position decides which place comes next.
 */
#include "print/Layouts.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"
#include "ScriptedPrompts.h"
#include "model/PrintRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// The dashed line drawn with the second half of a framed place. The blanks are part of the text,
// and the table test checks its length of 35.
const QString kDashes = u"-       ・       ・       ・        - "_qs;

const Prompt kFirst{u"※ 小サイスでの印刷です。。。"_qs, u"8枚×2での印刷をします。 プリンターにセットして下さい。"_qs,
                    PromptIcon::Stop, PromptButtons::OkCancel};
const Prompt kFramed{u"ワクあり印刷"_qs, u"ワクあり　小サイス8枚×2の印刷をします。"_qs, PromptIcon::Exclamation,
                     PromptButtons::OkCancel};
const Prompt kFrameless{u"ワクなし確認"_qs, u"販売者・ワクなし 小サイス8枚×2での印刷です。"_qs,
                        PromptIcon::Exclamation, PromptButtons::OkCancel};

// Values for PrintOptions::smallSide. As the first test's table expects, 0 prints both halves, 1
// the first half alone and 2 the second half with the dashed line.
enum Side { W = 0, L = 1, R = 2 };

// Row 2 has an origin, which has no effect on the small size. The date has four leading blanks, so
// that the tests can see them dropped in print.
LabelContent smallLabel()
{
    LabelContent l;
    l.nameText = u"精　　米"_qs;
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
    l.row(2) = {u"(北海道"_qs, u"ゆめぴりか"_qs, u"04年産"_qs, u" 3割)"_qs}; // never printed here
    l.netContent = u"2 Kg"_qs;
    l.dateText = u"    06.03.上旬"_qs;
    l.sellerName = u"山田米穀店"_qs;
    l.sellerAddress = u"東京都千代田区1-1"_qs;
    l.sellerPhone = u"TEL 03-0000-0000"_qs;
    l.message = u"ありがとうございます"_qs;
    return l;
}

// Leaves the start place, the offsets, the font choice, frameless and okiPosition at their
// defaults, and tests set those they need afterwards.
PrintOptions smallOptions(Side side, const char *count)
{
    PrintOptions o;
    o.smallSize = true;
    o.smallSide = side;
    o.labelCount = QString::fromLatin1(count);
    return o;
}

// An empty lineHeight keeps the recorder's default line height. Tests pass their own function when
// the position after a text matters.
struct Job {
    explicit Job(LineHeightFn lineHeight = {}) : surface(std::move(lineHeight)) {}
    RecordingSurface surface;
    ScriptedPrompts prompts;
    LayoutResult result = LayoutResult::Cancelled;
};

// As the print button runs it: the one-place count of a single side is set first, and stays whatever the
// answers.
void run(Job &job, const LabelContent &label, PrintOptions &options)
{
    // With a typed count of 5, sides L and R become 1 and W stays 5. As this comes before mini, a
    // cancelled run keeps the changed count too.
    options.labelCount = smallSizeCount(options);
    job.result = mini(label, options, job.surface, job.prompts);
}

// Where each small label's content line (text 15) stands, taken back to its half origin (X, H).
QList<Point> halfOrigins(const QList<SurfaceOp> &ops)
{
    // The content line is used and not the frame because a frameless label has no box. The search
    // needs row 1's origin to be 国内産 followed by a blank, so a label with another origin would
    // give an empty list. Place 0 has its line at (1770, 9836), which gives (170, 506).
    QList<Point> out;
    for (const SurfaceOp::Text &op : opsOfKind<SurfaceOp::Text>(ops))
        if (op.text.startsWith(u"国内産 "_qs))
            out << Point{op.x - 1600, op.y - 9330};
    return out;
}

// The place origins (X, Y) of a run of side W: every first half, with its okiPosition adjustment taken off.
QList<Point> placeOrigins(const QList<SurfaceOp> &ops, bool oki)
{
    // Halves alternate between first and second, so the even indexes are the first halves; with a
    // single side this pairing would not hold. A first half lies 506 past its place origin, or 506
    // - 536 = -30 with okiPosition. The right place's first half at -5224 gives -5730.
    const QList<Point> halves = halfOrigins(ops);
    QList<Point> out;
    for (qsizetype i = 0; i < halves.size(); i += 2)
        out << Point{halves[i].x, halves[i].y - (oki ? -30 : 506)};
    return out;
}

} // namespace

// The frames come back with the smaller y as top, although the box is drawn from 10700 to 8490.
// For place 0 the first half gives 506 + 8490 = 8996 and 506 + 10700 = 11206, and the second half
// lies 2810 less, at 6186 and 8396. The dashed line belongs to the second half: 506 - 2810 + 10930
// = 8626.
TEST(Mini, SidesDecideHalvesDashesAndCount)
{
    const struct {
        const char *name;
        Side side;
        const char *count;
        QList<Rect> frames;
        QList<Point> dashes;
        const char *countAfter;
    } cases[] = {
        {"L with a typed count of 5: one first half", L, "5", {{800, 8996, 4270, 11206}}, {}, "1"},
        {"R: the second half and the dashed line", R, "5", {{800, 6186, 4270, 8396}}, {{770, 8626}}, "1"},
        {"W from place 0, count 3: row 0 left, row 0 right, row 1 left", W, "3",
         {{800, 8996, 4270, 11206}, {800, 6186, 4270, 8396}, {800, 3266, 4270, 5476}, {800, 456, 4270, 2666},
          {4638, 8996, 8108, 11206}, {4638, 6186, 8108, 8396}},
         {{770, 8626}, {770, 2896}, {4608, 8626}}, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PrintOptions o = smallOptions(c.side, c.count);
        Job job;
        run(job, smallLabel(), o);
        EXPECT_EQ(job.result, LayoutResult::Printed);
        EXPECT_EQ(boxes(job.surface.ops), c.frames);
        QList<Point> dashes;
        for (const SurfaceOp::Text &op : textsOf(job.surface.ops, kDashes))
            dashes << Point{op.x, op.y};
        EXPECT_EQ(dashes, c.dashes);
        // The same number of content lines as frames shows that each half has its text as well as
        // its box.
        EXPECT_EQ(halfOrigins(job.surface.ops).size(), c.frames.size());
        EXPECT_EQ(o.labelCount, QString::fromLatin1(c.countAfter));
    }
}

// The offsets are crossed because the page is landscape: offsetX 10 takes 567 off y, and offsetY 5
// adds 283.5 to x. Starting at an odd place applies offsetX, but reaching it by moving on gives a
// fixed -5730. Starting at place 6 gives x 11685, while moving on from place 0 gives 170 + 3 *
// 3838 = 11684, so the two ways must not be merged. With offsetX 100 the left place's dashed line
// is at 8626 - 5670 = 2956, below the limit of 3500.
TEST(Mini, PlaceOriginsWithOffsetsAndStartPlaces)
{
    const struct {
        const char *name;
        int start;
        const char *count;
        double offsetX, offsetY;
        QList<Point> expected;
    } cases[] = {
        {"no offsets", 0, "3", 0, 0, {{170, 0}, {170, -5730}, {4008, 0}}},
        {"offsetX 10: a right place reached by moving on does not move", 0, "3", 10, 0,
         {{170, -567}, {170, -5730}, {4008, -567}}},
        {"offsetY 5 moves along x", 0, "3", 0, 5, {{453.5, 0}, {453.5, -5730}, {4291.5, 0}}},
        {"start at place 1", 1, "1", 0, 0, {{170, -5619}}},
        {"start at place 1 applies the offset", 1, "1", 10, 0, {{170, -6186}}},
        {"start at place 3 applies the offset", 3, "1", 10, 0, {{4008, -6297}}},
        {"start at place 6 goes on to place 7", 6, "2", 0, 0, {{11685, 0}, {11685, -5730}}},
        {"whole sheet moves on by 3838 per row", 0, "8", 0, 0,
         {{170, 0}, {170, -5730}, {4008, 0}, {4008, -5730}, {7846, 0}, {7846, -5730}, {11684, 0},
          {11684, -5730}}},
        // The left place's last text ends above 3500, so the next place is the next row's left one.
        {"offsetX 100 ends a left place high", 0, "2", 100, 0, {{170, -5670}, {4008, -5670}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PrintOptions o = smallOptions(W, c.count);
        o.startPosition = c.start;
        o.offsetX = c.offsetX;
        o.offsetY = c.offsetY;
        Job job;
        run(job, smallLabel(), o);
        EXPECT_EQ(placeOrigins(job.surface.ops, false), c.expected);
    }
}

// Place 1 lies at y -5619 when a run starts there and at -5730 when it is reached from place 0,
// which is the difference of 111.
TEST(Mini, StartingAtPlace1LiesLowerThanReachingIt)
{
    PrintOptions started = smallOptions(W, "1");
    started.startPosition = 1;
    PrintOptions reached = smallOptions(W, "2");
    Job a, b;
    run(a, smallLabel(), started);
    run(b, smallLabel(), reached);
    const QList<Rect> startedFrames = boxes(a.surface.ops);
    const QList<Rect> reachedFrames = boxes(b.surface.ops);
    // The sizes must hold before frames 2 and 3 are indexed. In the longer run these are the two
    // halves of place 1, after the two of place 0.
    ASSERT_EQ(startedFrames.size(), 2);
    ASSERT_EQ(reachedFrames.size(), 4);
    EXPECT_DOUBLE_EQ(startedFrames[0].top - reachedFrames[2].top, 111);
    EXPECT_DOUBLE_EQ(startedFrames[1].top - reachedFrames[3].top, 111);
}

// Every mark of every small label, the dashed lines included, lies 536 twips toward smaller y.
TEST(Mini, OkiPositionMovesEverythingUp)
{
    // The framed run covers boxes and lines, which a frameless label does not have. With 8 labels
    // the whole sheet is compared, so the shift must not change which place follows which.
    for (bool frameless : {false, true}) {
        SCOPED_TRACE(frameless ? "frameless" : "framed");
        PrintOptions plain = smallOptions(W, "8");
        plain.frameless = frameless;
        PrintOptions oki = plain;
        oki.okiPosition = true;
        Job a, b;
        run(a, smallLabel(), plain);
        run(b, smallLabel(), oki);
        // The plain run is the expectation once its marks are shifted. Page setup, NewPage and
        // EndDoc have no y to shift and must come out the same in both runs.
        QList<SurfaceOp> expected = a.surface.ops;
        for (SurfaceOp &op : expected) {
            if (auto *t = op.as<SurfaceOp::Text>())
                t->y -= 536;
            if (auto *l = op.as<SurfaceOp::Line>()) {
                l->y1 -= 536;
                l->y2 -= 536;
            }
            if (auto *b = op.as<SurfaceOp::Box>()) {
                b->y1 -= 536;
                b->y2 -= 536;
            }
        }
        expectSameOps(b.surface.ops, expected);
    }
}

// One framed small label with the dashed line, face by fontChoice 0, against the layout's tables.
TEST(Mini, DrawsOneSmallLabelAsTheTableSays)
{
    // Side R with a count of 1 draws just the second half, so a single label table also covers the
    // dashed line. The caption set here is expected below as the heading 調製時期.
    LabelContent l = smallLabel();
    l.dateCaption = kCaptionBrown;
    PrintOptions o = smallOptions(R, "1");
    Job job;
    run(job, l, o);

    // H is the second half's origin, 506 - 2810 = -2304, so the name heading at 8560 is expected
    // at y 6256.
    const Twips X = 170, H = 506 - 2810;
    const QString g = kFaceGothic, m = kFaceMincho;
    auto text = [&](Twips x, Twips y, const QString &face, Points size, const QString &t) {
        return SurfaceOp::Text{X + x, H + y, face, size, t};
    };
    auto line = [&](Twips x1, Twips y1, Twips x2, Twips y2) {
        return SurfaceOp::Line{X + x1, H + y1, X + x2, H + y2};
    };
    // The order is frame, lines, headings, seller, fixed texts and then the three content texts,
    // with the dashed line last. That last place matters, because the position it leaves behind
    // decides the next place. The crop year 05年産 is expected cut to 05年, and the date without its
    // leading blanks.
    const QList<SurfaceOp> expected = {
        SurfaceOp::Orientation{Orientation::Landscape},
        SurfaceOp::Width{12100},
        SurfaceOp::Height{17000},
        SurfaceOp::Box{X + 630, H + 10700, X + 4100, H + 8490},
        line(630, 8790, 4100, 8790),
        line(630, 9589, 4100, 9589),
        line(630, 9900, 4100, 9900),
        line(1380, 10700, 1380, 8490),
        line(1380, 9045, 4100, 9045),
        line(2400, 9045, 2400, 8790),
        line(3400, 9045, 3400, 8790),
        line(2050, 9900, 2050, 9589),
        line(3000, 9900, 3000, 9589),
        text(800, 8560, g, 8, u"名  称"_qs),
        text(2220, 8560, g, 9, u"精　　米"_qs),
        text(1650, 8840, g, 7, u"産　地"_qs),
        text(2600, 8840, g, 7, u"品　 種"_qs),
        text(3550, 8840, g, 7, u"産 年"_qs),
        text(700, 9050, g, 8, u"原料玄米"_qs),
        text(700, 9630, g, 8, u"内 容 量"_qs),
        text(2150, 9630, g, 8, u"調製時期"_qs),
        text(700, 10200, g, 8, u"販 売 者"_qs),
        text(1600, 9980, m, 13, l.sellerName),
        text(1600, 10300, m, 9, l.sellerAddress),
        text(1600, 10500, m, 8, l.sellerPhone),
        text(1600, 9100, m, 8, u"単一原料米"_qs),
        text(800, 10755, m, 8, l.message),
        text(1600, 9330, m, 9, u"国内産 コシヒカリ 05年"_qs),
        text(1600, 9650, m, 9, u"2 Kg"_qs),
        text(3100, 9650, m, 9, u"06.03.上旬"_qs),
        text(600, 10930, m, 9, kDashes),
        SurfaceOp::NewPage{},
        SurfaceOp::EndDoc{},
    };
    expectSameOps(job.surface.ops, expected);
    // The table uses the same constant as its expected text, so the number of characters is
    // checked here on its own.
    EXPECT_EQ(kDashes.size(), 35);
}

TEST(Mini, DateHeadingIsTheWindowsCaption)
{
    for (const QString &caption : {kCaptionPolished, kCaptionBrown}) {
        SCOPED_TRACE(caption.toStdString());
        LabelContent l = smallLabel();
        l.dateCaption = caption;
        PrintOptions o = smallOptions(W, "1");
        // Choice 1 turns the content to Gothic, as the frameless test expects. The heading is
        // Gothic under both choices.
        o.fontChoice = 1;
        Job job;
        run(job, l, o);
        const QList<SurfaceOp::Text> headings = textsOf(job.surface.ops, caption);
        // One heading is expected for each half, at x 170 + 2150 = 2320 in both and 2810 apart in
        // y.
        ASSERT_EQ(headings.size(), 2);
        EXPECT_EQ(headings[0], (SurfaceOp::Text{2320, 506 + 9630, kFaceGothic, 8, caption}));
        EXPECT_EQ(headings[1], (SurfaceOp::Text{2320, 506 - 2810 + 9630, kFaceGothic, 8, caption}));
    }
}

// The content line joins the origin, the variety and the first 3 characters of the crop year with
// blanks, and drops to 8 points when the variety has more than 6 characters. Characters are code
// points: 𠮷𠮷𠮷年 has 7 UTF-16 units, and a cut after 3 units would split the second character. The
// expected dates are the last 8 characters, so four blanks before 06.03.上旬 and one before 令和6年3月上旬
// both disappear.
TEST(Mini, ContentLineCutsAndSizes)
{
    const struct {
        const char *name;
        QString variety, cropYear, dateText;
        QString line;
        Points size;
        QString date;
    } cases[] = {
        {"variety of 6 characters", u"あきたこまち"_qs, u"05年産"_qs, u"    06.03.上旬"_qs,
         u"国内産 あきたこまち 05年"_qs, 9, u"06.03.上旬"_qs},
        {"variety of 7 characters prints at 8 pt", u"コシヒカリＢＬ"_qs, u"05年産"_qs, u"    06.03.上旬"_qs,
         u"国内産 コシヒカリＢＬ 05年"_qs, 8, u"06.03.上旬"_qs},
        {"6 characters of two units each are 6", u"𠮷𠮷𠮷𠮷𠮷𠮷"_qs, u"05年産"_qs, u"    06.03.上旬"_qs,
         u"国内産 𠮷𠮷𠮷𠮷𠮷𠮷 05年"_qs, 9, u"06.03.上旬"_qs},
        {"crop year of 2 characters prints whole", u"コシヒカリ"_qs, u"05"_qs, u"    06.03.上旬"_qs,
         u"国内産 コシヒカリ 05"_qs, 9, u"06.03.上旬"_qs},
        {"crop year of 5 characters, its first 3", u"コシヒカリ"_qs, u"令和5年産"_qs, u"    06.03.上旬"_qs,
         u"国内産 コシヒカリ 令和5"_qs, 9, u"06.03.上旬"_qs},
        {"crop year cut by characters", u"コシヒカリ"_qs, u"𠮷𠮷𠮷年"_qs, u"    06.03.上旬"_qs,
         u"国内産 コシヒカリ 𠮷𠮷𠮷"_qs, 9, u"06.03.上旬"_qs},
        {"the start-up date loses its leading space", u"コシヒカリ"_qs, u"05年産"_qs, u"　令和6年3月上旬"_qs,
         u"国内産 コシヒカリ 05年"_qs, 9, u"令和6年3月上旬"_qs},
        {"a date shorter than 8 prints whole", u"コシヒカリ"_qs, u"05年産"_qs, u"3月上旬"_qs,
         u"国内産 コシヒカリ 05年"_qs, 9, u"3月上旬"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LabelContent l = smallLabel();
        l.row(1).variety = c.variety;
        l.row(1).cropYear = c.cropYear;
        l.dateText = c.dateText;
        // Side L prints one half without the dashed line, which keeps the three content texts at
        // the end of the list.
        PrintOptions o = smallOptions(L, "1");
        Job job;
        run(job, l, o);
        const QList<SurfaceOp::Text> texts = job.surface.texts();
        // The three indexes counted from the end need at least three texts.
        ASSERT_GE(texts.size(), 3);
        // Texts 15, 16 and 17 are the last three of a label without the dashed line.
        const SurfaceOp::Text &line = texts[texts.size() - 3];
        const SurfaceOp::Text &content = texts[texts.size() - 2];
        const SurfaceOp::Text &date = texts[texts.size() - 1];
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.size, c.size);
        // The net content and the date stay at 9 points even when a long variety has put the line
        // before them at 8.
        EXPECT_EQ(content, (SurfaceOp::Text{1770, 506 + 9650, kFaceMincho, 9, u"2 Kg"_qs}));
        EXPECT_EQ(date, (SurfaceOp::Text{3270, 506 + 9650, kFaceMincho, 9, c.date}));
    }
}

TEST(Mini, FramelessPrintsOnlyTheThreeTextsPerHalf)
{
    LabelContent l = smallLabel();
    // The header is cleared to show that the frameless label does not depend on it: the same three
    // texts are expected for each half.
    l.rawRiceHeader.clear();
    PrintOptions o = smallOptions(W, "2");
    o.frameless = true;
    o.fontChoice = 1;
    Job job;
    run(job, l, o);

    QList<SurfaceOp> expected = {SurfaceOp::Orientation{Orientation::Landscape}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000}};
    // Place 0, then the right place of row 0 reached by moving on.
    for (Twips H : {506.0, 506.0 - 2810, -5730.0 + 506, -5730.0 + 506 - 2810}) {
        // The values of H are 506, -2304, -5224 and -8034. No dashed line follows the second
        // halves, so the date at H + 9650 is the last text of a place.
        expected << SurfaceOp::Text{1770, H + 9330, kFaceGothic, 9, u"国内産 コシヒカリ 05年"_qs}
                 << SurfaceOp::Text{1770, H + 9650, kFaceGothic, 9, u"2 Kg"_qs}
                 << SurfaceOp::Text{3270, H + 9650, kFaceGothic, 9, u"06.03.上旬"_qs};
    }
    expected << SurfaceOp::NewPage{} << SurfaceOp::EndDoc{};
    expectSameOps(job.surface.ops, expected);
    EXPECT_EQ(job.prompts.asked, (QList<Prompt>{kFirst, kFrameless}));
}

// The first prompt is the same for both forms, and frameless picks the second. A cancel at either
// one leaves the surface without operations, so the page may only be set up after both answers.
TEST(Mini, ConfirmationsAndCancel)
{
    const struct {
        const char *name;
        Side side;
        bool frameless;
        QList<PromptAnswer> answers;
        QList<Prompt> asked;
        LayoutResult result;
        const char *countAfter;
    } cases[] = {
        {"framed, both answered", W, false, {}, {kFirst, kFramed}, LayoutResult::Printed, "5"},
        {"frameless, both answered", W, true, {}, {kFirst, kFrameless}, LayoutResult::Printed, "5"},
        {"cancel at the first", W, false, {PromptAnswer::Cancel}, {kFirst}, LayoutResult::Cancelled, "5"},
        {"L cancelled at the first keeps the count of 1", L, false, {PromptAnswer::Cancel}, {kFirst},
         LayoutResult::Cancelled, "1"},
        {"R cancelled at the second keeps the count of 1", R, true, {PromptAnswer::Ok, PromptAnswer::Cancel},
         {kFirst, kFrameless}, LayoutResult::Cancelled, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PrintOptions o = smallOptions(c.side, "5");
        o.frameless = c.frameless;
        Job job;
        // Answers are taken in queue order. A case with an empty list queues nothing, and its run
        // is expected to go through both prompts and print.
        for (PromptAnswer a : c.answers)
            job.prompts.queue(a);
        run(job, smallLabel(), o);
        EXPECT_EQ(job.result, c.result);
        EXPECT_EQ(job.prompts.asked, c.asked);
        EXPECT_EQ(job.surface.ops.isEmpty(), c.result == LayoutResult::Cancelled);
        EXPECT_EQ(o.labelCount, QString::fromLatin1(c.countAfter));
    }
}

// Side W is needed here, since run would set the count of a single side to 1 and a label would
// print. Both prompts are still asked, and the page is set up and ended without a label.
TEST(Mini, CountBelowOneStillSetsUpAndEndsTheJob)
{
    for (const char *count : {"0", "-1", "", "abc", "0.5"}) {
        SCOPED_TRACE(count);
        PrintOptions o = smallOptions(W, count);
        Job job;
        run(job, smallLabel(), o);
        EXPECT_EQ(job.result, LayoutResult::Printed);
        EXPECT_EQ(job.prompts.asked, (QList<Prompt>{kFirst, kFramed}));
        expectSameOps(job.surface.ops, {SurfaceOp::Orientation{Orientation::Landscape}, SurfaceOp::Width{12100}, SurfaceOp::Height{17000},
                                    SurfaceOp::NewPage{}, SurfaceOp::EndDoc{}});
    }
}

// Moving on reads where the last text left the position, so it must hold for the line heights real faces
// give (about 190 to 200 twips at 9 pt) as well as for the recorder's default.
TEST(Mini, MovingOnHoldsForRealLineHeights)
{
    const struct {
        const char *name;
        LineHeightFn lineHeight;
    } heights[] = {
        {"recorder default", {}},
        {"200 twips", [](const QString &, Points) { return 200.0; }},
        // IPA faces at 1200 dpi: 193.6 twips for Gothic and 198.4 for Mincho at 9 pt.
        {"IPA metrics",
         [](const QString &face, Points size) { return size * (face == kFaceGothic ? 193.6 : 198.4) / 9; }},
    };
    // Whatever the line height, the faces and okiPosition, the same eight origins are expected.
    // placeOrigins has already taken off the okiPosition shift.
    const QList<Point> sheet = {{170, 0},  {170, -5730},  {4008, 0},  {4008, -5730},
                                {7846, 0}, {7846, -5730}, {11684, 0}, {11684, -5730}};
    // The last text of a left place starts at 8626 framed or 7346 frameless, and that of a right
    // place at 2896 or 1616. With okiPosition each is 536 less, so the nearest to 3500 are 6810
    // and 2896. Adding a line of about 200 twips leaves each on its own side of the limit.
    for (const auto &h : heights) {
        for (bool frameless : {false, true}) {
            for (bool oki : {false, true}) {
                SCOPED_TRACE(std::string(h.name) + (frameless ? ", frameless" : ", framed")
                             + (oki ? ", OKI" : ""));
                PrintOptions o = smallOptions(W, "8");
                o.frameless = frameless;
                o.okiPosition = oki;
                o.fontChoice = 0;
                Job job(h.lineHeight);
                run(job, smallLabel(), o);
                EXPECT_EQ(placeOrigins(job.surface.ops, oki), sheet);
            }
        }
    }
}

// The decision is the surface's position after the dashed line: with 700-twip lines a right place's dashed line
// (at 2896) ends past 3500, so the run stays on the right column instead of going to the next row.
TEST(Mini, MovingOnReadsThePositionAfterTheDashedLine)
{
    // Three labels are the fewest that show it. After place 0 the position is 8626 + 700 = 9326,
    // which leads to the right place as usual. After that it is 2896 + 700 = 3596, still past
    // 3500, so the third label lands on the right place again.
    PrintOptions o = smallOptions(W, "3");
    Job job([](const QString &, Points) { return 700.0; });
    run(job, smallLabel(), o);
    EXPECT_EQ(placeOrigins(job.surface.ops, false), (QList<Point>{{170, 0}, {170, -5730}, {170, -5730}}));
}
