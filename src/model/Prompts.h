#pragma once
// Every confirmation, refusal and question goes through this one interface: the window shows a message box,
// tests and the unattended job answer it.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace kavrel {

enum class PromptIcon { None, Information, Exclamation, Stop };
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    // Return and the default button give the negative answer: for a question whose safe answer is "go back".
    bool cancelByDefault = false;

    // A refusal or a fault: the stop sign and one OK button.
    static Prompt stop(QString title, QString text)
    {
        return {std::move(title), std::move(text), PromptIcon::Stop, PromptButtons::Ok};
    }
    // A question whose OK goes on and whose Cancel goes back.
    static Prompt confirm(QString title, QString text, PromptIcon icon = PromptIcon::Exclamation)
    {
        return {std::move(title), std::move(text), icon, PromptButtons::OkCancel};
    }

    bool operator==(const Prompt &) const = default;
};

// A question answered with a line of text, offered with a proposal the user may change.
struct TextPrompt {
    QString title;
    QString text;
    QString proposal;

    bool operator==(const TextPrompt &) const = default;
};

// A folder to pick, starting from the given one.
struct FolderPrompt {
    QString title;
    QString start;

    bool operator==(const FolderPrompt &) const = default;
};

// A file to save to, proposed with a name the user may change; filter as Qt's file dialogs take it.
struct SaveFilePrompt {
    QString title;
    QString proposal;
    QString filter;

    bool operator==(const SaveFilePrompt &) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ask(const Prompt &prompt) = 0;
    // The text given, or nothing when the user cancels.
    virtual std::optional<QString> askText(const TextPrompt &prompt) = 0;
    // The folder picked, or nothing when the user cancels.
    virtual std::optional<QString> askFolder(const FolderPrompt &prompt) = 0;
    // The file picked, or nothing when the user cancels.
    virtual std::optional<QString> askSaveFile(const SaveFilePrompt &prompt) = 0;
};

inline bool isPositive(PromptAnswer a) { return a == PromptAnswer::Ok || a == PromptAnswer::Yes; }

// Every question gets the positive answer of its buttons: a job run without anyone to ask (the preview,
// a PDF file, kavrel-batch). Keeps the last question, which is the refusal when a layout refuses.
class AcceptAllPrompts : public Prompts {
public:
    PromptAnswer ask(const Prompt &prompt) override
    {
        last = prompt;
        return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }

    // The proposal as it stands.
    std::optional<QString> askText(const TextPrompt &prompt) override { return prompt.proposal; }
    // Nobody is there to pick one.
    std::optional<QString> askFolder(const FolderPrompt &) override { return std::nullopt; }
    std::optional<QString> askSaveFile(const SaveFilePrompt &) override { return std::nullopt; }

    Prompt last;
};

} // namespace kavrel
