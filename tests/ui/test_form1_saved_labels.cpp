// Saved labels through the real window: 保存 (the name asked, saving over), 呼出 in a window started afresh
// for each table mode and sheet, with every reaction's effect, the date rule across days, 削除, damaged label
// files at start-up and at 呼出, and typed names that cannot be file names.

#include "support_form1.h"

#include "store/LabelJson.h"

#include "SystemFiles.h"

#include <QRadioButton>

#include <optional>

using namespace kavrel;
using namespace kavrel::test;

namespace {

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

// Every named control's visible state, except the pickers, whose entries and visibility follow the last
// cell clicked rather than the label, and the saved-label row itself.
QMap<QString, QString> snapshot(const QWidget &window)
{
    QMap<QString, QString> state;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_qs) || name.startsWith(u"List"_qs) || w->isWindow() ||
            QStringList{u"SavedLabelCombo"_qs, u"RecallButton"_qs, u"DeleteLabelButton"_qs}.contains(name))
            continue;
        // Whether a hidden control is enabled shows nowhere.
        QString s = w->isHidden() ? u"hidden"_qs : QStringLiteral("shown, enabled %1").arg(w->isEnabled());
        if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            s += QStringLiteral(" ticked %1").arg(b->isChecked());
        if (auto *e = qobject_cast<const QLineEdit *>(w); e && !qobject_cast<const QComboBox *>(w->parentWidget()))
            s += u" text "_qs + e->text();
        if (auto *c = qobject_cast<const QComboBox *>(w)) {
            s += u" text "_qs + c->currentText() + u" entries"_qs;
            for (int i = 0; i < c->count(); ++i)
                s += u'|' + c->itemText(i);
        }
        if (auto *l = qobject_cast<const QLabel *>(w))
            s += u" caption "_qs + l->text();
        state.insert(name, s);
    }
    return state;
}

