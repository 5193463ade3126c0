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
    FirstPaintHook(QObject *parent, FirstPaint when, std::function<void()> then)
        : QObject(parent), m_when(when), m_then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            // Counted from the end of that paint, which the event is the start of; settled one turn later.
            if (m_when == FirstPaint::Ended)
                QTimer::singleShot(0, qApp, m_then);
            else
                QTimer::singleShot(0, qApp, [then = m_then] { QTimer::singleShot(0, qApp, then); });
            deleteLater();
        }
        return false;
    }

private:
    FirstPaint m_when;
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(std::function<void()> then, FirstPaint when)
{
    qApp->installEventFilter(new FirstPaintHook(qApp, when, std::move(then)));
}

void warmUpLabelFacesAfterStart()
{
    afterFirstPaint([] { QTimer::singleShot(50, qApp, [] { warmUpLabelFaces(); }); });
}

} // namespace kavrel
