#pragma once
// What the print button does once the window has applied its rules (model/PrintRules.h): choose the layout by
// the sheet kind, ask the confirmations, put brackets on the marked rows for the run, and hand over to the
// layout. It reads the records and changes nothing of them.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/Layouts.h"
#include "print/PrintSurface.h"

#include <QStringList>

namespace kavrel {

struct JobOutcome {
    LayoutResult result = LayoutResult::Cancelled;
    Prompt refusal; // what the layout refused with, when result is Refused and it was recorded
    QString error;  // a failure of the surface's device, empty when none
    // The records as the job used them (for the unattended job: the count trimmed, the heading switched,
    // the small size's count).
    LabelContent label;
    PrintOptions options;

    bool printed() const { return result == LayoutResult::Printed && error.isEmpty(); }
    bool refused() const { return result == LayoutResult::Refused; }
};

// The lines the question asking for the sheets adds under its own text when a run prints several: how many
// to load and, from a start place other than the first, that each of them starts there. None for one sheet.
QStringList sheetsLines(const PrintOptions &options);
Prompt withLines(Prompt prompt, const QStringList &lines);

JobOutcome printCommand(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                        Prompts &prompts);

// The lines under the text of a run's first question: the printer the sheet goes to and the label it carries,
// so a wrong queue or a wrong rice is seen before a sheet is spoiled. An empty printer name says none is chosen.
QStringList firstQuestionLines(const LabelContent &label, const QString &printerName);

// Passes every prompt on, the first question (a prompt with two answers) with the lines under its own text.
class FirstQuestionLines : public Prompts {
public:
    FirstQuestionLines(Prompts &inner, QStringList lines) : m_inner(inner), m_lines(std::move(lines)) {}
    PromptAnswer ask(const Prompt &prompt) override;
    std::optional<QString> askText(const TextPrompt &prompt) override { return m_inner.askText(prompt); }
    std::optional<QString> askFolder(const FolderPrompt &prompt) override { return m_inner.askFolder(prompt); }
    std::optional<QString> askSaveFile(const SaveFilePrompt &prompt) override { return m_inner.askSaveFile(prompt); }

private:
    Prompts &m_inner;
    QStringList m_lines;
    bool m_added = false;
};

} // namespace kavrel
