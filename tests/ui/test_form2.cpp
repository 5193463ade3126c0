#include "ui/Form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support_files.h"
#include "QtPrinting.h"
#include "ScriptedPrompts.h"
#include "WidgetDriver.h"

using namespace kavrel;
using store::Seller;
using store::StoredList;

using test::cp932Lines;
using test::fileBytes;
using test::writeBytes;

namespace {

// Registered while static objects are initialised, since GoogleTest needs its environments before
// the tests run. GoogleTest owns the object and deletes it; the pointer is there so that the call
// can stand at namespace scope.
[[maybe_unused]] const auto *const appEnvironment = ::testing::AddGlobalTestEnvironment(new test::AppEnvironment);

// Turns the stored list into the type the expected lists have, so that they can be compared whole,
// empty entries included.
QStringList listLines(const StoredList &list)
{
    return QStringList(list.begin(), list.end());
}

QStringList sellerLines(const Seller &s)
{
    return {s.name, s.address, s.phone};
}

// A working directory with both list files and the main window's side: its two lists, as start-up loads
// them, and the seller it shows now (not the one the files were last written with).
struct ListEditor : ::testing::Test, kavrel::test::WidgetDriver {
    // Looks up form at each call, so click() and control() act on the new window after startUp()
    // has replaced the old one.
    QWidget *driven() const override { return form.get(); }

    QTemporaryDir dir;
    // These two lists are shared with the window: a successful save changes them, and a failed or
    // cancelled one must leave them as they are.
    StoredList originList;
    StoredList varietyList;
    // Differs from oldSeller in all three lines, so the bytes of a file tell which seller was
    // written. The 髙 in the name is in CP932 but not in the basic JIS X 0208 set, so a narrower
    // encoding would show.
    Seller shownSeller{u"髙橋米穀店"_qs, u"東京都千代田区１－２"_qs, u"ＴＥＬ　03-1234-5678"_qs};
    Seller oldSeller{u"旧販売者"_qs, u"旧住所"_qs, u"旧電話"_qs};
    QStringList origins10{u"国内産"_qs, u"新潟県"_qs, u"北海道"_qs, u"秋田県"_qs, u"宮城県"_qs,
                          u"山形県"_qs, u"富山県"_qs, u"石川県"_qs, u"福井県"_qs, u"千葉県"_qs};
    QStringList varieties35;
    ScriptedPrompts prompts;
    // Declared last and so destroyed first, while the lists, the seller and the prompts that the
    // window was given still exist.
    std::unique_ptr<Form2> form;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // From index 3 on, an entry carries its own index, up to 品種34, so an entry that slips to
        // another place is noticed.
        for (int i = 0; i < store::kListSize; ++i)
            varieties35 << (i < 3 ? QStringList{u"コシヒカリ"_qs, u"あきたこまち"_qs, u"ひとめぼれ"_qs}[i]
                                  : u"品種%1"_qs.arg(i));
        writeBytes(path(store::kOriginsFile), cp932Lines(origins10)); // a short file: no seller lines either
        writeBytes(path(store::kVarietiesFile), cp932Lines(varieties35 + sellerLines(oldSeller)));
        startUp();
    }

    // As start-up does: both lists read from the files as they are now, for a new window.
    void startUp()
    {
        // ASSERT needs a function that returns void, so the results go into members. It leaves
        // just this function: after a failed load, form is still the earlier window, or null in
        // SetUp. The lists are assigned in place before the new window is made, so it starts from
        // the new contents.
        const store::DataDir data(dir.path());
        const auto o = data.loadOrigins();
        const auto v = data.loadVarieties();
        ASSERT_TRUE(o.ok()) << o.error.toStdString();
        ASSERT_TRUE(v.ok()) << v.error.toStdString();
        originList = o.value;
        varietyList = v.value;
        form = makeForm(data);
    }

    std::unique_ptr<Form2> makeForm(const store::DataDir &data)
    {
        auto f = std::make_unique<Form2>([this] { return shownSeller; }, data, prompts);
        f->setAttribute(Qt::WA_DeleteOnClose, false); // the fixture owns it; the close box test makes its own
        takeSaves(f.get());
        return f;
    }

    // As the main window does: a saved list replaces its own.
    void takeSaves(Form2 *f)
    {
        QObject::connect(f, &Form2::saved, [this](EditedList which, const StoredList &list) {
            (which == EditedList::Origins ? originList : varietyList) = list;
        });
    }

    void open(EditedList which) { form->openFor(which, originList, varietyList); }

    QString path(const QString &file) const { return dir.filePath(file); }
    // Gives null when no box has that name; the names run from Text1(0) to Text1(34).
    QLineEdit *box(int i) const { return form->findChild<QLineEdit *>(u"Text1(%1)"_qs.arg(i)); }
};

