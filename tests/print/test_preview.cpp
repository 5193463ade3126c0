/*
 * Compares an unattended run, which takes no prompts object, with the job the print button would
 * send for the same label and options. Both paths draw into recording surfaces, so a job is a list
 * of operations that can be compared one by one. The print path needs its rules applied before the
 * command runs, and the helper here does that on copies. The remaining tests cover a refusal and a
 * device error, which come back in the outcome.
 */
#include "print/UnattendedJob.h"
#include "print/PrintCommand.h"
#include "print/RecordingSurface.h"
#include "support_layout.h"
#include "ScriptedPrompts.h"
#include "model/PrintRules.h"

#include <gtest/gtest.h>

using namespace kavrel;
using namespace kavrel::testsupport;

namespace {

// The name has two ideographic spaces, the spelling the heading rule matches. The date caption
// keeps its default, so a switched heading must come from the rule.
LabelContent brownRiceLabel()
{
    LabelContent l;
    l.nameText = u"玄　　米"_qs;
    l.row(1) = {u"国内産"_qs, u"コシヒカリ"_qs, u"05年産"_qs, u"10割"_qs};
    l.dateText = u"　令和6年3月上旬"_qs;
    l.sellerName = u"米穀店"_qs;
    return l;
}

struct WindowState {
    const char *what;
    std::function<void(LabelContent &, PrintOptions &)> set;
    int frames; // frames the print would draw
};

const WindowState kStates[] = {
    {"eight-label multiple, bracketed row 2, count over the places left",
     [](LabelContent &l, PrintOptions &o) {
         l.isMultiple = true;
         l.row(2) = {u"国内産"_qs, u"あきたこまち"_qs, u"05年産"_qs, u" 3割"_qs, true};
         // Start places count from 0: place 3 of 8 leaves 5, so the count of 8 becomes the 5
         // frames expected below.
         o.startPosition = 3;
         o.labelCount = u"8"_qs;
         o.offsetX = 4;
         o.offsetY = -2;
         o.fontChoice = 1;
     },
     5},
    {"eight-label frameless",
     [](LabelContent &, PrintOptions &o) {
         o.frameless = true;
         o.labelCount = u"2"_qs;
     },
     0},
    {"six-label blend, rows 2 and 3 bracketed",
     [](LabelContent &l, PrintOptions &o) {
         l.isBlend = true;
         l.row(2) = {u"米国産"_qs, u"カルローズ"_qs, u"05年産"_qs, u" 4割"_qs, true};
         l.row(3) = {u"国内産"_qs, u"ひとめぼれ"_qs, u"05年産"_qs, u" 1割"_qs, true};
         // A blend sheet has 6 places, so 8 is cut to 6.
         o.labelCount = u"8"_qs;
     },
     6},
    {"ten-label",
     [](LabelContent &, PrintOptions &o) {
         o.tenPerSheet = true;
         // Place 1 of 10 leaves 9, so 12 becomes 9.
         o.startPosition = 1;
         o.labelCount = u"12"_qs;
     },
     9},
    {"small size, left side only, count typed 5",
     [](LabelContent &, PrintOptions &o) {
         o.smallSize = true;
         // One side alone prints a single label whatever was typed, hence one frame for a count of
         // 5.
         o.smallSide = 1;
         o.labelCount = u"5"_qs;
         o.okiPosition = true;
     },
     1},
};

// What the print button sends for the same window: its focus rule, the rules the click applies through the
// controls, then the print command, all answered OK.
QList<SurfaceOp> printedJob(LabelContent label, PrintOptions options)
{
    // The arguments are copies, so the caller's window values stay as they were.
    options.labelCount = countTrimmedToPlacesLeft(label, options);
    options.labelCount = smallSizeCount(options);
    // This has to come before the command, which prints the caption it is given and does not
    // switch it.
    if (takesBrownRiceHeading(label, options))
        label.dateCaption = kCaptionBrown;
    RecordingSurface surface;
    ScriptedPrompts ok;
    const JobOutcome out = printCommand(label, options, surface, ok);
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(out.result, LayoutResult::Printed);
    return surface.ops;
}

qsizetype boxCount(const QList<SurfaceOp> &ops)
{
    return std::count_if(ops.begin(), ops.end(), [](const SurfaceOp &op) { return op.is<SurfaceOp::Box>(); });
}

} // namespace

