// The message line with its stored list, the settings button, and what closing the window writes; also
// saves that fail, after which the program goes on with nothing typed lost.

#include "support_form1.h"

#include <QScrollBar>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// The picked entry's text goes in front of this wording, so with no entry picked the prompt begins
// with the bare space.
const Prompt kDeleteNothing{QStringLiteral("削除"), QStringLiteral(" をリストから削除します 。"), PromptIcon::Information,
                            PromptButtons::OkCancel};

// Prompts are compared whole, so title, icon and buttons must match as well as the text.
Prompt registerQuestion(const QString &text)
{
    return {QStringLiteral("登録１"), text + QStringLiteral("を登録しますか"), PromptIcon::None, PromptButtons::YesNo};
}

// A file that cannot be replaced, even by root: a folder stands where it should be written.
void blockFile(const QString &path)
{
    // The file must already exist, so call this after the fixture files are written. A failed
    // ASSERT here ends only this helper; the test itself runs on.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
}

void unblockFile(const QString &path)
{
    // rmdir takes only an empty folder, so this also fails if a save left something inside. The
    // old file is not put back: afterwards nothing stands at the path, and the next save creates
    // the file anew.
    ASSERT_TRUE(QDir().rmdir(path));
}

QList<QByteArray> lines(const QByteArray &bytes)
{
    // A file that ends with a line break yields one empty last element: "a\r\nb\r\n" gives "a",
    // "b" and "". Chopping the CR lets CR LF and bare LF files compare alike.
    QList<QByteArray> list = bytes.split('\n');
    for (QByteArray &l : list)
        if (l.endsWith('\r'))
            l.chop(1);
    return list;
}

} // namespace

using Messages = Form1Test;

TEST_F(Messages, ANewTextIsRegisteredOnLeavingTheBoxAfterYes)
{
    start();
    type("Combo1", QStringLiteral("本日精米"));
    EXPECT_TRUE(control("Command3")->isEnabled()) << "the box got the focus";
    // Moving the focus to another box is what triggers the question. No answer is queued, so the
    // recorder's default applies, which here accepts.
    click("Text1(1)");

    ASSERT_EQ(prompts.asked, QList<Prompt>{registerQuestion(QStringLiteral("本日精米"))});
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages + QStringList{QStringLiteral("本日精米")});
    EXPECT_EQ(textOf(control("Combo1")), QStringLiteral("本日精米"));
    EXPECT_TRUE(window->messagesChanged());

    // Registering only changes the list in the window; the file gets the new entry when the window
    // closes, so it is read back after that.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(store::DataDir(dir.path()).loadMessages().value, files.messages + QStringList{QStringLiteral("本日精米")});
}

// A message the file cannot hold is refused when it would be registered, naming its characters, not when the
// window closes; it stays on the label line.
TEST_F(Messages, AMessageTheFileCannotHoldIsNotRegistered)
{
    start();
    // The text arrives as an input method commit instead of through type(), so the box is given
    // the focus by hand. Without it the later click would not count as leaving the box.
    control<QComboBox>("Combo1")->setFocus(Qt::MouseFocusReason);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("新米😀入荷😀¥"));
    QApplication::sendEvent(control<QComboBox>("Combo1")->lineEdit(), &commit);
    click("Text1(1)");

    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    // 😀 was entered twice but is named once, and the characters come in the order they first
    // appear. Only the end of the text is compared, so the wording before the list is free to
    // change.
    EXPECT_TRUE(prompts.asked[0].text.endsWith(QStringLiteral("\n・メッセージ欄：「😀」（U+1F600）、「¥」（U+00A5）")))
        << prompts.asked[0].text.toStdString();
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages);
    EXPECT_EQ(textOf(control("Combo1")), QStringLiteral("新米😀入荷😀¥"));
    EXPECT_FALSE(window->messagesChanged());
}