TEST_F(ListEditor, WindowHasItsBoxesInTwoColumnsAndItsTexts)
{
    EXPECT_EQ(form->windowTitle(), u"産地・品種"_qs);
    EXPECT_TRUE(form->isWindow());
    // There are 1440 twips to the inch, so at 96 dpi the width 1575 becomes 105 pixels, the height
    // 270 becomes 18 and the row step 300 becomes 20.
    const auto twipsY = [&](int t) { return qRound(t * form->logicalDpiY() / 1440.0); };
    const auto twipsX = [&](int t) { return qRound(t * form->logicalDpiX() / 1440.0); };
    for (int i = 0; i < store::kListSize; ++i) {
        ASSERT_NE(box(i), nullptr) << i;
        EXPECT_EQ(box(i)->width(), twipsX(1575)) << i;
        EXPECT_EQ(box(i)->height(), twipsY(270)) << i;
    }
    // The whole distance is rounded once. At 100 dpi, 19 steps of 300 twips are 396 pixels, while
    // 19 times a rounded step of 21 would be 399.
    EXPECT_EQ(box(19)->y() - box(0)->y(), twipsY(19 * 300));
    EXPECT_EQ(box(20)->y(), box(0)->y()); // the right column starts at the top again
    EXPECT_EQ(box(34)->y() - box(20)->y(), twipsY(14 * 300));
    EXPECT_GT(box(20)->x(), box(0)->x() + box(0)->width());
    EXPECT_EQ(box(34)->x(), box(20)->x());

    // Looked up without a name, so this takes the first label found; a further label in the window
    // could change which one is tested.
    const auto *instruction = form->findChild<QLabel *>();
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(),
              u"変更したい位置へカーソルを移動させて上書きします。　その後で下の変更ボタンを押して下さい。"_qs);
    EXPECT_EQ(instruction->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_GT(instruction->y(), box(34)->y());
    EXPECT_EQ(control<QPushButton>(u"Command1"_qs)->text(), u"変更"_qs);
    EXPECT_EQ(control<QPushButton>(u"Command2"_qs)->text(), u"キャンセル"_qs);
}

TEST_F(ListEditor, SavingTheOriginsRewritesBothFilesWithTheShownSeller)
{
    open(EditedList::Origins);
    ASSERT_TRUE(form->isVisible());
    // A file of 10 lines gives 10 entries and 25 empty boxes.
    EXPECT_EQ(box(9)->text(), u"千葉県"_qs);
    EXPECT_EQ(box(10)->text(), QString());
    box(1)->setText(u"新潟県（魚沼）"_qs);
    box(34)->setText(u"外国産，米国"_qs);
    click(u"Command1"_qs);

    QStringList expected = origins10;
    expected[1] = u"新潟県（魚沼）"_qs;
    while (expected.size() < store::kListSize)
        expected << QString();
    expected[34] = u"外国産，米国"_qs;
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), cp932Lines(expected + sellerLines(shownSeller)));
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), cp932Lines(varieties35 + sellerLines(shownSeller)));
    EXPECT_EQ(listLines(originList), expected);
    EXPECT_EQ(listLines(varietyList), varieties35);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(ListEditor, TheOtherListRefillsTheBoxesAndIsTheOneSaved)
{
    open(EditedList::Origins);
    box(0)->setText(u"捨てられる入力"_qs);
    open(EditedList::Varieties); // the other button while the window is open
    EXPECT_EQ(form->editedList(), EditedList::Varieties);
    EXPECT_EQ(box(0)->text(), u"コシヒカリ"_qs);
    EXPECT_EQ(box(34)->text(), u"品種34"_qs);
    box(2)->setText(u"ゆめぴりか"_qs);
    click(u"Command1"_qs);

    QStringList varieties = varieties35;
    varieties[2] = u"ゆめぴりか"_qs;
    QStringList origins = origins10;
    while (origins.size() < store::kListSize)
        origins << QString();
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), cp932Lines(varieties + sellerLines(shownSeller)));
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), cp932Lines(origins + sellerLines(shownSeller)));
    EXPECT_EQ(listLines(varietyList), varieties);
    EXPECT_EQ(listLines(originList), origins);
}