void expectSameState(const QMap<QString, QString> &got, const QMap<QString, QString> &want, const QString &apart)
{
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        if (it.key() != apart) {
            EXPECT_EQ(got.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
}

// A label as a clerk composes it, what 保存 proposes for it, and the window it is recalled into.
struct RecallCase {
    const char *name;
    std::vector<Step> compose;
    const char16_t *proposal;
    std::vector<Step> beforeRecall; // puts the fresh window into another mode first
    std::vector<Expect> expected;   // the reactions' effects, beside the whole state compared
    // A control whose state depends on the window's past as well, left out of the whole state compared.
    const char *apart = "";
};

void PrintTo(const RecallCase &c, std::ostream *os) { *os << c.name; }

class SavedLabels : public Form1Test, public ::testing::WithParamInterface<RecallCase> {
protected:
    // A window started again on the same folder: the next day's start, or the same day's.
    void restart(QDate day)
    {
        window->hide();
        window.reset();
        today = day;
        QString error;
        window = load(&error);
        ASSERT_TRUE(window) << error.toStdString();
        ASSERT_TRUE(showSettled(*window));
    }

    void select(const QString &name)
    {
        auto *combo = control<QComboBox>(u"SavedLabelCombo"_qs);
        const int at = combo->findText(name);
        ASSERT_GE(at, 0) << name.toStdString() << " is not listed";
        pickEntry(u"SavedLabelCombo"_qs, at);
        ASSERT_EQ(combo->currentText(), name);
    }

    QString labelFile(const QString &name) const { return path(u"labels/"_qs + name + u".json"_qs); }

    QStringList labelFiles() const { return QDir(path(u"labels"_qs)).entryList(QDir::Files | QDir::System); }
};

TEST_P(SavedLabels, RecalledInAFreshWindowThroughItsControls)
{
    const RecallCase &c = GetParam();
    start();
    run(c.compose);
    const QMap<QString, QString> composed = snapshot(*window);
    const LabelContent label = window->labelContent();
    const PrintOptions options = window->printOptions();

    click(u"SaveLabelButton"_qs);
    ASSERT_EQ(prompts.askedText.size(), 1);
    EXPECT_EQ(prompts.askedText[0], (TextPrompt{u16(u"ラベルの保存"), u16(u"登録ラベルの名前を入力して下さい。"),
                                                u16(c.proposal)}));
    EXPECT_TRUE(prompts.asked.isEmpty());
    const QString name = u16(c.proposal);
    ASSERT_TRUE(QFile::exists(labelFile(name)));

    restart(today);
    run(c.beforeRecall);
    select(name);
    click(u"RecallButton"_qs);

    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(window->labelContent(), label);
    PrintOptions recalled = window->printOptions();
    EXPECT_EQ(recalled, options);
    expectSameState(snapshot(*window), composed, QString::fromUtf8(c.apart));
    check(c.expected);
}

const RecallCase kRecallCases[] = {
    {"single raw rice, 10 Kg, ゴシック",
     {{Do::Click, "Text1(1)"}, {Do::Pick, "List1", 2}, {Do::Click, "Text2(1)"}, {Do::Pick, "List1", 0},
      {Do::Type, "Combo3", u"10 Kg"_qs}, {Do::Click, "Option2(1)"}},
     u"精米 コシヒカリ 10 Kg",
     {{Do::Click, "Check2"}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 3}},
     {{"Check2", Is::Checked, false}, {"Text1(2)", Is::Shown, false}, {"Text1(0)", Is::Text, u"単一原料米"_qs},
      {"Option2(1)", Is::Checked, true}}},
    {"multiple raw rices with the bracketed row 2 and a typed date",
     {{Do::Click, "Check2"}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 1}, {Do::Click, "Text2(2)"},
      {Do::Pick, "List1", 3}, {Do::Click, "Check3"}, {Do::Type, "Combo4", u"R6.3"_qs}},
     u"精米 ななつぼし 5 Kg",
     {},
     {{"Check2", Is::Checked, true}, {"Text4(1)", Is::Text, u"10割"_qs}, {"Text1(2)", Is::Shown, true},
      {"Check3", Is::Enabled, true}, {"Check3", Is::Checked, true}, {"Text1(0)", Is::Text, u"ブレンド米"_qs},
      {"Combo4", Is::Text, u"R6.3"_qs}}},
    {"blend with a bracketed row 3 and a message, recalled over the ten-label sheet",
     {{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 2},
      {Do::Click, "Text4(2)"}, {Do::Pick, "List3", 4}, {Do::Click, "Text1(3)"}, {Do::Pick, "List1", 3},
      {Do::Click, "Text2(3)"}, {Do::Pick, "List1", 1}, {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 6},
      {Do::Click, "Check4"}},
     u"精米 あきたこまち 5 Kg",
     {{Do::Click, "Check8"}},
     {{"Check1", Is::Checked, true}, {"Check2", Is::Enabled, false}, {"Check8", Is::Enabled, false},
      {"Check9", Is::Enabled, false}, {"Check10", Is::Enabled, false}, {"Combo5", Is::Entries, counts(6)},
      {"Combo5", Is::Text, u"6"_qs}, {"Option1(6)", Is::Enabled, false}, {"Text2(1)", Is::Shown, false},
      {"Text4(1)", Is::Text, u"10割"_qs}, {"Check4", Is::Checked, true}, {"Option1(8)", Is::Shown, false}}},
    {"small size, left side only, recalled over blend mode",
     {{Do::Click, "Text2(1)"}, {Do::Pick, "List1", 2}, {Do::Type, "Combo3", u"2 Kg"_qs}, {Do::Click, "Check10"},
      {Do::Click, "Option3(1)"}},
     u"精米 ひとめぼれ 2 Kg",
     {{Do::Click, "Check1"}},
     {{"Check10", Is::Checked, true}, {"Check1", Is::Enabled, false}, {"Check8", Is::Enabled, false},
      {"Option3(1)", Is::Checked, true}, {"Combo5", Is::Text, u"1"_qs}, {"Combo4", Is::Text, u"    06.03.上旬"_qs},
      {"Text4(1)", Is::Shown, false}, {"Combo5", Is::Entries, counts(8)}},
     // Leaving blend mode builds the eight-label count list; the start-up list lacks its "8".
     "Combo5"},
    {"ten-label sheet of brown rice, recalled over the small size",
     {{Do::Click, "Check8"}, {Do::Type, "Combo6", u"玄　　米"_qs}, {Do::Click, "Text2(1)"}, {Do::Pick, "List1", 1},
      {Do::Click, "Check7"}},
     u"玄米 あきたこまち 5 Kg",
     {{Do::Click, "Check10"}, {Do::Click, "Option3(2)"}},
     {{"Check8", Is::Checked, true}, {"Option1(8)", Is::Shown, true}, {"Option1(9)", Is::Shown, true},
      {"Label1", Is::Shown, false}, {"Combo5", Is::Entries, counts(10)}, {"Combo5", Is::Text, u"10"_qs},
      {"Check1", Is::Enabled, false}, {"Check10", Is::Checked, false}, {"Label5(3)", Is::Text, kCaptionBrown}}},
    // The count is written after the modes, whose reactions rebuild the count list.
    {"ten-label sheet with a typed count",
     {{Do::Click, "Check8"}, {Do::Type, "Combo5", u"4"_qs}},
     u"精米 5 Kg",
     {},
     {{"Check8", Is::Checked, true}, {"Combo5", Is::Entries, counts(10)}, {"Combo5", Is::Text, u"4"_qs}}},
    {"frameless",
     {{Do::Click, "Check9"}, {Do::Click, "Text1(1)"}, {Do::Pick, "List1", 3}},
     u"精米 5 Kg",
     {},
     {{"Check9", Is::Checked, true}, {"Text1(0)", Is::Text, QString()}, {"Check1", Is::Enabled, false},
      {"Check8", Is::Enabled, false}}},
};

