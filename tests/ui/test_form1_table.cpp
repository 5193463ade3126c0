// The raw-rice table driven by mouse and keys: the three modes and how each is entered and left, the
// pickers with the row and list they fill, the share-sum warning, clearing and the blend word box.

#include "support_form1.h"

using namespace kavrel;
using namespace kavrel::test;

namespace {

// One body runs both case tables below, so a new mode or picker check is a new entry in kModeCases
// or kPickerCases, not a new test. googletest builds the fixture anew for each entry, so no case
// inherits window state from another.
class TableSequence : public Form1Test, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(TableSequence, LeavesTheTableAsTheModeRequires)
{
    start();
    runCase(GetParam());
}

// The state both leaving-blend cases must end in. The type is spelled out because a bare braced
// list cannot stand left of the + that appends the rowShown entries. It has to stay above
// kModeCases: that array copies it during initialization, which follows the order of definition.
// Option1 counts from 0, so 6 and 7 are enabled with a count of 8 and disabled with the 6 of blend
// mode.
const std::vector<Expect> kSingleMode =
    std::vector<Expect>{{"Text1(0)", Is::Text, QStringLiteral("単一原料米")},
                        {"Combo5", Is::Text, QStringLiteral("8")},
                        {"Combo5", Is::Entries, counts(8)},
                        {"Option1(6)", Is::Enabled, true},
                        {"Option1(7)", Is::Enabled, true},
                        {"List3", Is::Shown, false},
                        {"Check2", Is::Checked, false},
                        {"Check2", Is::Enabled, true},
                        {"Check8", Is::Enabled, true},
                        {"Check9", Is::Enabled, true},
                        {"Check10", Is::Enabled, true},
                        {"Check3", Is::Enabled, false},
                        {"Check4", Is::Enabled, false},
                        {"Check4", Is::Checked, false},
                        {"Text1(1)", Is::Text, QString()},
                        {"Combo1", Is::Text, QString()}}
    + rowShown(1, true, true, true, false) + rowShown(2, false, false, false, false)
    + rowShown(5, false, false, false, false);

// MultipleIn expects the focus on Text1(2) but row 1, so the row for picks does not follow the
// focus. BlendFromMultiple clicks Text2(1) first to put the picker on varieties; its closing 1, 1
// shows Check1 bringing it back to origins. LeavingBlendGivesSingleMode chooses Option1(3) and
// ticks Check4 before leaving, so the count of 8 and the unticked box in kSingleMode prove a reset
// and not a leftover start-up value.
const SequenceCase kModeCases[] = {
    {"MultipleIn",
     {{Do::Click, "Check2"}},
     std::vector<Expect>{{"Text1(0)", Is::Text, QStringLiteral("ブレンド米")},
                         {"Text1(1)", Is::Text, QStringLiteral("国内産")},
                         {"Text4(1)", Is::Text, QStringLiteral("10割")},
                         {"Text3(1)", Is::Text, QString()},
                         {"Check3", Is::Enabled, true},
                         {"Check4", Is::Enabled, false},
                         {"Text1(2)", Is::Focused, true}}
         + rowShown(1, true, true, true, true) + rowShown(2, true, true, true, true)
         + rowShown(3, false, false, false, false),
     1, 1},
    {"MultipleOut",
     {{Do::Click, "Check2"}, {Do::Click, "Check3"}, {Do::Type, "Text2(2)", QStringLiteral("あ")},
      {Do::Click, "Check2"}},
     std::vector<Expect>{{"Text1(0)", Is::Text, QStringLiteral("単一原料米")},
                         {"Text1(1)", Is::Text, QString()},
                         {"Text4(1)", Is::Text, QString()},
                         {"Text2(2)", Is::Text, QString()},
                         {"Check3", Is::Enabled, false},
                         {"Check3", Is::Checked, false},
                         {"Text1(1)", Is::Focused, true}}
         + rowShown(1, true, true, true, false) + rowShown(2, false, false, false, false)},
    {"BlendFromMultiple",
     {{Do::Type, "Combo1", QStringLiteral("お知らせ")}, {Do::Click, "Check2"}, {Do::Type, "Text2(2)", QStringLiteral("あ")},
      {Do::Click, "Text2(1)"}, {Do::Click, "Check1"}},
     std::vector<Expect>{{"Check2", Is::Checked, false},
                         {"Check2", Is::Enabled, false},
                         {"Text1(0)", Is::Text, QStringLiteral("ブレンド米")},
                         {"Text1(1)", Is::Text, QStringLiteral("国内産")},
                         {"Text4(1)", Is::Text, QString()},
                         {"Text4(1)", Is::Focused, true},
                         {"Text2(2)", Is::Text, QString()},
                         {"Combo5", Is::Text, QStringLiteral("6")},
                         {"Combo5", Is::Entries, counts(6)},
                         {"Option1(0)", Is::Checked, true},
                         {"Option1(5)", Is::Enabled, true},
                         {"Option1(6)", Is::Enabled, false},
                         {"Option1(7)", Is::Enabled, false},
                         {"List3", Is::Shown, true},
                         {"List2", Is::Shown, false},
                         {"Check3", Is::Enabled, true},
                         {"Check6", Is::Enabled, true},
                         {"Check8", Is::Enabled, false},
                         {"Check9", Is::Enabled, false},
                         {"Check10", Is::Enabled, false},
                         {"Combo1", Is::Text, QString()}}
         + rowShown(1, true, false, false, true) + rowShown(2, true, true, true, true)
         + rowShown(5, true, true, true, true),
     1, 1},
    {"LeavingBlendGivesSingleMode",
     {{Do::Click, "Check1"}, {Do::Click, "Option1(3)"}, {Do::Click, "Check4"}, {Do::Click, "Check1"}},
     kSingleMode},
    {"LeavingBlendEnteredFromMultipleGivesSingleMode",
     {{Do::Click, "Check2"}, {Do::Click, "Check1"}, {Do::Click, "Check1"}},
     kSingleMode},
};

// The lambda makes the case name the test's suffix, as in
// Modes/TableSequence.LeavesTheTableAsTheModeRequires/MultipleIn. Names therefore have to be
// unique within the table and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, TableSequence, ::testing::ValuesIn(kModeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Picks count from 0 and the lists run downwards: entry n of List3 is 10 - n, so 1 gives 9割 with a
// leading space, and entries 0 and 2 of List2 are 06年産 and 04年産. The closing numbers are the
// current row, 0 for the header, and the column a List1 pick fills, 1 for origin and 2 for
// variety. OneCropYearIntoTwoRows picks entry 2 twice running, so a repeated entry still has to
// fill its cell. ShareByArrowKey starts from a picked entry 0, so the first Down moves to 1.
const SequenceCase kPickerCases[] = {
    {"OriginIntoTheClickedRow",
     {{Do::Click, "Check2"}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 2}},
     {{"Text1(2)", Is::Text, QStringLiteral("新潟県")}},
     2, 1},
    {"VarietiesAfterAVarietyCell",
     {{Do::Click, "Text2(1)"}, {Do::Pick, "List1", 1}},
     {{"Text2(1)", Is::Text, QStringLiteral("あきたこまち")}, {"Text1(1)", Is::Text, QString()}},
     1, 2},
    {"HeaderTakesAnOriginOutsideBlendMode",
     {{Do::Click, "Text1(0)"}, {Do::Pick, "List1", 3}},
     {{"Text1(0)", Is::Text, QStringLiteral("秋田県")}},
     0, 1},
    {"HeaderKeepsTheBlendWord",
     {{Do::Click, "Check1"}, {Do::Click, "Text1(0)"}, {Do::Pick, "List1", 1}, {Do::Pick, "List3", 0}},
     {{"Text1(0)", Is::Text, QStringLiteral("ブレンド米")},
      {"List3", Is::Shown, true},
      {"Text4(1)", Is::Text, QString()},
      {"Text1(1)", Is::Text, QStringLiteral("国内産")}},
     0, 1},
    // Blend mode sets the picker to origins without refilling it.
    {"FirstPickAfterBlendGoesToRowOneOrigin",
     {{Do::Click, "Text2(1)"}, {Do::Click, "Check1"}, {Do::Pick, "List1", 2}},
     {{"Text1(1)", Is::Text, QStringLiteral("ひとめぼれ")}},
     1, 1},
    {"OneCropYearIntoTwoRows",
     {{Do::Click, "Check2"}, {Do::Click, "Text3(1)"}, {Do::Pick, "List2", 2}, {Do::Click, "Text3(2)"},
      {Do::Pick, "List2", 2}},
     {{"Text3(1)", Is::Text, QStringLiteral("04年産")},
      {"Text3(2)", Is::Text, QStringLiteral("04年産")},
      {"List2", Is::Shown, true},
      {"List3", Is::Shown, false}},
     2},
    {"ShareByArrowKey",
     {{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Key, "List3", int(Qt::Key_Down)}},
     {{"Text4(1)", Is::Text, QStringLiteral(" 9割")}}},
    // The list makes its first entry current when the keyboard brings the focus; that is no pick.
    {"KeyboardFocusOnAListPicksNothing",
     {{Do::Focus, "List1"}},
     {{"Text1(1)", Is::Text, QString()}}},
    // The first arrow key picks the entry the focus made current, entry 0, as a Windows list does.
    {"ArrowKeyInListOnePicks",
     {{Do::Focus, "List1"}, {Do::Key, "List1", int(Qt::Key_Down)}},
     {{"Text1(1)", Is::Text, QStringLiteral("国内産")}}},
    {"SecondArrowKeyInListOneMovesOn",
     {{Do::Focus, "List1"}, {Do::Key, "List1", int(Qt::Key_Down)}, {Do::Key, "List1", int(Qt::Key_Down)}},
     {{"Text1(1)", Is::Text, QStringLiteral("北海道")}}},
    {"DoubleClickShowsTheSharesAndEmptiesTheCell",
     {{Do::Click, "Check2"}, {Do::DoubleClick, "Text4(1)"}},
     {{"Text4(1)", Is::Text, QString()}, {"List3", Is::Shown, true}},
     1},
    {"DoubleClickEmptiesAnOriginCell",
     {{Do::Click, "Check2"}, {Do::DoubleClick, "Text1(1)"}},
     {{"Text1(1)", Is::Text, QString()}, {"Text4(1)", Is::Text, QStringLiteral("10割")}}},
    {"AnOriginCellHidesThePickers",
     {{Do::Click, "Text3(1)"}, {Do::Click, "Text1(1)"}},
     {{"List2", Is::Shown, false}, {"List3", Is::Shown, false}}},
    {"CropYearListHidesWhenLeft",
     {{Do::Click, "Text3(1)"}, {Do::Pick, "List2", 0}, {Do::Click, "Check7"}},
     {{"Text3(1)", Is::Text, QStringLiteral("06年産")}, {"List2", Is::Shown, false}}},
    {"ShareListHidesWhenLeft",
     {{Do::Click, "Check1"}, {Do::Pick, "List3", 1}, {Do::Click, "Check7"}},
     {{"Text4(1)", Is::Text, QStringLiteral(" 9割")}, {"List3", Is::Shown, false}}},
};

