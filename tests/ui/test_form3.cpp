/*
 * Drives Form3 through its named widgets against a temporary register file and compares the file,
 * the prompts and the emitted signals with what each step should leave behind. The fixture writes
 * fifteen lines to disk and builds a form that is not yet open. A test calls open(), which reads
 * the file, then types, clicks Command1 to save or Command2 to close, and checks the recorded
 * lists. The list of lines is the expected state: tests copy it, change the entries they typed and
 * compare encoded bytes. Several tests rewrite the file or replace the form midway, so the order
 * of these steps matters.
 */
#include "ui/Form3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support_files.h"
#include "ScriptedPrompts.h"
#include "WidgetDriver.h"

using namespace kavrel;
using store::Seller;

using test::cp932Lines;
using test::fileBytes;
using test::writeBytes;

namespace {

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, so nothing here deletes it; the variable exists only to make
// the call happen.
[[maybe_unused]] const auto *const appEnvironment = ::testing::AddGlobalTestEnvironment(new test::AppEnvironment);

struct SellerRegister : ::testing::Test, kavrel::test::WidgetDriver {
    // Reads the QPointer on each call, so a form replaced in the middle of a test is returned from
    // then on, and a destroyed one gives null.
    QWidget *driven() const override { return form; }

    QTemporaryDir dir;
    // Three entries per seller, in the order name, address, telephone: seller i starts at 3 * i,
    // so seller 3 owns entries 9, 10 and 11.
    QStringList lines; // the fifteen lines of namae.data
    // Grows both when a radio button is clicked and when Command2 closes the form, so tests check
    // its size as well as its last entry.
    QList<Seller> shown; // every seller handed to the main window, in order
    // The type needs its store:: prefix because the fixture itself is called SellerRegister.
    QList<store::SellerRegister> savedRegisters; // every register the window says it saved
    ScriptedPrompts prompts;
    // Becomes null when the form is destroyed, which lets a test observe the destruction and makes
    // the delete in TearDown harmless afterwards. Assigning a new form does not delete the old
    // one.
    QPointer<Form3> form;

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs; form is null then and
        // deleting it does nothing.
        ASSERT_TRUE(dir.isValid());
        // ㈱, 髙 and the half-width katakana are in CP932 but ㈱ and 髙 are not in plain JIS X 0208,
        // so the byte comparisons also cover the Windows extensions. The loop needs at least
        // kSellerCount names here.
        const char16_t *names[] = {u"㈱髙橋米穀店", u"山田米店", u"ﾗｲｽｼｮｯﾌﾟ佐藤", u"鈴木精米所", u"田中商店"};
        for (int i = 0; i < store::kSellerCount; ++i)
            lines << QString::fromUtf16(names[i]) << u"住所%1丁目①"_qs.arg(i) << u"TEL 0%1-000～1"_qs.arg(i);
        writeBytes(registerPath(), cp932Lines(lines));
        form = makeForm();
    }

    void TearDown() override { delete form; }

    // The caller owns the form, which has no parent. Its lambdas write into the fixture's lists,
    // so it must be deleted before the fixture goes, as TearDown does.
    Form3 *makeForm()
    {
        auto *f = new Form3(store::DataDir(dir.path()), prompts);
        QObject::connect(f, &Form3::sellerChosen, [this](const Seller &s) { shown << s; });
        QObject::connect(f, &Form3::saved, [this](const store::SellerRegister &s) { savedRegisters << s; });
        return f;
    }

    QString registerPath() const { return dir.filePath(store::kSellersFile); }
    Seller fileSeller(int i) const { return {lines[3 * i], lines[3 * i + 1], lines[3 * i + 2]}; }

    // Column runs from 1 to 3 and row from 0 to 4, so text(2, 4) finds "Text2(4)", the address of
    // the fifth seller.
    QLineEdit *text(int column, int row) const { return control<QLineEdit>(u"Text%1(%2)"_qs.arg(column).arg(row)); }
    QRadioButton *option(int row) const { return control<QRadioButton>(u"Option1(%1)"_qs.arg(row)); }
};

