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

// Waits for the first paint of a window; on a slow machine a timer counted from the start could fire before
// the window is painted and delay it.
class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QObject *parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            // Counted from the end of that paint, which the event is the start of.
            QTimer::singleShot(0, qApp, m_then);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(std::function<void()> then)
{
    qApp->installEventFilter(new FirstPaintHook(qApp, std::move(then)));
}

void warmUpLabelFacesAfterStart()
{
    afterFirstPaint([] { QTimer::singleShot(50, qApp, [] { warmUpLabelFaces(); }); });
}

} // namespace kavrel