INSTANTIATE_TEST_SUITE_P(Pickers, TableSequence, ::testing::ValuesIn(kPickerCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

using Table = Form1Test;

// List1 serves two columns, and the cell clicked last decides its content. Row 2 is hidden in
// single mode, so the click on Text1(2) relies on the Check2 click before it.
TEST_F(Table, ListOneShowsTheListOfTheColumnClicked)
{
    start();
    const QStringList varieties(files.varieties.cbegin(), files.varieties.cend());
    const QStringList origins(files.origins.cbegin(), files.origins.cend());
    click("Text2(1)");
    EXPECT_EQ(entriesOf(control("List1")), varieties);
    click("Check2"); // mode changes leave the picker alone
    EXPECT_EQ(entriesOf(control("List1")), varieties);
    click("Text1(2)");
    EXPECT_EQ(entriesOf(control("List1")), origins);
}

// Entries 4 and 6 of List3 are 6割 and 4割, which reach the limit of 10 exactly. Row 1's 10割 would
// bring the sum to 20 if it counted, so the absence of a warning also proves that it is left out.
TEST_F(Table, SharesOfRowsTwoToFiveMayNotExceedTen)
{
    start();
    run({{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, // 10割 for 国内産, not counted
         {Do::Click, "Text4(2)"}, {Do::Pick, "List3", 4}, {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 6}});
    EXPECT_TRUE(prompts.asked.isEmpty()) << "a sum of exactly 10 is accepted";
    check({{"Text4(1)", Is::Text, QStringLiteral("10割")},
           {"Text4(2)", Is::Text, QStringLiteral(" 6割")},
           {"Text4(3)", Is::Text, QStringLiteral(" 4割")}});

    // Entry 9 is 1割, and 6 + 4 + 1 = 11 is the smallest step over the limit. The refusal empties
    // the cell just picked and leaves the earlier shares standing.
    run({{Do::Click, "Text4(4)"}, {Do::Pick, "List3", 9}});
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], (Prompt{{}, QStringLiteral("使用割合の合計が10割を超えています。！"),
                                        PromptIcon::Exclamation, PromptButtons::Ok}));
    check({{"Text4(4)", Is::Text, QString()}, {"Text4(3)", Is::Text, QStringLiteral(" 4割")}});
}

// The sum is tested on a pick, over what the rows hold by then. Typing gets 8 + 5 = 13 in without
// a warning, and the next pick is refused even though it goes to row 1, whose own share is not
// part of the sum.
TEST_F(Table, TypedSharesOverTenRefuseAPickForRowOne)
{
    start();
    run({{Do::Click, "Check1"}, {Do::Type, "Text4(2)", QStringLiteral("8割")},
         {Do::Type, "Text4(3)", QStringLiteral("5割")}});
    EXPECT_TRUE(prompts.asked.isEmpty()) << "typed shares are not tested";
    run({{Do::Click, "Text4(1)"}, {Do::Pick, "List3", 5}});
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Exclamation);
    check({{"Text4(1)", Is::Text, QString()}, {"Text4(2)", Is::Text, QStringLiteral("8割")}});
}

