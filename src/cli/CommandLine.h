#pragma once
// What each Kavrel program does with its command line before anything else: give Qt a private runtime folder
// so it has nothing to warn about, speak the user's language, and answer --help and --version the same way.

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace kavrel::cli {

// The project's version, as CMake's project() sets it.
QString version();

// The desktop entry's and AppStream's id (reverse DNS), without ".desktop".
QString appId();

// Call before the Q*Application exists. Qt falls back to /tmp/runtime-USER when XDG_RUNTIME_DIR is unset,
// with a warning on standard error; this makes that same folder (mode 0700) and names it, so Qt keeps its
// own checks of owner and mode but has nothing to say when they pass.
void provideRuntimeDir();

// Call before the Q*Application exists, in a program or a run that opens no window: Qt's platform is then one
// that needs no display (none is set on Windows). `always` replaces a platform the environment names.
void openNoWindow(bool always);

// Messages are Japanese when the locale of the process (LC_ALL, else LC_MESSAGES, else LANG) is Japanese, or,
// where none is set, when the system speaks Japanese (a Japanese Windows).
bool japaneseMessages();

// Installs Kavrel's and Qt's Japanese messages, whatever the locale. Needs the application object.
void installJapaneseMessages();

// installJapaneseMessages() when japaneseMessages().
void installMessages();

// Adds -h/--help and -v/--version to `parser`, whose program name and version come from the application.
void addInfoOptions(QCommandLineParser &parser);

// After a successful parse: prints the help or the version on standard output and returns true when one
// was asked for.
bool answerInfoOptions(const QCommandLineParser &parser);

// True when the arguments ask for --help or --version, which need no display.
bool asksForInfo(int argc, char **argv);

// For a program that takes no arguments of its own (Qt's, such as -platform, are gone by now): answers
// --help and --version and refuses anything else. Returns the exit status when the program ends here:
// 0 after help or version, 2 for a wrong argument.
std::optional<int> takeNoArguments(const QString &description);

// Writes "program: message" and the hint to try --help on standard error.
void usageError(const QString &message);

// Writes "program: message" on standard error.
void say(const QString &message);

} // namespace kavrel::cli
