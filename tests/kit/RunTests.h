#pragma once
// The application made the same way for every suite, as the program makes it, then every test.
// KAVREL_TEST_APPLICATION says which application, by what the suite links: 0 Qt Core, 1 Gui (the label faces
// mapped), 2 Widgets (set up as the program sets it up).

#include <QLockFile>
#include <gtest/gtest.h>

#include <cstdlib>

#if KAVREL_TEST_APPLICATION == 2
#include "ui/Application.h"
#include <QApplication>
#elif KAVREL_TEST_APPLICATION == 1
#include "print/device/Fonts.h"
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

namespace kavrel::test {

inline int runAllTests(int argc, char **argv)
{
    // Started again by leaveLockOfADeadProcess() (StaleLock.h): take the lock and end holding it, as a crash does.
    if (const QString lock = qEnvironmentVariable("KAVREL_TEST_LEAVE_LOCK"); !lock.isEmpty()) {
        auto *held = new QLockFile(lock);
        std::_Exit(held->tryLock(0) ? 0 : 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Headless unless told otherwise: CTest sets offscreen, the checks under Xvfb set xcb.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#if KAVREL_TEST_APPLICATION == 2
    QApplication app(argc, argv);
    setUpApplication(app);
#elif KAVREL_TEST_APPLICATION == 1
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}

} // namespace kavrel::test