// クリア sits just below 印刷 and nothing brings the rows back: it asks, Cancel is the default and keeps all.
TEST_F(Table, ClearAsksFirstAndCancelKeepsTheRows)
{
    start();
    run({{Do::Type, "Text1(1)", QStringLiteral("新潟県")}, {Do::Type, "Text2(1)", QStringLiteral("コシヒカリ")}});
    prompts.asked.clear();
    prompts.queue(PromptAnswer::Cancel);
    click("Command4");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("クリア"));
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(prompts.asked[0].cancelByDefault);
    check({{"Text1(1)", Is::Text, QStringLiteral("新潟県")}, {"Text2(1)", Is::Text, QStringLiteral("コシヒカリ")}});

    // The queued Cancel is used up, and with nothing queued the scripted prompts accept, so this
    // click clears.
    click("Command4");
    check({{"Text1(1)", Is::Text, QString()}, {"Text2(1)", Is::Text, QString()}});
    // Nothing left to lose: no question.
    prompts.asked.clear();
    click("Command4");
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// Clearing is not a mode change: it empties even the 国内産 and 10割 that Check2 filled into row 1,
// while the tick, the header word and the visible rows stay.
TEST_F(Table, ClearInMultipleModeEmptiesEveryCellAndKeepsTheMode)
{
    start();
    prompts.queue(PromptAnswer::No); // leaving the message box asks to register it
    // Clicking Command4 takes the focus out of Combo1, so the registration question comes first
    // and uses up the queued No. The clear question then finds no queued answer and is accepted.
    // The order of the two prompts below rests on Combo1 being the last box typed into.
    run({{Do::Click, "Check2"}, {Do::Type, "Text2(1)", QStringLiteral("コシ")}, {Do::Type, "Text1(2)", QStringLiteral("(")},
         {Do::Type, "Combo1", QStringLiteral("メモ")}, {Do::Click, "Command4"}});
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("登録１"));
    EXPECT_EQ(prompts.asked[1].title, QStringLiteral("クリア"));
    check(std::vector<Expect>{{"Text1(1)", Is::Text, QString()},
                              {"Text2(1)", Is::Text, QString()},
                              {"Text4(1)", Is::Text, QString()},
                              {"Text1(2)", Is::Text, QString()},
                              {"Combo1", Is::Text, QString()},
                              {"Command3", Is::Enabled, false},
                              {"Check2", Is::Checked, true},
                              {"Text1(0)", Is::Text, QStringLiteral("ブレンド米")},
                              {"Text1(0)", Is::Focused, true}}
          + rowShown(1, true, true, true, true) + rowShown(2, true, true, true, true));
    // Typing into Text1(2) made row 2 current; neither Combo1 nor the clear, which puts the focus
    // on Text1(0), changes that.
    EXPECT_EQ(window->currentRow(), 2) << "clear keeps the row last clicked";
}

