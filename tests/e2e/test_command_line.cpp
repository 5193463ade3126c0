// The three commands as a user meets them on a terminal: --help and --version in the user's language, the
// documented exit statuses for wrong arguments, and a normal run that writes nothing on standard error.

#include "e2e/support_e2e.h"

#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace e2e;

namespace {

// Starts kavrel, kavrel-batch and kavrel-launch as a terminal would and compares their exit status
// and output with fixed texts. program() turns a command name into the path of the built binary,
// and environment() supplies surroundings in which the locale is only what a case sets, so the
// expected language is known. Temporary files of the children go to the fixture's tmp folder,
// where the last test looks for the runtime folder they made. That test also opens the real window
// and checks that it stays up silently.
const QString kVersion = QStringLiteral(KAVREL_PROJECT_VERSION);

// What a program wrote as text; a Windows program ends its lines with CR LF.
QString textOf(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (kavrel::test::kWindows)
        text.replace(u"\r\n"_qs, u"\n"_qs);
    return text;
}

// A name other than the two compared here falls through to kavrel-batch, a mistyped one included.
QString program(const QString &name)
{
    if (name == u"kavrel")
        return QStringLiteral(KAVREL_BINARY_DIR "/src/app/kavrel");
    if (name == u"kavrel-launch")
        return QStringLiteral(KAVREL_BINARY_DIR "/packaging/kavrel-launch");
    return batchProgram();
}

// kavrel-launch is the Linux launcher, a shell script; Windows starts kavrel.exe from the Start menu.
QStringList programs()
{
    if (kavrel::test::kWindows)
        return {u"kavrel"_qs, u"kavrel-batch"_qs};
    return {u"kavrel"_qs, u"kavrel-batch"_qs, u"kavrel-launch"_qs};
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // The environment of a user's terminal: no locale and no runtime folder unless a case sets them; temporary
    // files (Qt's fallback runtime folder among them) go to this test's own folder.
    QProcessEnvironment environment(const QList<std::pair<QString, QString>> &set = {}) const
    {
        // Starts from the real environment so that settings such as PATH survive, then takes out
        // what would make the results depend on the machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        // The offscreen platform lets the window program run where there is no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Applied last, so a case can bring back a variable removed above or replace one set
        // above.
        for (const auto &[name, value] : set)
            env.insert(name, value);
        return env;
    }

    QTemporaryDir tmp;
};

TEST_F(CommandLine, VersionIsTheProjectsVersion)
{
    for (const QString &name : programs()) {
        // No display: --version must not need one.
        QProcessEnvironment env = environment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        for (const QString &option : {u"--version"_qs, u"-v"_qs}) {
            const ProcessResult r = runTool(program(name), {option}, env);
            EXPECT_EQ(r.exitCode, 0) << name << ' ' << option;
            EXPECT_EQ(textOf(r.out).toStdString(), QString(name + u' ' + kVersion + u'\n').toStdString()) << name << ' ' << option;
            EXPECT_EQ(r.err.toStdString(), "") << name << ' ' << option;
        }
    }
}

TEST_F(CommandLine, HelpSpeaksTheLanguageOfTheLocale)
{
    const struct {
        const char *what;
        QList<std::pair<QString, QString>> locale;
        bool japanese;
    } cases[] = {
        {"no locale", {}, false},
        {"LANG Japanese", {{u"LANG"_qs, u"ja_JP.UTF-8"_qs}}, true},
        {"LC_MESSAGES Japanese", {{u"LANG"_qs, u"en_US.UTF-8"_qs}, {u"LC_MESSAGES"_qs, u"ja_JP.UTF-8"_qs}}, true},
        {"LC_ALL English overrides a Japanese LANG", {{u"LANG"_qs, u"ja_JP.UTF-8"_qs}, {u"LC_ALL"_qs, u"C.UTF-8"_qs}}, false},
        {"LC_ALL Japanese", {{u"LC_ALL"_qs, u"ja_JP.UTF-8"_qs}}, true},
    };
    for (const auto &c : cases) {
        for (const QString &name : programs()) {
            const ProcessResult r = runTool(program(name), {u"--help"_qs}, environment(c.locale));
            const QString out = textOf(r.out);
            EXPECT_EQ(r.exitCode, 0) << c.what << ", " << name;
            EXPECT_TRUE(out.startsWith(c.japanese ? u"使い方: "_qs : u"Usage: "_qs)) << c.what << ", " << name << ": " << out;
            // The options and the exit statuses are told, in the same language.
            EXPECT_TRUE(out.contains(u"--version"_qs)) << c.what << ", " << name;
            EXPECT_TRUE(out.contains(c.japanese ? u"終了ステータス"_qs : u"Exit status"_qs)) << c.what << ", " << name;
            EXPECT_EQ(out.contains(u"Show the version and exit."_qs), !c.japanese) << c.what << ", " << name;
            // In the user's words: no name of the program's own classes (such as LabelContent).
            static const QRegularExpression className(u"\\b[A-Z][a-z]+[A-Z][A-Za-z]*\\b"_qs);
            EXPECT_FALSE(out.contains(className)) << c.what << ", " << name << ": " << out;
            EXPECT_EQ(r.err.toStdString(), "") << c.what << ", " << name;
        }
    }
}

TEST_F(CommandLine, WrongArgumentsExitWithTwoAndSayWhatToDo)
{
    // Well-formed JSON with a number where a boolean belongs. It serves two cases: without an
    // output option the arguments are at fault, and with --dump the field is.
    QFile wrongType(tmp.filePath(u"label.json"_qs));
    ASSERT_TRUE(wrongType.open(QIODevice::WriteOnly));
    wrongType.write(R"({"isBlend": 1})");
    wrongType.close();
    const struct {
        const char *what;
        QString name;
        QStringList arguments;
        bool japanese;
        QString inMessage;
    } cases[] = {
        {"kavrel, an unknown option", u"kavrel"_qs, {u"--pdf"_qs}, false, u"kavrel: Unknown option 'pdf'."_qs},
        {"kavrel, a file argument", u"kavrel"_qs, {u"label.json"_qs}, false, u"kavrel: unexpected argument 'label.json'"_qs},
        {"kavrel, in Japanese", u"kavrel"_qs, {u"label.json"_qs}, true, u"余分な引数「label.json」があります"_qs},
        {"kavrel-batch, an unknown option", u"kavrel-batch"_qs, {u"--versoin"_qs}, false,
         u"kavrel-batch: Unknown option 'versoin'."_qs},
        {"kavrel-batch, in Japanese", u"kavrel-batch"_qs, {wrongType.fileName()}, true,
         u"--pdf、--printer、--dump のどれか一つを指定してください"_qs},
        {"kavrel-batch, a label file's fault in Japanese", u"kavrel-batch"_qs, {wrongType.fileName(), u"--dump"_qs}, true,
         u"項目「isBlend」: true または false が必要ですが、数値 です"_qs},
    };
    for (const auto &c : cases) {
        const ProcessResult r =
            runTool(program(c.name), c.arguments,
                    environment({{u"LC_ALL"_qs, c.japanese ? u"ja_JP.UTF-8"_qs : u"C.UTF-8"_qs}}));
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_TRUE(err.contains(c.inMessage)) << c.what << ": " << err;
        // The complaint belongs on standard error alone, so that a caller reading standard output
        // never takes it for a result.
        EXPECT_TRUE(r.out.isEmpty()) << c.what;
    }
}

TEST_F(CommandLine, ANormalRunWritesNothingOnStandardError)
{
    // Without XDG_RUNTIME_DIR Qt would warn and fall back to TMPDIR/runtime-USER: the programs make that
    // folder private beforehand.
    const QString label = QStringLiteral(KAVREL_SOURCE_DIR "/examples/label-8.json");
    const QString pdf = tmp.filePath(u"sheet.pdf"_qs);
    for (const QStringList &arguments : {QStringList{label, u"--dump"_qs}, QStringList{label, u"--pdf"_qs, pdf}}) {
        const ProcessResult r = runTool(batchProgram(), arguments, environment());
        EXPECT_EQ(r.exitCode, 0) << arguments.join(u' ');
        EXPECT_EQ(r.err.toStdString(), "") << arguments.join(u' ');
    }
    EXPECT_TRUE(QFile::exists(pdf));

#ifdef _WIN32
    // Qt on Windows reads no XDG_RUNTIME_DIR: the programs make no runtime folder there.
    EXPECT_EQ(QDir(tmp.path()).entryList({u"runtime-*"_qs}, QDir::Dirs), QStringList());
#else
    const QDir made(tmp.path());
    const QStringList runtimes = made.entryList({u"runtime-*"_qs}, QDir::Dirs);
    ASSERT_EQ(runtimes.size(), 1) << "no runtime folder in TMPDIR";
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(made.filePath(runtimes.first())).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
#endif

    // The window on the sample data: still open after two seconds, with nothing said.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const QFileInfo &f : QDir(QStringLiteral(KAVREL_SOURCE_DIR "/data")).entryInfoList({u"*.data"_qs}))
        ASSERT_TRUE(QFile::copy(f.filePath(), work.filePath(f.fileName())));
    QProcess window;
    window.setProcessEnvironment(environment());
    window.setWorkingDirectory(work.path());
    window.start(program(u"kavrel"_qs), {});
    ASSERT_TRUE(window.waitForStarted(10000));
    EXPECT_FALSE(window.waitForFinished(2000)) << "kavrel ended: " << window.readAllStandardError().toStdString();
    window.kill();
    window.waitForFinished(10000);
    EXPECT_EQ(window.readAllStandardError().toStdString(), "");
}

} // namespace
