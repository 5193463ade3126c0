// Starts the program on the data files of the working directory and today's date.

#include "cli/CommandLine.h"
#include "store/DataFiles.h"
#include "store/Recovery.h"
#include "store/WorkingFolder.h"
#include "ui/FirstStart.h"
#include "ui/Form1.h"
#include "ui/QtPrompts.h"
#include "ui/Application.h"

#include <QApplication>
#include <QScreen>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSize>

int main(int argc, char **argv)
{
    kavrel::cli::provideRuntimeDir();
    // --help and --version open no window, so they need no display.
    if (kavrel::cli::asksForInfo(argc, argv))
        kavrel::cli::openNoWindow(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavrel"));
    QCoreApplication::setApplicationVersion(kavrel::cli::version());
    QGuiApplication::setDesktopFileName(kavrel::cli::appId()); // ties the window to its desktop entry
    kavrel::cli::installMessages();
    if (const std::optional<int> status = kavrel::cli::takeNoArguments(QCoreApplication::translate(
            "Kavrel", "Composes the quality label for bags of rice and prints it on A4 label sheets. It works "
                      "on the data files of the current folder; kavrel-launch starts it in the user's own.\n"
                      "Exit status: 0 closed normally, 1 the program could not open (a data file that cannot be read, "
                      "a working folder that cannot be made or is open in another copy; a message says which), "
                      "2 a wrong argument.")))
        return *status;
    kavrel::setUpApplication(app);
    // Taskbars that do not read the desktop entry show the window's own icon (_NET_WM_ICON). Reading the
    // image files costs as much as a tenth of the start: set once the window has painted.
    kavrel::afterFirstPaint([] {
        QIcon icon;
        for (const int size : {16, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/kavrel/icons/kavrel-%1.png").arg(size), QSize(size, size));
        QGuiApplication::setWindowIcon(icon);
    });

    // The folder is made by the launcher; made here again only to tell the user, in Japanese, why it cannot be.
    const QString folder = kavrel::store::workingFolderPath();
    const bool newFolder = !QFileInfo::exists(folder);
    kavrel::store::FolderLock lock(folder);
    QString refusal = kavrel::store::makeWorkingFolder(folder);
    if (refusal.isEmpty())
        refusal = lock.acquire();
    if (!refusal.isEmpty()) {
        kavrel::QtPrompts().ask(kavrel::Prompt::stop({}, refusal));
        return 1;
    }
    if (!lock.notice().isEmpty())
        kavrel::QtPrompts().ask({{}, lock.notice(), kavrel::PromptIcon::Exclamation, kavrel::PromptButtons::Ok});
    // What a killed save left: the list pair finished before the lists are read, temporary files removed once
    // the window is up. Only by the folder's holder: in a folder it could not lock, another copy's save may be
    // under way.
    if (lock.notice().isEmpty()) {
        if (const QString finished = kavrel::store::finishInterruptedSave(folder); !finished.isEmpty())
            kavrel::QtPrompts().ask({{}, finished, kavrel::PromptIcon::Exclamation, kavrel::PromptButtons::Ok});
        kavrel::afterFirstPaint([folder] { kavrel::store::removeLeftTemporaries(folder); });
    }
    if (newFolder) {
        kavrel::QtPrompts prompts;
        kavrel::welcomeNewFolder(prompts, folder, kavrel::sampleFolder());
    }

    // Started by hand in a folder that is not a working folder: say how to start it, not which file is missing.
    if (const QString none = kavrel::noDataFilesMessage(folder, kavrel::sampleFolder(), kavrel::launcherInstalled());
        !none.isEmpty()) {
        kavrel::QtPrompts().ask(kavrel::Prompt::stop(QStringLiteral("精米表示 Kavrel"), none));
        return 1;
    }
    const std::unique_ptr<kavrel::Form1> window =
        kavrel::Form1::load(kavrel::store::DataDir(folder), QDate::currentDate());
    if (!window)
        return 1;
    // At the screen's left, so the list editor, the register, the preview and the questions open beside it.
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().topLeft());
    window->show();
    kavrel::warmUpLabelFacesAfterStart();
    return app.exec();
}
