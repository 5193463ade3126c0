/*
 * Runs the print command with scripted answers and a recording surface, then checks which
 * questions were asked and which operations were drawn. The command works on the label and options
 * it is given, so the rules for the count and the heading are applied beforehand and are tested
 * both alone and together with it. A cancelled or refused command must draw no job, and the
 * caller's records must come back unchanged. Later tests repeat one sheet's job several times and
 * reject sheet numbers that cannot be read or are out of range.
 */
#include "print/PrintCommand.h"
#include "print/UnattendedJob.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"
#include "ScriptedPrompts.h"
#include "model/PrintRules.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// Tests compare whole prompts, so a different icon or set of buttons fails as well as a different
// text.
Prompt okCancel(const char16_t *title, const char16_t *text)
{
    return {QString::fromUtf16(title), QString::fromUtf16(text), PromptIcon::Exclamation, PromptButtons::OkCancel};
}

const Prompt kBracket = okCancel(u"カッコ書き確認", u"カッコ書き箇所をチェックしていますか？ 使用割合は正しいですか？");
const Prompt kSix = okCancel(u"印刷", u"A4-6枚シールをプリンターに用意して下さい。");
const Prompt kEight = okCancel(u"印刷", u"A4-8枚シールをプリンターに用意して下さい。");
const Prompt kFramed = okCancel(u"ワクあり印刷", u"ワクありで　印刷します。");
const Prompt kFrameless = okCancel(u"ワクなし確認", u"販売者・ワクなしでの印刷です。");
// Built from the constants above, which are initialised in order of definition within this file;
// moving it above them would copy prompts that are not yet built.
const QList<Prompt> kOwnPrompts = {kBracket, kSix, kEight, kFramed, kFrameless};

const QString kBrownRice = u"玄　　米"_qs;

// The name is not the brown-rice one, so the heading rule stays off until a test changes it. Only
// row 1 is filled.
LabelContent sampleLabel()
{
    LabelContent l;
    l.nameText = u"精　　米"_qs;
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
    l.dateText = u"　令和6年3月上旬"_qs;
    return l;
}

// One label, so a text that the label shows once is recorded once.
PrintOptions oneLabel()
{
    PrintOptions o;
    o.labelCount = u"1"_qs;
    return o;
}

enum class Kind { EightFramed, EightFrameless, Blend };

// Both flags are assigned for each kind, so EightFramed clears both and nothing is left over from
// earlier values.
void setKind(Kind kind, LabelContent &l, PrintOptions &o)
{
    l.isBlend = kind == Kind::Blend;
    o.frameless = kind == Kind::EightFrameless;
}

struct KindCase {
    const char *what;
    Kind kind;
    // In the order they must be asked; the blend has the bracket question in front of the other
    // two.
    QList<Prompt> prompts;
};

const KindCase kKindCases[] = {
    {"eight-label framed", Kind::EightFramed, {kEight, kFramed}},
    {"eight-label frameless", Kind::EightFrameless, {kEight, kFrameless}},
    {"six-label blend", Kind::Blend, {kBracket, kSix, kFramed}},
};

// A device that reports a failure when the job ends, as a missing printer does.
class FailingSurface : public RecordingSurface {
public:
    QString error() const override { return u"プリンターが見つかりません"_qs; }
};

} // namespace

TEST(PrintCommandQuestions, EachSheetAsksItsQuestionsInOrderThenPrints)
{
    for (const KindCase &c : kKindCases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        PrintOptions o = oneLabel();
        setKind(c.kind, l, o);
        RecordingSurface surface;
        // Without scripted answers each question is answered OK, so the command runs through to
        // the end.
        ScriptedPrompts prompts;

        const JobOutcome out = printCommand(l, o, surface, prompts);

        // Comparing the lists checks the order and the number of questions too, so an extra one
        // fails.
        EXPECT_EQ(prompts.asked, c.prompts);
        EXPECT_TRUE(out.printed());
        // The indexes and last() below need these entries; ASSERT ends the test before they are
        // read.
        ASSERT_GE(surface.ops.size(), 3);
        // Portrait first, then the layout's own page set-up.
        EXPECT_EQ(surface.ops[0], SurfaceOp::Orientation{Orientation::Portrait});
        EXPECT_EQ(surface.ops[1], SurfaceOp::Width{12100});
        EXPECT_EQ(surface.ops.last(), SurfaceOp::EndDoc{});
        EXPECT_EQ(textsOf(surface.ops, u"国内産"_qs).size(), 1);
    }
}

