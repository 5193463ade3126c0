#include "ui/Application.h"

#include "cli/CommandLine.h"
#include "model/LabelContent.h"
#include "print/device/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kavrel {

void setUpApplication(QApplication &app)
{
    installFontSubstitutions();
    app.setFont(QFont(installedFamily(kFacePGothic), 9));
    // The windows speak Japanese whatever the locale, so do the store's reasons they show (a damaged label
    // file) and Qt's own buttons and dialogs ("キャンセル", "はい", "いいえ").
    cli::installJapaneseMessages();
}

namespace {

// Waits for the first paint of a window, then opens the faces a little later: on a slow machine a timer
// counted from the start could fire before the window is painted and delay it.
class WarmUpAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            // Counted from the end of that paint, which the event is the start of.
            QTimer::singleShot(0, qApp, [] { QTimer::singleShot(50, qApp, [] { warmUpLabelFaces(); }); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void warmUpLabelFacesAfterStart()
{
    qApp->installEventFilter(new WarmUpAfterFirstPaint(qApp));
}

} // namespace kavrel