TEST_F(Messages, NoKeepsTheTextOnTheLabelOnly)
{
    start();
    const QByteArray before = fileBytes(path(store::kMessagesFile));
    // An answer has to be queued before the action that asks, because the prompt is answered while
    // the click is still being handled.
    prompts.queue(PromptAnswer::No);
    type("Combo1", QStringLiteral("今だけ"));
    click("Text1(1)");
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages);
    EXPECT_EQ(window->labelContent().message, QStringLiteral("今だけ"));
    EXPECT_FALSE(window->messagesChanged());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(fileBytes(path(store::kMessagesFile)), before);
}

TEST_F(Messages, AnExistingOrEmptyTextIsNotAsked)
{
    start();
    type("Combo1", files.messages[1]);
    click("Text1(1)");
    // The double click empties the box before the focus leaves it, so the "x" is never offered for
    // registration.
    type("Combo1", QStringLiteral("x"));
    doubleClick("Combo1");
    EXPECT_EQ(textOf(control("Combo1")), QString()) << "a double click empties the box";
    click("Text1(1)");
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(Messages, DeletingWithNothingPickedAsksWithAnEmptyNameAndRemovesNothing)
{
    start();
    // The delete button is enabled once the message box has had the focus, so the box is clicked
    // first.
    click("Combo1");
    click("Command3");
    EXPECT_EQ(prompts.asked, QList<Prompt>{kDeleteNothing});
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages);
    EXPECT_FALSE(window->messagesChanged());
}

TEST_F(Messages, DeletingThePickedEntry)
{
    start();
    // This one Cancel serves the first click on the button; the second click finds nothing queued
    // and is accepted by default.
    prompts.queue(PromptAnswer::Cancel);
    pickEntry("Combo1", 1);
    EXPECT_EQ(textOf(control("Combo1")), files.messages[1]);
    click("Command3");
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages) << "Cancel removes nothing";

    click("Command3");
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[1], (Prompt{QStringLiteral("削除"), files.messages[1] + QStringLiteral(" をリストから削除します 。"),
                                        PromptIcon::Information, PromptButtons::OkCancel}));
    EXPECT_EQ(entriesOf(control("Combo1")), QStringList{files.messages[0]});
    // A deletion disables the button again until the box next gets the focus, although the deleted
    // text still stands in the box.
    EXPECT_FALSE(control("Command3")->isEnabled());
    EXPECT_TRUE(window->messagesChanged());
    EXPECT_EQ(textOf(control("Combo1")), files.messages[1]) << "the label keeps its message";

    click("Combo1");
    EXPECT_TRUE(control("Command3")->isEnabled());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(store::DataDir(dir.path()).loadMessages().value, QStringList{files.messages[0]});
}

TEST_F(Messages, LeavingTheBoxForTheDeleteButtonRegistersFirstAndAnEditedPickCountsAsNone)
{
    start();
    // One click raises two questions: the box loses the focus first, which asks about registering,
    // and then the button asks about deleting. The queued No goes to the first. The second is
    // accepted, yet entry 0 stays, because editing the text dropped the pick.
    prompts.queue(PromptAnswer::No);
    pickEntry("Combo1", 0);
    type("Combo1", QStringLiteral("別の文"));
    click("Command3");
    EXPECT_EQ(prompts.asked, (QList<Prompt>{registerQuestion(QStringLiteral("別の文")), kDeleteNothing}));
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages);
}