TEST_F(SellerRegister, OpeningFillsTheFiveRowsFromTheFile)
{
    EXPECT_EQ(form->windowTitle(), u"販売者登録"_qs);
    EXPECT_TRUE(form->isWindow());
    // Row 0 is already selected before open() has read anything.
    EXPECT_TRUE(option(0)->isChecked());
    ASSERT_TRUE(form->open());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(shown.isEmpty()); // opening chooses nothing

    // The step is rounded once and then multiplied, so rows must sit at exact multiples of it: at
    // 96 DPI it is 1320 * 96 / 1440 = 88 pixels, which puts row 3 at 264 below row 0.
    const int rowStep = qRound(1320 * form->logicalDpiY() / 1440.0);
    for (int i = 0; i < store::kSellerCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Seller({text(1, i)->text(), text(2, i)->text(), text(3, i)->text()}), fileSeller(i));
        EXPECT_FALSE(text(1, i)->isReadOnly());
        EXPECT_EQ(option(i)->y() - option(0)->y(), i * rowStep);
        EXPECT_LT(option(i)->x() + option(i)->width(), text(1, i)->x());
        EXPECT_LT(text(1, i)->y(), text(2, i)->y());
        EXPECT_LT(text(2, i)->y(), text(3, i)->y());
        EXPECT_DOUBLE_EQ(text(1, i)->font().pointSizeF(), 12.0);
        EXPECT_DOUBLE_EQ(text(2, i)->font().pointSizeF(), 8.25);
        EXPECT_DOUBLE_EQ(text(3, i)->font().pointSizeF(), 8.25);
    }
    // No object name is given, so findChild returns the first QLabel it meets; adding another
    // label to the form could turn these checks onto the wrong one.
    const auto *instruction = form->findChild<QLabel *>();
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(), u"表示したい販売者名が販売者名左のラジオボタンで選べます。販売者名を上書き変更した場合は必ず右の「変更・登録」ボタンを押して下さい。"_qs);
    EXPECT_EQ(instruction->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(control<QPushButton>(u"Command1"_qs)->text(), u"変更・登録"_qs);
    EXPECT_EQ(control<QPushButton>(u"Command2"_qs)->text(), u"閉じる"_qs);
}

TEST_F(SellerRegister, ChoosingSellerThreeAndClosing)
{
    ASSERT_TRUE(form->open());
    QTest::mouseClick(option(3), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1); // at once, before closing
    EXPECT_EQ(shown.last(), fileSeller(3));
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_FALSE(option(0)->isChecked());

    click(u"Command2"_qs);
    EXPECT_FALSE(form->isVisible());
    // Closing with Command2 hands over the selected seller a second time, even though the choice
    // has not changed since the click.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), fileSeller(3));

    // Hidden, not destroyed: the choice stays for the next opening, which copies nothing by itself.
    ASSERT_TRUE(form->open());
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));
}

TEST_F(SellerRegister, SavingStoresTheBoxesAndLeavesTheMainWindowAlone)
{
    ASSERT_TRUE(form->open());
    QTest::mouseClick(option(2), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    text(1, 2)->setText(u"新・山田米店"_qs);
    text(3, 2)->setText(u"TEL 099-999-9999"_qs);
    // Entry 3 * 4 + 1 = 13 must become an empty line; dropping it would move the telephone number
    // up into the address.
    text(2, 4)->setText(QString()); // an emptied line stays in its place
    click(u"Command1"_qs);

    QStringList saved = lines;
    saved[3 * 2] = u"新・山田米店"_qs;
    saved[3 * 2 + 2] = u"TEL 099-999-9999"_qs;
    saved[3 * 4 + 1] = QString();
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(saved));
    ASSERT_EQ(savedRegisters.size(), 1);
    EXPECT_EQ(savedRegisters[0][2], Seller({saved[6], saved[7], saved[8]}));
    EXPECT_EQ(savedRegisters[0][4].address, QString());
    EXPECT_EQ(shown.size(), 1); // the main window keeps the old texts
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompts.asked.isEmpty());

    // Closing sends the texts now in the boxes, so the edits of row 2 reach the main window here
    // and not at the save.
    click(u"Command2"_qs);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), Seller({saved[6], saved[7], saved[8]}));
}

