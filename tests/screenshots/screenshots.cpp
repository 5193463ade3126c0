// Takes the screenshots in docs/ on a real X screen (scripts/screenshots.sh runs it under Xvfb): the main window
// on the sample data, the preview opened from it, and a message shown before the first question.

#include "print/Fonts.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool grabScreen(const QString &path)
{
    QTest::qWait(700); // let the windows map and paint
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

template <class T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SAMPLE_DATA_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    kavrel::installFontSubstitutions();
    app.setFont(QFont(kavrel::kFacePGothic, 9));
    kavrel::installQtJapanese();

    QTemporaryDir work;
    for (const QString &name : QDir(QString::fromLocal8Bit(argv[1])).entryList(QDir::Files))
        QFile::copy(QDir(QString::fromLocal8Bit(argv[1])).filePath(name), work.filePath(name));
    const QDir out(QString::fromLocal8Bit(argv[2]));

    const std::unique_ptr<kavrel::Form1> window =
        kavrel::Form1::load(kavrel::store::DataDir(work.path()), QDate(2026, 12, 22));
    if (!window)
        return 1;
    window->show();
    bool ok = grabScreen(out.filePath(QStringLiteral("main-window.png")));

    child<QPushButton>(window.get(), "PreviewButton")->click();
    ok = grabScreen(out.filePath(QStringLiteral("preview.png"))) && ok;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PreviewWindow"))
            w->close();

    // A count that is not a number: the print button says so before any question.
    child<QComboBox>(window.get(), "Combo5")->setEditText(QStringLiteral("abc"));
    QTimer::singleShot(0, [&] {
        ok = grabScreen(out.filePath(QStringLiteral("message-count.png"))) && ok;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    child<QPushButton>(window.get(), "Command7")->click();
    return ok ? 0 : 1;
}
