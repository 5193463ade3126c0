// The main window as it opens: every control's state after start-up, what stored settings change, and the
// start-up faults that stop the program before any window is shown.

#include "support_form1.h"

#include "SystemFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// Builds an expected list from plain literals. They hold Japanese text, so they are decoded as
// UTF-8, and their order is kept because the lists are compared entry by entry.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

// Takes a snapshot of a folder as file name to content. Comparing two snapshots shows a file that
// was added, removed or changed; subfolders are not looked into.
QMap<QString, QByteArray> folderBytes(const QString &path)
{
    QMap<QString, QByteArray> bytes;
    for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
        bytes[f.fileName()] = fileBytes(f.filePath());
    return bytes;
}

} // namespace

using StartUp = Form1Test;

TEST_F(StartUp, EveryControlHasItsStartUpState)
{
    // The lambda runs at once: it writes the data files and takes the snapshot before the window
    // exists. Taken after load(), the snapshot would already contain whatever start-up had
    // written, and the comparison at the end would prove nothing.
    const auto before = [this] {
        files.write(dir.path());
        return folderBytes(dir.path());
    }();
    QString error;
    window = load(&error);
    ASSERT_TRUE(window) << error.toStdString();
    window->show();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("精米表示 Kavrel"));
    QStringList origins(files.origins.cbegin(), files.origins.cend());
    // Each row names a control, the property to look at and the value expected. Some values depend
    // on each other: the crop years run from 06 down to 01 and go on with 30 and 29, because Reiwa
    // 1 (2019) follows Heisei 30 (2018), and the year offered first in Text3(1) is 05, one below
    // the newest entry. Combo5 shows 8 although its entries begin at 7.
    check({
        {"Combo6", Is::Text, QStringLiteral("精　　　米")},
        {"Combo6", Is::Entries, nameChoices()},
        {"Check1", Is::Checked, false},
        {"Check1", Is::Enabled, true},
        {"Check1", Is::Text, QStringLiteral("ﾌﾞﾚﾝﾄﾞ")},
        {"Check2", Is::Checked, false},
        {"Check2", Is::Enabled, true},
        {"Text1(0)", Is::Text, QStringLiteral("単一原料米")},
        {"Text1(1)", Is::Shown, true},
        {"Text2(1)", Is::Shown, true},
        {"Text3(1)", Is::Text, QStringLiteral("05年産")},
        {"Text3(1)", Is::Shown, true},
        {"Text4(1)", Is::Shown, false},
        {"Check3", Is::Enabled, false},
        {"Check6", Is::Enabled, false},
        {"Check6", Is::Checked, false},
        {"Combo3", Is::Text, QStringLiteral("5 Kg")},
        {"Combo3", Is::Entries, netContentChoices()},
        {"Check7", Is::Checked, false},
        {"Label5(3)", Is::Text, QStringLiteral("精米時期")},
        {"Combo4", Is::Text, QStringLiteral("　令和6年3月上旬")},
        {"Text6", Is::Text, QStringLiteral("販売者0")},
        {"Text7", Is::Text, QStringLiteral("住所0")},
        {"Text8", Is::Text, QStringLiteral("TEL 0")},
        {"Text6", Is::Enabled, false},
        {"Command9", Is::Enabled, true},
        {"Combo1", Is::Text, QString()},
        {"Combo1", Is::Entries, files.messages},
        {"Command3", Is::Enabled, false},
        {"List1", Is::Shown, true},
        {"List1", Is::Entries, origins},
        {"List2", Is::Shown, false},
        {"List2", Is::Entries, texts({"06年産", "05年産", "04年産", "03年産", "02年産", "01年産", "30年産", "29年産"})},
        {"List3", Is::Shown, false},
        {"List3", Is::Entries, shareChoices()},
        {"Label10", Is::Text, QStringLiteral("0")},
        {"Label11", Is::Text, QStringLiteral("0")},
        {"Option1(0)", Is::Checked, true},
        {"Option1(7)", Is::Shown, true},
        {"Option1(7)", Is::Enabled, true},
        {"Option1(8)", Is::Shown, false},
        {"Option1(9)", Is::Shown, false},
        {"Label1", Is::Shown, true},
        {"Label1", Is::Text, QStringLiteral("A-4 8枚")},
        {"Combo5", Is::Text, QStringLiteral("8")},
        {"Combo5", Is::Entries, texts({"7", "6", "5", "4", "3", "2", "1  "})},
        {"Command7", Is::Text, QStringLiteral("印　刷")},
        {"Command8", Is::Text, QStringLiteral("記憶設定 ")},
        {"Option2(0)", Is::Checked, true},
        {"Option2(1)", Is::Checked, false},
        {"Text5", Is::Text, QStringLiteral("ブレンド米")},
        {"Check8", Is::Checked, false},
        {"Check8", Is::Text, QStringLiteral("A4-10枚")},
        {"Check9", Is::Checked, false},
        {"Check9", Is::Text, QStringLiteral(" 外ワク･販売者なし")},
        {"Check10", Is::Checked, false},
        {"Check10", Is::Text, QStringLiteral("小サイズ16枚")},
        {"Option3(0)", Is::Checked, true},
        {"Check11", Is::Checked, false},
        {"Check11", Is::Text, QStringLiteral(" OKI")},
    });
    // Only the first ingredient row is open at the start. isHidden() asks about the control's own
    // state; isVisible() would also be false when merely a parent is hidden.
    for (int row = 2; row <= 5; ++row)
        for (const char *column : {"Text1", "Text2", "Text3", "Text4"}) {
            // Gives names such as "Text1(2)": the column's name, then the row in brackets.
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row);
            EXPECT_TRUE(control(name)->isHidden()) << name.toStdString();
        }
    EXPECT_EQ(control("Check7")->toolTip(), QStringLiteral("精米年月日 ←→ 調製年月日"));
    auto *hscroll = control<QScrollBar>("HScroll1");
    // The same limits apply to stored offsets: the fault case OffsetBeyond200 expects a settings
    // file with 201 to be refused.
    EXPECT_EQ(hscroll->minimum(), -200);
    EXPECT_EQ(hscroll->maximum(), 200);
    EXPECT_EQ(hscroll->value(), 0);
    // These must agree with the controls checked above: row 1 is the only row shown, and List1 is
    // the only one of the three lists shown.
    EXPECT_EQ(window->currentRow(), 1);
    EXPECT_EQ(window->pickerList(), 1);
    EXPECT_FALSE(window->messagesChanged());

    // The label's data has to say what the controls say: the crop year of Text3(1), and the date
    // caption for polishing.
    const LabelContent label = window->labelContent();
    EXPECT_EQ(label.row(1).cropYear, QStringLiteral("05年産"));
    EXPECT_EQ(label.dateCaption, kCaptionPolished);
    const PrintOptions options = window->printOptions();
    // With the fixture's own settings, the options read from the controls equal
    // default-constructed ones, so a new option whose default differs from its control's first
    // state fails here.
    EXPECT_EQ(options, PrintOptions{});

    EXPECT_EQ(folderBytes(dir.path()), before) << "start-up only reads";
}