TEST_F(Messages, EmptyLinesStayAndRemovingEveryEntryLeavesAnEmptyFile)
{
    files.messages = {QStringLiteral("a"), QString(), QStringLiteral("b")};
    start();
    EXPECT_EQ(entriesOf(control("Combo1")), files.messages);
    type("Combo1", QStringLiteral("c"));
    click("Text1(1)");
    EXPECT_TRUE(window->close());
    // Each entry is written with its own CR LF, so the empty second entry appears as a bare CR LF
    // between a and b.
    EXPECT_EQ(fileBytes(path(store::kMessagesFile)), QByteArray("a\r\n\r\nb\r\nc\r\n"));

    // start() would write the fixture files again and lose what was just saved, so the window is
    // loaded, shown and activated by hand.
    window = load();
    window->show();
    QApplication::setActiveWindow(window.get());
    // The indexes follow the shrinking list: from a, "", b, c, removing 0 leaves "", b, c;
    // removing 1 leaves "", c; removing 1 again leaves only the empty entry.
    for (int entry : {0, 1, 1}) {
        pickEntry("Combo1", entry);
        click("Command3");
    }
    EXPECT_EQ(entriesOf(control("Combo1")), QStringList{QString()});
    pickEntry("Combo1", 0);
    click("Command3");
    EXPECT_EQ(entriesOf(control("Combo1")), QStringList{QString()}) << "an empty entry has no text to remove";
    EXPECT_TRUE(window->close());
    // A list holding one empty entry is a single CR LF, while a list with no entries, checked
    // below, is a file of zero bytes.
    EXPECT_EQ(fileBytes(path(store::kMessagesFile)), QByteArray("\r\n"));

    files.messages = {QStringLiteral("a")};
    files.write(dir.path());
    window = load();
    window->show();
    QApplication::setActiveWindow(window.get());
    pickEntry("Combo1", 0);
    click("Command3");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(fileBytes(path(store::kMessagesFile)), QByteArray());
}

TEST_F(Messages, ARunWithoutChangesLeavesTheFileByteForByte)
{
    files.write(dir.path());
    const QByteArray lfOnly("first\nsecond\n"); // a rewrite would end the lines with CR LF
    // The fixture's messages file is replaced before the window loads, so the two entries picked
    // from below are "first" and "second".
    writeBytes(path(store::kMessagesFile), lfOnly);
    window = load();
    window->show();
    QApplication::setActiveWindow(window.get());
    prompts.queue(PromptAnswer::No);
    type("Combo1", QStringLiteral("新しい文"));
    click("Text1(1)");
    pickEntry("Combo1", 1);
    prompts.queue(PromptAnswer::Cancel);
    click("Command3");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(fileBytes(path(store::kMessagesFile)), lfOnly);
}

TEST_F(Messages, AHundredAndSecondMessageIsRefused)
{
    files.messages.clear();
    for (int i = 1; i <= store::kMessageLimit; ++i)
        files.messages << QStringLiteral("メッセージ%1").arg(i);
    start();
    // The entries are numbered from 1, so this text equals the 101st one. A comparison that
    // stopped short of the last entry would ask to register it.
    type("Combo1", QStringLiteral("メッセージ101"));
    click("Text1(1)");
    EXPECT_TRUE(prompts.asked.isEmpty()) << "the 101st entry is still compared";

    type("Combo1", QStringLiteral("もう一つ"));
    click("Text1(1)");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(prompts.asked[0].text.contains(QStringLiteral("101"))) << prompts.asked[0].text.toStdString();
    EXPECT_EQ(entriesOf(control("Combo1")).size(), store::kMessageLimit);
    EXPECT_EQ(window->labelContent().message, QStringLiteral("もう一つ")) << "it still prints";
    EXPECT_FALSE(window->messagesChanged());
}

TEST_F(Messages, AFailedWriteAtCloseKeepsTheWindowUntilTheUserLetsGo)
{
    start();
    type("Combo1", QStringLiteral("残したい"));
    click("Text1(1)");
    blockFile(path(store::kMessagesFile));

    // The register question was already answered by the click above, so this Cancel goes to the
    // failure message at close, which is asked[1].
    prompts.queue(PromptAnswer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[1].text.contains(store::kMessagesFile)) << prompts.asked[1].text.toStdString();
    EXPECT_EQ(prompts.asked[1].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(entriesOf(control("Combo1")).contains(QStringLiteral("残したい")));

    unblockFile(path(store::kMessagesFile));
    // The failed write left the change pending, so a second close tries again; had it been
    // forgotten, the window would close without writing the message.
    EXPECT_TRUE(window->close()) << "closing again writes again";
    EXPECT_TRUE(store::DataDir(dir.path()).loadMessages().value.contains(QStringLiteral("残したい")));
}

TEST_F(Messages, AFailedWriteAtCloseMayBeLeftBehind)
{
    start();
    type("Combo1", QStringLiteral("捨てる"));
    click("Text1(1)");
    blockFile(path(store::kMessagesFile));
    // OK accepts the loss and lets the window close; Cancel, in the test before, keeps it open.
    prompts.queue(PromptAnswer::Ok);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompts.asked.size(), 2);
}

