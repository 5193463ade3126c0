// Saved labels (登録ラベル: 呼出, 保存, 削除) and the print record (印刷記録), beside the window's original controls.
// A recalled label goes into the window through its controls, so every reaction runs as if the clerk had made
// the same choices.

#include "store/PrintLog.h"
#include "store/SavedLabels.h"
#include "ui/Form1.h"
#include "ui/PrintLogWindow.h"
#include "ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace kavrel {

namespace {

const QString kSaveTitle = QStringLiteral("ラベルの保存");
const QString kRecallTitle = QStringLiteral("ラベルの呼出");
const QString kDeleteTitle = QStringLiteral("ラベルの削除");

QString withoutBlanks(QString text)
{
    text.remove(u' ');
    text.remove(u'\u3000');
    return text;
}

} // namespace

// 名称 + 品種 + 内容量, made into a name that 保存 accepts as offered.
QString Form1::proposedLabelName() const
{
    const LabelContent label = labelContent();
    QStringList parts{withoutBlanks(label.nameText)};
    for (const RawRiceRow &row : label.rows)
        if (!row.variety.trimmed().isEmpty()) {
            parts << row.variety.trimmed();
            break;
        }
    parts << label.netContent.trimmed();
    parts.removeAll(QString());
    return store::cleanedLabelName(parts.join(u' '));
}

// Which entry of the date box is shown, or -1 for a typed date: an entry is saved as its number, so a label
// recalled on another day shows that day's date.
int Form1::shownDateEntry() const
{
    for (int i = 0; i < Combo4->count(); ++i)
        if (Combo4->itemText(i) == Combo4->currentText())
            return i;
    return -1;
}

QStringList Form1::fillSavedLabelList(const QString &selected)
{
    const store::SavedLabelList saved = store::SavedLabels(m_dir.path()).list(m_today);
    SavedLabelCombo->clear();
    SavedLabelCombo->addItems(saved.names);
    const int at = SavedLabelCombo->findText(selected);
    if (at >= 0)
        SavedLabelCombo->setCurrentIndex(at);
    RecallButton->setEnabled(!saved.names.isEmpty());
    DeleteLabelButton->setEnabled(!saved.names.isEmpty());
    return saved.skipped;
}

void Form1::tellSkippedLabels(const QStringList &skipped)
{
    if (skipped.isEmpty())
        return;
    // A message box grows with its text: past a few files it would run off the screen, OK button and all.
    constexpr qsizetype kShown = 5;
    QString text = QStringLiteral("読み込めなかった登録ラベルがあります。一覧には入れていません。\n\n") +
                   skipped.mid(0, kShown).join(u"\n\n"_qs);
    if (skipped.size() > kShown)
        text += QStringLiteral("\n\nほかに %1 個のファイルも読み込めませんでした（全部で %2 個）。作業フォルダーの labels "
                               "フォルダーの中を確かめて下さい。")
                    .arg(skipped.size() - kShown)
                    .arg(skipped.size());
    m_prompts->ask({QStringLiteral("登録ラベル"), text, PromptIcon::Exclamation, PromptButtons::Ok});
}

void Form1::onSaveLabelButtonClick()
{
    const std::optional<QString> typed = m_prompts->askText(
        {kSaveTitle, QStringLiteral("登録ラベルの名前を入力して下さい。"), proposedLabelName()});
    if (!typed)
        return;
    const store::Result<QString> name = store::checkedLabelName(*typed);
    if (!name.ok()) {
        m_prompts->ask(Prompt::stop(kSaveTitle, name.error));
        return;
    }
    const store::SavedLabels labels(m_dir.path());
    QString target = name.value;
    // Saving over keeps the stored spelling, so no second file that differs only in case appears.
    if (const std::optional<QString> existing = labels.existing(target)) {
        target = *existing;
        const Prompt over{kSaveTitle, QStringLiteral("登録ラベル「%1」はもうあります。上書きしますか？").arg(target),
                          PromptIcon::Exclamation, PromptButtons::YesNo};
        if (!isPositive(m_prompts->ask(over)))
            return;
    }
    if (const store::Status saved = labels.save(target, labelContent(), printOptions(), shownDateEntry()); !saved.ok()) {
        m_prompts->ask(Prompt::stop(kSaveTitle, saved.error));
        return;
    }
    fillSavedLabelList(target);
    keepLastLabel(target);
}

// The label the clerk works with is the one 登録ラベル shows first on the next start: one press of 呼出.
void Form1::keepLastLabel(const QString &name)
{
    if (const store::Status kept = m_dir.saveKeptLine(store::kLastLabelFile, name); !kept.ok())
        m_prompts->ask({QStringLiteral("登録ラベル"),
                        kept.error + QStringLiteral("\n次に起動したとき、「%1」は一覧の初めには出ません。").arg(name),
                        PromptIcon::Exclamation, PromptButtons::Ok});
}

void Form1::onRecallButtonClick()
{
    const QString name = SavedLabelCombo->currentText();
    if (name.isEmpty())
        return;
    const store::Result<LabelRun> read = store::SavedLabels(m_dir.path()).load(name, m_today);
    if (!read.ok()) {
        m_prompts->ask(Prompt::stop(kRecallTitle, read.error));
        return;
    }
    writeControls(savedLabelValues(read.value.label, read.value.options));
    keepLastLabel(name);
}

void Form1::onDeleteLabelButtonClick()
{
    const QString name = SavedLabelCombo->currentText();
    if (name.isEmpty())
        return;
    const Prompt sure =
        Prompt::confirm(kDeleteTitle, QStringLiteral("登録ラベル「%1」を削除します。よろしいですか？").arg(name));
    if (!isPositive(m_prompts->ask(sure)))
        return;
    if (const store::Status removed = store::SavedLabels(m_dir.path()).remove(name); !removed.ok())
        m_prompts->ask(Prompt::stop(kDeleteTitle, removed.error));
    fillSavedLabelList({});
}

// The printer as the record names it: the queue, or the PDF file when the job went to one.
void Form1::recordPrint(const LabelContent &label, const PrintOptions &options)
{
    QPrinter &p = printer();
    const QString device = p.outputFileName().isEmpty() ? printerName() : QStringLiteral("PDF: ") + p.outputFileName();
    const store::Status recorded = store::appendPrintRecord(
        m_dir.path(), store::printRecordOf(label, options, device, QDateTime::currentDateTime()));
    if (!recorded.ok())
        m_prompts->ask({QStringLiteral("印刷記録"), recorded.error, PromptIcon::Exclamation, PromptButtons::Ok});
    if (m_printLog)
        m_printLog->refresh();
}

void Form1::onPrintLogButtonClick()
{
    if (!m_printLog)
        m_printLog = new PrintLogWindow(m_dir.path(), *m_prompts, m_openFolder, this);
    else
        m_printLog->refresh();
    fitToScreen(m_printLog);
    m_printLog->show();
    m_printLog->raise();
    m_printLog->activateWindow();
}

} // namespace kavrel
