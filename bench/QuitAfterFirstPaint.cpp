// Linked into a copy of the program (kavrel_first_paint) for timing its start: the process ends as soon as
// its first window has painted. The program itself carries no timing hook.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

void install()
{
    qApp->installEventFilter(new QuitAfterFirstPaint(qApp));
}

} // namespace

// Runs when the program makes its application object.
Q_COREAPP_STARTUP_FUNCTION(install)
