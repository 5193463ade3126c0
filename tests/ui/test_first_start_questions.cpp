// The first start's questions: what the clerk is asked, in which order, and what ends in the working folder.

#include "Cp932Files.h"
#include "ScriptedPrompts.h"
#include "store/FirstStart.h"
#include "ui/FirstStart.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kavrel;
using kavrel::test::cp932Lines;
using kavrel::test::fileBytes;
using kavrel::test::writeBytes;

namespace {

struct NewFolder {
    QTemporaryDir samples, root, old, broken;
    QString work = QDir(root.path()).filePath(u"作業"_qs);
    NewFolder()
    {
        QDir().mkpath(work);
        for (const QString &name : store::dataFileNames())
            writeBytes(QDir(samples.path()).filePath(name), cp932Lines({u"見本"_qs}));
        // Same file name as a sample but another line in it, so the bytes read back tell which
        // folder supplied the file.
        writeBytes(QDir(old.path()).filePath(u"namae.data"_qs), cp932Lines({u"前の店"_qs}));
        writeBytes(QDir(broken.path()).filePath(u"set.data"_qs), QByteArray(16, '\0'));
    }
    QByteArray inWork(const char *name) const { return fileBytes(QDir(work).filePath(QString::fromUtf8(name))); }
};

// Serves only the failure output: when the number of questions is wrong, the texts show which ones
// came.
QStringList textsOf(const QList<Prompt> &asked)
{
    QStringList out;
    for (const Prompt &p : asked)
        out << p.text;
    return out;
}

} // namespace

TEST(FirstStart, NoLeavesTheSamplesAndAsksNothingMore)
{
    NewFolder f;
    ScriptedPrompts prompts({PromptAnswer::No});
    welcomeNewFolder(prompts, f.work, f.samples.path());

    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(prompts.asked[0].text.contains(u"set.data、santi.data、hinsyu.data、namae.data、mess1.data"_qs));
    EXPECT_TRUE(prompts.askedFolder.isEmpty());
    // The working folder started empty, so this sample line was put there by the call itself,
    // although the answer was No.
    EXPECT_EQ(f.inWork("namae.data"), cp932Lines({u"見本"_qs}));
}

TEST(FirstStart, ABadFolderIsSaidThenAnotherIsPicked)
{
    NewFolder f;
    // Yes wants an old folder, the first Ok goes back to the picker after the refusal, the second
    // closes the report.
    ScriptedPrompts prompts({PromptAnswer::Yes, PromptAnswer::Ok, PromptAnswer::Ok});
    prompts.queueFolder(f.broken.path());
    prompts.queueFolder(f.old.path());
    welcomeNewFolder(prompts, f.work, f.samples.path());

    ASSERT_EQ(prompts.asked.size(), 3) << textsOf(prompts.asked).join(u"\n---\n"_qs).toStdString();
    EXPECT_EQ(prompts.askedFolder.size(), 2);
    EXPECT_EQ(prompts.askedFolder[1].start, f.broken.path()); // the picker opens where the clerk last looked
    EXPECT_TRUE(prompts.asked[1].text.startsWith(u"データファイル「set.data」"_qs)) << prompts.asked[1].text.toStdString();
    EXPECT_EQ(prompts.asked[1].buttons, PromptButtons::OkCancel);
    // The five names split into those taken over and those still samples: one from the old folder,
    // four left.
    EXPECT_EQ(prompts.asked[2].text,
              QString(u"フォルダー「%1」から次のデータファイルを取り込みました：\nnamae.data\n\n"
                      u"見本のままのファイル：set.data、santi.data、hinsyu.data、mess1.data\n\n"
                      u"元のフォルダーのファイルはそのまま残っています。"_qs)
                  .arg(QDir::toNativeSeparators(f.old.path())));
    EXPECT_EQ(f.inWork("namae.data"), cp932Lines({u"前の店"_qs}));
    // The refused folder held a set.data too; finding the sample here shows that nothing of it was
    // copied.
    EXPECT_EQ(f.inWork("set.data"), cp932Lines({u"見本"_qs}));
}

TEST(FirstStart, CancellingThePickerStartsOnTheSamples)
{
    NewFolder f;
    // No folder is queued, so the picker comes back without one; no second question may follow.
    ScriptedPrompts prompts({PromptAnswer::Yes});
    welcomeNewFolder(prompts, f.work, f.samples.path());
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.askedFolder.size(), 1);
    for (const QString &name : store::dataFileNames())
        EXPECT_EQ(f.inWork(name.toUtf8().constData()), cp932Lines({u"見本"_qs}));
}

TEST(FirstStart, AFolderWithoutDataFilesSaysHowToStart)
{
    NewFolder f;
    const QString samples = f.samples.path();
    // Empty: where the samples are, and the launcher only where there is one.
    for (const bool launcher : {true, false}) {
        const QString text = noDataFilesMessage(f.work, samples, launcher);
        EXPECT_TRUE(text.contains(u"「%1」"_qs.arg(QDir::toNativeSeparators(f.work)))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"set.data、santi.data、hinsyu.data、namae.data、mess1.data"_qs));
        EXPECT_TRUE(text.contains(u"見本のデータファイルはフォルダー「%1」"_qs.arg(QDir::toNativeSeparators(samples))));
        EXPECT_EQ(text.contains(u"kavrel-launch"_qs), launcher) << text.toStdString();
    }
    // This path is never created, so the sentence about the samples must drop out even with a
    // launcher.
    const QString gone = QDir(f.root.path()).filePath(u"見本なし"_qs);
    EXPECT_FALSE(noDataFilesMessage(f.work, gone, true).contains(u"見本のデータファイルはフォルダー"_qs));
    // One file is enough for the window to name what else is missing.
    writeBytes(QDir(f.work).filePath(u"mess1.data"_qs), cp932Lines({u"新米"_qs}));
    EXPECT_EQ(noDataFilesMessage(f.work, samples, true), QString());
}
