// The save-settings button 記憶設定: the settings part the window shows, written to the settings file (start-up
// restores it through writeControls).

#include "ui/Form1.h"
#include "ui/OverwriteCheck.h"

namespace kavrel {

void Form1::onCommand8Click()
{
    const store::Settings settings = readControls().settings;
    if (!confirmOverwrite(*m_prompts, m_dir, {store::kSettingsFile}, QStringLiteral("記憶設定"),
                          QStringLiteral("「キャンセル」で保存をやめます。")))
        return;
    const QString error = m_dir.saveSettings(settings);
    if (!error.isEmpty())
        m_prompts->ask({QStringLiteral("記憶設定"), error, PromptIcon::Stop, PromptButtons::Ok});
}

} // namespace kavrel
