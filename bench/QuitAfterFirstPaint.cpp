// Linked into a copy of the program (kavrel_first_paint) for timing its start: the process ends as soon as
// its first window has painted. The program itself carries no timing hook.

#include "ui/Application.h"

#include <QCoreApplication>

namespace {

void install()
{
    kavrel::afterFirstPaint(&QCoreApplication::quit, kavrel::FirstPaint::Ended);
}

} // namespace

// Runs when the program makes its application object.
Q_COREAPP_STARTUP_FUNCTION(install)
