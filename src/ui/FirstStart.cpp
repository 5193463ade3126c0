#include "ui/FirstStart.h"

#include "store/FirstStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavrel {

namespace {

const QString kTitle = QStringLiteral("精米表示 Kavrel");

QString listed(const QStringList &names) { return names.join(QStringLiteral("、")); }

} // namespace

QString sampleFolder()
{
    if (const QString set = qEnvironmentVariable("KAVREL_SAMPLE_DIR"); !set.isEmpty())
        return set;
    const QDir program(QCoreApplication::applicationDirPath());
    if (QFileInfo(program.filePath(QStringLiteral("data"))).isDir())
        return program.filePath(QStringLiteral("data"));
    return QDir::cleanPath(program.filePath(QStringLiteral("../share/kavrel/data")));
}

QString noDataFilesMessage(const QString &work, const QString &samples, bool launcherInstalled)
{
    for (const QString &name : store::dataFileNames())
        if (QFileInfo::exists(QDir(work).filePath(name)))
            return {};
    QString text = QStringLiteral("フォルダー「%1」には、精米表示のデータファイル（%2）が一つもありません。\n\n")
                       .arg(QDir::toNativeSeparators(work), listed(store::dataFileNames()));
    if (launcherInstalled)
        text += QStringLiteral("精米表示 Kavrel は、アプリケーションのメニューの「精米表示 Kavrel」から起動して下さい。"
                               "端末からは、kavrel ではなく kavrel-launch と入力します。"
                               "どちらも、あなた専用の作業フォルダーで起動し、初めてのときはそこに見本のデータファイルを入れます。\n\n");
    if (QFileInfo(samples).isDir())
        text += QStringLiteral("見本のデータファイルはフォルダー「%1」にあります。"
                               "このフォルダーで使うときは、それらをこのフォルダーにコピーしてから起動して下さい。")
                    .arg(QDir::toNativeSeparators(samples));
    return text.trimmed();
}

bool launcherInstalled()
{
    const QString name = QStringLiteral("kavrel-launch");
    return !QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()}).isEmpty() ||
           !QStandardPaths::findExecutable(name).isEmpty();
}

void welcomeNewFolder(Prompts &prompts, const QString &work, const QString &samples)
{
    const QString shownWork = QDir::toNativeSeparators(work);
    const store::Result<QStringList> seeded = store::seedFromSamples(samples, work);
    if (!seeded.ok()) {
        // The start goes on: the window then names the file it cannot read.
        prompts.ask(Prompt::stop(kTitle, QStringLiteral("作業フォルダー「%1」に見本のデータファイルを入れられません：\n%2")
                                             .arg(shownWork, seeded.error)));
        return;
    }
    Prompt offer{kTitle,
                 QStringLiteral("作業フォルダー「%1」を作り、見本のデータファイルを入れました。\n\n"
                                "これまで使っていたプログラムのデータファイル（%2）を取り込みますか？\n"
                                "「はい」を押すと、それらのファイルがあるフォルダーを選べます。"
                                "元のフォルダーのファイルはそのまま残ります。")
                     .arg(shownWork, listed(store::dataFileNames())),
                 PromptIcon::Information, PromptButtons::YesNo};
    if (!isPositive(prompts.ask(offer)))
        return;

    QString start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    for (;;) {
        const std::optional<QString> from =
            prompts.askFolder({QStringLiteral("取り込むデータファイルがあるフォルダーを選んで下さい"), start});
        if (!from)
            return;
        start = *from;
        const store::Result<QStringList> taken = store::importDataFiles(*from, work);
        if (taken.ok()) {
            QStringList kept;
            for (const QString &name : store::dataFileNames())
                if (!taken.value.contains(name))
                    kept << name;
            QString text = QStringLiteral("フォルダー「%1」から次のデータファイルを取り込みました：\n%2")
                               .arg(QDir::toNativeSeparators(*from), listed(taken.value));
            if (!kept.isEmpty())
                text += QStringLiteral("\n\n見本のままのファイル：%1").arg(listed(kept));
            text += QStringLiteral("\n\n元のフォルダーのファイルはそのまま残っています。");
            prompts.ask({kTitle, text, PromptIcon::Information, PromptButtons::Ok});
            return;
        }
        QString text = taken.error;
        if (!taken.value.isEmpty())
            text += QStringLiteral("\n\n取り込めたファイル：%1").arg(listed(taken.value));
        text += QStringLiteral("\n\n別のフォルダーを選ぶには「OK」、見本のデータで始めるには「キャンセル」を押して下さい。");
        if (!isPositive(prompts.ask(Prompt::confirm(kTitle, text))))
            return;
    }
}

} // namespace kavrel
