// The settings file and the window: what start-up restores through the controls (so their reactions run) and
// what the save-settings button 記憶設定 writes.

#include "ui/Form1.h"
#include "ui/SaveQuestions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace kavrel {

void Form1::restoreSettings(const store::Settings &settings)
{
    Label10->setText(settings.offsetXText);
    Label11->setText(settings.offsetYText);
    Text5->setText(settings.blendWord);
    if (settings.tenPerSheet)
        Check8->setChecked(true);
    if (settings.frameless)
        Check9->setChecked(true);
    if (settings.okiPosition)
        Check11->setChecked(true);
    if (settings.fontChoice == 0 || settings.fontChoice == 1)
        Option2[settings.fontChoice]->setChecked(true);
}

// After the other settings: a bar's reaction rewrites its caption only when its value differs from 0.
void Form1::restoreOffsetBars(const store::Settings &settings)
{
    HScroll1->setValue(store::offsetMillimetres(settings.offsetXText));
    VScroll1->setValue(store::offsetMillimetres(settings.offsetYText));
}

void Form1::onCommand8Click()
{
    store::Settings settings;
    settings.offsetXText = Label10->text();
    settings.offsetYText = Label11->text();
    settings.tenPerSheet = Check8->isChecked();
    settings.frameless = Check9->isChecked();
    settings.okiPosition = Check11->isChecked();
    settings.fontChoice = m_fontChoice;
    settings.blendWord = Text5->text();
    askAndSave(*m_prompts, m_dir, m_dir.planSettings(settings),
               {QStringLiteral("記憶設定"), QStringLiteral("「キャンセル」で保存をやめます。")});
}

} // namespace kavrel
