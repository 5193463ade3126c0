#pragma once
// Answers from a script, in order; once the script is used up every question gets the positive answer of its
// buttons. Keeps what was asked so a test can compare titles and texts; whenAsked, when set, runs as each
// question is shown (to look at a window while its box would be open).

#include "model/Prompts.h"

#include <functional>

namespace kavrel {

class ScriptedPrompts : public Prompts {
public:
    explicit ScriptedPrompts(QList<PromptAnswer> answers = {}) : m_answers(std::move(answers)) {}

    PromptAnswer ask(const Prompt &prompt) override
    {
        asked << prompt;
        if (whenAsked)
            whenAsked(prompt);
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

    // Folder answers from their own script; once it is used up the user cancels.
    std::optional<QString> askFolder(const FolderPrompt &prompt) override
    {
        askedFolder << prompt;
        return m_folders.isEmpty() ? std::nullopt : m_folders.takeFirst();
    }
    void queueFolder(std::optional<QString> folder) { m_folders << std::move(folder); }

    // Save-file answers from their own script; once it is used up the user cancels.
    std::optional<QString> askSaveFile(const SaveFilePrompt &prompt) override
    {
        askedSaveFile << prompt;
        return m_saveFiles.isEmpty() ? std::nullopt : m_saveFiles.takeFirst();
    }
    void queueSaveFile(std::optional<QString> file) { m_saveFiles << std::move(file); }

    QList<Prompt> asked;
    QList<TextPrompt> askedText;
    QList<FolderPrompt> askedFolder;
    QList<SaveFilePrompt> askedSaveFile;
    std::function<void(const Prompt &)> whenAsked;

private:
    QList<PromptAnswer> m_answers;
    QList<std::optional<QString>> m_texts;
    QList<std::optional<QString>> m_folders;
    QList<std::optional<QString>> m_saveFiles;
};

} // namespace kavrel