TEST_F(SellerRegister, ClosingWithoutSavingShowsTheEditedTextsButKeepsTheFile)
{
    ASSERT_TRUE(form->open());
    text(2, 0)->setText(u"仮の住所"_qs);
    click(u"Command2"_qs); // row 0 is selected from creation

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last(), Seller({lines[0], u"仮の住所"_qs, lines[2]}));
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));
    // Opening again reads the file afresh, so the unsaved address gives way to the stored one.
    ASSERT_TRUE(form->open());
    EXPECT_EQ(text(2, 0)->text(), lines[1]);
}

TEST_F(SellerRegister, CloseBoxDestroysWithoutCopyingAndTheNextStartsAtRowZero)
{
    ASSERT_TRUE(form->open());
    QTest::mouseClick(option(1), Qt::LeftButton);
    text(1, 1)->setText(u"書きかけ"_qs);
    ASSERT_EQ(shown.size(), 1);
    // Unlike Command2, which only hides the form, close() leads to its deletion and emits no
    // seller.
    EXPECT_TRUE(form->close());
    // No event loop runs in the test, so the posted deletion has to be delivered by hand before
    // the QPointer can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));

    form = makeForm();
    EXPECT_TRUE(option(0)->isChecked());
    ASSERT_TRUE(form->open());
    EXPECT_EQ(text(1, 1)->text(), lines[3]);
}

TEST_F(SellerRegister, UnreadableRegisterIsRefusedOnOpening)
{
    // A short file is no longer refused: it opens for repair (below).
    const struct {
        const char *what;
        QByteArray bytes; // empty: no file at all
    } cases[] = {{"not CP932", QByteArray("\x80\r\n")}, {"missing", {}}};

    // One form serves both cases, so a refused opening must leave it able to try again. The prompt
    // list is cleared each round to make the expected count 1 per case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(registerPath());
        if (!c.bytes.isEmpty())
            writeBytes(registerPath(), c.bytes);
        prompts.asked.clear();

        EXPECT_FALSE(form->open());
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
        EXPECT_TRUE(prompts.asked[0].text.contains(store::kSellersFile)) << prompts.asked[0].text.toStdString();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(shown.isEmpty());
    }
}

// The save fails, the error names the file, the window stays with the typing, the old file stays whole.
TEST_F(SellerRegister, FailedSaveKeepsTheWindowAndTheTyping)
{
    ASSERT_TRUE(form->open());
    text(1, 4)->setText(u"田中商店本店"_qs);

    // The target name taken by a directory: the retry works once it is gone.
    ASSERT_TRUE(QFile::rename(registerPath(), registerPath() + u".keep"_qs));
    ASSERT_TRUE(QDir(dir.path()).mkdir(store::kSellersFile));
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked[0].text.contains(store::kSellersFile)) << prompts.asked[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(1, 4)->text(), u"田中商店本店"_qs);
    // rmdir removes only an empty directory, so this also shows that the failed save left nothing
    // inside it.
    ASSERT_TRUE(QDir(dir.path()).rmdir(store::kSellersFile));
    ASSERT_TRUE(QFile::rename(registerPath() + u".keep"_qs, registerPath()));
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));
    EXPECT_TRUE(savedRegisters.isEmpty()) << "a failed save hands nothing on";

    click(u"Command1"_qs);
    // Still the one prompt from the failed attempt: a save that succeeds shows none.
    EXPECT_EQ(prompts.asked.size(), 1);
    QStringList saved = lines;
    saved[12] = u"田中商店本店"_qs;
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(saved));

    // The whole folder gone.
    ASSERT_TRUE(dir.remove());
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[1].text.contains(store::kSellersFile)) << prompts.asked[1].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(1, 4)->text(), u"田中商店本店"_qs);
    EXPECT_TRUE(shown.isEmpty());
}

