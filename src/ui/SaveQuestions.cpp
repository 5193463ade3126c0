/*
 * Turns a save plan into the questions it calls for and then into the save itself. askAndSave goes
 * through the plan's lists and returns at the first refusal, so the data folder is written to only
 * after each question that applied got a positive answer. The functions before it build texts from
 * the plan and the window's words; they neither ask nor write.
 */
#include "ui/SaveQuestions.h"

#include "store/TextFile.h"

#include <algorithm>

namespace kavrel {

namespace {

// Any name but the two lists gets the seller wording, so a further data file that can lose lines
// needs a case here. The messages file has its own text in lossQuestion when it comes first.
QString fileWhat(const QString &fileName)
{
    if (fileName == store::kOriginsFile)
        return QStringLiteral("産地のファイル");
    if (fileName == store::kVarietiesFile)
        return QStringLiteral("品種のファイル");
    return QStringLiteral("販売者の登録ファイル");
}

bool writesLists(const store::SavePlan &plan)
{
    return std::any_of(plan.files.cbegin(), plan.files.cend(),
                       [](const store::FileBytes &f) { return f.fileName == store::kOriginsFile; });
}

// The same characters as the store refuses, said box by box in the window's words.
QString unstorableText(const store::SavePlan &plan, const SaveWords &words)
{
    // Each distinct field gets the index of its first appearance: fields A, B, A become boxes 0,
    // 1, 0. The lambda turns these numbers back into the window's names.
    QList<store::Field> boxes;
    QList<store::UnstorableCharacter> found;
    for (const store::UnstorableField &u : plan.unstorable) {
        if (!boxes.contains(u.field))
            boxes << u.field;
        found << store::UnstorableCharacter{boxes.indexOf(u.field), u.character};
    }
    return store::unstorableInBoxes(found, [&](qsizetype box) { return words.boxOf(boxes[box]); }, words.saveButton);
}

// Needs at least one loss, as it reads the first; askAndSave checks that before the call.
Prompt lossQuestion(const store::SavePlan &plan, const QString &title)
{
    const store::FileLoss &first = plan.losses.first();
    if (first.fileName == store::kMessagesFile)
        return Prompt::confirm(
            title,
            QStringLiteral("メッセージが %1 件あります。").arg(first.kept + first.beyond.count)
                + store::lostBeyondLimit(first.kept, first.beyond, QStringLiteral("件"))
                + QStringLiteral("\n\nこのまま終了しますか？\n"
                                 "「キャンセル」で画面に戻ります。不要なメッセージを「削」で削除してから閉じて下さい。"));
    QStringList losses;
    QString names;
    for (const store::FileLoss &f : plan.losses) {
        losses << QStringLiteral("%1「%2」は %3 行あります。").arg(fileWhat(f.fileName), f.fileName).arg(f.kept + f.beyond.count)
                      + store::lostBeyondLimit(f.kept, f.beyond, QStringLiteral("行"));
        names += QStringLiteral("「%1」").arg(f.fileName);
    }
    if (writesLists(plan))
        losses << QStringLiteral("（保存されるのは、1〜%1 行目の産地・品種と、%2〜%3 行目のメイン画面の販売者です。）")
                      .arg(store::kListSize)
                      .arg(store::kListSize + 1)
                      .arg(store::kListFileLines);
    return Prompt::confirm(title, losses.join(u'\n')
                                      + QStringLiteral("\n\nこのまま保存しますか？\n"
                                                       "「キャンセル」で保存をやめます（入力した内容は画面に残ります）。"
                                                       "%1 行目からの行が必要なときは、先に%2を別の名前で複製しておいて下さい。")
                                            .arg(first.kept + 1)
                                            .arg(names));
}

Prompt changeQuestion(const store::SavePlan &plan, const SaveWords &words)
{
    QString names;
    for (const QString &f : plan.changedOnDisk)
        names += QStringLiteral("「%1」").arg(f);
    // Both texts go in with a single arg call, so a %2 inside a file name is not taken for a place
    // to fill.
    return Prompt::confirm(words.title,
                           QStringLiteral("データファイル%1は、読み込んだ後にほかのプログラムで変更されています。\n"
                                          "上書きすると、その変更は消えます。\n\n上書きして保存しますか？\n%2")
                               .arg(names, words.onOverwriteCancel));
}

} // namespace

SaveAnswer askAndSave(Prompts &prompts, const store::DataDir &dir, const store::SavePlan &plan, const SaveWords &words)
{
    // Without boxOf there is no name to give a box, and calling an empty std::function would
    // throw; the plan then goes on to the store as it is.
    if (words.boxOf && !plan.unstorable.isEmpty()) {
        prompts.ask(Prompt::stop(words.title, unstorableText(plan, words)));
        return {SaveOutcome::Refused, {}};
    }
    if (!plan.losses.isEmpty() && !isPositive(prompts.ask(lossQuestion(plan, words.title))))
        return {SaveOutcome::LossDeclined, {}};
    if (!plan.changedOnDisk.isEmpty() && !isPositive(prompts.ask(changeQuestion(plan, words))))
        return {SaveOutcome::ChangeKept, {}};
    // The error goes back to the caller even when showFailure keeps it off the screen.
    if (const store::Status saved = dir.save(plan); !saved.ok()) {
        if (words.showFailure)
            prompts.ask(Prompt::stop(words.title, saved.error));
        return {SaveOutcome::Failed, saved.error};
    }
    return {SaveOutcome::Saved, {}};
}

} // namespace kavrel
