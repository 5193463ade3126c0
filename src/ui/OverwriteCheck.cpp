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
    const PromptAnswer answer = prompts.ask(
        {title,
         QStringLiteral("データファイル%1は、読み込んだ後にほかのプログラムで変更されています。\n"
                        "上書きすると、その変更は消えます。\n\n上書きして保存しますか？\n%2")
             .arg(names, onCancel),
         PromptIcon::Exclamation, PromptButtons::OkCancel});
    return isPositive(answer);
}

} // namespace kavrel
