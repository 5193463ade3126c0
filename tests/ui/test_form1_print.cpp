// The print button from the window: a label composed with the pickers and printed, the questions it asks,
// what the command hands back to the window (the brown-rice heading, the count), printer failures, and the
// printer the jobs go to.

#include "Printers.h"
#include "support_form1.h"

#include <QPrintDialog>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// Prompts are compared whole, so an expected question pins title, text, icon and buttons together.
// Refusals carry PromptIcon::Stop instead and are checked field by field.
Prompt question(const char *title, const char *text)
{
    return {QString::fromUtf8(title), QString::fromUtf8(text), PromptIcon::Exclamation, PromptButtons::OkCancel};
}

// The whole string must match, not a part of it: "新潟県" does not count a text drawn as "(新潟県".
// Operations of another kind give a null pointer and are passed over.
int textCount(const QList<SurfaceOp> &ops, const QString &text)
{
    return int(std::count_if(ops.cbegin(), ops.cend(),
                             [&](const SurfaceOp &op) {
                                 const auto *t = op.as<SurfaceOp::Text>();
                                 return t && t->text == text;
                             }));
}

// Looks for marks on paper rather than for an empty job list: a job holding nothing but
// orientation, page or end-of-document operations still counts as nothing drawn.
bool drewAnything(const std::vector<RecordedJob> &jobs)
{
    for (const RecordedJob &job : jobs)
        for (const SurfaceOp &op : job.ops)
            if (op.is<SurfaceOp::Text>() || op.is<SurfaceOp::Line>() || op.is<SurfaceOp::Box>())
                return true;
    return false;
}

} // namespace

using Printing = Form1Test;

TEST_F(Printing, ABlendComposedWithThePickersPrintsSixLabelsWithItsBracketedRow)
{
    start();
    // A click on a cell chooses where the next pick goes, so each Click and Pick pair has to stay
    // together and in this order. In List3 entry 0 gives 10割 and entry 6 gives 4割, which the
    // counts further down rely on.
    run({{Do::Click, "Check1"}, {Do::Pick, "List3", 0},
         {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 2}, {Do::Click, "Text2(2)"}, {Do::Pick, "List1", 0},
         {Do::Click, "Text3(2)"}, {Do::Pick, "List2", 1}, {Do::Click, "Text4(2)"}, {Do::Pick, "List3", 4},
         {Do::Click, "Text1(3)"}, {Do::Pick, "List1", 3}, {Do::Click, "Text2(3)"}, {Do::Pick, "List1", 1},
         {Do::Click, "Text3(3)"}, {Do::Pick, "List2", 1}, {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 6},
         {Do::Click, "Check4"}});
    // Composing must ask nothing, otherwise the list compared below would hold more than the print
    // button's own questions.
    ASSERT_TRUE(prompts.asked.isEmpty());

    click("Command7");

    // Order matters here. The summary of printer, name, variety and content goes under whichever
    // question comes first: the bracket question in this run, the sheet question when no row is in
    // brackets. The gap in "5 Kg" is a no-break space.
    EXPECT_EQ(prompts.asked,
              (QList<Prompt>{question("カッコ書き確認", "カッコ書き箇所をチェックしていますか？ 使用割合は正しいですか？\n"
                                                  "プリンター「店のプリンター」　名称「精　　　米」　品種「コシヒカリ・あきたこまち」　内容量「5\u00A0Kg」"),
                             question("印刷", "A4-6枚シールをプリンターに用意して下さい。"),
                             question("ワクあり印刷", "ワクありで　印刷します。")}));
    ASSERT_EQ(jobs.size(), 1u);
    const RecordedJob &job = jobs[0];
    // Compares addresses, so the job must have gone to the window's own printer object and not to
    // a copy.
    EXPECT_EQ(job.printer, &window->printer());
    // Guards the index size() - 2 below and keeps the first, the last but one and the last
    // operation distinct.
    ASSERT_GE(job.ops.size(), 3);
    EXPECT_EQ(job.ops.first(), SurfaceOp::Orientation{Orientation::Portrait});
    EXPECT_EQ(job.ops[job.ops.size() - 2], SurfaceOp::NewPage{});
    EXPECT_EQ(job.ops.last(), SurfaceOp::EndDoc{});
    // Six labels, each with the composed rows; row 3 in brackets.
    EXPECT_EQ(textCount(job.ops, QStringLiteral("販売者0")), 6);
    EXPECT_EQ(textCount(job.ops, QStringLiteral("新潟県")), 6);
    // The opening bracket is drawn with the origin and the closing one with the share, so the pair
    // spans the row. The brackets exist on paper alone; the boxes checked at the end hold the
    // plain texts.
    EXPECT_EQ(textCount(job.ops, QStringLiteral("(秋田県")), 6);
    EXPECT_EQ(textCount(job.ops, QStringLiteral(" 4割)")), 6);
    EXPECT_EQ(textCount(job.ops, QStringLiteral("10割")), 6);
    EXPECT_EQ(textCount(job.ops, QStringLiteral("ブレンド米")), 6);

    // The window shows its rows as they were.
    check({{"Text1(3)", Is::Text, QStringLiteral("秋田県")}, {"Text4(3)", Is::Text, QStringLiteral(" 4割")},
           {"Check4", Is::Checked, true}});
}

