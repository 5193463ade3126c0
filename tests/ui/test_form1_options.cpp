// The sheet and print options: the boxes that exclude each other (with the chain through small size,
// frameless, ten labels and blend), start places and counts per sheet kind, the offsets, the small-size
// sides, the font and the date heading.

#include "support_form1.h"

#include "model/TextNumbers.h"

#include <QScrollBar>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// Works the option controls of the main window, then checks what they show and what printOptions()
// and labelContent() return. Table rows feed OptionSequence: start() opens the window, then
// runCase takes the row's steps and its expectations. The Options tests drive the same window
// directly where they need a loop, the prompts or the records. Googletest builds a new fixture for
// each test, so a row must spell out its whole route from the opening state, while rounds of a
// loop inside one test inherit what the round before left.
class OptionSequence : public Form1Test, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(OptionSequence, KeepsTheOptionsConsistent)
{
    start();
    runCase(GetParam());
}

// The leading spaces belong to the expected text. Keep this above the table that uses it:
// constants of one file that are initialised at run time are set up in the order they are written.
const QString kShortDate = QStringLiteral("    06.03.上旬");

// The Chain rows lengthen one route step by step. Check10 and then Check9 on and off leave Check10
// ticked, yet Check8 is enabled again. Clicking Check8 now unticks Check10 and sets the count to
// 10. Check1 on top disables Check8 but leaves its tick, and the count falls to 6; unticking
// Check1 brings back 10 from that kept tick. A change to what one box enables or unticks can
// therefore break several rows at once.
const SequenceCase kExclusionCases[] = {
    {"TenLabelsOn",
     {{Do::Click, "Check8"}},
     {{"Check1", Is::Enabled, false},
      {"Check9", Is::Enabled, false},
      {"Check10", Is::Enabled, false},
      {"Combo5", Is::Text, QStringLiteral("10")},
      {"Combo5", Is::Entries, counts(10)},
      {"Option1(8)", Is::Shown, true},
      {"Option1(9)", Is::Enabled, true},
      {"Label1", Is::Shown, false}}},
    {"TenLabelsOff",
     {{Do::Click, "Check8"}, {Do::Click, "Check8"}},
     {{"Check1", Is::Enabled, true},
      {"Check9", Is::Enabled, true},
      {"Check10", Is::Enabled, true},
      {"Combo5", Is::Text, QStringLiteral("8")},
      {"Combo5", Is::Entries, counts(8)},
      {"Option1(8)", Is::Shown, false},
      {"Option1(9)", Is::Shown, false},
      {"Label1", Is::Shown, true}}},
    {"TenLabelsSetsTenWhateverTheStartPlace",
     {{Do::Click, "Option1(5)"}, {Do::Click, "Check8"}},
     {{"Combo5", Is::Text, QStringLiteral("10")}, {"Option1(5)", Is::Checked, true}}},
    {"FramelessOn",
     {{Do::Click, "Check9"}},
     {{"Text1(0)", Is::Text, QString()}, {"Check1", Is::Enabled, false}, {"Check8", Is::Enabled, false}}},
    {"FramelessOff",
     {{Do::Click, "Check9"}, {Do::Click, "Check9"}},
     {{"Text1(0)", Is::Text, QStringLiteral("単一原料米")}, {"Check1", Is::Enabled, true}, {"Check8", Is::Enabled, true}}},
    {"FramelessOffInMultipleModeShowsTheSingleHeader",
     {{Do::Click, "Check2"}, {Do::Click, "Check9"}, {Do::Click, "Check9"}},
     {{"Text1(0)", Is::Text, QStringLiteral("単一原料米")}, {"Check2", Is::Checked, true}, {"Text1(2)", Is::Shown, true}}},
    {"SmallSizeOn",
     {{Do::Click, "Check10"}},
     {{"Check1", Is::Enabled, false}, {"Check8", Is::Enabled, false}, {"Combo4", Is::Text, kShortDate}}},
    {"SmallSizeOffKeepsTheDate",
     {{Do::Click, "Check10"}, {Do::Click, "Check10"}},
     {{"Check1", Is::Enabled, true}, {"Check8", Is::Enabled, true}, {"Combo4", Is::Text, kShortDate}}},
    {"SmallSizeAndFramelessTogether",
     {{Do::Click, "Check10"}, {Do::Click, "Check9"}},
     {{"Check10", Is::Checked, true}, {"Check9", Is::Checked, true}}},
    {"BlendDisablesTenLabelsWithoutUnticking",
     {{Do::Click, "Check1"}},
     {{"Check8", Is::Enabled, false}, {"Check9", Is::Enabled, false}, {"Check10", Is::Enabled, false},
      {"Check2", Is::Enabled, false}}},
    // Enabling on untick looks at no other box.
    {"ChainFramelessOffEnablesUnderSmallSize",
     {{Do::Click, "Check10"}, {Do::Click, "Check9"}, {Do::Click, "Check9"}},
     {{"Check10", Is::Checked, true}, {"Check1", Is::Enabled, true}, {"Check8", Is::Enabled, true}}},
    {"ChainTenLabelsUnticksSmallSize",
     {{Do::Click, "Check10"}, {Do::Click, "Check9"}, {Do::Click, "Check9"}, {Do::Click, "Check8"}},
     {{"Check10", Is::Checked, false},
      {"Check8", Is::Checked, true},
      {"Check1", Is::Enabled, true},
      {"Combo5", Is::Text, QStringLiteral("10")}}},
    {"ChainBlendWithTenLabelsTicked",
     {{Do::Click, "Check10"}, {Do::Click, "Check9"}, {Do::Click, "Check9"}, {Do::Click, "Check8"},
      {Do::Click, "Check1"}},
     {{"Check1", Is::Checked, true},
      {"Check8", Is::Checked, true},
      {"Check8", Is::Enabled, false},
      {"Combo5", Is::Text, QStringLiteral("6")},
      {"Option1(8)", Is::Enabled, false}}},
    {"ChainLeavingBlendRestoresTenLabels",
     {{Do::Click, "Check10"}, {Do::Click, "Check9"}, {Do::Click, "Check9"}, {Do::Click, "Check8"},
      {Do::Click, "Check1"}, {Do::Click, "Check1"}},
     {{"Check1", Is::Checked, false},
      {"Check8", Is::Checked, true},
      {"Check8", Is::Enabled, true},
      {"Combo5", Is::Text, QStringLiteral("10")},
      {"Combo5", Is::Entries, counts(10)},
      {"Option1(8)", Is::Enabled, true},
      {"Option1(9)", Is::Enabled, true},
      {"Option1(9)", Is::Shown, true}}},
};

