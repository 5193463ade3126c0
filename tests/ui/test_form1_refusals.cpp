// No print ends in silence: where nothing can print (no place left from the start place, a count that is no
// number, a printer that is gone or was never there) the print button says why before any question, and the
// printer choice says what it does.

#include "support_form1.h"

#include "SystemFiles.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

using namespace kavrel;
using namespace kavrel::test;

namespace {

struct RefusalCase {
    const char *id; // the test's name
    const char *name;
    std::vector<Step> steps;
    QString chosenPrinter;
    QStringList systemPrinters;
    QString countShown; // what 枚数 reads once the print button has the focus
    QString inText;     // part of the reason
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

const QString kShop = QStringLiteral("店のプリンター");

// Jobs that reached the surface with at least one operation: a surface made and left untouched starts none.
int startedJobs(const std::vector<RecordedJob> &jobs)
{
    return int(std::count_if(jobs.cbegin(), jobs.cend(), [](const RecordedJob &j) { return !j.ops.isEmpty(); }));
}

} // namespace

class Refusal : public Form1Test, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, IsSaidBeforeAnyQuestionAndNothingPrints)
{
    const RefusalCase &c = GetParam();
    chosenPrinter = c.chosenPrinter;
    systemPrinters = c.systemPrinters;
    start();
    run(c.steps);

    click(u"Command7"_qs);

    ASSERT_EQ(prompts.asked.size(), 1) << "one message, and no question before it";
    EXPECT_EQ(prompts.asked[0].title, u"印刷"_qs);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(prompts.asked[0].text.contains(c.inText)) << prompts.asked[0].text.toStdString();
    EXPECT_EQ(startedJobs(jobs), 0) << "no job may start";
    check({{"Combo5", Is::Text, c.countShown}});
}

INSTANTIATE_TEST_SUITE_P(
    PrintButton, Refusal,
    ::testing::Values(
        RefusalCase{"CountNoNumber", "count that is no number", {{Do::Type, "Combo5", u"abc"_qs}}, kShop, {kShop}, u"abc"_qs,
                    u"枚数「abc」は数字ではありません。「枚数」に印刷する枚数を数字で入れて下さい。"_qs},
        RefusalCase{"CountZero", "count of zero", {{Do::Type, "Combo5", u"0"_qs}}, kShop, {kShop}, u"0"_qs,
                    u"印刷するラベルがありません。「枚数」に1以上の数字を入れて下さい。"_qs},
        // What the clerk mends in the window comes before the printer.
        RefusalCase{"CountZeroAndPrinterRemoved", "count of zero on a printer that is gone", {{Do::Type, "Combo5", u"0"_qs}},
                    kShop, {u"事務所のプリンター"_qs}, u"0"_qs, u"印刷するラベルがありません。"_qs},
        RefusalCase{"SheetsNoNumber", "sheets that are no number", {{Do::Type, "SheetsBox", u"abc"_qs}}, kShop, {kShop},
                    u"8"_qs, u"部数「abc」は数字ではありません。「部数」に、同じシートを何枚印刷するかを1から100までの数字で入れて下さい。"_qs},
        RefusalCase{"SheetsEmpty", "sheets left empty", {{Do::Type, "SheetsBox", u" "_qs}}, kShop, {kShop}, u"8"_qs,
                    u"部数が入っていません。"_qs},
        RefusalCase{"SheetsOutOfRange", "sheets beyond a hundred", {{Do::Type, "SheetsBox", u"101"_qs}}, kShop, {kShop},
                    u"8"_qs, u"部数「101」は1から100までの中にありません。"_qs},
        RefusalCase{"PrinterRemoved", "printer removed since it was chosen", {}, kShop, {u"事務所のプリンター"_qs}, u"8"_qs,
                    u"プリンター「店のプリンター」が見つかりません。"_qs},
        RefusalCase{"NoPrinter", "no printer at all", {}, {}, {}, u"8"_qs,
                    u"プリンターが見つかりません。プリンターの電源とケーブルを確かめてから、「プリンター設定」でプリンターを選んで下さい。"_qs},
        RefusalCase{"NoneChosen", "printers but none chosen", {}, {}, {kShop}, u"8"_qs,
                    u"「プリンター設定」でプリンターを選んで下さい。"_qs}),
    [](const auto &info) { return std::string(info.param.id); });

using Refusals = Form1Test;

TEST_F(Refusals, OnceMendedThePrintGoesThrough)
{
    startFilled();
    type(u"Combo5"_qs, u"abc"_qs);
    click(u"Command7"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);

    type(u"Combo5"_qs, u"2"_qs);
    click(u"Command7"_qs);
    EXPECT_EQ(prompts.asked.size(), 3) << "the two questions of the eight-label sheet";
    EXPECT_EQ(startedJobs(jobs), 1);
}

TEST_F(Refusals, ThePositionCheckSaysSoBeforeItsQuestionToo)
{
    chosenPrinter.clear();
    systemPrinters.clear();
    start();
    click(u"PositionCheckButton"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].title, u"位置確認"_qs);
    EXPECT_EQ(prompts.asked[0].text, noPrinterText());
    EXPECT_EQ(startedJobs(jobs), 0);
}

// The platform's dialog behind "プリンター設定", opened from the window: its title and confirm button say that a
// printer is chosen, not that something is printed; Escape leaves it.
TEST_F(Refusals, ThePrinterChoiceConfirmsWithAChoiceNotAPrint)
{
    if (kWindows)
        GTEST_SKIP() << "on Windows Qt shows the system's own printer dialog, whose controls are no Qt widgets a "
                        "test can read or press; checked instead: the dialog's options and the printer it returns "
                        "(Printing.ThePrinterDialogOffersNoSelectionAndNoFile, Printing.JobsGoToThePrinterChosenInTheDialog)";
    files.write(dir.path());
    window = Form1::load(store::DataDir(dir.path()), today, {&prompts, nullptr, {}, {}});
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window.get());

    QString title;
    QStringList buttonTexts;
    bool closedByEscape = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isVisible())
                buttonTexts << b->text();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        closedByEscape = !dialog->isVisible();
        if (!closedByEscape)
            dialog->reject(); // not to hang the run
    });
    click(u"Command6"_qs);

    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(title, u"プリンター設定"_qs);
    EXPECT_TRUE(buttonTexts.contains(kChoosePrinterButton)) << buttonTexts.join(u'|').toStdString();
    for (const QString &text : buttonTexts)
        EXPECT_FALSE(text.contains(u"印刷"_qs) || text.contains(u"Print"_qs)) << text.toStdString();
}
