#pragma once
// Every confirmation, refusal and question goes through this one interface: the window shows a message box,
// tests and the batch printer answer it.

#include <QList>
#include <QString>
#include <optional>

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

// A question answered with a line of text, offered with a proposal the user may change.
struct TextPrompt {
    QString title;
    QString text;
    QString proposal;

    bool operator==(const TextPrompt &) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ask(const Prompt &prompt) = 0;
    // The text given, or nothing when the user cancels.
    virtual std::optional<QString> askText(const TextPrompt &prompt) = 0;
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

    // Text answers from their own script; once it is used up the proposal is taken as it stands.
    std::optional<QString> askText(const TextPrompt &prompt) override
    {
        askedText << prompt;
        if (!m_texts.isEmpty())
            return m_texts.takeFirst();
        return prompt.proposal;
    }
    void queueText(std::optional<QString> text) { m_texts << std::move(text); }

    QList<Prompt> asked;
    QList<TextPrompt> askedText;

private:
    QList<PromptAnswer> m_answers;
    QList<std::optional<QString>> m_texts;
};

} // namespace kavrel
