#pragma once
// What a killed save leaves behind, put right by the next start of the folder's owner. The two list files are
// saved as a pair: their new contents go into a journal first, and only once the journal is whole on the disk
// are the files replaced, so a start that finds the journal finishes that save and one that finds none has
// both old files. Temporary files of saves that never got to their rename are removed.

#include "store/CheckedFile.h"
#include "store/DataFiles.h"

#include <QString>

namespace kavrel::store {

inline const QString kListJournalFile = QStringLiteral(".kavrel-lists.journal");

// The journal's bytes: the two files' names and contents under a checksum.
QByteArray listJournal(const FileBytes &first, const FileBytes &second);
// The journal of a pair save, whole on the disk when this returns no fault.
SaveFault writeListJournal(const QString &folder, const FileBytes &first, const FileBytes &second);
// The save it stands for is done (or undone): the journal goes.
platform::SystemError dropListJournal(const QString &folder);

// The journal's two files, or nothing when the bytes are not a whole journal.
std::optional<std::pair<FileBytes, FileBytes>> parseListJournal(const QByteArray &bytes);

// Finishes a pair save a kill or power cut interrupted: before the lists are read. Empty when all is well,
// else the Japanese text of what could not be put right.
QString finishInterruptedSave(const QString &folder);
// Removes the temporary files killed saves of the data files and saved labels left; nothing reads them, so
// this may wait until the window is up.
void removeLeftTemporaries(const QString &folder);
// Both.
QString tidyWorkingFolder(const QString &folder);

} // namespace kavrel::store
