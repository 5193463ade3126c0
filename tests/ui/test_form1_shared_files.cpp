// Data files that change under the program (another program on a shared folder) and a message file longer
// than the program keeps: no save overwrites or drops anything without asking.

#include "support_form1.h"

#include "ui/Form2.h"
#include "ui/Form3.h"

#include <QPushButton>
#include <QScrollBar>

using namespace kavrel;
using namespace kavrel::test;

namespace {

class SharedFiles : public Form1Test {
protected:
    template <class T>
    static T *inside(QWidget *w, const char *name)
    {
        T *c = w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        if (!c)
            ADD_FAILURE() << "no " << name;
        return c;
    }

    // Makes a change and saves it as the user does; false when the window did not let go (messages only).
    bool save(const QString &writer)
    {
        if (writer == u"settings") {
            control<QScrollBar>("HScroll1")->setValue(9);
            click("Command8");
        } else if (writer == u"lists") {
            if (!window->listEditor() || !window->listEditor()->isVisible())
                click("Command1");
            inside<QLineEdit>(window->listEditor(), "Text1(6)")->setText(u"岩手県"_qs);
            QTest::mouseClick(inside<QPushButton>(window->listEditor(), "Command1"), Qt::LeftButton);
        } else if (writer == u"register") {
            if (!window->sellerRegister() || !window->sellerRegister()->isVisible())
                click("Command9");
            inside<QLineEdit>(window->sellerRegister(), "Text3(2)")->setText(u"TEL 999"_qs);
            QTest::mouseClick(inside<QPushButton>(window->sellerRegister(), "Command1"), Qt::LeftButton);
        } else if (writer == u"messages") {
            if (!window->messagesChanged()) {
                type("Combo1", u"本日精米"_qs);
                click("Command4");
            }
            return window->close();
        }
        return true;
    }
};

struct ChangedCase {
    const char *writer;
    QString file;
    QString title;
};

class ChangedOnDisk : public SharedFiles, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedOnDisk, TheSaveSaysSoAndAsks)
{
    const ChangedCase &c = GetParam();
    const QString writer = QString::fromLatin1(c.writer);
    start();
    if (writer == u"register")
        click("Command9"); // the register reads the file again when it opens: the change comes after that
    // Another program writes the file after this one read it.
    const QByteArray theirs = cp932Lines(QStringList(15, u"別のパソコンで保存"_qs));
    writeBytes(path(c.file), theirs);

    if (writer == u"messages") {
        type("Combo1", u"本日精米"_qs);
        click("Command4"); // leaving the box registers it (answered Yes)
        ASSERT_TRUE(window->messagesChanged());
    }
    prompts.asked.clear();
    prompts.queue(PromptAnswer::Cancel);
    if (writer == u"messages")
        prompts.queue(PromptAnswer::Cancel); // and do not end without the list either
    const bool letGo = save(writer);
    if (writer == u"messages")
        EXPECT_FALSE(letGo);
    ASSERT_GE(prompts.asked.size(), 1);
    const Prompt &asked = prompts.asked[0];
    EXPECT_EQ(asked.title, c.title);
    EXPECT_EQ(asked.icon, PromptIcon::Exclamation);
    EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(asked.text.startsWith(u"データファイル「"_qs + c.file + u"」"_qs)) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(u"ほかのプログラムで変更されています"_qs));
    EXPECT_EQ(fileBytes(path(c.file)), theirs) << "Cancel keeps the other program's file";
    EXPECT_TRUE(window->isVisible());

    // Asked again on the next save; OK overwrites.
    prompts.asked.clear();
    EXPECT_TRUE(save(writer));
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].text.contains(u"ほかのプログラムで変更されています"_qs));
    EXPECT_NE(fileBytes(path(c.file)), theirs);

    // What this program saved itself is not a change by another one.
    if (writer != u"messages") {
        prompts.asked.clear();
        save(writer);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
    }
}

const ChangedCase kChanged[] = {
    {"settings", u"set.data"_qs, u"記憶設定"_qs},
    {"lists", u"hinsyu.data"_qs, u"産地・品種"_qs},
    {"register", u"namae.data"_qs, u"販売者登録"_qs},
    {"messages", u"mess1.data"_qs, u"終了"_qs},
};

INSTANTIATE_TEST_SUITE_P(EveryWriter, ChangedOnDisk, ::testing::ValuesIn(kChanged),
                         [](const ::testing::TestParamInfo<ChangedCase> &info) { return std::string(info.param.writer); });

TEST_F(SharedFiles, AFileRewrittenWithTheSameContentIsNoChange)
{
    start();
    const QByteArray same = fileBytes(path(store::kSettingsFile));
    writeBytes(path(store::kSettingsFile), same);
    save(u"settings"_qs);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(SharedFiles, MessagesBeyondTheFileLimitAreDroppedOnlyWhenTheUserSaysSo)
{
    for (int i = 0; i < 104; ++i)
        files.messages << u"メッセージ%1"_qs.arg(i);
    files.write(dir.path());
    writeBytes(path(store::kMessagesFile), cp932Lines(files.messages)); // the writer would keep 101
    window = load();
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(entriesOf(control("Combo1")).size(), 106);
    pickEntry("Combo1", 0);
    click("Command3"); // removes the first: the list is changed and holds 105

    prompts.asked.clear();
    prompts.queue(PromptAnswer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].title, u"終了"_qs);
    EXPECT_TRUE(prompts.asked[0].text.startsWith(
        u"メッセージが 105 件あります。保存できるのは 101 件までのため、102 件目からの 4 件（「メッセージ100」など）は保存されずに消えます。"_qs))
        << prompts.asked[0].text.toStdString();
    EXPECT_EQ(store::DataDir(dir.path()).loadMessages().value.size(), 106) << "nothing written yet";

    EXPECT_TRUE(window->close());
    const QStringList kept = store::DataDir(dir.path()).loadMessages().value;
    EXPECT_EQ(kept.size(), 101);
    EXPECT_EQ(kept.last(), u"メッセージ99"_qs);
}

} // namespace