TEST(PreviewJob, EqualsThePrintedJobAndLeavesTheWindowAlone)
{
    for (const WindowState &s : kStates) {
        SCOPED_TRACE(s.what);
        LabelContent label = brownRiceLabel();
        PrintOptions options;
        s.set(label, options);
        // These copies serve twice: as input for the print path and as the reference for the
        // unchanged window.
        const LabelContent labelBefore = label;
        const PrintOptions optionsBefore = options;

        RecordingSurface preview;
        const JobOutcome out = runAnsweringYes(label, options, preview);

        EXPECT_EQ(out.result, LayoutResult::Printed);
        EXPECT_TRUE(out.error.isEmpty());
        expectSameOps(preview.ops, printedJob(labelBefore, optionsBefore));
        EXPECT_EQ(boxCount(preview.ops), s.frames);
        // Guards last(), which needs a list that is not empty.
        ASSERT_FALSE(preview.ops.isEmpty());
        EXPECT_EQ(preview.ops.last(), SurfaceOp::EndDoc{});
        EXPECT_EQ(label, labelBefore);
        EXPECT_EQ(options, optionsBefore);
    }
}

// The preview shows what printing would print: the brown-rice heading and the brackets, though the window
// still shows the polishing heading and unbracketed rows.
TEST(PreviewJob, ShowsThePrintsHeadingAndBracketsWithoutSettingThem)
{
    LabelContent label = brownRiceLabel();
    label.isBlend = true;
    label.row(2) = {u"米国産"_qs, u"カルローズ"_qs, u"05年産"_qs, u" 4割"_qs, true};
    PrintOptions options;
    // With a single label, each text below is expected exactly once.
    options.labelCount = u"1"_qs;

    RecordingSurface preview;
    runAnsweringYes(label, options, preview);

    EXPECT_EQ(textsOf(preview.ops, kCaptionBrown).size(), 1);
    EXPECT_EQ(textsOf(preview.ops, u"(米国産"_qs).size(), 1);
    EXPECT_EQ(textsOf(preview.ops, u" 4割)"_qs).size(), 1);
    EXPECT_EQ(label.dateCaption, kCaptionPolished);
    EXPECT_EQ(label.row(2).origin, u"米国産"_qs);
}

TEST(PreviewJob, TenLabelRefusalComesBackInsteadOfAPage)
{
    LabelContent label = brownRiceLabel();
    label.isMultiple = true;
    // An origin in row 2 of a multiple label is enough for the ten-label sheet to be refused.
    label.row(2).origin = u"国内産"_qs;
    PrintOptions options;
    options.tenPerSheet = true;

    RecordingSurface preview;
    const JobOutcome out = runAnsweringYes(label, options, preview);

    EXPECT_TRUE(out.refused());
    EXPECT_EQ(out.refusal, (Prompt{u"A4-8枚シールに交換。"_qs, u"原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。"_qs,
                                  PromptIcon::Stop, PromptButtons::Ok}));
    // The orientation may already be set when the refusal comes; any other operation would be part
    // of a page.
    for (const SurfaceOp &op : preview.ops)
        EXPECT_TRUE(op.is<SurfaceOp::Orientation>()) << "drawn although refused: " << op;
}

TEST(PreviewJob, DeviceFailureIsReported)
{
    class FailingSurface : public RecordingSurface {
    public:
        // Only the error text is replaced, so drawing is still recorded as usual.
        QString error() const override { return u"PDFファイルに書けません"_qs; }
    };
    FailingSurface surface;
    const JobOutcome out = runAnsweringYes(brownRiceLabel(), PrintOptions{}, surface);
    EXPECT_EQ(out.error, u"PDFファイルに書けません"_qs);
}
