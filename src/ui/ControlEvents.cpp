#include "ui/ControlEvents.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace kavrel {

namespace {

// Focus arriving back from another window or from a drop-down list is no GotFocus.
bool focusArrivesFromInsideWindow(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Only a move to another control of the same window is a LostFocus; Qt already names the control that
// takes the focus when the old one hears of it.
bool focusLeavesForWindowControl(const QWidget *control, const QEvent *event)
{
    if (static_cast<const QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget *next = QApplication::focusWidget();
    return next && next->window() == control->window() && !control->isAncestorOf(next);
}

class EventFilter : public QObject {
public:
    EventFilter(QWidget *control, QWidget *mouseArea, ControlEvents events)
        : QObject(control), m_control(control), m_mouseArea(mouseArea), m_events(std::move(events))
    {
        control->installEventFilter(this);
        if (mouseArea != control)
            mouseArea->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control)
            focusEvent(event);
        if (watched == m_mouseArea)
            mouseEvent(event);
        return false;
    }

private:
    void focusEvent(QEvent *event)
    {
        if (event->type() == QEvent::FocusIn && focusArrivesFromInsideWindow(event) && m_events.gotFocus)
            m_events.gotFocus();
        else if (event->type() == QEvent::FocusOut && focusLeavesForWindowControl(m_control, event)
                 && m_events.lostFocus)
            m_events.lostFocus();
    }

    void mouseEvent(QEvent *event)
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return;
        if (type == QEvent::MouseButtonPress) {
            m_pressed = true;
        } else if (type == QEvent::MouseButtonDblClick) {
            m_pressed = false; // its release ends the double click
            if (m_events.dblClick)
                m_events.dblClick();
        } else if (m_pressed) {
            m_pressed = false;
            if (m_events.click && m_mouseArea->rect().contains(mouse->position().toPoint()))
                m_events.click();
        }
    }

    QWidget *m_control;
    QWidget *m_mouseArea;
    ControlEvents m_events;
    bool m_pressed = false;
};

// QListWidget reports a changed entry, but not a click on the entry already chosen, and it makes the first
// entry current by itself when the keyboard brings the focus in; neither may count as a pick. The first arrow
// key after that picks the entry made current (entry 0), where Qt would move on to entry 1.
class ListClickFilter : public QObject {
public:
    ListClickFilter(QListWidget *list, std::function<void(int)> click, std::function<bool()> keyMayPick)
        : QObject(list), m_list(list), m_click(std::move(click)), m_keyMayPick(std::move(keyMayPick))
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && !m_focusArriving && !m_keyOnlyMarks)
                m_click(row);
        });
        QObject::connect(list, &QListWidget::clicked, this, [this](const QModelIndex &index) {
            if (index.row() == m_rowAtPress)
                m_click(index.row());
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_focusArriving = true;
            m_madeCurrentByFocus = m_list->currentRow() < 0;
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentRow() >= 0) {
                m_focusArriving = false;
                m_click(m_list->currentRow());
                return true;
            }
            // A picker that is not the chosen cell's: the arrow moves the mark and writes nowhere.
            if (m_keyMayPick && !m_keyMayPick()) {
                m_focusArriving = false;
                m_keyOnlyMarks = true;
                static_cast<QObject *>(m_list)->event(event);
                m_keyOnlyMarks = false;
                return true;
            }
            const bool pickMadeCurrent = m_focusArriving && m_madeCurrentByFocus && m_list->currentRow() >= 0
                && isFirstArrow(static_cast<QKeyEvent *>(event));
            m_focusArriving = false;
            m_madeCurrentByFocus = false;
            if (pickMadeCurrent) {
                const int row = m_list->currentRow();
                m_list->setCurrentRow(row); // selects it
                m_click(row);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            m_focusArriving = false;
            m_rowAtPress = m_list->currentRow();
            break;
        case QEvent::MouseButtonDblClick:
            m_rowAtPress = -2; // the release after it is no new pick
            break;
        default:
            break;
        }
        return false;
    }

private:
    QListWidget *m_list;
    std::function<void(int)> m_click;
    static bool isFirstArrow(const QKeyEvent *key)
    {
        return (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    std::function<bool()> m_keyMayPick;
    bool m_keyOnlyMarks = false;
    int m_rowAtPress = -2;
    bool m_focusArriving = false;
    bool m_madeCurrentByFocus = false; // the list had no current entry when the focus came
};

} // namespace

void attachEvents(QWidget *control, ControlEvents events, QWidget *mouseArea)
{
    new EventFilter(control, mouseArea ? mouseArea : control, std::move(events));
}

void attachListClick(QListWidget *list, std::function<void(int row)> click, std::function<bool()> keyMayPick)
{
    new ListClickFilter(list, std::move(click), std::move(keyMayPick));
}

} // namespace kavrel
