#pragma once
// The first start in a new working folder: the sample data files go in, and the shop's own five files can be
// taken from the folder of the program it used before. Files are copied byte for byte, each checked first with
// the reader that will load it, and the folder they come from is only read.

#include "store/Result.h"

#include <QString>
#include <QStringList>

namespace kavrel::store {

// The five data files, in the order the messages name them.
QStringList dataFileNames();

// Copies the sample folder's data files that the working folder lacks; a file already there is never replaced.
// The names copied, or the Japanese error of the first one that could not be.
Result<QStringList> seedFromSamples(const QString &samples, const QString &work);

// What a folder offers of the five files: the names found, each read and checked; an error names the first
// file that cannot be taken (unreadable, not CP932, too large) or says that none of the five is there.
Result<QStringList> importableDataFiles(const QString &from);

// Takes the files importableDataFiles() accepts into the working folder, replacing the samples; nothing is
// replaced unless every file passes the check. The names taken, or the Japanese error.
Result<QStringList> importDataFiles(const QString &from, const QString &work);

} // namespace kavrel::store
