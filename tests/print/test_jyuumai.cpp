/*
 * Runs jyuumai against a recording surface and scripted prompts, then compares the recorded
 * operations, the prompts asked and the result with fixed tables in twips. Each test starts from
 * sampleLabel, sets PrintOptions and passes both through run into a Job of its own, so no state
 * passes from one case to the next. Label positions are read back from the frames by origins.
 * Texts are looked up by their wording, which therefore has to be unique on the label under test.
 * Answers have to be queued in the Job before run is called.
 */
#include "print/Layouts.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// Expected as the only prompt when row 2 has an origin; the job then ends as Refused.
const Prompt kRefusal{u"A4-8枚シールに交換。"_qs, u"原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。"_qs,
                      PromptIcon::Stop, PromptButtons::Ok};
// Expected once before printing, even when the count comes to no labels. A Cancel here ends the
// job with nothing drawn.
const Prompt kConfirmation{u"印刷"_qs, u"A4-10枚シールをプリンターに用意して下さい。"_qs, PromptIcon::Exclamation,
                           PromptButtons::OkCancel};

// Row 2 has a variety, a crop year and a share but an empty origin, because a filled origin there
// makes the layout refuse the sheet. Both varieties have 5 characters, short enough to stay at the
// plain 12 points.
LabelContent sampleLabel()
{
    LabelContent l;
    l.nameText = u"精　　米"_qs;
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
    l.row(2) = {QString(), u"ひとめぼれ"_qs, u"04年産"_qs, u" 3割"_qs};
    l.dateText = u"　令和6年3月上旬"_qs;
    l.sellerName = u"山田米穀店"_qs;
    l.sellerAddress = u"東京都千代田区1-1"_qs;
    l.sellerPhone = u"TEL 03-0000-0000"_qs;
    l.message = u"ありがとうございます"_qs;
    return l;
}

// A label's origin, read back from its frame.
QList<Point> origins(const QList<SurfaceOp> &ops)
{
    // The frame's top left corner lies at (X - 1322, Y - 600), so a box at (258, 580) gives the
    // origin (1580, 1180). The drawing order is kept, and the place tables compare in that order.
    QList<Point> out;
    for (const Rect &r : boxes(ops))
        out << Point{r.left + 1322, r.top + 600};
    return out;
}

// The result starts as Cancelled, so a test that expects Printed or Refused cannot pass on the
// initial value. The cancel test has to look at the prompts and the empty operations as well.
struct Job {
    RecordingSurface surface;
    ScriptedPrompts prompts;
    LayoutResult result = LayoutResult::Cancelled;
};

void run(Job &job, const LabelContent &label, const PrintOptions &options)
{
    job.result = jyuumai(label, options, job.surface, job.prompts);
}

} // namespace