// A short namae.data opens with its sellers as they are and the rest empty; saving writes it whole, the old
// lines byte for byte, and the next opening finds all fifteen lines.
TEST_F(SellerRegister, ShortRegisterOpensForRepairAndIsSavedWhole)
{
    // 5 stops inside a seller, leaving row 1 without its telephone; 14 lacks only the last
    // telephone; 0 leaves a file with no lines, which opens for repair, while a missing file is
    // refused.
    for (const int found : {5, 14, 0}) {
        SCOPED_TRACE(found);
        const QByteArray shortFile = cp932Lines(lines.mid(0, found));
        writeBytes(registerPath(), shortFile);
        prompts.asked.clear();
        // The old form has to be deleted explicitly, since assigning to the QPointer would leak
        // it.
        delete form;
        form = makeForm();

        ASSERT_TRUE(form->open());
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Information);
        EXPECT_TRUE(prompts.asked[0].text.contains(u"15 行必要なところ、%1 行しかありません"_qs.arg(found)))
            << prompts.asked[0].text.toStdString();
        EXPECT_TRUE(form->isVisible());
        // Line index v maps to column v % 3 + 1 and row v / 3: v = 5 is Text3(1), the telephone of
        // the second seller.
        for (int v = 0; v < 15; ++v)
            EXPECT_EQ(text(v % 3 + 1, v / 3)->text(), v < found ? lines[v] : QString()) << "line " << v + 1;
        EXPECT_EQ(fileBytes(registerPath()), shortFile) << "opening writes nothing";

        QStringList repaired = lines.mid(0, found);
        for (int v = found; v < 15; ++v) {
            repaired << u"追加%1"_qs.arg(v + 1);
            text(v % 3 + 1, v / 3)->setText(repaired.last());
        }
        click(u"Command1"_qs);
        EXPECT_EQ(prompts.asked.size(), 1) << prompts.asked.last().text.toStdString();
        const QByteArray saved = fileBytes(registerPath());
        EXPECT_EQ(saved, cp932Lines(repaired));
        EXPECT_TRUE(saved.startsWith(shortFile));

        // Reads the file through a separate DataDir, so the line count does not depend on anything
        // the form remembers.
        const store::Result<store::RegisterRead> again = store::DataDir(dir.path()).loadRegister();
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.value.lines, 15);
        delete form;
        form = makeForm();
        ASSERT_TRUE(form->open());
        // The list was not cleared after the first opening, so a count of 1 means that neither the
        // save nor this opening added a prompt.
        EXPECT_EQ(prompts.asked.size(), 1) << "a whole register opens without a word";
    }
}

