// Saves while another program holds a file the writer replaces, as Excel holds a data file it has open and a
// PDF viewer the PDF it shows, which on Windows nobody else may replace: for every writer and each of its
// files the save is refused with the Japanese reason, the folder stays byte for byte as it was, the windows
// go on with what was typed, and once the file is let go the same save goes through.

#include "support_writers.h"

#include "SystemFiles.h"

using namespace kavrel;
using namespace kavrel::test;

namespace {

class HeldFiles : public WriterTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        if (!HeldFile::holds())
            GTEST_SKIP() << "POSIX has no locks that keep a file from being replaced; saves failing below the "
                            "program are checked there with the fault library (test_save_faults)";
        start();
        writeBytes(path(u"labels.pdf"_qs), "%PDF earlier");
    }
};

TEST_P(HeldFiles, ASaveOverAHeldFileIsRefusedAndTheNextTryGoesThrough)
{
    const QString writer = QString::fromLatin1(GetParam());
    change(writer);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    for (const QString &file : filesOf(writer)) {
        SCOPED_TRACE(file.toStdString());
        prompts.asked.clear();
        if (writer == u"messages")
            prompts.queue(PromptAnswer::Cancel); // asked only when the save failed: stay
        bool saved = true;
        {
            const HeldFile held(path(file));
            saved = save(writer);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(snapshot(dir.path()), before) << "the folder changed";
        ASSERT_EQ(prompts.asked.size(), 1);
        const Prompt &shown = prompts.asked[0];
        EXPECT_EQ(shown.title, titleOf(writer));
        EXPECT_EQ(shown.icon, writer == u"messages" ? PromptIcon::Exclamation : PromptIcon::Stop);
        EXPECT_TRUE(shown.text.contains(file)) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(u"ファイルがほかのプログラムに使われています"_qs)) << shown.text.toStdString();
        expectGoingOn(writer);
        if (HasFailure())
            return;
    }
    prompts.asked.clear();
    EXPECT_TRUE(save(writer));
    EXPECT_NE(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, HeldFiles, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