TEST_F(ListEditor, CancelAndCloseBoxWriteNothing)
{
    const QByteArray santi = fileBytes(path(store::kOriginsFile));
    const QByteArray hinsyu = fileBytes(path(store::kVarietiesFile));
    const StoredList origins = originList;

    // Cancel hides; the next opening shows the lists in memory again, not the typing.
    open(EditedList::Origins);
    box(0)->setText(u"取り消す入力"_qs);
    click(u"Command2"_qs);
    EXPECT_FALSE(form->isVisible());
    open(EditedList::Origins);
    EXPECT_EQ(box(0)->text(), u"国内産"_qs);

    // The close box destroys the window.
    QPointer<Form2> closing = new Form2([this] { return shownSeller; }, store::DataDir(dir.path()), prompts);
    takeSaves(closing);
    closing->openFor(EditedList::Origins, originList, varietyList);
    closing->findChild<QLineEdit *>(u"Text1(0)"_qs)->setText(u"閉じる前の入力"_qs);
    EXPECT_TRUE(closing->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());

    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), santi);
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), hinsyu);
    EXPECT_EQ(originList, origins);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// A save that cannot write reports the file, keeps the window with the typing and the old files and lists,
// and a retry after the cause is gone succeeds.
TEST_F(ListEditor, FailedSaveKeepsFilesListsAndTyping)
{
    const struct {
        const char *what;
        QString blockedFile; // replaced by a directory of that name
    } cases[] = {{"edited file blocked", store::kOriginsFile}, {"other file blocked", store::kVarietiesFile}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray santi = fileBytes(path(store::kOriginsFile));
        const QByteArray hinsyu = fileBytes(path(store::kVarietiesFile));
        const StoredList origins = originList;
        ASSERT_TRUE(QFile::rename(path(c.blockedFile), path(c.blockedFile + u".keep"_qs)));
        ASSERT_TRUE(QDir(dir.path()).mkdir(c.blockedFile));
        prompts.asked.clear();

        open(EditedList::Origins);
        box(5)->setText(u"新しい産地"_qs);
        click(u"Command1"_qs);

        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
        EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
        EXPECT_TRUE(prompts.asked[0].text.contains(c.blockedFile)) << prompts.asked[0].text.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box(5)->text(), u"新しい産地"_qs);
        EXPECT_EQ(originList, origins);

        ASSERT_TRUE(QDir(dir.path()).rmdir(c.blockedFile));
        ASSERT_TRUE(QFile::rename(path(c.blockedFile + u".keep"_qs), path(c.blockedFile)));
        EXPECT_EQ(fileBytes(path(store::kOriginsFile)), santi);
        EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), hinsyu);

        click(u"Command1"_qs); // the retry
        EXPECT_EQ(prompts.asked.size(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(originList[5], u"新しい産地"_qs);
        EXPECT_TRUE(fileBytes(path(store::kOriginsFile)).contains(test::cp932(u"新しい産地"_qs)));
    }
}

TEST_F(ListEditor, FailedSaveIntoAMissingFolder)
{
    const QString gone = dir.filePath(u"gone"_qs);
    auto lost = makeForm(store::DataDir(gone));
    lost->openFor(EditedList::Varieties, originList, varietyList);
    lost->findChild<QLineEdit *>(u"Text1(0)"_qs)->setText(u"ササニシキ"_qs);
    QTest::mouseClick(lost->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);

    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_TRUE(lost->isVisible());
    EXPECT_EQ(lost->findChild<QLineEdit *>(u"Text1(0)"_qs)->text(), u"ササニシキ"_qs);
    EXPECT_EQ(varietyList[0], u"コシヒカリ"_qs);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// A list file longer than its 35 entries and three seller lines (edited by hand, written by another tool)
// loses its further lines on a save only when the user says so: one question for both files, since both are
// rewritten. Cancel writes nothing and keeps the typing.
TEST_F(ListEditor, LinesBeyondTheSellerLinesAreDroppedOnlyWhenTheUserSaysSo)
{
    QStringList origins35 = origins10;
    while (origins35.size() < store::kListSize)
        origins35 << u"産地%1"_qs.arg(origins35.size());
    const QByteArray santi = cp932Lines(origins35 + sellerLines(oldSeller)
                                        + QStringList{u"沖縄県（手書きで追記）"_qs, QString(), u"鹿児島県"_qs, QString()});
    const QByteArray hinsyu = cp932Lines(varieties35 + sellerLines(oldSeller) + QStringList{u"  ゆめぴりか"_qs});
    writeBytes(path(store::kOriginsFile), santi);
    writeBytes(path(store::kVarietiesFile), hinsyu);
    startUp();
    open(EditedList::Varieties);
    box(2)->setText(u"つや姫"_qs);

    prompts.queue(PromptAnswer::Cancel);
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0],
              (Prompt{u"産地・品種"_qs,
                      u"産地のファイル「santi.data」は 41 行あります。保存できるのは 38 行までのため、39 行目からの 3 行"
                      "（「沖縄県（手書きで追記）」など）は保存されずに消えます。\n"
                      "品種のファイル「hinsyu.data」は 39 行あります。保存できるのは 38 行までのため、39 行目からの 1 行"
                      "（「ゆめぴりか」など）は保存されずに消えます。\n"
                      "（保存されるのは、1〜35 行目の産地・品種と、36〜38 行目のメイン画面の販売者です。）\n\n"
                      "このまま保存しますか？\n"
                      "「キャンセル」で保存をやめます（入力した内容は画面に残ります）。"
                      "39 行目からの行が必要なときは、先に「santi.data」「hinsyu.data」を別の名前で複製しておいて下さい。"_qs,
                      PromptIcon::Exclamation, PromptButtons::OkCancel}));
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), santi) << "Cancel writes nothing";
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), hinsyu);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box(2)->text(), u"つや姫"_qs);
    EXPECT_EQ(varietyList[2], u"ひとめぼれ"_qs);

    // Asked again; OK saves, after which there is nothing more to lose.
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[1].text, prompts.asked[0].text);
    QStringList varieties = varieties35;
    varieties[2] = u"つや姫"_qs;
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), cp932Lines(origins35 + sellerLines(shownSeller)));
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), cp932Lines(varieties + sellerLines(shownSeller)));
    EXPECT_EQ(varietyList[2], u"つや姫"_qs);
    EXPECT_FALSE(form->isVisible());
    open(EditedList::Origins);
    click(u"Command1"_qs);
    EXPECT_EQ(prompts.asked.size(), 2) << prompts.asked.last().text.toStdString();
}