TEST(PrintCommandQuestions, CancelAtAnyQuestionPrintsNothing)
{
    for (const KindCase &c : kKindCases) {
        // Each question gets its own run. For the blend, cancelAt 2 scripts OK, OK, Cancel and
        // expects all three questions; cancelAt 0 scripts a Cancel alone and expects one.
        for (qsizetype cancelAt = 0; cancelAt < c.prompts.size(); ++cancelAt) {
            SCOPED_TRACE(std::string(c.what) + ", cancel at question " + std::to_string(cancelAt + 1));
            LabelContent l = sampleLabel();
            PrintOptions o = oneLabel();
            setKind(c.kind, l, o);
            const LabelContent labelBefore = l;
            const PrintOptions optionsBefore = o;
            QList<PromptAnswer> answers(cancelAt, PromptAnswer::Ok);
            answers << PromptAnswer::Cancel;
            RecordingSurface surface;
            ScriptedPrompts prompts(answers);

            const JobOutcome out = printCommand(l, o, surface, prompts);

            EXPECT_EQ(out.result, LayoutResult::Cancelled);
            EXPECT_FALSE(out.printed());
            EXPECT_EQ(prompts.asked, c.prompts.mid(0, cancelAt + 1)); // nothing asked after the Cancel
            // The orientation is set before the questions; no job is drawn.
            expectSameOps(surface.ops, {SurfaceOp::Orientation{Orientation::Portrait}});
            EXPECT_EQ(l, labelBefore);
            EXPECT_EQ(o, optionsBefore);
        }
    }
}

TEST(PrintCommandQuestions, TenLabelSheetLeavesTheQuestionsToItsLayout)
{
    LabelContent l = sampleLabel();
    PrintOptions o = oneLabel();
    o.tenPerSheet = true;
    RecordingSurface surface;
    ScriptedPrompts prompts;

    const JobOutcome out = printCommand(l, o, surface, prompts);

    // None of the framed or bracket questions may appear here: the sheet question is the only one.
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], okCancel(u"印刷", u"A4-10枚シールをプリンターに用意して下さい。"));
    EXPECT_TRUE(out.printed());
    ASSERT_GE(surface.ops.size(), 3);
    EXPECT_EQ(surface.ops[0], SurfaceOp::Orientation{Orientation::Portrait});
    EXPECT_EQ(surface.ops[2], SurfaceOp::Height{17100}); // the ten-label sheet, not hachimai's 17000
}

TEST(PrintCommandQuestions, BlendWinsOverTheTenLabelSheet)
{
    LabelContent l = sampleLabel();
    l.isBlend = true;
    PrintOptions o = oneLabel();
    o.tenPerSheet = true;
    RecordingSurface surface;
    ScriptedPrompts prompts;
    printCommand(l, o, surface, prompts);
    // The blend's own three questions show that the ten-label flag was ignored; the height below
    // confirms it from the drawing.
    EXPECT_EQ(prompts.asked, (QList<Prompt>{kBracket, kSix, kFramed}));
    EXPECT_TRUE(surface.ops.contains(SurfaceOp::Height{17000}));
}

TEST(PrintCommandSmallSize, GoesStraightToMiniWithoutPortraitOrBrownRiceRule)
{
    LabelContent l = sampleLabel();
    // The name alone would switch the heading, so the unchanged caption below shows that the small
    // size turns the rule off.
    l.nameText = kBrownRice;
    l.isBlend = true; // the small size wins over every other sheet
    PrintOptions o = oneLabel();
    o.smallSize = true;
    o.tenPerSheet = true;
    RecordingSurface surface;
    ScriptedPrompts prompts;

    // The rules are applied to copies, so l can still be compared with the prepared label
    // afterwards.
    const PrintRecords records = recordsForPrinting(l, o);
    const JobOutcome out = printCommand(records.label, records.options, surface, prompts);

    EXPECT_TRUE(out.printed());
    // The small layout may ask questions of its own; what is ruled out is any from the other
    // sheets.
    for (const Prompt &p : prompts.asked)
        EXPECT_FALSE(kOwnPrompts.contains(p)) << p.title.toStdString();
    ASSERT_FALSE(surface.ops.isEmpty());
    EXPECT_EQ(surface.ops[0], SurfaceOp::Orientation{Orientation::Landscape});
    EXPECT_FALSE(surface.ops.contains(SurfaceOp::Orientation{Orientation::Portrait}));
    EXPECT_FALSE(takesBrownRiceHeading(l, o));
    EXPECT_EQ(records.label, l); // the label is left as it is
    EXPECT_EQ(records.label.dateCaption, kCaptionPolished);
}

