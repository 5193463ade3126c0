#pragma once
// The questions of the first start in a new working folder: the samples are in, and the clerk may take the
// data files of the program the shop used before from a folder they pick.

#include "model/Prompts.h"

#include <QString>

namespace kavrel {

// Where the sample data files are: KAVREL_SAMPLE_DIR, else data/ beside the program (the Windows layout), else
// share/kavrel/data beside its bin folder (the Debian layout).
QString sampleFolder();

// Seeds the new folder and offers to take the shop's files into it. Every outcome is said; none stops the start
// (the samples are there when nothing is taken).
void welcomeNewFolder(Prompts &prompts, const QString &work, const QString &samples);

} // namespace kavrel