INSTANTIATE_TEST_SUITE_P(EachMode, SavedLabels, ::testing::ValuesIn(kRecallCases));

// An entry of the date box is made afresh from the day of the start; a typed date is kept as typed.
TEST_F(SavedLabels, TheDateIsTodaysUnlessItWasTyped)
{
    start();
    prompts.queueText(u"entry"_qs);
    click(u"SaveLabelButton"_qs);
    type(u"Combo4"_qs, u"2024.3"_qs);
    prompts.queueText(u"typed"_qs);
    click(u"SaveLabelButton"_qs);
    pickEntry(u"Combo4"_qs, 4);
    prompts.queueText(u"entry 4"_qs);
    click(u"SaveLabelButton"_qs);

    restart(QDate(2024, 11, 25));
    const struct {
        const char *name;
        const char16_t *date;
    } cases[] = {{"entry", u"　令和6年11月下旬"}, {"typed", u"2024.3"}, {"entry 4", u"    2024.11.25"}};
    for (const auto &c : cases) {
        select(QString::fromUtf8(c.name));
        click(u"RecallButton"_qs);
        EXPECT_EQ(control<QComboBox>(u"Combo4"_qs)->currentText(), u16(c.date)) << c.name;
    }
    EXPECT_EQ(control<QLineEdit>(u"Text3(1)"_qs)->text(), u"05年産"_qs) << "the crop year is the rice's, kept as saved";
}

TEST_F(SavedLabels, SavingOverAsksAndKeepsOneFile)
{
    start();
    prompts.queueText(u"Koshi"_qs);
    click(u"SaveLabelButton"_qs);
    const QByteArray first = fileBytes(labelFile(u"Koshi"_qs));

    type(u"Combo3"_qs, u"10 Kg"_qs);
    prompts.queueText(u"KOSHI"_qs); // the same name to a case-blind file system
    prompts.queue(PromptAnswer::No);
    click(u"SaveLabelButton"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], (Prompt{u16(u"ラベルの保存"), u16(u"登録ラベル「Koshi」はもうあります。上書きしますか？"),
                                        PromptIcon::Exclamation, PromptButtons::YesNo}));
    EXPECT_EQ(fileBytes(labelFile(u"Koshi"_qs)), first);

    prompts.queueText(u"koshi"_qs);
    prompts.queue(PromptAnswer::Yes);
    click(u"SaveLabelButton"_qs);
    EXPECT_EQ(labelFiles(), QStringList{u"Koshi.json"_qs});
    const store::Result<LabelRun> saved = store::readLabelJson(fileBytes(labelFile(u"Koshi"_qs)), today);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value.label.netContent, u"10 Kg"_qs);
    EXPECT_EQ(control<QComboBox>(u"SavedLabelCombo"_qs)->currentText(), u"Koshi"_qs);

    // Cancelling the name saves nothing.
    prompts.queueText(std::nullopt);
    click(u"SaveLabelButton"_qs);
    EXPECT_EQ(labelFiles(), QStringList{u"Koshi.json"_qs});
}