TEST(PrintCommandSmallSize, OneSideCountIsSetBeforeTheQuestionsAndKeptWhenCancelled)
{
    const struct {
        const char *what;
        // Sides 1 and 2 each force a count of 1, and 0 leaves the count alone. The side has no
        // effect unless the small size is on.
        int side;
        bool small;
        const char *count;
    } cases[] = {
        {"L", 1, true, "1"},
        {"R", 2, true, "1"},
        {"W keeps the count", 0, true, "5"},
        {"a side without the small size changes nothing", 1, false, "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        PrintOptions o;
        o.smallSize = c.small;
        o.smallSide = c.side;
        o.labelCount = u"5"_qs;
        EXPECT_EQ(smallSizeCount(o), QString::fromLatin1(c.count));
    }

    LabelContent l = sampleLabel();
    PrintOptions o;
    o.smallSize = true;
    o.smallSide = 1;
    o.labelCount = u"5"_qs;
    // The count is already 1 in the prepared records before any question is asked, so a Cancel
    // cannot bring back the typed 5.
    const PrintRecords records = recordsForPrinting(l, o);
    EXPECT_EQ(records.options.labelCount, u"1"_qs);
    RecordingSurface surface;
    ScriptedPrompts prompts({PromptAnswer::Cancel});

    const JobOutcome out = printCommand(records.label, records.options, surface, prompts);

    EXPECT_EQ(out.result, LayoutResult::Cancelled);
    // Not even an orientation is recorded, unlike the other sheets, where portrait is set before
    // the first question.
    EXPECT_TRUE(surface.ops.isEmpty());
    EXPECT_EQ(records.options.labelCount, u"1"_qs);
}

TEST(PrintCommandBrownRice, CaptionSwitchedByTheRuleAndTheCommandLeavesItAsGiven)
{
    const struct {
        const char *what;
        // The name must match exactly: the number and the kind of the blanks between the two
        // characters count.
        const char16_t *name;
        bool tenPerSheet;
        QString caption;
    } cases[] = {
        {"brown rice", u"玄　　米", false, kCaptionBrown},
        {"brown rice on the ten-label sheet", u"玄　　米", true, kCaptionBrown},
        {"glutinous brown rice is not this name", u"も ち 玄 米", false, kCaptionPolished},
        {"three ideographic spaces are not this name", u"玄　　　米", false, kCaptionPolished},
        {"ASCII blanks are not this name", u"玄  米", false, kCaptionPolished},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l = sampleLabel();
        l.nameText = QString::fromUtf16(c.name);
        PrintOptions o = oneLabel();
        o.tenPerSheet = c.tenPerSheet;

        // The rule asked directly and the caption in the prepared records must agree for each
        // name.
        EXPECT_EQ(takesBrownRiceHeading(l, o), c.caption == kCaptionBrown);
        const PrintRecords records = recordsForPrinting(l, o);
        EXPECT_EQ(records.label.dateCaption, c.caption);

        // Cancelled at the first question, the command has changed nothing of what it was given.
        RecordingSurface surface;
        ScriptedPrompts prompts({PromptAnswer::Cancel});
        const LabelContent given = records.label;
        printCommand(records.label, records.options, surface, prompts);
        EXPECT_EQ(records.label, given);
        // One question shows that the Cancel was met at once and the command really got as far as
        // asking.
        EXPECT_EQ(prompts.asked.size(), 1);
    }
}

TEST(PrintCommandBrownRice, PrintsTheBrownRiceHeading)
{
    LabelContent l = sampleLabel();
    l.nameText = kBrownRice;
    PrintOptions o = oneLabel();
    RecordingSurface surface;
    // Takes the raw label: this path applies the heading rule itself, so no prepared records are
    // needed.
    runAnsweringYes(l, o, surface);
    // The heading is spelled out here, so a change to its wording is noticed.
    EXPECT_EQ(textsOf(surface.ops, u"調製時期"_qs).size(), 1);
    EXPECT_TRUE(textsOf(surface.ops, kCaptionPolished).isEmpty());
}

// The layout sees "(" before the origin and ")" after the share; the caller's rows come back as they were,
// also when the printer fails.
TEST(PrintCommandBrackets, BracketedRowsPrintedAndRowsUnchangedAfterwards)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing printer" : "working printer");
        LabelContent l = sampleLabel();
        l.isBlend = true;
        l.row(1).bracketed = true; // row 1 has no bracket box: never prepared
        // Filled but not bracketed, as a contrast to row 3: its texts must be printed without
        // brackets.
        l.row(2) = {u"宮城県"_qs, u"ひとめぼれ"_qs, u"04年産"_qs, u" 3割"_qs};
        l.row(3) = {u"北海道"_qs, u"ななつぼし"_qs, u"03年産"_qs, u" 2割"_qs, true};
        // Nothing but the flag is set, so a lone pair of brackets is all this row can print.
        l.row(5) = {{}, {}, {}, {}, true};
        PrintOptions o = oneLabel();
        const LabelContent before = l;
        FailingSurface failingSurface;
        RecordingSurface workingSurface;
        // Both operands are lvalues, so the reference binds to the chosen object itself without
        // copying it, and the overridden error() is still the one called.
        RecordingSurface &surface = failing ? failingSurface : workingSurface;
        ScriptedPrompts prompts;

        const JobOutcome out = printCommand(l, o, surface, prompts);

        EXPECT_EQ(out.result, LayoutResult::Printed);
        // The result tells that the layout ran to its end; printed() also needs the device to
        // report no error. With the failing surface the result is Printed while printed() is
        // false.
        EXPECT_EQ(out.printed(), !failing);
        EXPECT_EQ(out.error, failing ? u"プリンターが見つかりません"_qs : QString());
        const QList<SurfaceOp> &ops = surface.ops;
        // Bracketed texts are set in size 11, and those without brackets in 12. Row 1 stays at 12
        // although its flag is set.
        EXPECT_EQ(onlyText(ops, u"国内産"_qs).size, 12);
        EXPECT_EQ(onlyText(ops, u"10割"_qs).size, 12);
        EXPECT_EQ(textsOf(ops, u"宮城県"_qs).size(), 1);
        EXPECT_EQ(textsOf(ops, u" 3割"_qs).size(), 1);
        EXPECT_EQ(onlyText(ops, u"(北海道"_qs).size, 11);
        EXPECT_EQ(onlyText(ops, u" 2割)"_qs).size, 11);
        // The search matches whole texts, so the bracketed origin does not count as a hit for the
        // bare one.
        EXPECT_TRUE(textsOf(ops, u"北海道"_qs).isEmpty());
        // An empty bracketed row still shows its brackets.
        EXPECT_EQ(textsOf(ops, u"("_qs).size(), 1);
        EXPECT_EQ(textsOf(ops, u")"_qs).size(), 1);
        EXPECT_EQ(l, before);
    }
}

