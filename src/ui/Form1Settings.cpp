// The save-settings button 記憶設定: the settings part the window shows, written to the settings file (start-up
// restores it through writeControls).

#include "ui/Form1.h"
#include "ui/SaveQuestions.h"

namespace kavrel {

void Form1::onCommand8Click()
{
    askAndSave(*m_prompts, m_dir, m_dir.planSettings(readControls().settings),
               {QStringLiteral("記憶設定"), QStringLiteral("「キャンセル」で保存をやめます。")});
}

} // namespace kavrel
