// The one way a window saves a data file: the questions about a plan, in their order, and what each answer
// leaves on disk.

#include "ui/SaveQuestions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support_files.h"
#include "ScriptedPrompts.h"

using namespace kavrel;

namespace {

// The variable exists only so that the call runs before main starts the tests. googletest owns the
// environment from then on and deletes it, so nothing here may.
[[maybe_unused]] const auto *const appEnvironment = ::testing::AddGlobalTestEnvironment(new test::AppEnvironment);

// No case expects Final. It is what kindOf returns for a question it does not recognise, so a
// reworded or additional question makes the order comparison fail.
enum class Asked { Unstorable, Loss, Change, Failure, Final };

// Answers are used up in order. The rows that leave them empty still get past their questions, so
// an unscripted question counts as accepted.
struct OrderCase {
    const char *name;
    bool unstorable;   // a character the file cannot hold (refused by box, or by the store's sentence)
    bool named;        // the window names its boxes
    bool loss;
    bool changed;
    QList<PromptAnswer> answers;
    QList<Asked> asked;
    SaveOutcome outcome;
};

Asked kindOf(const Prompt &p)
{
    // Buttons are looked at first: a message with only OK tells something, and the Shift_JIS
    // wording separates a refusal by box from a failed save. Everything else is a question and is
    // told apart by its sentence.
    if (p.buttons == PromptButtons::Ok)
        return p.text.startsWith(u"シフトJIS"_qs) ? Asked::Unstorable : Asked::Failure;
    if (p.text.contains(u"保存されずに消えます"_qs))
        return Asked::Loss;
    return p.text.contains(u"ほかのプログラムで変更されています"_qs) ? Asked::Change : Asked::Final;
}

TEST(SaveQuestions, AskedInOneOrderAndEachCancelWritesNothing)
{
    // In the fourth row the window cannot name the box, so the character is not refused up front:
    // loss and change are asked and accepted, then the save fails and its message comes third.
    // With named boxes the same plan stops at the first message.
    const OrderCase cases[] = {
        {"nothing to ask: saved", false, false, false, false, {}, {}, SaveOutcome::Saved},
        {"loss, then change, then saved", false, false, true, true, {}, {Asked::Loss, Asked::Change}, SaveOutcome::Saved},
        {"named characters are refused before anything else", true, true, true, true, {}, {Asked::Unstorable},
         SaveOutcome::Refused},
        {"unnamed characters: the questions, then the store's refusal", true, false, true, true, {},
         {Asked::Loss, Asked::Change, Asked::Failure}, SaveOutcome::Failed},
        {"cancel to the loss asks nothing more", false, false, true, true, {PromptAnswer::Cancel}, {Asked::Loss},
         SaveOutcome::LossDeclined},
        {"cancel to the change", false, false, true, true, {PromptAnswer::Ok, PromptAnswer::Cancel},
         {Asked::Loss, Asked::Change}, SaveOutcome::ChangeKept},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each row, so a file saved by an earlier row cannot be mistaken for
        // one written by this one.
        QTemporaryDir tmp;
        const store::DataDir dir(tmp.path());
        store::SavePlan plan;
        if (c.unstorable) {
            // An emoji has no place in Shift_JIS. Such a plan carries a fault and no file
            // contents, while the other branch has contents and no fault.
            plan.unstorable = {{store::Field::seller(1, 0), u"😀"_qs}};
            plan.fault = u"データファイル「namae.data」に書けない文字があります"_qs;
        } else {
            plan.files = {{store::kSellersFile, "A\r\n"}};
        }
        if (c.loss)
            plan.losses = {{store::kSellersFile, store::kRegisterLines, {2, u"本店"_qs}}};
        if (c.changed)
            plan.changedOnDisk = {store::kSellersFile};
        SaveWords words(u"販売者登録"_qs, u"「キャンセル」で保存をやめます。"_qs);
        // Setting boxOf is what makes the refusal come first; left unset, the same characters
        // surface only when saving. The position shown counts from 1.
        if (c.named)
            words.boxOf = [](const store::Field &f) { return u"上から%1番目"_qs.arg(f.index + 1); };

        ScriptedPrompts prompts(c.answers);
        const SaveAnswer answer = askAndSave(prompts, dir, plan, words);

        QList<Asked> asked;
        for (const Prompt &p : prompts.asked) {
            asked << kindOf(p);
            EXPECT_EQ(p.title, u"販売者登録"_qs);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(answer.outcome, c.outcome);
        // The file exists exactly when the outcome is Saved, so each cancel, refusal and failure
        // is also checked on disk.
        EXPECT_EQ(QFile::exists(dir.filePath(store::kSellersFile)), c.outcome == SaveOutcome::Saved);
        if (c.outcome == SaveOutcome::Failed) {
            EXPECT_EQ(answer.error, plan.fault);
        }
    }
}

// The messages file asks about its loss in its own words, and a failure the caller reports is not shown.
TEST(SaveQuestions, MessagesLossInItsOwnWordsAndAFailureLeftToTheCaller)
{
    QTemporaryDir tmp;
    // The folder "gone" is never created, so the write fails after the question has been accepted.
    const store::DataDir dir(tmp.path() + u"/gone"_qs);
    store::SavePlan plan;
    plan.files = {{store::kMessagesFile, "A\r\n"}};
    // Two messages are lost beyond the limit of 101, so the question must speak of 103 in all and
    // of number 102 as the first one dropped.
    plan.losses = {{store::kMessagesFile, store::kMessageLimit, {2, u"古いメッセージ"_qs}}};
    SaveWords words(u"終了"_qs, u"「キャンセル」では保存しません。"_qs);
    // With this off the loss question remains the only prompt, and the caller learns of the
    // failure from the outcome and an error that names the file.
    words.showFailure = false;
    ScriptedPrompts prompts;

    const SaveAnswer answer = askAndSave(prompts, dir, plan, words);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0],
              Prompt::confirm(u"終了"_qs,
                              u"メッセージが 103 件あります。保存できるのは 101 件までのため、102 件目からの 2 件"
                              "（「古いメッセージ」など）は保存されずに消えます。\n\nこのまま終了しますか？\n"
                              "「キャンセル」で画面に戻ります。不要なメッセージを「削」で削除してから閉じて下さい。"_qs));
    EXPECT_EQ(answer.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(answer.error.contains(store::kMessagesFile)) << answer.error.toStdString();
}

} // namespace