// Starting at a place and reaching it by moving on use different row steps. A start in the left
// column goes down 3125 a row (place 2: 1180 + 3125 = 4305), and a start at place 9 stands at 1180
// + 12474 = 13654. Moving on from the right column adds 3118 (1180 + 3118 = 4298), while moving
// from left to right keeps Y and adds 5700 to X.
TEST(Jyuumai, PlacesLabelsFromTheStartPlace)
{
    const struct {
        const char *name;
        int start;
        const char *count;
        double offsetX, offsetY;
        // Origins in printing order. In the 62 mm case the move to the next row takes off 5700 as
        // from a right column: 5052 - 5700 = -648, and 1180 + 3118 = 4298.
        QList<Point> expected;
    } cases[] = {
        {"count 10 from place 0", 0, "10", 0, 0,
         {{1580, 1180}, {7280, 1180}, {1580, 4298}, {7280, 4298}, {1580, 7416}, {7280, 7416}, {1580, 10534},
          {7280, 10534}, {1580, 13652}, {7280, 13652}}},
        {"place 3 then the next row's left", 3, "2", 0, 0, {{7280, 4298}, {1580, 7416}}},
        {"place 2 uses the left column's 3125", 2, "2", 0, 0, {{1580, 4305}, {7280, 4305}}},
        {"place 9 uses the right column's own shift", 9, "1", 0, 0, {{7280, 13654}}},
        {"offsets at 56 twips per millimetre", 0, "1", 10, -5, {{2140, 900}}},
        {"fractional count runs its whole part", 4, "2.9", 0, 0, {{1580, 7430}, {7280, 7430}}},
        // 1580 + 56 * 62 = 5052: the first label is taken for a right-column one.
        {"offset of 62 mm moves on as from the right column", 0, "2", 62, 0, {{5052, 1180}, {-648, 4298}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PrintOptions o;
        o.tenPerSheet = true;
        o.startPosition = c.start;
        o.labelCount = QString::fromLatin1(c.count);
        o.offsetX = c.offsetX;
        o.offsetY = c.offsetY;
        Job job;
        run(job, sampleLabel(), o);
        EXPECT_EQ(job.result, LayoutResult::Printed);
        EXPECT_EQ(origins(job.surface.ops), c.expected);
    }
}

// The refusal comes before the confirmation and before the page is set up, so one prompt is
// recorded and not even a page width.
TEST(Jyuumai, RefusesASecondOriginWithoutAskingFurther)
{
    LabelContent l = sampleLabel();
    l.row(2).origin = u"(北海道"_qs;
    Job job;
    run(job, l, PrintOptions{});
    EXPECT_EQ(job.result, LayoutResult::Refused);
    EXPECT_EQ(job.prompts.asked, QList<Prompt>{kRefusal});
    EXPECT_TRUE(job.surface.ops.isEmpty());
}

// The Cancel has to be queued, since a job with nothing queued goes on to print in the other
// tests.
TEST(Jyuumai, CancelledConfirmationPrintsNothing)
{
    Job job;
    job.prompts.queue(PromptAnswer::Cancel);
    run(job, sampleLabel(), PrintOptions{});
    EXPECT_EQ(job.result, LayoutResult::Cancelled);
    EXPECT_EQ(job.prompts.asked, QList<Prompt>{kConfirmation});
    EXPECT_TRUE(job.surface.ops.isEmpty());
}

// Text that is no number counts like 0, and so does 0.9, whose whole part is 0. The confirmation,
// the page size, NewPage and EndDoc are expected all the same, with no label between them.
TEST(Jyuumai, CountBelowOneStillEndsTheJob)
{
    for (const QString &count : {u"0"_qs, u"-1"_qs, u""_qs, u"abc"_qs, u"0.9"_qs}) {
        SCOPED_TRACE(count.toStdString());
        PrintOptions o;
        o.labelCount = count;
        Job job;
        run(job, sampleLabel(), o);
        EXPECT_EQ(job.result, LayoutResult::Printed);
        EXPECT_EQ(job.prompts.asked, QList<Prompt>{kConfirmation});
        expectSameOps(job.surface.ops,
                  {SurfaceOp::Width{12100}, SurfaceOp::Height{17100}, SurfaceOp::NewPage{}, SurfaceOp::EndDoc{}});
    }
}

// One whole label in single mode, face by fontChoice 0, against the sheet's table.
TEST(Jyuumai, DrawsOneLabelAsTheTableSays)
{
    const LabelContent l = sampleLabel();
    PrintOptions o;
    o.labelCount = u"1"_qs;
    // With choice 0 the headings and the name text are in Gothic and the rest of the label's
    // content is in Mincho.
    o.fontChoice = 0;
    Job job;
    run(job, l, o);

    const Twips X = 1580, Y = 1180;
    const QString g = kFaceGothic, m = kFaceMincho;
    // Takes offsets from the label's origin, so the table reads the same for a label at any place:
    // (-1270, -515) becomes (310, 665).
    auto text = [&](Twips dx, Twips dy, const QString &face, Points size, const QString &t) {
        return SurfaceOp::Text{X + dx, Y + dy, face, size, t};
    };
    auto line = [&](Twips x1, Twips y1, Twips x2, Twips y2) {
        return SurfaceOp::Line{X + x1, Y + y1, X + x2, Y + y2};
    };
    // Row 2 stands 230 below row 1 (690 against 460). Its variety and share keep their columns,
    // but its crop year lies 150 farther right (2940 against 2790).
    const QList<SurfaceOp> expected = {
        SurfaceOp::Width{12100},
        SurfaceOp::Height{17100},
        SurfaceOp::Box{X - 1322, Y - 600, X + 4000, Y + 2190},
        line(-258, -600, -258, 2190),
        line(-1322, -223, 4000, -223),
        text(-1270, -515, g, 12, u" 品  名 "_qs),
        text(1100, -515, g, 12, l.nameText),
        text(-50, -163, g, 10, u"産  地         品  種         　産　年"_qs),
        line(900, -223, 900, 75),
        line(2900, -223, 2900, 75),
        line(-258, 75, 4000, 75),
        text(-1240, 150, g, 12, u"原料玄米"_qs),
        line(-1322, 846, 4000, 846),
        text(-1240, 900, g, 12, u"内 容 量"_qs),
        line(-1322, 1150, 4000, 1150),
        text(-1240, 1237, g, 9, u"精米時期"_qs),
        line(-1322, 1470, 4000, 1470),
        text(-1240, 1670, g, 12, u"販 売 者"_qs),
        text(-180, 150, m, 12, u"単一原料米"_qs),
        text(-180, 460, m, 12, u"国内産"_qs),
        text(1080, 460, m, 12, u"コシヒカリ"_qs),
        text(2790, 460, m, 12, u"05年産"_qs),
        text(3350, 460, m, 12, u"10割"_qs),
        // row 2's empty origin leaves no mark
        text(1080, 690, m, 12, u"ひとめぼれ"_qs),
        text(2940, 690, m, 12, u"04年産"_qs),
        text(3350, 690, m, 12, u" 3割"_qs),
        text(1250, 870, m, 12, u"5 Kg"_qs),
        text(500, 1220, m, 12, l.dateText),
        text(350, 1510, m, 15, l.sellerName),
        text(350, 1810, m, 9, l.sellerAddress),
        text(350, 2010, m, 9, l.sellerPhone),
        SurfaceOp::NewPage{},
        SurfaceOp::EndDoc{},
    };
    expectSameOps(job.surface.ops, expected);
    EXPECT_EQ(job.prompts.asked, QList<Prompt>{kConfirmation});
}

// Multiple mode has three dividers in the heading band, at offsets 800, 2200 and 3000, where
// single mode has two, at 900 and 2900. The first is at 1580 + 800 = 2380.
TEST(Jyuumai, MultipleModeHeadingAndDividers)
{
    LabelContent l = sampleLabel();
    l.isMultiple = true;
    PrintOptions o;
    o.labelCount = u"1"_qs;
    Job job;
    run(job, l, o);
    const QList<SurfaceOp::Text> heading = textsOf(job.surface.ops, u"産  地       品  種  　  産年   使用割合"_qs);
    ASSERT_EQ(heading.size(), 1);
    // The lookup has already matched the text, so this adds the place, face and size: 1580 - 50 =
    // 1530 and 1180 - 163 = 1017.
    EXPECT_EQ(heading[0], (SurfaceOp::Text{1530, 1017, kFaceGothic, 10, heading[0].text}));
    // Dividers are picked by their span in y, from -223 to 75. That leaves out the long upright
    // line at -258, which runs from -600 to 2190.
    QList<SurfaceOp> dividers;
    for (const SurfaceOp::Line &op : opsOfKind<SurfaceOp::Line>(job.surface.ops))
        if (op.y1 == 1180 - 223 && op.y2 == 1180 + 75)
            dividers << op;
    expectSameOps(dividers, {SurfaceOp::Line{2380, 957, 2380, 1255}, SurfaceOp::Line{3780, 957, 3780, 1255},
                         SurfaceOp::Line{4580, 957, 4580, 1255}});
}

// The crop year's place counts the whole text, blanks included, in code points.
TEST(Jyuumai, CropYearPlace)
{
    // Each offset starts from 2790 (single, row 1, 4 characters), with 150 more for row 2, 150
    // more for 3 characters and 400 less in multiple mode. Multiple, row 2, 3 characters gives
    // 2790 + 150 + 150 - 400 = 2690. The text 𠮷年産 has 4 UTF-16 units but 3 code points, hence
    // 2940.
    const struct {
        const char *name;
        bool multiple;
        int row;
        QString cropYear;
        Twips offset;
    } cases[] = {
        {"single, row 1, 4 characters", false, 1, u"05年産"_qs, 2790},
        {"single, row 2, 4 characters", false, 2, u"05年産"_qs, 2940},
        {"single, row 1, 3 characters", false, 1, u"5年産"_qs, 2940},
        {"single, row 2, 3 characters", false, 2, u"5年産"_qs, 3090},
        {"multiple, row 1, 4 characters", true, 1, u"05年産"_qs, 2390},
        {"multiple, row 2, 4 characters", true, 2, u"05年産"_qs, 2540},
        {"multiple, row 1, 3 characters", true, 1, u"5年産"_qs, 2540},
        {"multiple, row 2, 3 characters", true, 2, u"5年産"_qs, 2690},
        {"a leading blank counts", false, 1, u" 5年産"_qs, 2790},
        {"a trailing blank counts", true, 2, u"5年産 "_qs, 2540},
        {"two UTF-16 units are one character", false, 1, u"𠮷年産"_qs, 2940},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LabelContent l = sampleLabel();
        l.isMultiple = c.multiple;
        // Both rows are cleared first because sampleLabel already has 05年産 in row 1, and a row 2
        // case with the same text would be found twice.
        l.row(1).cropYear = l.row(2).cropYear = QString();
        l.row(c.row).cropYear = c.cropYear;
        PrintOptions o;
        o.labelCount = u"1"_qs;
        Job job;
        run(job, l, o);
        const QList<SurfaceOp::Text> found = textsOf(job.surface.ops, c.cropYear);
        ASSERT_EQ(found.size(), 1);
        EXPECT_DOUBLE_EQ(found[0].x, 1580 + c.offset);
        EXPECT_DOUBLE_EQ(found[0].y, 1180 + (c.row == 1 ? 460 : 690));
    }
}

// Sizes carry over from row 1 into row 2 and on to the content and the date.
TEST(Jyuumai, BracketAndLongVarietySizes)
{
    // The 10.5 points of a long variety hold for that one text, while the 11 points set by an
    // opening bracket last through row 2's variety. In the case with both, row 1 runs 11, 10.5,
    // 11, 11, then row 2's variety is 11 and its crop year is back at 12.
    const struct {
        const char *name;
        QString origin1, variety1;
        // year2 is also checked against row 2's share, and content against the date.
        Points origin, variety, year, share, variety2, year2, content;
    } cases[] = {
        {"plain", u"国内産"_qs, u"コシヒカリ"_qs, 12, 12, 12, 12, 12, 12, 12},
        {"origin opens with (", u"(国内産"_qs, u"コシヒカリ"_qs, 11, 11, 11, 11, 11, 12, 12},
        {"variety of 7 characters", u"国内産"_qs, u"コシヒカリＢＬ"_qs, 12, 10.5, 12, 12, 12, 12, 12},
        {"variety of 6 characters", u"国内産"_qs, u"あきたこまち"_qs, 12, 12, 12, 12, 12, 12, 12},
        {"both", u"(国内産"_qs, u"コシヒカリＢＬ"_qs, 11, 10.5, 11, 11, 11, 12, 12},
        {"a full-width bracket is not one", u"（国内産"_qs, u"コシヒカリ"_qs, 12, 12, 12, 12, 12, 12, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LabelContent l = sampleLabel();
        l.row(1).origin = c.origin1;
        l.row(1).variety = c.variety1;
        PrintOptions o;
        o.labelCount = u"1"_qs;
        Job job;
        run(job, l, o);
        // A text that is missing or found twice gives -1, which is no size in the table, so the
        // comparison fails without indexing an empty list.
        auto sizeOf = [&](const QString &text) {
            const QList<SurfaceOp::Text> found = textsOf(job.surface.ops, text);
            return found.size() == 1 ? found[0].size : -1.0;
        };
        EXPECT_EQ(sizeOf(c.origin1), c.origin);
        EXPECT_EQ(sizeOf(c.variety1), c.variety);
        EXPECT_EQ(sizeOf(u"05年産"_qs), c.year);
        EXPECT_EQ(sizeOf(u"10割"_qs), c.share);
        EXPECT_EQ(sizeOf(u"ひとめぼれ"_qs), c.variety2);
        EXPECT_EQ(sizeOf(u"04年産"_qs), c.year2);
        EXPECT_EQ(sizeOf(u" 3割"_qs), c.year2);
        EXPECT_EQ(sizeOf(u"5 Kg"_qs), c.content);
        EXPECT_EQ(sizeOf(l.dateText), c.content);
    }
}