// A namae.data longer than fifteen lines (edited by hand, written by another tool) loses its further lines
// on a save only when the user says so; Cancel writes nothing and keeps the typing.
TEST_F(SellerRegister, LinesBeyondTheFifteenthAreDroppedOnlyWhenTheUserSaysSo)
{
    // Fifteen lines plus four make the 19 in the message. The blank third extra line counts
    // because text follows it, whereas blank lines with nothing after them raise no question.
    const QByteArray longer = cp932Lines(lines + QStringList{u"本店（手書きで追記）"_qs, u"支店"_qs, QString(), u"旧住所"_qs});
    writeBytes(registerPath(), longer);
    ASSERT_TRUE(form->open());
    EXPECT_TRUE(prompts.asked.isEmpty()) << "opening reads fifteen lines without a word";
    text(1, 1)->setText(u"山田米店本店"_qs);

    prompts.queue(PromptAnswer::Cancel);
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].title, u"販売者登録"_qs);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompts.asked[0].text,
              u"販売者の登録ファイル「namae.data」は 19 行あります。保存できるのは 15 行までのため、16 行目からの 4 行"
              "（「本店（手書きで追記）」など）は保存されずに消えます。\n\nこのまま保存しますか？\n"
              "「キャンセル」で保存をやめます（入力した内容は画面に残ります）。"
              "16 行目からの行が必要なときは、先に「namae.data」を別の名前で複製しておいて下さい。"_qs);
    EXPECT_EQ(fileBytes(registerPath()), longer) << "Cancel writes nothing";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(1, 1)->text(), u"山田米店本店"_qs);

    // Asked again; OK saves the fifteen boxes, after which there is nothing more to lose.
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[1].text, prompts.asked[0].text);
    QStringList saved = lines;
    saved[3] = u"山田米店本店"_qs;
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(saved));
    // The file now has exactly fifteen lines, so a further save finds nothing to drop and the
    // count stays at 2.
    click(u"Command1"_qs);
    EXPECT_EQ(prompts.asked.size(), 2) << prompts.asked.last().text.toStdString();
}

// A register of fifteen lines, however its last line ends, or a short one being repaired saves without a
// question.
TEST_F(SellerRegister, NothingToLoseSavesWithoutAsking)
{
    QByteArray noLastEnd = cp932Lines(lines);
    // Removes the final CR and LF, leaving the fifteenth line without an end.
    noLastEnd.chop(2);
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"exactly fifteen lines", cp932Lines(lines)},
        {"the last line without its line end", noLastEnd},
        {"an empty line after them, as Windows leaves", cp932Lines(lines) + "\r\n"},
        {"blank lines after them", cp932Lines(lines) + " \r\n\t\r\n\r\n"},
        {"a short file", cp932Lines(lines.mid(0, 5))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(registerPath(), c.bytes);
        ASSERT_TRUE(form->open());
        for (int v = 5; v < 15; ++v)
            text(v % 3 + 1, v / 3)->setText(lines[v]);
        // Cleared after opening, because the short file brings up its own notice then and only
        // prompts from the save matter here.
        prompts.asked.clear();
        click(u"Command1"_qs);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
        EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));
    }
}

// Every character namae.data cannot hold is named at once with the box it stands in; nothing is written.
TEST_F(SellerRegister, EveryUnstorableCharacterIsNamedWithItsBox)
{
    ASSERT_TRUE(form->open());
    // 𠮷 lies outside the Basic Multilingual Plane and takes two UTF-16 units in a QString, yet it
    // must be reported as the single code point U+20BB7.
    text(1, 0)->setText(u"𠮷野家米店"_qs);
    // The two offending characters share one entry in the order typed, and と, which CP932 can
    // hold, is left out.
    text(2, 2)->setText(u"住所😀と¥"_qs);
    text(3, 4)->setText(u"TEL 😀"_qs);
    click(u"Command1"_qs);

    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    const QStringList shownLines = prompts.asked[0].text.split(u'\n');
    // Rows are counted from 1 in the message, so row 2 appears as the third seller. Comparing
    // everything after the first line also catches a surplus entry.
    EXPECT_EQ(shownLines.mid(1), (QStringList{
                                     u"・上から1番目の販売者の名前：「𠮷」（U+20BB7）"_qs,
                                     u"・上から3番目の販売者の2行目（住所）：「😀」（U+1F600）、「¥」（U+00A5）"_qs,
                                     u"・上から5番目の販売者の3行目（電話）：「😀」（U+1F600）"_qs,
                                 }));
    EXPECT_TRUE(shownLines[0].contains(u"「変更・登録」"_qs));
    EXPECT_EQ(fileBytes(registerPath()), cp932Lines(lines));
    EXPECT_TRUE(form->isVisible());
}

} // namespace
