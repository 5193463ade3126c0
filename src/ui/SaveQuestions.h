#pragma once
// Every save of a data file from a window goes through askAndSave: the store's plan says what the save would
// write and lose, this asks about it in one order (characters the file cannot hold, lines beyond, a change
// by another program) and then saves. The windows only say how their boxes are named.

#include "model/Prompts.h"
#include "store/DataFiles.h"

#include <functional>

namespace kavrel {

struct SaveWords {
    SaveWords(QString title, QString onOverwriteCancel)
        : title(std::move(title)), onOverwriteCancel(std::move(onOverwriteCancel))
    {
    }

    QString title;
    QString onOverwriteCancel; // the last line of the question about a change by another program
    // The box a field was typed in. When set, characters the file cannot hold are refused first, box by box,
    // asking to press saveButton again; otherwise the store's own sentence reports them as the save's fault.
    std::function<QString(const store::Field &)> boxOf;
    QString saveButton;
    bool showFailure = true; // a save that fails is shown with the stop sign
};

enum class SaveOutcome {
    Saved,
    Refused,        // characters the file cannot hold, named box by box
    LossDeclined,   // Cancel to dropping what the file holds beyond its lines
    ChangeKept,     // Cancel to overwriting a change by another program
    Failed,
};

struct SaveAnswer {
    SaveOutcome outcome;
    QString error; // when Failed
    bool saved() const { return outcome == SaveOutcome::Saved; }
};

SaveAnswer askAndSave(Prompts &prompts, const store::DataDir &dir, const store::SavePlan &plan, const SaveWords &words);

} // namespace kavrel