// Under the C locale of the tests and, in a second run (test_form1_startup_ja), under ja_JP.UTF-8: the date
// box offers the short date as numbers either way, never "5 Mar 2024".
TEST_F(StartUp, TheShortDateEntryIsNumericUnderTheSystemSetting)
{
    start();
    const QStringList entries = entriesOf(control(u"Combo4"_qs));
    // Fatal on purpose, since at(5) below must not run on a shorter list.
    ASSERT_EQ(entries.size(), 8);
    // The four leading blanks belong to the entry. The locale's name is printed so that a failure
    // tells which of the two runs it came from.
    EXPECT_EQ(entries.at(5), u"    2024/03/05"_qs) << "system locale " << QLocale::system().name().toStdString();
}

// Checks the layout at every depth, each control against its direct parent, and goes on after a
// failure so that one run reports all controls that stick out.
TEST_F(StartUp, ControlsLieInsideTheWindowAndTheirFrames)
{
    start();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Skipped are windows of their own, whose geometry is in screen coordinates, unnamed
        // widgets, and the inner parts of Qt's controls, which Qt names with "qt_" and places
        // itself.
        if (w->isWindow() || w->objectName().isEmpty() || !w->parentWidget()
            || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // geometry() is in the parent's coordinates, and so is the parent's rect(), which starts
        // at 0,0. A control at x 10 and 50 wide covers 10 to 59, so it fails in a parent 55 wide.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << w->objectName().toStdString() << " sticks out of its parent";
    }
}

