// Starts the program on the data files of the working directory and today's date.

#include "print/Fonts.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTimer>

namespace {
// For timing the start (scripts/perf.sh): with KAVREL_QUIT_AFTER_FIRST_PAINT=1 the program ends once the
// window has painted.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kavrel::installFontSubstitutions();
    app.setFont(QFont(kavrel::kFacePGothic, 9));

    // Qt's own buttons and dialogs speak Japanese too ("キャンセル", "はい", "いいえ").
    kavrel::installQtJapanese();

    const std::unique_ptr<kavrel::Form1> window =
        kavrel::Form1::load(kavrel::store::DataDir(QDir::currentPath()), QDate::currentDate());
    if (!window)
        return 1;
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("KAVREL_QUIT_AFTER_FIRST_PAINT") == 1)
        window->installEventFilter(&quitAfterFirstPaint);
    window->show();
    return app.exec();
}
