/*
 * Two questions to put before a save, each returning true when the save may go on. Both first
 * collect the affected files and return without a prompt if there are none; otherwise a single
 * message names them all and the answer decides. Nothing is written here.
 */
#include "ui/OverwriteCheck.h"

namespace kavrel {

bool confirmOverwrite(Prompts &prompts, const store::DataDir &dir, const QStringList &fileNames, const QString &title,
                      const QString &onCancel)
{
    const QStringList changed = dir.changedOnDisk(fileNames);
    if (changed.isEmpty())
        return true;
    QString names;
    for (const QString &f : changed)
        names += QStringLiteral("「%1」").arg(f);
    // Both texts go into one arg() call, so a percent sign in a file name is not taken for a
    // placeholder.
    const PromptAnswer answer = prompts.ask(
        {title,
         QStringLiteral("データファイル%1は、読み込んだ後にほかのプログラムで変更されています。\n"
                        "上書きすると、その変更は消えます。\n\n上書きして保存しますか？\n%2")
             .arg(names, onCancel),
         PromptIcon::Exclamation, PromptButtons::OkCancel});
    return isPositive(answer);
}

bool confirmDropBeyond(Prompts &prompts, const QString &title, qsizetype kept, const QList<FileBeyond> &files,
                       const QString &note)
{
    QStringList losses;
    QString names;
    for (const FileBeyond &f : files) {
        if (f.beyond.count == 0)
            continue;
        // kept + count is the file's total: with 15 lines kept and 3 beyond, the message says 18.
        losses << QStringLiteral("%1「%2」は %3 行あります。").arg(f.what, f.fileName).arg(kept + f.beyond.count)
                      + store::lostBeyondLimit(kept, f.beyond, QStringLiteral("行"));
        names += QStringLiteral("「%1」").arg(f.fileName);
    }
    if (losses.isEmpty())
        return true;
    // Added only after the empty check, so a note by itself never causes a question.
    if (!note.isEmpty())
        losses << note;
    const PromptAnswer answer = prompts.ask(
        {title,
         losses.join(u'\n')
             + QStringLiteral("\n\nこのまま保存しますか？\n"
                              "「キャンセル」で保存をやめます（入力した内容は画面に残ります）。"
                              "%1 行目からの行が必要なときは、先に%2を別の名前で複製しておいて下さい。")
                   .arg(kept + 1)
                   .arg(names),
         PromptIcon::Exclamation, PromptButtons::OkCancel});
    return isPositive(answer);
}

} // namespace kavrel