// Monday: last week's label, not the first name in sort order, is in the list when the program starts, and
// the clerk's presses up to the questions are counted on the real window.
TEST_F(SavedLabels, LastWeeksLabelIsTwoPressesFromTheQuestions)
{
    start();
    prompts.queueText(u"あきたこまち 2 Kg"_qs); // first in sort order
    click(u"SaveLabelButton"_qs);
    run({{Do::Type, "Text1(1)", u"新潟県"_qs}, {Do::Type, "Text2(1)", u"コシヒカリ"_qs}, {Do::Type, "Combo3", u"10 Kg"_qs}});
    prompts.queueText(u"コシヒカリ 10 Kg"_qs);
    click(u"SaveLabelButton"_qs);
    click(u"Command4"_qs); // the table emptied, then the first label recalled and printed last
    control<QComboBox>(u"SavedLabelCombo"_qs)->setCurrentIndex(0);
    click(u"RecallButton"_qs);
    control<QComboBox>(u"SavedLabelCombo"_qs)->setCurrentText(u"コシヒカリ 10 Kg"_qs);
    click(u"RecallButton"_qs);
    window.reset();

    window = load();
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window.get());
    prompts.asked.clear();
    jobs.clear();
    run({{Do::Click, "RecallButton"}, {Do::Click, "Command7"}}); // the clerk's two presses
    ASSERT_EQ(prompts.asked.size(), 2) << "the sheet and the frame questions, and nothing before them";
    EXPECT_TRUE(prompts.asked[0].text.contains(u"名称「精　　　米」　品種「コシヒカリ」　内容量「10\u00A0Kg」"_qs))
        << prompts.asked[0].text.toStdString();
    ASSERT_EQ(jobs.size(), 1u);
}

TEST_F(SavedLabels, DeleteAsksThenRemoves)
{
    start();
    auto *combo = control<QComboBox>(u"SavedLabelCombo"_qs);
    EXPECT_FALSE(control(u"RecallButton"_qs)->isEnabled()) << "nothing saved yet";
    EXPECT_FALSE(control(u"DeleteLabelButton"_qs)->isEnabled());
    for (const QString &name : {u"a"_qs, u"b"_qs}) {
        prompts.queueText(name);
        click(u"SaveLabelButton"_qs);
    }
    select(u"a"_qs);

    prompts.queue(PromptAnswer::Cancel);
    click(u"DeleteLabelButton"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0], (Prompt{u16(u"ラベルの削除"), u16(u"登録ラベル「a」を削除します。よろしいですか？"),
                                        PromptIcon::Exclamation, PromptButtons::OkCancel}));
    EXPECT_EQ(labelFiles(), (QStringList{u"a.json"_qs, u"b.json"_qs}));

    click(u"DeleteLabelButton"_qs);
    EXPECT_EQ(labelFiles(), QStringList{u"b.json"_qs});
    EXPECT_EQ(entriesOf(combo), QStringList{u"b"_qs});
    click(u"DeleteLabelButton"_qs);
    EXPECT_TRUE(labelFiles().isEmpty());
    EXPECT_FALSE(control(u"RecallButton"_qs)->isEnabled());
    EXPECT_FALSE(control(u"DeleteLabelButton"_qs)->isEnabled());
}

TEST_F(SavedLabels, DamagedFilesAreNamedAndNeverStopTheStart)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"labels"_qs));
    writeBytes(labelFile(u"good"_qs), "{\"netContent\": \"10 Kg\"}");
    writeBytes(labelFile(u"broken"_qs), "{\"netContent\": ");
    writeBytes(labelFile(u"empty"_qs), "");
    // A named pipe would hold the start for ever; on Windows, which has none, a file another program holds.
    std::optional<HeldFile> held;
    if (kNamedPipesInFolders) {
        ASSERT_NO_FATAL_FAILURE(makeNamedPipe(labelFile(u"pipe"_qs)));
    } else {
        writeBytes(labelFile(u"pipe"_qs), "{}");
        held.emplace(labelFile(u"pipe"_qs));
    }

    start();
    ASSERT_EQ(prompts.asked.size(), 1);
    const Prompt &told = prompts.asked[0];
    EXPECT_EQ(told.title, u"登録ラベル"_qs);
    EXPECT_EQ(told.icon, PromptIcon::Exclamation);
    for (const char *named : {"labels/broken.json", "labels/empty.json", "labels/pipe.json"})
        EXPECT_TRUE(told.text.contains(QString::fromUtf8(named))) << named << " in " << told.text.toStdString();
    EXPECT_FALSE(told.text.contains(u"good"_qs));
    EXPECT_EQ(entriesOf(control(u"SavedLabelCombo"_qs)), QStringList{u"good"_qs});

    // Damaged after the start: 呼出 names it and changes nothing.
    const LabelContent before = window->labelContent();
    writeBytes(labelFile(u"good"_qs), "{\"rows\": 5}");
    click(u"RecallButton"_qs);
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[1].title, u16(u"ラベルの呼出"));
    EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Stop);
    EXPECT_TRUE(prompts.asked[1].text.contains(u"labels/good.json"_qs)) << prompts.asked[1].text.toStdString();
    // The reason is the catalogue's whatever the locale (the suite runs under C).
    EXPECT_TRUE(prompts.asked[1].text.contains(u16(u"項目「rows」: 行オブジェクトの配列が必要ですが、数値 です")))
        << prompts.asked[1].text.toStdString();
    EXPECT_EQ(window->labelContent(), before);
}