using SettingsButton = Form1Test;

TEST_F(SettingsButton, WritesTheOffsetCaptionsAsTheyStand)
{
    start();
    click("Command8");
    EXPECT_TRUE(prompts.asked.isEmpty());
    const QList<QByteArray> written = lines(fileBytes(path(store::kSettingsFile)));
    ASSERT_GE(written.size(), 7);
    EXPECT_EQ(written[0], "0") << "unmoved since start-up";
    EXPECT_EQ(written[2], " 0 ");

    auto *h = control<QScrollBar>("HScroll1");
    // The bar already stands at 0, and setting the same value again would signal no change. Going
    // by way of 3 makes the caption be written anew, now with a leading space: "0" becomes " 0".
    h->setValue(3);
    h->setValue(0);
    click("Command8");
    EXPECT_EQ(lines(fileBytes(path(store::kSettingsFile)))[0], " 0");
}

struct SavedCase {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char *name;
    std::vector<Step> steps;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the one where SavedCase is
// declared; otherwise failures print raw bytes.
void PrintTo(const SavedCase &c, std::ostream *os) { *os << c.name; }

class SavedSettings : public Form1Test, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedSettings, ReadBackGiveTheSameOptionStates)
{
    start();
    run(GetParam().steps);
    control<QScrollBar>("HScroll1")->setValue(-12);
    control<QScrollBar>("VScroll1")->setValue(7);
    click("Command8");
    ASSERT_TRUE(prompts.asked.isEmpty());
    // Taken from the first window after the save, as the state a second window loaded from the
    // same folder must reproduce. The blend word is held in the label content, not in the print
    // options, so it is compared separately.
    const PrintOptions saved = window->printOptions();
    const QString word = window->labelContent().blendWord;

    std::unique_ptr<Form1> again = load();
    ASSERT_TRUE(again);
    PrintOptions restored = again->printOptions();
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(again->labelContent().blendWord, word);
}

// The second case picks Option2(1) and then goes back to Option2(0), so the saved state is one
// reached by switching away and returning.
const SavedCase kSavedCases[] = {
    {"TenLabelsOkiGothic",
     {{Do::Click, "Check8"}, {Do::Click, "Check11"}, {Do::Click, "Option2(1)"}, {Do::Type, "Text5", QStringLiteral("複数")}}},
    {"FramelessMincho", {{Do::Click, "Option2(1)"}, {Do::Click, "Option2(0)"}, {Do::Click, "Check9"}}},
};

INSTANTIATE_TEST_SUITE_P(Form1, SavedSettings, ::testing::ValuesIn(kSavedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsButton, AFailedSaveIsShownAndChangesNothing)
{
    start();
    run({{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Type, "Text1(2)", QStringLiteral("新潟県")},
         {Do::Type, "Combo1", QStringLiteral("お知らせ")}, {Do::Type, "Text5", QStringLiteral("新しい")}});
    const LabelContent label = window->labelContent();
    const PrintOptions options = window->printOptions();
    // Leaving the message box for Text5 has already raised the register question, so later counts
    // are taken from here and not from zero.
    const int asked = int(prompts.asked.size());
    blockFile(path(store::kSettingsFile));

    click("Command8");
    ASSERT_EQ(prompts.asked.size(), asked + 1);
    EXPECT_EQ(prompts.asked.last().icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked.last().text.contains(store::kSettingsFile)) << prompts.asked.last().text.toStdString();
    EXPECT_EQ(window->labelContent(), label);
    EXPECT_EQ(window->printOptions(), options);

    unblockFile(path(store::kSettingsFile));
    click("Command8");
    // The count is still the one from the failed save, so the second click raised no further
    // message.
    EXPECT_EQ(prompts.asked.size(), asked + 1) << "the retry works";
    EXPECT_EQ(store::DataDir(dir.path()).loadSettings().value.blendWord, QStringLiteral("新しい"));
}