// The six-character limit binds typing alone: a seven-character word from the settings is used
// whole. A plain maxLength on the box would cut it on loading, since QLineEdit truncates longer
// text.
TEST_F(Table, BlendWordTypingStopsAtSixCharactersAndIsReadWhenAModeStarts)
{
    files.settings.blendWord = QStringLiteral("複数原料米です"); // 7, from the file
    start();
    click("Check2");
    check({{"Text1(0)", Is::Text, QStringLiteral("複数原料米です")}});

    auto *box = control<QLineEdit>("Text5");
    click("Text5");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("複数原料米で")) << "a long stored word can be shortened";
    typeInto(box, QStringLiteral("す"));
    EXPECT_EQ(box->text(), QStringLiteral("複数原料米で"));
    // With the text selected, the first key replaces it and the count starts from nothing: A to F
    // fit, G and H are refused.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEF"));
    check({{"Text1(0)", Is::Text, QStringLiteral("複数原料米です")}}); // read only when a mode starts
    // The first click leaves multiple mode and the second enters it again, which is the moment
    // Text5 is read.
    click("Check2");
    click("Check2");
    check({{"Text1(0)", Is::Text, QStringLiteral("ABCDEF")}});
}

// A click on a cell sets the row and column for the pick that follows, so the steps must stay in
// pairs. The first pick needs no click, as Check1 has already made row 1 current.
TEST_F(Table, LabelContentReadsTheCells)
{
    start();
    run({{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Click, "Text1(3)"}, {Do::Pick, "List1", 1},
         {Do::Click, "Text2(3)"}, {Do::Pick, "List1", 3}, {Do::Click, "Text3(3)"}, {Do::Pick, "List2", 1},
         {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 2}, {Do::Click, "Check4"}});
    const LabelContent label = window->labelContent();
    EXPECT_TRUE(label.isBlend);
    EXPECT_FALSE(label.isMultiple);
    EXPECT_EQ(label.rawRiceHeader, QStringLiteral("ブレンド米"));
    // Blend mode shows no variety or crop year in row 1, so both fields are empty; 国内産 comes from
    // entering the mode and 10割 from picking entry 0.
    EXPECT_EQ(label.row(1), (RawRiceRow{kDomestic, {}, {}, QStringLiteral("10割"), false}));
    // The last field is the tick of Check4, and the share keeps the list's leading space.
    EXPECT_EQ(label.row(3), (RawRiceRow{QStringLiteral("北海道"), QStringLiteral("ななつぼし"),
                                        QStringLiteral("05年産"), QStringLiteral(" 8割"), true}));
    EXPECT_EQ(label.row(2), RawRiceRow{});
}