TEST_F(StartUp, OpensOnTheSampleFiles)
{
    loadFilesOf(QStringLiteral(KAVREL_SOURCE_DIR "/data"));
    // A fatal failure inside a helper only leaves the helper. Without this return the test would
    // go on with no usable window.
    if (HasFatalFailure())
        return;

    // The expected values are read back through the store, not written out here, so the sample
    // files can be edited without touching this test.
    const store::DataDir data(dir.path());
    const store::StoredList origins = data.loadOrigins().value;
    EXPECT_EQ(entriesOf(control("List1")), QStringList(origins.cbegin(), origins.cend()));
    EXPECT_EQ(window->shownSeller(), data.loadFirstSeller().value);
    EXPECT_EQ(entriesOf(control("Combo1")), data.loadMessages().value);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// One stored setting and what it must do to the controls. The function changes the fixture's
// default settings, so a case names only what differs from them.
struct StoredCase {
    const char *name;
    std::function<void(store::Settings &)> store;
    std::vector<Expect> expected;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages; without it the struct would appear as raw bytes.
void PrintTo(const StoredCase &c, std::ostream *os) { *os << c.name; }

class StoredSettings : public Form1Test, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, AreRestoredThroughTheControlsReactions)
{
    // The settings must be changed before start(); the window sees only what is in the files when
    // it loads.
    GetParam().store(files.settings);
    start();
    check(GetParam().expected);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// The cases look beyond the restored control at what it brings about. Ten labels per sheet sets
// the count to 10, shows two more start positions and disables three check boxes; frameless clears
// Text1(0) and leaves the count at 8. An offset of 5 is shown as " 5", with a blank where -7 has
// its sign, while the untouched start-up caption is plain "0".
const StoredCase kStoredCases[] = {
        StoredCase{"TenLabels", [](store::Settings &s) { s.tenPerSheet = true; },
                   {{"Check8", Is::Checked, true},
                    {"Combo5", Is::Text, QStringLiteral("10")},
                    {"Combo5", Is::Entries, texts({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"})},
                    {"Option1(8)", Is::Shown, true},
                    {"Option1(9)", Is::Shown, true},
                    {"Label1", Is::Shown, false},
                    {"Check1", Is::Enabled, false},
                    {"Check9", Is::Enabled, false},
                    {"Check10", Is::Enabled, false}}},
        StoredCase{"Frameless", [](store::Settings &s) { s.frameless = true; },
                   {{"Check9", Is::Checked, true},
                    {"Text1(0)", Is::Text, QString()},
                    {"Check1", Is::Enabled, false},
                    {"Check8", Is::Enabled, false},
                    {"Combo5", Is::Text, QStringLiteral("8")}}},
        StoredCase{"OkiAndGothic", [](store::Settings &s) { s.okiPosition = true; s.fontChoice = 1; },
                   {{"Check11", Is::Checked, true},
                    {"Option2(0)", Is::Checked, false},
                    {"Option2(1)", Is::Checked, true},
                    {"Option1(0)", Is::Checked, true},
                    {"Option3(0)", Is::Checked, true}}},
        // Setting the bar rewrites a caption only when the value differs from 0.
        StoredCase{"Offsets", [](store::Settings &s) { s.offsetXText = QStringLiteral("5"); s.offsetYText = QStringLiteral("-7"); },
                   {{"Label10", Is::Text, QStringLiteral(" 5")}, {"Label11", Is::Text, QStringLiteral("-7")}}},
        StoredCase{"LongBlendWordStaysWhole", [](store::Settings &s) { s.blendWord = QStringLiteral("複数原料米です"); },
                   {{"Text5", Is::Text, QStringLiteral("複数原料米です")}}}};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Form1, StoredSettings, ::testing::ValuesIn(kStoredCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartUp, StoredOptionsReachThePrintOptions)
{
    // The values go by position: the two offsets as text, three switches, the font and the blend
    // word. A member inserted in the middle of Settings would shift them.
    files.settings = {QStringLiteral("12"), QStringLiteral("-7"), true, false, true, 1, QStringLiteral("ブレンド")};
    start();
    const PrintOptions options = window->printOptions();
    // Stored as the text "12", it arrives as a number.
    EXPECT_EQ(options.offsetX, 12);
    EXPECT_EQ(options.offsetY, -7);
    EXPECT_TRUE(options.tenPerSheet);
    EXPECT_TRUE(options.okiPosition);
    EXPECT_EQ(options.fontChoice, 1);
    // No count is stored; 10 follows from the ten-per-sheet switch, and it stays text as in
    // Combo5.
    EXPECT_EQ(options.labelCount, QStringLiteral("10"));
    EXPECT_EQ(window->labelContent().blendWord, QStringLiteral("ブレンド"));
}

TEST_F(StartUp, AStoredFontOtherThanZeroOrOneSelectsNeitherButton)
{
    files.write(dir.path());
    // Written as raw bytes over the good file. The sixth of the seven lines is the font, here 2,
    // and the last is the blend word.
    writeBytes(path(store::kSettingsFile), "0\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n 2 \r\nx\r\n");
    window = load();
    ASSERT_TRUE(window);
    check({{"Option2(0)", Is::Checked, false}, {"Option2(1)", Is::Checked, false}});
    // With neither button chosen, printing falls back to font 0.
    EXPECT_EQ(window->printOptions().fontChoice, 0);
}

TEST_F(StartUp, AnEmptyMessageFileIsAnEmptyList)
{
    // No messages is a valid state and start-up goes on; a missing message file is a fault
    // (NoMessages below).
    files.messages.clear();
    start();
    EXPECT_EQ(entriesOf(control("Combo1")), QStringList());
    EXPECT_EQ(textOf(control("Combo1")), QString());
}

struct FaultCase {
    const char *name;
    const char *file;
    QByteArray bytes; // replaces the file; empty: the file is removed
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class StartUpFault : public Form1Test, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StartUpFault, StopsWithAMessageNamingTheFileAndNoWindow)
{
    // A full set of good files is written first, so the one replaced or removed below is the only
    // possible cause of the stop.
    files.write(dir.path());
    const QString file = QString::fromUtf8(GetParam().file);
    if (GetParam().bytes.isEmpty())
        ASSERT_TRUE(QFile::remove(path(file)));
    else
        writeBytes(path(file), GetParam().bytes);
    // Counted before and compared after, because other top-level widgets may exist already. The
    // count includes hidden ones, so a window built but never shown is noticed too.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());

    QString error;
    window = load(&error);

    EXPECT_FALSE(window);
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    ASSERT_EQ(prompts.asked.size(), 1);
    // The caller gets the same text that the user was shown.
    EXPECT_EQ(prompts.asked[0].text, error);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore) << "a window was left behind";
}

// Each case breaks one file in one way: missing, a line short (six settings lines where seven are
// needed), a value just past its limit (201), or unreadable content. The 512 zero bytes need the
// size constructor, as a QByteArray made from a literal ends at the first zero and would be empty,
// which here means "remove the file". In the bad-byte case the backslash of \r ends the \x80
// escape; a hex digit directly after it would be taken into the number.
const FaultCase kFaultCases[] = {FaultCase{"NoOrigins", "santi.data", {}}, FaultCase{"NoVarieties", "hinsyu.data", {}},
                      FaultCase{"NoMessages", "mess1.data", {}}, FaultCase{"NoSettings", "set.data", {}},
                      FaultCase{"NoSellers", "namae.data", {}},
                      FaultCase{"SixSettingsLines", "set.data", "0\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"},
                      FaultCase{"OffsetBeyond200", "set.data", "201\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nx\r\n"},
                      FaultCase{"OffsetNotANumber", "set.data", "0\r\nabc\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nx\r\n"},
                      FaultCase{"TwoSellerLines", "namae.data", "a\r\nb\r\n"},
                      FaultCase{"BadByteInTheFirstSeller", "namae.data", "a\r\n\x80\r\nc\r\nd\r\n"},
                      FaultCase{"PowerCutZeros", "set.data", QByteArray(512, '\0')}};

// A named pipe, read normally, would wait for a writer for ever.
TEST_F(StartUp, APipeInPlaceOfADataFileDoesNotHoldTheStart)
{
    if (!kNamedPipesInFolders)
        GTEST_SKIP() << kNoPipesOnWindows << "; checked instead: a data file another program holds stops the "
                     << "start with its reason (StartUp.ADataFileAnotherProgramHoldsStopsTheStart)";
    files.write(dir.path());
    // The name has to be free first: a pipe cannot be created over an existing file.
    ASSERT_TRUE(QFile::remove(path(store::kMessagesFile)));
    // Ends the test if the helper fails, so the start is not tried on a folder without the pipe.
    ASSERT_NO_FATAL_FAILURE(makeNamedPipe(path(store::kMessagesFile)));
    QElapsedTimer timer;
    timer.start();
    QString error;
    window = load(&error);
    // In milliseconds; it catches a start that waits for a while and then gives up.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(window);
    EXPECT_TRUE(error.startsWith(u"データファイル「mess1.data」を読み込めません：この名前で置かれているのはファイルではなく、名前付きパイプ（FIFO）です。"_qs))
        << error.toStdString();
    ASSERT_EQ(prompts.asked.size(), 1);
}

// As Excel holds a workbook it has open: on Windows the file cannot be read at all.
TEST_F(StartUp, ADataFileAnotherProgramHoldsStopsTheStart)
{
    if (!HeldFile::holds())
        GTEST_SKIP() << "POSIX has no locks that keep a file from being read; a data file that cannot be read is "
                        "checked there as a named pipe (StartUp.APipeInPlaceOfADataFileDoesNotHoldTheStart)";
    files.write(dir.path());
    // A named variable, so the object lives until the test ends and is there while load() runs; an
    // unnamed temporary would be gone at the semicolon. The file is written before it is held.
    const HeldFile held(path(store::kMessagesFile));
    QString error;
    window = load(&error);
    EXPECT_FALSE(window);
    EXPECT_TRUE(error.startsWith(u"データファイル「mess1.data」を読み込めません：ファイルがほかのプログラムに使われています。"_qs))
        << error.toStdString();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].text, error);
}

// The prefix is the same as for the stored settings; the suite's name keeps the two groups apart.
INSTANTIATE_TEST_SUITE_P(Form1, StartUpFault, ::testing::ValuesIn(kFaultCases),
    [](const auto &info) { return std::string(info.param.name); });