// The row's name becomes part of the test name, so within a table it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Exclusions, OptionSequence, ::testing::ValuesIn(kExclusionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Choosing a start place sets the count to the labels left from there: sheet size minus the
// zero-based place. Eight labels at place 3 give 5, ten at place 9 give 1, a blend sheet of six at
// place 5 gives 1, small size at place 6 gives 2. The last two rows concern the side instead:
// Option3(1) under small size sets 1, and going back to Option3(0) leaves a typed 5 alone.
const SequenceCase kStartPlaceCases[] = {
    {"EightLabelsPlace3", {{Do::Click, "Option1(3)"}}, {{"Combo5", Is::Text, QStringLiteral("5")}}},
    {"EightLabelsPlace7", {{Do::Click, "Option1(7)"}}, {{"Combo5", Is::Text, QStringLiteral("1")}}},
    {"TenLabelsPlace9",
     {{Do::Click, "Check8"}, {Do::Click, "Option1(9)"}},
     {{"Combo5", Is::Text, QStringLiteral("1")}}},
    {"TenLabelsBackToPlace0",
     {{Do::Click, "Check8"}, {Do::Click, "Option1(9)"}, {Do::Click, "Option1(0)"}},
     {{"Combo5", Is::Text, QStringLiteral("10")}}},
    {"BlendPlace5",
     {{Do::Click, "Check1"}, {Do::Click, "Option1(5)"}},
     {{"Combo5", Is::Text, QStringLiteral("1")}, {"Option1(6)", Is::Enabled, false}}},
    {"SmallSizePlace6",
     {{Do::Click, "Check10"}, {Do::Click, "Option1(6)"}},
     {{"Combo5", Is::Text, QStringLiteral("2")}}},
    {"SmallSizeSideL", {{Do::Click, "Check10"}, {Do::Click, "Option3(1)"}}, {{"Combo5", Is::Text, QStringLiteral("1")}}},
    {"SmallSideBackToWKeepsTheCount",
     {{Do::Click, "Option3(2)"}, {Do::Type, "Combo5", QStringLiteral("5")}, {Do::Click, "Option3(0)"}},
     {{"Combo5", Is::Text, QStringLiteral("5")}}},
};

