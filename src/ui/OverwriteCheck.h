#pragma once
// Before a save: data files that another program changed since this one read them (on a shared folder, say)
// are never overwritten unasked.

#include "model/Prompts.h"
#include "store/DataFiles.h"

namespace kavrel {

// Names the changed files and asks whether to overwrite them; true when none changed or the user says so.
bool confirmOverwrite(Prompts &prompts, const store::DataDir &dir, const QStringList &fileNames, const QString &title,
                      const QString &onCancel);

} // namespace kavrel
