#pragma once
// The prompt interface on the platform's message boxes: the given title, text, icon and buttons, blocking
// every window until answered. OK is the default button of OK/Cancel; Escape and the close box answer
// Cancel or No.

#include "model/Prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace kavrel {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : m_parent(parent) {}

    PromptAnswer ask(const Prompt &prompt) override;
    std::optional<QString> askText(const TextPrompt &prompt) override;
    std::optional<QString> askFolder(const FolderPrompt &prompt) override;
    std::optional<QString> askSaveFile(const SaveFilePrompt &prompt) override;

private:
    QPointer<QWidget> m_parent;
};

// The box as it is shown for a prompt: title (the window's own when the prompt has none), icon, buttons,
// default and escape button.
void setUpMessageBox(QMessageBox &box, const Prompt &prompt, const QString &fallbackTitle);
// The answer for the button the box returned; anything else (the close box) is the negative answer.
PromptAnswer answerFor(int button, PromptButtons buttons);

} // namespace kavrel