INSTANTIATE_TEST_SUITE_P(StartPlaces, OptionSequence, ::testing::ValuesIn(kStartPlaceCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

using Options = Form1Test;

// Place 9 or 10 chosen on the ten-label sheet, then the box unticked: the eight-label sheet has no such place,
// so the first is chosen, the clerk is told, and the count is that of a whole sheet.
TEST_F(Options, AStartPlaceTheNewSheetHasNotGoesBackToTheFirstAndIsSaid)
{
    start();
    // Zero-based places that exist only on the ten-label sheet. Both rounds use one window; each
    // ends with Check8 unticked and the first place chosen, which is where the next one begins.
    for (const int lost : {8, 9}) {
        SCOPED_TRACE(lost);
        // The record grows over the rounds; without clearing it the second round would count two
        // messages.
        prompts.asked.clear();
        // The bytes behind constData() last until the end of this statement, so they outlive the
        // run call that uses them.
        run({{Do::Click, "Check8"}, {Do::Click, QStringLiteral("Option1(%1)").arg(lost).toLatin1().constData()},
             {Do::Click, "Check8"}});
        check({{"Option1(0)", Is::Checked, true}, {"Combo5", Is::Text, QStringLiteral("8")}});
        EXPECT_EQ(window->printOptions().startPosition, 0);
        ASSERT_EQ(prompts.asked.size(), 1);
        // The message counts places from one, the option from zero: place 8 is told as 9番目.
        EXPECT_EQ(prompts.asked[0],
                  (Prompt{u"印字位置"_qs,
                          QStringLiteral("A4-8枚シールには %1番目の印字位置がないため、印字位置を1番目にしました。"
                                         "ほかの位置から印刷するときは「印字位置」で選び直して下さい。")
                              .arg(lost + 1),
                          PromptIcon::Information, PromptButtons::Ok}));
        // The count is read once more after the focus has moved to the print button, to catch a
        // value that is rewritten on a focus change.
        control("Command7")->setFocus(Qt::TabFocusReason);
        check({{"Combo5", Is::Text, QStringLiteral("8")}});
    }
    // A place the sheet has stays as it is, without a word.
    prompts.asked.clear();
    // Index 5 exists on both sheets, so neither switch may move it.
    run({{Do::Click, "Check8"}, {Do::Click, "Option1(5)"}, {Do::Click, "Check8"}});
    EXPECT_EQ(window->printOptions().startPosition, 5);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(Options, OffsetCaptionsFollowTheScrollBars)
{
    start();
    auto *h = control<QScrollBar>("HScroll1");
    auto *v = control<QScrollBar>("VScroll1");
    // A caption keeps one column for the sign: a minus, or a space for zero and above. Hence 12
    // reads as " 12" and its mirror as "-12".
    const struct {
        int value;
        const char *caption;
        const char *mirrored; // of the vertical bar set to -value
    } cases[] = {{-200, "-200", " 200"}, {200, " 200", "-200"}, {12, " 12", "-12"}, {0, " 0", " 0"}, {-7, "-7", " 7"}};
    for (const auto &c : cases) {
        h->setValue(c.value);
        // Opposite values on the two bars make a mix-up of the axes visible, in the captions as
        // well as in offsetX and offsetY.
        v->setValue(-c.value);
        EXPECT_EQ(textOf(control("Label10")), QString::fromUtf8(c.caption));
        EXPECT_EQ(textOf(control("Label11")), QString::fromUtf8(c.mirrored));
        EXPECT_EQ(window->printOptions().offsetX, c.value);
        EXPECT_EQ(window->printOptions().offsetY, -c.value);
    }
    // Arrow and page steps are both one millimetre, on both bars the way the bar grows: right, down and
    // PageDown make the offset grow, left, up and PageUp shrink it.
    const struct {
        Qt::Key key;
        int step;
    } keys[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 1}, {Qt::Key_PageDown, 1},
                {Qt::Key_Left, -1}, {Qt::Key_Up, -1},  {Qt::Key_PageUp, -1}};
    for (const auto &k : keys)
        for (const auto &[bar, caption] : {std::pair{h, "Label10"}, std::pair{v, "Label11"}}) {
            // Starting from 5 for each key keeps the result, 6 or 4, away from the ends of the bar
            // and free of the step before.
            bar->setValue(5);
            QTest::keyClick(bar, k.key);
            EXPECT_EQ(textOf(control(caption)), offsetCaption(5 + k.step)) << caption << " key " << k.key;
        }
    // A scroll bar holds a value beyond its range at the limit, so 500 ends as 200.
    h->setValue(500);
    EXPECT_EQ(textOf(control("Label10")), QStringLiteral(" 200"));
}

TEST_F(Options, SidesFontAndDateHeadingReachTheRecords)
{
    start();
    // Small size itself is not ticked here: the side reaches the record all the same. The first
    // click goes to 2, so the later 1 cannot be a value left from the start.
    click("Option3(2)");
    EXPECT_EQ(window->printOptions().smallSide, 2);
    click("Option3(1)");
    EXPECT_EQ(window->printOptions().smallSide, 1);
    click("Option2(1)");
    EXPECT_EQ(window->printOptions().fontChoice, 1);
    click("Option2(0)");
    // Button and record are both checked, since either could stay behind when the choice goes
    // back.
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(control("Option2(0)"))->isChecked());
    EXPECT_EQ(window->printOptions().fontChoice, 0);

    // One tick must change the heading in two places, the label in the window and dateCaption in
    // the record; the second click has to bring the record back to 精米時期.
    click("Check7");
    check({{"Label5(3)", Is::Text, kCaptionBrown}});
    EXPECT_EQ(window->labelContent().dateCaption, QStringLiteral("調製時期"));
    click("Check7");
    EXPECT_EQ(window->labelContent().dateCaption, QStringLiteral("精米時期"));
}
