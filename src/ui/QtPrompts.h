#pragma once
// The prompt interface on the platform's message boxes: the given title, text, icon and buttons, blocking
// every window until answered. OK is the default button of OK/Cancel; Escape and the close box answer
// Cancel or No.

#include "model/Prompts.h"

#include <QPointer>
#include <QWidget>

namespace kavrel {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : m_parent(parent) {}

    PromptAnswer ask(const Prompt &prompt) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace kavrel
