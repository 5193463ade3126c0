#pragma once
// Every confirmation, refusal and question goes through this one interface: the window shows a message box,
// tests and the batch printer answer it.

#include <QList>
#include <QString>

namespace kavrel {

enum class PromptIcon { None, Information, Exclamation, Stop };
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;

    bool operator==(const Prompt &) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ask(const Prompt &prompt) = 0;
};

inline bool isPositive(PromptAnswer a) { return a == PromptAnswer::Ok || a == PromptAnswer::Yes; }

// Answers from a script, in order; once the script is used up every question gets the positive answer of its
// buttons. Keeps what was asked so a test can compare titles and texts.
class ScriptedPrompts : public Prompts {
public:
    explicit ScriptedPrompts(QList<PromptAnswer> answers = {}) : m_answers(std::move(answers)) {}

    PromptAnswer ask(const Prompt &prompt) override
    {
        asked << prompt;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
    void queue(PromptAnswer a) { m_answers << a; }

    QList<Prompt> asked;

private:
    QList<PromptAnswer> m_answers;
};

} // namespace kavrel
