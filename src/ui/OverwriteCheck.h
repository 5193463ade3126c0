#pragma once
// Before a save: data files that another program changed since this one read them (on a shared folder, say)
// are never overwritten unasked, and neither are lines a file holds beyond those a save writes back.

#include "model/Prompts.h"
#include "store/DataFiles.h"

namespace kavrel {

// Names the changed files and asks whether to overwrite them; true when none changed or the user says so.
bool confirmOverwrite(Prompts &prompts, const store::DataDir &dir, const QStringList &fileNames, const QString &title,
                      const QString &onCancel);

// A data file a save rewrites with its first lines only, and what it holds after them.
struct FileBeyond {
    QString what; // "販売者の登録ファイル"
    QString fileName;
    store::LinesBeyond beyond;
};

// Names each file that would lose lines (how many, quoting the first), then note, and asks whether to save
// anyway; true when nothing would be lost or the user says so. Cancel leaves the typing on the window.
bool confirmDropBeyond(Prompts &prompts, const QString &title, qsizetype kept, const QList<FileBeyond> &files,
                       const QString &note = {});

} // namespace kavrel
