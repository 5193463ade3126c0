/*
 * Settles what a program needs around its command line: the environment Qt reads at start, the
 * language of messages, and the answers to help, version and wrong arguments. The environment
 * functions come first, because Qt picks its platform while the application object is built.
 * Messages are installed once that object exists and before option texts are made, since those are
 * translated at the call. Help and version go to standard output, complaints to standard error.
 */
#include "cli/CommandLine.h"

#include "cli/Version.h"
#include "platform/Console.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace kavrel::cli {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

using platform::Stream;
using platform::writeText;

void loadTranslator(const QString &name, const QString &folder)
{
    // The application owns the translator, since installing keeps only a pointer to it. One that
    // fails to load is deleted, and the messages stay in the source language.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

QString version()
{
    return QStringLiteral(KAVREL_VERSION);
}

QString appId()
{
    return QStringLiteral(KAVREL_APP_ID);
}

void provideRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    if (const QByteArray folder = platform::privateRuntimeFolder(); !folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", folder);
}

void openNoWindow(bool always)
{
    const QByteArray windowless = platform::windowlessPlatform();
    // An empty QT_QPA_PLATFORM counts as unset. With no windowless platform to name, even always
    // changes nothing.
    if (!windowless.isEmpty() && (always || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", windowless);
}

bool japaneseMessages()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        // The first variable that is not empty decides alone: LC_ALL=C with LANG=ja_JP.UTF-8 gives
        // false.
        if (!value.isEmpty())
            return value.startsWith("ja");
    }
    return platform::systemSpeaksJapanese();
}

void installJapaneseMessages()
{
    // Qt's own texts: the parser's errors and its "Usage:", "Options:".
    loadTranslator(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, so Qt searches it first.
    loadTranslator(QStringLiteral("kavrel_ja"), QStringLiteral(":/kavrel/translations"));
}

void installMessages()
{
    if (japaneseMessages())
        installJapaneseMessages();
}

void addInfoOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        Texts::tr("Show this help and exit.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        Texts::tr("Show the version and exit.")));
}

bool answerInfoOptions(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("help"))) {
        // helpText() only returns the text, where showHelp() would end the process, so the caller
        // keeps the exit status. Help wins when both options are given.
        writeText(Stream::Out, parser.helpText());
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeText(Stream::Out, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
        return true;
    }
    return false;
}

bool asksForInfo(int argc, char **argv)
{
    // Reads argv itself, so it works before the application object exists; only these exact
    // spellings match.
    for (int i = 1; i < argc; ++i)
        for (const char *info : {"-h", "--help", "-v", "--version"})
            if (std::strcmp(argv[i], info) == 0)
                return true;
    return false;
}

std::optional<int> takeNoArguments(const QString &description)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    addInfoOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        usageError(parser.errorText());
        return 2;
    }
    // Comes before the check for stray arguments, so --help with an extra word still shows the
    // help and returns 0.
    if (answerInfoOptions(parser))
        return 0;
    if (!parser.positionalArguments().isEmpty()) {
        usageError(Texts::tr("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}

void say(const QString &message)
{
    writeText(Stream::Err, QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n');
}

void usageError(const QString &message)
{
    say(message);
    writeText(Stream::Err, Texts::tr("Try '%1 --help' for more information.").arg(QCoreApplication::applicationName()) + u'\n');
}

} // namespace kavrel::cli