TEST(PrintCommandBrackets, BracketedEmptyRowTwoMakesTheMultipleLabelDeeper)
{
    LabelContent l = sampleLabel();
    l.isMultiple = true;
    // The flag alone makes the row count as filled for the layout, because the brackets are text
    // to print.
    l.row(2).bracketed = true;
    PrintOptions o = oneLabel();
    RecordingSurface surface;
    ScriptedPrompts prompts;
    printCommand(l, o, surface, prompts);
    // Worked out, the four values are 218, 717, 5540 and 4217.
    EXPECT_TRUE(surface.ops.contains(SurfaceOp::Box{1540 - 1322, 1340 - 623, 1540 + 4000, 1340 + 2877}));
    // The brackets the layout saw must not have been written into the caller's row.
    EXPECT_TRUE(l.row(2).origin.isEmpty());
}

TEST(PrintCommandFocusRule, TrimsTheCountToThePlacesLeft)
{
    const struct {
        const char *what;
        bool blend, ten, small;
        int start;
        const char16_t *count;
        const char16_t *expected;
    } cases[] = {
        {"eight-label, place 3, 8 labels", false, false, false, 3, u"8", u"5"},
        {"eight-label, place 0, 3 labels stay", false, false, false, 0, u"3", u"3"},
        {"blend, place 0, 8 labels", true, false, false, 0, u"8", u"6"},
        {"blend counts 6 even with the ten-label box", true, true, false, 0, u"10", u"6"},
        {"ten-label, place 2, 10 labels", false, true, false, 2, u"10", u"8"},
        {"small size has 8 places", false, false, true, 7, u"8", u"1"},
        {"start place beyond the sheet keeps its count, never a negative one", false, false, false, 9, u"8", u"8"},
        {"start place on the last place", false, false, false, 7, u"8", u"1"},
        {"a count that fits keeps its text", false, false, false, 3, u" 5", u" 5"},
        {"a fraction over the limit becomes whole", false, false, false, 3, u"5.5", u"5"},
        {"a non-number counts 0 and stays", false, false, false, 3, u"abc", u"abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LabelContent l;
        l.isBlend = c.blend;
        PrintOptions o;
        o.tenPerSheet = c.ten;
        o.smallSize = c.small;
        o.startPosition = c.start;
        o.labelCount = QString::fromUtf16(c.count);
        // The limit is the sheet's places less the start place: 8 - 3 = 5. A count of 8 becomes 5,
        // while " 5" fits and keeps its blank. With start 9 the limit would be -1, so the text is
        // left alone.
        o.labelCount = countTrimmedToPlacesLeft(l, o);
        EXPECT_EQ(o.labelCount, QString::fromUtf16(c.expected));
    }
}

TEST(PrintCommandFocusRule, AStartPlaceBeyondTheSheetPrintsNoLabel)
{
    LabelContent l = sampleLabel();
    PrintOptions o;
    o.startPosition = 9; // left over from the ten-label sheet
    o.labelCount = u"8"_qs;
    o.labelCount = countTrimmedToPlacesLeft(l, o);
    // The trim does not catch this start place, so it is the command that has to refuse it.
    ASSERT_EQ(o.labelCount, u"8"_qs);

    RecordingSurface surface;
    ScriptedPrompts prompts;
    EXPECT_EQ(printCommand(l, o, surface, prompts).result, LayoutResult::Refused);
    // Even the portrait orientation is missing, so the refusal comes before the surface is
    // touched.
    EXPECT_TRUE(surface.ops.isEmpty()) << "no job is started for a sheet without places";
    ASSERT_EQ(prompts.asked.size(), 1) << "the refusal comes instead of the questions";
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    // Places count from 0 in the options and from 1 in the message, so 9 is shown as 10.
    EXPECT_TRUE(prompts.asked[0].text.contains(u"印字位置（10番目）"_qs)) << prompts.asked[0].text.toStdString();
}

namespace {

struct SheetsCase {
    const char *what;
    bool blend, ten, small;
    // Index into the questions asked, from 0. It is 1 for the blend because the bracket question
    // comes first.
    int loadQuestion; // the question that asks for the sheets
};

const SheetsCase kSheetsCases[] = {
    {"eight-label", false, false, false, 0},
    {"six-label blend", true, false, false, 1},
    {"ten-label", false, true, false, 0},
    {"small size", false, false, true, 0},
};

// Holds copies, since the surface and the prompts end with the helper that fills it.
struct SheetsRun {
    QList<SurfaceOp> ops;
    QList<Prompt> asked;
    JobOutcome outcome;
};

SheetsRun runWithSheets(const SheetsCase &c, const QString &sheets)
{
    LabelContent l = sampleLabel();
    l.isBlend = c.blend;
    PrintOptions o;
    o.tenPerSheet = c.ten;
    o.smallSize = c.small;
    // Place 2 and 3 labels fit on each kind of sheet, the smallest having 6 places. A start beyond
    // the first place also brings in the message line about it.
    o.startPosition = 2;
    o.labelCount = u"3"_qs;
    o.sheets = sheets;
    RecordingSurface surface;
    ScriptedPrompts prompts;
    JobOutcome outcome = printCommand(l, o, surface, prompts);
    return {surface.ops, prompts.asked, outcome};
}

} // namespace

TEST(PrintCommandSheets, TheSheetIsDrawnOncePerSheetAfterTheSameQuestions)
{
    for (const SheetsCase &c : kSheetsCases) {
        SCOPED_TRACE(c.what);
        const SheetsRun one = runWithSheets(c, u"1"_qs);
        // The full-width digit must be read as 3, just like an ASCII one.
        const SheetsRun three = runWithSheets(c, u"３"_qs);
        ASSERT_TRUE(one.outcome.printed());
        ASSERT_TRUE(three.outcome.printed());

        // Page after page exactly the one sheet's job, ended once.
        ASSERT_EQ(one.ops.last(), SurfaceOp::EndDoc{});
        // Without its EndDoc, one sheet's job can be joined to itself. It must end in a NewPage,
        // or the repeated sheets would run onto one page.
        const QList<SurfaceOp> sheet = one.ops.mid(0, one.ops.size() - 1);
        ASSERT_EQ(sheet.last(), SurfaceOp::NewPage{});
        expectSameOps(three.ops, sheet + sheet + sheet + QList<SurfaceOp>{SurfaceOp::EndDoc{}});

        // The same questions; the one asking for the sheets says how many and where each starts.
        ASSERT_EQ(three.asked.size(), one.asked.size());
        for (qsizetype i = 0; i < one.asked.size(); ++i) {
            Prompt expected = one.asked[i];
            // Text is added to this one question; its title, icon and buttons stay the same, and
            // so do the other questions. Start place 2 is shown as the third.
            if (i == c.loadQuestion)
                expected.text += u"\n部数は3です。シールのシートを3枚用意して下さい。\nどのシートも印字位置の3番目から印刷します。"_qs;
            EXPECT_EQ(three.asked[i], expected) << three.asked[i].text.toStdString();
        }
    }
}

TEST(PrintCommandSheets, LinesOnlyForSeveralSheetsAndTheStartOnlyBeyondTheFirstPlace)
{
    PrintOptions o;
    // The default options stand for a single sheet, which needs no extra line.
    EXPECT_EQ(sheetsLines(o), QStringList());
    // Blanks around the number are ignored and do not show up in the message.
    o.sheets = u" 13 "_qs;
    EXPECT_EQ(sheetsLines(o), QStringList{u"部数は13です。シールのシートを13枚用意して下さい。"_qs});
    // The second line appears once the start is beyond place 0; place 5 is shown as the sixth.
    o.startPosition = 5;
    EXPECT_EQ(sheetsLines(o).size(), 2);
    EXPECT_EQ(sheetsLines(o)[1], u"どのシートも印字位置の6番目から印刷します。"_qs);
}

TEST(PrintCommandSheets, ASheetsTextThatIsNoNumberFromOneToAHundredIsRefusedWithItsReason)
{
    const struct {
        const char16_t *sheets;
        // The 0 cannot be mistaken for a real number of sheets, as a typed 0 is refused too.
        int count;            // what sheetCount reads, 0 for a refusal
        // Null marks a text that is accepted. The refused text is quoted as typed, so full-width
        // digits stay full-width in the message.
        const char16_t *why;  // the start of the reason
    } cases[] = {
        {u"1", 1, nullptr},
        {u"100", 100, nullptr},
        {u"　５ ", 5, nullptr}, // full-width, with blanks
        {u"", 0, u"部数が入っていません。"},
        {u"三", 0, u"部数「三」は数字ではありません。"},
        {u"2枚", 0, u"部数「2枚」は数字ではありません。"},
        {u"0", 0, u"部数「0」は1から100までの中にありません。"},
        {u"１０１", 0, u"部数「１０１」は1から100までの中にありません。"},
    };
    for (const auto &c : cases) {
        const QString sheets = QString::fromUtf16(c.sheets);
        SCOPED_TRACE(sheets.toStdString());
        PrintOptions o = oneLabel();
        o.sheets = sheets;
        EXPECT_EQ(sheetCount(o), c.count);
        RecordingSurface surface;
        ScriptedPrompts prompts;
        const JobOutcome out = printCommand(sampleLabel(), o, surface, prompts);
        // Accepted rows are done here; the checks below are for refusals.
        if (!c.why) {
            EXPECT_TRUE(out.printed());
            continue;
        }
        EXPECT_EQ(out.result, LayoutResult::Refused);
        EXPECT_TRUE(surface.ops.isEmpty());
        // The refusal is the one prompt shown, in place of the usual questions.
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        const QString text = prompts.asked[0].text;
        // The start gives the reason for this text and the end is the same advice each time, so
        // the two are checked separately.
        EXPECT_TRUE(text.startsWith(QString::fromUtf16(c.why))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u"1から100までの数字で入れて下さい。"_qs)) << text.toStdString();
    }
}