// Saving one list rewrites the other file too, so its further lines are asked about; the edited file, with
// nothing to lose, is not named.
TEST_F(ListEditor, OnlyTheFileThatWouldLoseLinesIsNamed)
{
    const QByteArray hinsyu = cp932Lines(varieties35 + sellerLines(oldSeller) + QStringList{u"ササニシキ"_qs});
    writeBytes(path(store::kVarietiesFile), hinsyu);
    startUp();
    const QByteArray santi = fileBytes(path(store::kOriginsFile));
    open(EditedList::Origins);
    box(0)->setText(u"新潟県産"_qs);

    prompts.queue(PromptAnswer::Cancel);
    click(u"Command1"_qs);
    ASSERT_EQ(prompts.asked.size(), 1);
    const QString &text = prompts.asked[0].text;
    EXPECT_TRUE(text.startsWith(u"品種のファイル「hinsyu.data」は 39 行あります。"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"（「ササニシキ」など）"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(store::kOriginsFile)) << text.toStdString();
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), santi);
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), hinsyu);
    EXPECT_EQ(box(0)->text(), u"新潟県産"_qs);
}

// Files of 38 lines, however they end, and short ones save without a question.
TEST_F(ListEditor, NothingToLoseSavesWithoutAsking)
{
    const QByteArray full = cp932Lines(varieties35 + sellerLines(oldSeller));
    QByteArray noLastEnd = full;
    noLastEnd.chop(2);
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"exactly 38 lines", full},
        {"the last line without its line end", noLastEnd},
        {"an empty line after them, as Windows leaves", full + "\r\n"},
        {"blank lines after them", full + " \r\n\t\r\n\r\n"},
        {"entries only, no seller lines", cp932Lines(varieties35)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path(store::kVarietiesFile), c.bytes);
        writeBytes(path(store::kOriginsFile), c.bytes);
        startUp();
        prompts.asked.clear();
        open(EditedList::Origins);
        click(u"Command1"_qs);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
        EXPECT_EQ(fileBytes(path(store::kOriginsFile)), cp932Lines(varieties35 + sellerLines(shownSeller)));
        EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), cp932Lines(varieties35 + sellerLines(shownSeller)));
    }
}

// Every character the list files cannot hold, with the box it stands in: the window's boxes by column and
// place, the main window's seller lines that are written with them. Nothing is written, the typing stays.
TEST_F(ListEditor, EveryUnstorableCharacterIsNamedWithItsBox)
{
    const QByteArray originsBefore = fileBytes(path(store::kOriginsFile));
    const QByteArray varietiesBefore = fileBytes(path(store::kVarietiesFile));
    shownSeller.address = u"𠮷田町1-2"_qs;
    open(EditedList::Varieties);
    box(2)->setText(u"ひとめ😀ぼれ😀"_qs);
    box(24)->setText(u"쌀"_qs);
    click("Command1");

    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.asked[0].text.split(u'\n').mid(1), (QStringList{
                                                              u"・左の列の上から3番目：「😀」（U+1F600）"_qs,
                                                              u"・右の列の上から5番目：「쌀」（U+C300）"_qs,
                                                              u"・販売者（メイン画面の2行目）：「𠮷」（U+20BB7）"_qs,
                                                          }));
    EXPECT_EQ(fileBytes(path(store::kOriginsFile)), originsBefore);
    EXPECT_EQ(fileBytes(path(store::kVarietiesFile)), varietiesBefore);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box(2)->text(), u"ひとめ😀ぼれ😀"_qs);
}

} // namespace
