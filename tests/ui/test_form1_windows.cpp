// The main window's buttons that open other windows: the list editor, the seller register, the preview, and
// the position-check sheet printed beside the label sheets.

#include "support_form1.h"

#include "print/PrintCommand.h"
#include "ui/Form2.h"
#include "ui/Form3.h"
#include "ui/PreviewWindow.h"
#include "ScriptedPrompts.h"
#include "model/PrintRules.h"
#include "print/UnattendedJob.h"

#include <QPushButton>
#include <QRadioButton>

using namespace kavrel;
using namespace kavrel::test;

using SecondaryWindows = Form1Test;

// Box Text1(i) holds entry i from 0, so Text1(1) is the second line of a list. Both windows have a
// Text1(1) and a Command1; the editor's are looked up from the editor itself, because click()
// drives the main window.
TEST_F(SecondaryWindows, ListEditorOpensOnTheChosenListAndSavesWithTheShownSeller)
{
    start();
    click("Command2");
    Form2 *editor = window->listEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->editedList(), EditedList::Varieties);
    auto *box = editor->findChild<QLineEdit *>(QStringLiteral("Text1(1)"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("あきたこまち"));

    click("Command1"); // the other list's button switches the same window
    EXPECT_EQ(window->listEditor(), editor);
    EXPECT_EQ(editor->editedList(), EditedList::Origins);
    EXPECT_EQ(box->text(), QStringLiteral("北海道"));

    // The seller changes after the editor has opened, so a copy taken at opening would put the old
    // lines in the file.
    window->showSeller({QStringLiteral("新しい店"), QStringLiteral("新住所"), QStringLiteral("TEL 9")});
    box->setText(QStringLiteral("岩手県"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(window->originList()[1], QStringLiteral("岩手県"));
    // Read back through a fresh DataDir, so the check covers the file and not just the list in
    // memory.
    const auto saved = store::DataDir(dir.path()).loadOrigins();
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.value[1], QStringLiteral("岩手県"));
    // Lines 36 to 38 are the seller the main window shows at the moment of saving.
    const QString text = fromCp932(fileBytes(path(store::kOriginsFile))).text;
    EXPECT_TRUE(text.endsWith(QStringLiteral("新しい店\r\n新住所\r\nTEL 9\r\n"))) << text.right(40).toStdString();
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(SecondaryWindows, SellerChosenInTheRegisterReachesTheMainWindowAndTheLabel)
{
    start();
    click("Command9");
    Form3 *reg = window->sellerRegister();
    ASSERT_TRUE(reg);
    ASSERT_TRUE(reg->isVisible());
    auto *row3 = reg->findChild<QRadioButton *>(QStringLiteral("Option1(3)"));
    ASSERT_TRUE(row3);
    // Aims at the round indicator: a radio button reacts to its indicator and label, and the
    // centre of a wide one can lie beyond both.
    QTest::mouseClick(row3, Qt::LeftButton, {}, QPoint(6, row3->height() / 2));
    QTest::mouseClick(reg->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_FALSE(reg->isVisible());
    EXPECT_EQ(window->shownSeller(), files.sellers[3]);
    EXPECT_EQ(window->labelContent().sellerName, files.sellers[3].name);

    // The close box ends the window; the next opening starts again at row 0.
    click("Command9");
    // Accepting a seller hid the window without destroying it, so the same object comes back.
    ASSERT_EQ(window->sellerRegister(), reg);
    reg->close();
    QApplication::processEvents();
    // The closed window goes through a deferred delete, which processEvents() does not deliver
    // here; without this line the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->sellerRegister());
    click("Command9");
    ASSERT_TRUE(window->sellerRegister());
    EXPECT_TRUE(window->sellerRegister()->findChild<QRadioButton *>(QStringLiteral("Option1(0)"))->isChecked());
}

// A short register is no longer refused: 変更 opens it for repair and says so.
TEST_F(SecondaryWindows, ARegisterTooShortOpensForRepairAndTheMainWindowGoesOn)
{
    start();
    // Written after start(), so the main window already holds its seller and the register is what
    // meets the three-line file.
    writeBytes(path(store::kSellersFile), QByteArray("A\r\nB\r\nC\r\n"));
    click("Command9");
    ASSERT_TRUE(window->sellerRegister());
    EXPECT_TRUE(window->sellerRegister()->isVisible());
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Information);
    EXPECT_TRUE(prompts.asked[0].text.contains(store::kSellersFile)) << prompts.asked[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->shownSeller(), files.sellers[0]);
}

// Start-up shows only the first seller: a bad byte further down (line 10) is named when 変更 opens the
// register, and the shop can print meanwhile.
TEST_F(SecondaryWindows, AFaultBelowTheFirstSellerIsNamedWhenTheRegisterOpens)
{
    // Files and window are set up by hand, since the bad byte must be on disk before start-up
    // reads the register.
    files.write(dir.path());
    QStringList lines;
    for (const store::Seller &s : files.sellers)
        lines << s.name << s.address << s.phone;
    writeBytes(path(store::kSellersFile),
               cp932Lines(lines.mid(0, 9)) + QByteArray("\x80\r\n") + cp932Lines(lines.mid(10)));
    QString error;
    window = load(&error);
    ASSERT_TRUE(window) << error.toStdString();
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(window->shownSeller(), files.sellers[0]);
    window->show();
    QApplication::setActiveWindow(window.get());

    click("Command9");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked[0].text.contains(u"「namae.data」の 10 行目"_qs)) << prompts.asked[0].text.toStdString();
    EXPECT_FALSE(window->sellerRegister());
}

TEST_F(SecondaryWindows, PreviewShowsThePrintJobAndLeavesTheWindowAsItWas)
{
    start();
    type("Text1(1)", QStringLiteral("新潟県"));
    click("Option1(3)"); // count becomes 5
    const LabelContent before = window->labelContent();
    const PrintOptions optionsBefore = window->printOptions();

    click("PreviewButton");
    auto *preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(prompts.asked.isEmpty()) << "preview asks no confirmation";
    EXPECT_EQ(window->labelContent(), before);
    EXPECT_EQ(window->printOptions(), optionsBefore);

    // The page is the job the print button sends for the same state.
    RecordingSurface viaPreview;
    runAnsweringYes(before, optionsBefore, viaPreview);
    // Repeats by hand the preparation that comes before printing. The order matters:
    // smallSizeCount reads the count that the line before has trimmed to the places left, here 8 -
    // 3 = 5. The separate prompts keep this run's questions out of the count asserted below.
    LabelContent label = before;
    PrintOptions options = optionsBefore;
    RecordingSurface viaPrint;
    ScriptedPrompts ok;
    options.labelCount = countTrimmedToPlacesLeft(label, options);
    options.labelCount = smallSizeCount(options);
    if (takesBrownRiceHeading(label, options))
        label.dateCaption = kCaptionBrown;
    printCommand(label, options, viaPrint, ok);
    EXPECT_EQ(viaPreview.ops, viaPrint.ops);
    EXPECT_TRUE(jobs.empty()) << "preview sent nothing to the printer";

    // Its "印刷" is the print button: the same questions, one job.
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("Print")), Qt::LeftButton);
    EXPECT_EQ(prompts.asked.size(), 2);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].ops, viaPrint.ops);
    preview->close();
}