TEST_F(Printing, CancelPrintsNothingAndChangesNothing)
{
    start();
    click("Check1");
    const LabelContent label = window->labelContent();
    // Answers the first question. The single prompt counted below shows that a cancel ends the run
    // instead of moving on to the next question.
    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_FALSE(drewAnything(jobs));
    EXPECT_EQ(window->labelContent(), label);
}

TEST_F(Printing, TheBrownRiceHeadingStaysAfterACancel)
{
    start();
    pickEntry("Combo6", 1);
    // Pins what entry 1 is, so a reordered list fails here and not with a puzzling heading later.
    ASSERT_EQ(textOf(control("Combo6")), QStringLiteral("玄　　米"));
    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    EXPECT_EQ(prompts.asked.size(), 1);
    // Unlike the cancel with white rice above, this one leaves a trace: the tick and the heading
    // were set before the question and are not rolled back.
    check({{"Check7", Is::Checked, true}, {"Label5(3)", Is::Text, QStringLiteral("調製時期")}});
}

// The heading is the law's word for brown rice whatever stops the run: a refusal as much as a cancel.
TEST_F(Printing, TheBrownRiceHeadingComesBeforeAnyRefusal)
{
    // Three ways to be stopped by a single Stop prompt: the printer in use missing from the
    // installed ones, none installed, and a count that prints nothing.
    const struct {
        const char *what;
        std::vector<Step> steps;
        QStringList systemPrinters;
    } cases[] = {
        {"printer gone", {}, {u"事務所のプリンター"_qs}},
        {"no printer at all", {}, {}},
        {"count of zero", {{Do::Type, "Combo5", QStringLiteral("0")}}, {QStringLiteral("店のプリンター")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before start(), so the new window already meets this list of printers.
        systemPrinters = c.systemPrinters;
        // All cases share one fixture; prompts left from the case before would break the count of
        // one below.
        prompts.asked.clear();
        start();
        pickEntry("Combo6", 1);
        run(c.steps);
        click("Command7");
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        check({{"Check7", Is::Checked, true}, {"Label5(3)", Is::Text, QStringLiteral("調製時期")}});
    }
}

TEST_F(Printing, SmallSizeLeavesTheHeadingAndShowsTheCountOfOneSide)
{
    startFilled();
    pickEntry("Combo6", 1);
    run({{Do::Click, "Check10"}, {Do::Click, "Option3(1)"}, {Do::Type, "Combo5", QStringLiteral("5")}});
    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    // The typed 5 has become 1 although the run was stopped, while the brown-rice name has neither
    // ticked Check7 nor changed the heading, as it does on the eight-label sheet.
    check({{"Combo5", Is::Text, QStringLiteral("1")}, {"Check7", Is::Checked, false},
           {"Label5(3)", Is::Text, QStringLiteral("精米時期")}});
}

// What the print button changes in the window shows before its first question, not after the last.
TEST_F(Printing, TheCountOfOneSideAndTheBrownRiceHeadingShowBeforeTheFirstQuestion)
{
    const struct {
        const char *what;
        std::vector<Step> steps;
        std::vector<Expect> atFirstQuestion;
    } cases[] = {
        {"small size, side L, count typed 5",
         {{Do::Click, "Check10"}, {Do::Click, "Option3(1)"}, {Do::Type, "Combo5", QStringLiteral("5")}},
         {{"Combo5", Is::Text, QStringLiteral("1")}}},
        {"small size, side R, count typed 3",
         {{Do::Click, "Check10"}, {Do::Click, "Option3(2)"}, {Do::Type, "Combo5", QStringLiteral("3")}},
         {{"Combo5", Is::Text, QStringLiteral("1")}}},
        {"brown rice on the eight-label sheet",
         {{Do::Type, "Combo6", QStringLiteral("玄　　米")}},
         {{"Check7", Is::Checked, true}, {"Label5(3)", Is::Text, QStringLiteral("調製時期")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start();
        run(c.steps);
        int questions = 0;
        // Runs while the command is waiting for its answer, so the check sees the window in the
        // middle of the run. Later questions are counted but not checked.
        prompts.whenAsked = [&](const Prompt &) {
            if (++questions == 1)
                check(c.atFirstQuestion);
        };
        prompts.queue(PromptAnswer::Cancel);
        click("Command7");
        // The hook holds references to the counter and the case of this pass, so it must be gone
        // before they are.
        prompts.whenAsked = {};
        // Also catches a run that asks nothing, where the check inside the hook would never have
        // been made.
        EXPECT_EQ(questions, 1);
    }
}

struct FocusCase {
    const char *name;
    std::vector<Step> steps;
    const char *count;    // typed into the count box
    const char *expected; // after the print button gets the focus
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct. It is
// found by argument lookup, so it must stay in the same namespace as FocusCase.
void PrintTo(const FocusCase &c, std::ostream *os) { *os << c.name; }

class FocusRule : public Form1Test, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRule, TrimsTheCountWhenThePrintButtonGetsTheFocus)
{
    start();
    run(GetParam().steps);
    // The count is typed first and the focus moved afterwards, without a click: the trim must come
    // from the focus alone, and no job may follow.
    run({{Do::Type, "Combo5", QString::fromUtf8(GetParam().count)}, {Do::Focus, "Command7"}});
    check({{"Combo5", Is::Text, QString::fromUtf8(GetParam().expected)}});
    EXPECT_TRUE(jobs.empty());
}

// The expected count is the smaller of the typed one and the places left, with Option1 counting
// from 0. Eight places from Option1(3) leave 8 - 3 = 5, ten from Option1(4) leave 6, and a blend
// sheet has 6 from the start. Text that is not a number is left as typed.
const FocusCase kFocusCases[] = {
    {"EightLabelsFromPlace3", {{Do::Click, "Option1(3)"}}, "8", "5"},
    {"SmallerCountStays", {}, "3", "3"},
    {"BlendHasSixPlaces", {{Do::Click, "Check1"}}, "8", "6"},
    {"TenLabelsFromPlace4", {{Do::Click, "Check8"}, {Do::Click, "Option1(4)"}}, "10", "6"},
    {"NotANumberStays", {}, "abc", "abc"},
};

// The names become part of the test names, where GoogleTest takes no spaces; that is why the cases
// are written as one word.
INSTANTIATE_TEST_SUITE_P(Form1, FocusRule, ::testing::ValuesIn(kFocusCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Printing, ClickingThePrintButtonTrimsBeforePrinting)
{
    startFilled();
    run({{Do::Click, "Option1(3)"}, {Do::Type, "Combo5", QStringLiteral("8")}});
    click("Command7");
    // The question names the kind of sheet, so it still says 8 although the count is trimmed to 5.
    // An empty variety is written as （なし） rather than left out.
    EXPECT_EQ(prompts.asked,
              (QList<Prompt>{question("印刷", "A4-8枚シールをプリンターに用意して下さい。\n"
                                              "プリンター「店のプリンター」　名称「精　　　米」　品種「（なし）」　内容量「5\u00A0Kg」"),
                             question("ワクあり印刷", "ワクありで　印刷します。")}));
    check({{"Combo5", Is::Text, QStringLiteral("5")}});
    ASSERT_EQ(jobs.size(), 1u);
    // The seller is drawn once on each label, so counting it counts the labels: 8 typed, 5
    // printed.
    EXPECT_EQ(textCount(jobs[0].ops, QStringLiteral("販売者0")), 5);
}

TEST_F(Printing, APrinterFailureIsShownAndTheWindowGoesOn)
{
    printerError = QStringLiteral("プリンター「shop」に印刷できませんでした。");
    startFilled();
    const LabelContent label = window->labelContent();
    click("Command7");
    // The two usual questions come first and the failure is the third prompt.
    ASSERT_EQ(prompts.asked.size(), 3);
    EXPECT_EQ(prompts.asked[2], (Prompt{QStringLiteral("印刷"), printerError, PromptIcon::Stop, PromptButtons::Ok}));
    EXPECT_EQ(window->labelContent(), label);
    click("Command7");
    // The failed attempt was recorded as well, so the second press makes two jobs and shows that
    // the command can be run again.
    EXPECT_EQ(jobs.size(), 2u);
}

TEST_F(Printing, JobsGoToThePrinterChosenInTheDialog)
{
    start();
    click("Command6");
    ASSERT_EQ(printerDialog.shown.size(), 1u);
    EXPECT_EQ(printerDialog.shown[0], &window->printer());
    click("Command7");
    ASSERT_EQ(jobs.size(), 1u);
    // The dialog works on the window's own printer object, and the job must carry that same
    // pointer; a job sent to a printer built from its name would fail here.
    EXPECT_EQ(jobs[0].printer, printerDialog.shown[0]);
}

TEST_F(Printing, ThePrinterDialogOffersNoSelectionAndNoFile)
{
    // The options can be read from a dialog that is not shown, so the test needs no answer from a
    // user.
    QPrinter printer;
    QPrintDialog dialog(&printer);
    configurePrintDialog(dialog);
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
}

TEST_F(Printing, TheRealSurfaceDrawsOnTheWindowsPrinter)
{
    // The data files must be in the folder before the window loads from it.
    files.write(dir.path());
    // The last member stays empty where the other tests record their jobs, so this run draws
    // through the real surface.
    window = Form1::load(store::DataDir(dir.path()), today, {&prompts, &printerDialog, {}});
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window.get());
    const QString pdf = path(QStringLiteral("sheet.pdf"));
    // Sends the output of the window's printer to a file, so the test needs no paper. This has to
    // happen before the print button is pressed.
    printToPdf(window->printer(), pdf);
    fillRawRice();
    click("Command7");
    // Two questions and no third prompt: the printer reported no failure.
    EXPECT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF")) << "no PDF written";
}

// The printer in sight and kept: its name beside 印刷 and under the first question, the choice in a file of its
// own that the next start reads, and a printer that is gone or was never set said before anything prints.
using PrinterInSight = Form1Test;

namespace {

const QString kShop = QStringLiteral("店のプリンター");
const QString kOffice = QStringLiteral("事務所のプリンター");

// Reads the label on the screen, which could lag behind printerName(); the tests here check the
// one, the other or both.
QString shownPrinter(const Form1 &window)
{
    return window.findChild<QLabel *>(u"PrinterLabel"_qs)->text();
}

} // namespace

TEST_F(PrinterInSight, TheChosenPrinterIsShownAskedAboutAndKeptForTheNextStart)
{
    systemPrinters = {kShop, kOffice};
    startFilled();
    EXPECT_EQ(shownPrinter(*window), kShop);
    // Kept to prove at the end that the choice of printer went to a file of its own.
    const QByteArray settingsBefore = fileBytes(path(store::kSettingsFile));

    printerDialog.answer = true;
    printerDialog.chosen = kOffice;
    click("Command6");
    EXPECT_EQ(shownPrinter(*window), kOffice);
    click("Command7");
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[0].text,
              u"A4-8枚シールをプリンターに用意して下さい。\nプリンター「事務所のプリンター」　名称「精　　　米」　品種「（なし）」　内容量「5\u00A0Kg」"_qs);
    ASSERT_EQ(jobs.size(), 1u);

    // The next start prints where this one did; set.data is not touched.
    window.reset();
    // Emptied so that the last check speaks for the second start alone: a kept printer that is
    // still installed raises no prompt.
    prompts.asked.clear();
    window = load();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->printerName(), kOffice);
    EXPECT_EQ(shownPrinter(*window), kOffice);
    EXPECT_EQ(fileBytes(path(store::kSettingsFile)), settingsBefore);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(PrinterInSight, APrinterGoneOrNeverSetIsSaidAndNothingGuessed)
{
    // Both cases offer a tempting substitute. In the first the default printer is installed, yet
    // it must not stand in for the removed one; in the second neither of the two queues may be
    // picked.
    const struct {
        const char *what;
        QString kept;             // in printer.data, empty: no file
        QString systemDefault;
        QStringList installed;
        QString said;
    } cases[] = {
        {"the kept printer was removed", kOffice, kShop, {kShop}, u"プリンター「事務所のプリンター」が見つかりません。"_qs},
        {"no default and none chosen, two queues", {}, {}, {kShop, kOffice}, u"印刷に使うプリンターが決まっていません。"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the choice kept by the case before, then writes this one's, all ahead of
        // startFilled(), which reads it.
        QFile::remove(path(store::kPrinterFile));
        if (!c.kept.isEmpty()) {
            ASSERT_TRUE(store::DataDir(dir.path()).savePrinterChoice(c.kept).ok());
        }
        chosenPrinter = c.systemDefault;
        systemPrinters = c.installed;
        prompts.asked.clear();
        jobs.clear();
        startFilled();
        // The reason is in sight as soon as the window is open, before the print button is
        // pressed.
        EXPECT_TRUE(window->findChild<QLabel *>(u"PrinterLabel"_qs)->toolTip().contains(c.said));
        click("Command7");
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        // Compares the beginning only, since the prompt may go on after the reason.
        EXPECT_TRUE(prompts.asked[0].text.startsWith(c.said)) << prompts.asked[0].text.toStdString();
        EXPECT_TRUE(jobs.empty());
    }
}

// With no choice made, the system's default is followed as it is at each press, and the window shows it.
TEST_F(PrinterInSight, ADefaultChangedWhileRunningIsFollowed)
{
    systemPrinters = {kShop, kOffice};
    startFilled();
    // Changed with the window already open and no printer chosen in the dialog, so the new name
    // can only come from asking the system again at the press.
    chosenPrinter = kOffice;
    click("Command7");
    ASSERT_FALSE(prompts.asked.isEmpty());
    EXPECT_TRUE(prompts.asked[0].text.contains(u"プリンター「事務所のプリンター」"_qs)) << prompts.asked[0].text.toStdString();
    EXPECT_EQ(shownPrinter(*window), kOffice);
}

TEST_F(PrinterInSight, AChoiceThatCannotBeKeptIsSaidAndUsedForNow)
{
    systemPrinters = {kShop, kOffice};
    startFilled();
    // Made after the start, so the window loads as usual and it is the saving of the choice that
    // fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(store::kPrinterFile)); // a folder where the file should be
    printerDialog.answer = true;
    printerDialog.chosen = kOffice;
    click("Command6");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked[0].text.contains(u"プリンター「事務所のプリンター」は今回だけ使います。"_qs))
        << prompts.asked[0].text.toStdString();
    // The failed save does not undo the choice: the window goes on with the new printer.
    EXPECT_EQ(window->printerName(), kOffice);
}
