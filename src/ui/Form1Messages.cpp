// The message line and its stored list, the settings button, and writing the list when the window closes.

#include "ui/Form1.h"
#include "ui/SaveQuestions.h"

#include "store/TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kavrel {

void Form1::setMessageText(const QString &text)
{
    Combo1->setEditText(text);
    m_messagePick = -1;
}

void Form1::onCombo1GotFocus()
{
    Command3->setEnabled(true);
}

void Form1::onCombo1DblClick()
{
    setMessageText({});
}

void Form1::onCombo1LostFocus()
{
    const QString text = Combo1->currentText();
    if (text.isEmpty())
        return;
    const int compared = std::min(Combo1->count(), store::kMessageLimit);
    for (int i = 0; i < compared; ++i)
        if (Combo1->itemText(i) == text)
            return;
    // The file keeps 101 messages: a further one would be lost at the end of the run.
    if (!store::canAddMessage(messageList())) {
        m_prompts->ask(Prompt::stop(QStringLiteral("登録１"),
                        QStringLiteral("メッセージは%1件までしか登録できません。"
                                       "不要なメッセージを「削」で削除してから登録して下さい。")
                            .arg(store::kMessageLimit)));
        return;
    }
    // Said now, with the character, rather than as a failed save when the window closes.
    if (const auto found = store::unstorableCharacters({text}); !found.isEmpty()) {
        m_prompts->ask(Prompt::stop(QStringLiteral("登録１"),
                        QStringLiteral("このメッセージは一覧に登録できません。")
                            + store::unstorableInBoxes(
                                found, [](qsizetype) { return QStringLiteral("メッセージ欄"); }, {})));
        return;
    }
    const PromptAnswer answer = m_prompts->ask(
        {QStringLiteral("登録１"), text + QStringLiteral("を登録しますか"), PromptIcon::None, PromptButtons::YesNo});
    if (!isPositive(answer))
        return;
    Combo1->addItem(text);
    Combo1->setEditText(text); // adding the first entry would show it instead
    m_messagesChanged = true;
}

void Form1::onCommand3Click()
{
    const QString entry = m_messagePick >= 0 ? Combo1->itemText(m_messagePick) : QString();
    const PromptAnswer answer =
        m_prompts->ask(Prompt::confirm(QStringLiteral("削除"), entry + QStringLiteral(" をリストから削除します 。"),
                                       PromptIcon::Information));
    if (!isPositive(answer) || entry.isEmpty())
        return;
    // The message line keeps its text; only the list loses the entry.
    const QString text = Combo1->currentText();
    Combo1->removeItem(m_messagePick);
    setMessageText(text);
    m_messagesChanged = true;
    Command3->setEnabled(false);
}

bool Form1::saveMessagesBeforeClosing()
{
    if (!m_messagesChanged)
        return true;
    const QString title = QStringLiteral("終了");
    // The file keeps the first 101; a longer list (from a file that had more) is cut only when the user says so.
    SaveWords words{title, QStringLiteral("「キャンセル」では保存しません。")};
    words.showFailure = false;
    const SaveAnswer answer = askAndSave(*m_prompts, m_dir, m_dir.planMessages(messageList()), words);
    if (answer.saved())
        return true;
    if (answer.outcome == SaveOutcome::LossDeclined)
        return false;
    const QString notSaved =
        answer.outcome == SaveOutcome::Failed ? answer.error : QStringLiteral("メッセージの一覧は保存していません。");
    // Closing again tries again; ending without the list is the user's choice, not a silent loss.
    return isPositive(m_prompts->ask(Prompt::confirm(
        title, notSaved + QStringLiteral("\n\nメッセージの一覧を保存しないで終了しますか？\n"
                                         "「キャンセル」で画面に戻ります。閉じ直すと、もう一度保存します。"))));
}

} // namespace kavrel
