// Data files that change under the program (another program on a shared folder) and a message file longer
// than the program keeps: no save overwrites or drops anything without asking.

#include "support_writers.h"

using namespace kavrel;
using namespace kavrel::test;

namespace {

class SharedFiles : public WriterTest {};

class ChangedOnDisk : public SharedFiles, public ::testing::WithParamInterface<const char *> {};

TEST_P(ChangedOnDisk, TheSaveSaysSoAndAsks)
{
    const QString writer = QString::fromLatin1(GetParam());
    const QString file = filesOf(writer).last();
    start();
    change(writer); // the register reads its file again when it opens: the other program comes after that
    // Another program writes the file after this one read it.
    const QByteArray theirs = cp932Lines(QStringList(15, u"別のパソコンで保存"_qs));
    writeBytes(path(file), theirs);

    prompts.queue(PromptAnswer::Cancel);
    if (writer == u"messages")
        prompts.queue(PromptAnswer::Cancel); // and do not end without the list either
    const bool letGo = save(writer);
    if (writer == u"messages") {
        EXPECT_FALSE(letGo) << "the main window stays";
    }
    ASSERT_GE(prompts.asked.size(), 1);
    const Prompt &asked = prompts.asked[0];
    EXPECT_EQ(asked.title, titleOf(writer));
    EXPECT_EQ(asked.icon, PromptIcon::Exclamation);
    EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(asked.text.startsWith(u"データファイル「"_qs + file + u"」"_qs)) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(u"ほかのプログラムで変更されています"_qs));
    EXPECT_EQ(fileBytes(path(file)), theirs) << "Cancel keeps the other program's file";
    expectGoingOn(writer);

    // Asked again on the next save; OK overwrites.
    prompts.asked.clear();
    EXPECT_TRUE(save(writer));
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].text.contains(u"ほかのプログラムで変更されています"_qs));
    EXPECT_NE(fileBytes(path(file)), theirs);

    // What this program saved itself is not a change by another one.
    if (writer != u"messages") {
        change(writer);
        EXPECT_TRUE(save(writer));
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ChangedOnDisk, ::testing::Values("settings", "lists", "register", "messages"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST_F(SharedFiles, AFileRewrittenWithTheSameContentIsNoChange)
{
    start();
    const QByteArray same = fileBytes(path(store::kSettingsFile));
    writeBytes(path(store::kSettingsFile), same);
    change(u"settings"_qs);
    EXPECT_TRUE(save(u"settings"_qs));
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
