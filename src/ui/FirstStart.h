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

// For a start in a folder that holds none of the five data files (kavrel typed in some other folder): how to
// start in the user's own working folder, naming kavrel-launch when it is installed, and where the samples are
// when they are there.
// Empty when any of the files is there, so that the window names what is wrong with it.
QString noDataFilesMessage(const QString &work, const QString &samples, bool launcherInstalled);

// Whether kavrel-launch is beside the program or on the PATH (the Windows edition has none).
bool launcherInstalled();

} // namespace kavrel