// Hundreds of bad files: the first few are named and the rest counted, so the message fits the screen.
TEST_F(SavedLabels, ALongListOfDamagedFilesIsCutShortWithACount)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"labels"_qs));
    for (int i = 0; i < 582; ++i)
        writeBytes(labelFile(u"bad%1"_qs.arg(i, 3, 10, QChar(u'0'))), "{");
    start();
    ASSERT_EQ(prompts.asked.size(), 1);
    const QString &text = prompts.asked[0].text;
    EXPECT_EQ(text.count(u"labels/bad"_qs), 5) << text.toStdString();
    EXPECT_TRUE(text.contains(u16(u"ほかに 577 個のファイルも読み込めませんでした（全部で 582 個）"))) << text.toStdString();
    EXPECT_LT(text.count(u'\n'), 30);
}

// A typed name is never used as a path: refused with the reason, and nothing written anywhere.
TEST_F(SavedLabels, NamesThatCannotBeFileNamesAreRefused)
{
    start();
    const QStringList folderBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const struct {
        QString typed;
        const char16_t *reason;
    } cases[] = {
        {u"../set"_qs, u"「/」は名前に使えません"},
        {u"..\\set"_qs, u"「\\」は名前に使えません"},
        {u".."_qs, u"「.」"},
        {u"a"_qs + QChar(0) + u"b"_qs, u"U+0000"},
        {u"改\n行"_qs, u"U+000A"},
        {QString(41, u'米'), u"名前が長すぎます"},
        {u"　"_qs, u"名前が空です"},
        {u"COM1"_qs, u"機器の名前"},
    };
    for (const auto &c : cases) {
        prompts.queueText(c.typed);
        click(u"SaveLabelButton"_qs);
        ASSERT_FALSE(prompts.asked.isEmpty()) << c.typed.toStdString();
        const Prompt told = prompts.asked.takeLast();
        EXPECT_EQ(told.title, u16(u"ラベルの保存"));
        EXPECT_EQ(told.icon, PromptIcon::Stop);
        EXPECT_TRUE(told.text.contains(u16(c.reason))) << c.typed.toStdString() << ": " << told.text.toStdString();
    }
    EXPECT_TRUE(labelFiles().isEmpty());
    QStringList folderAfter = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    folderAfter.removeAll(u"labels"_qs);
    EXPECT_EQ(folderAfter, folderBefore) << "labels/../set.json would be set.json here";

    // A name the proposal holds a "/" for is offered without it.
    click(u"Text2(1)"_qs);
    type(u"Text2(1)"_qs, u"A/B"_qs);
    prompts.queueText(std::nullopt);
    click(u"SaveLabelButton"_qs);
    EXPECT_EQ(prompts.askedText.last().proposal, u"精米 A_B 5 Kg"_qs);
    // A proposal longer than a name may be is cut to the limit, so OK saves it as offered.
    type(u"Text2(1)"_qs, QString(45, u'米'));
    click(u"SaveLabelButton"_qs);
    EXPECT_EQ(prompts.askedText.last().proposal, u"精米 "_qs + QString(37, u'米'));
    EXPECT_EQ(labelFiles(), QStringList{u"精米 "_qs + QString(37, u'米') + u".json"_qs});
}

} // namespace