// A frame is one Box operation in the recorded job, so the expected numbers are plain counts: 8 by
// default, 6 in blend mode, and 16, twice the default, for small size.
TEST_F(SecondaryWindows, PositionCheckPrintsOneFramePerPlaceAfterItsQuestion)
{
    const struct {
        const char *name;
        std::vector<Step> steps;
        int frames;
    } cases[] = {
        {"eight labels", {}, 8},
        {"ten labels", {{Do::Click, "Check8"}}, 10},
        {"six blend labels", {{Do::Click, "Check1"}}, 6},
        {"small size, both halves", {{Do::Click, "Check10"}}, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a window of its own; the reset at the end of the loop removes it before
        // the next start().
        start();
        run(c.steps);
        prompts.asked.clear();
        jobs.clear();

        // The Cancel serves the first click; the second finds the queue empty and is accepted,
        // which gives the one job.
        prompts.queue(PromptAnswer::Cancel);
        click("PositionCheckButton");
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].title, QStringLiteral("位置確認"));
        EXPECT_TRUE(jobs.empty());

        click("PositionCheckButton");
        ASSERT_EQ(jobs.size(), 1u);
        const auto boxes = std::count_if(jobs[0].ops.cbegin(), jobs[0].ops.cend(),
                                         [](const SurfaceOp &op) { return op.is<SurfaceOp::Box>(); });
        EXPECT_EQ(boxes, c.frames);
        window.reset();
    }
}
