#include "ui/Keyboard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kavrel {

namespace {

// Enter on the number pad arrives with KeypadModifier set, so that bit is masked out. Shift, Ctrl
// or Alt with the key still makes it a different key press.
bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class ReturnPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isReturn(static_cast<QKeyEvent *>(event)))
            return false;
        // A held key repeats its press: only the first one presses the button.
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            return true;
        auto *button = static_cast<QPushButton *>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

// Triggers the slider actions directly, so the bar's orientation has no say in the direction. Keys
// not listed, such as Home and End, go on to the bar's own handling.
class GrowthSteps : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *bar = static_cast<QScrollBar *>(watched);
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        default:
            return false;
        }
    }
};

class OpeningKeys : public QObject {
public:
    OpeningKeys(QObject *parent, std::function<void()> open) : QObject(parent), m_open(std::move(open)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier))
            || (key->key() == Qt::Key_F4 && mods == Qt::NoModifier)) {
            m_open();
            return true;
        }
        if (key->key() == Qt::Key_Space) {
            const auto *edit = qobject_cast<const QLineEdit *>(watched);
            return edit && !edit->text().isEmpty() && edit->selectedText() == edit->text();
        }
        return false;
    }

private:
    std::function<void()> m_open;
};

class TabArrival : public QObject {
public:
    TabArrival(QObject *parent, std::function<void()> arrived) : QObject(parent), m_arrived(std::move(arrived)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                m_arrived();
        }
        return false;
    }

private:
    std::function<void()> m_arrived;
};

// A child laid over the control, transparent to the mouse, painting the focus frame while the control has the
// focus.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget *control) : QWidget(control), m_control(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->rect());
        control->installEventFilter(this);
        hide();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The size is taken again on showing, and raise() puts the frame above other children
            // of the control.
            setGeometry(m_control->rect());
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(m_control->rect());
            break;
        default:
            break;
        }
        // Returning false lets the control handle its own focus and resize events as usual.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(m_control);
        // Some styles draw the focus frame only after keyboard navigation; setting both flags
        // makes it appear after a mouse click too.
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, m_control);
    }

private:
    QWidget *m_control;
};

} // namespace

void useWindowsKeys(QWidget *window, QAbstractButton *escape)
{
    auto *returnPresses = new ReturnPresses(window);
    // The search runs once, so buttons have to exist before this call; later ones do not get the
    // filter. One filter object serves all of them.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(returnPresses);
    if (escape) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        // click() does nothing on a disabled button, so Escape has no effect then either.
        QObject::connect(shortcut, &QShortcut::activated, escape, &QAbstractButton::click);
    }
}

void stepTheWayItGrows(QScrollBar *bar)
{
    bar->installEventFilter(new GrowthSteps(bar));
}

void opensWithKeys(QWidget *box, std::function<void()> open)
{
    box->installEventFilter(new OpeningKeys(box, std::move(open)));
}

void whenTabbedInto(QWidget *control, std::function<void()> arrived)
{
    control->installEventFilter(new TabArrival(control, std::move(arrived)));
}

void showFocusFrame(QWidget *control)
{
    new FocusFrame(control);
}

} // namespace kavrel
