#include "ui/ScreenFit.h"

#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace kavrel {

QPoint placeBeside(const QRect &anchor, const QSize &frame, const QRect &free)
{
    const int right = free.right() - anchor.right();
    const int left = anchor.left() - free.left();
    int x = 0;
    int y = anchor.top();
    if (frame.width() <= right) {
        x = anchor.right() + 1;
    } else if (frame.width() <= left) {
        x = anchor.left() - frame.width();
    } else {
        // No room either side: against the screen's edge on the roomier side, over the anchor's bottom, where
        // the main window has its print settings rather than the label's fields.
        x = right >= left ? free.right() + 1 - frame.width() : free.left();
        y = anchor.bottom() + 1 - frame.height();
    }
    return {std::clamp(x, free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
            std::clamp(y, free.top(), std::max(free.top(), free.bottom() + 1 - frame.height()))};
}

void fitToScreen(QWidget *window)
{
    const QScreen *screen = window->parentWidget() ? window->parentWidget()->screen() : window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame is known once the window is shown; before, allow for a usual title bar and border.
    const QMargins frame = window->isVisible()
        ? QMargins(window->geometry().left() - window->frameGeometry().left(),
                   window->geometry().top() - window->frameGeometry().top(),
                   window->frameGeometry().right() - window->geometry().right(),
                   window->frameGeometry().bottom() - window->geometry().bottom())
        : QMargins(4, 30, 4, 4);
    const QRect room = free.marginsRemoved(frame);
    // Sized as show() would size it, so that it is placed at the size it opens with.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    window->resize(window->size().boundedTo(room.size()).expandedTo(window->minimumSize()));
    const char *placed = "kavrelPlacedBeside";
    if (const QWidget *parent = window->parentWidget(); parent && !window->property(placed).toBool()) {
        window->setProperty(placed, true); // later openings keep where the clerk put it
        // A window that may be narrower gives up width to stand beside the parent rather than over it.
        const QRect anchor = parent->window()->frameGeometry();
        const int beside = std::max(free.right() - anchor.right(), anchor.left() - free.left()) - frame.left() - frame.right();
        const int least = std::max(window->minimumWidth(), window->minimumSizeHint().width());
        if (window->width() > beside && beside >= least && window->minimumSize() != window->maximumSize())
            window->resize(beside, window->height());
        const QSize outer = window->size().grownBy(frame);
        window->move(placeBeside(anchor, outer, free) + QPoint(frame.left(), frame.top()));
    }
    const QPoint at(std::clamp(window->x(), room.left(), std::max(room.left(), room.right() + 1 - window->width())),
                    std::clamp(window->y(), room.top(), std::max(room.top(), room.bottom() + 1 - window->height())));
    if (at != window->pos())
        window->move(at);
    // A window manager can set the frame below the position asked for: what still runs past the bottom or
    // the right of the free area is taken off the window's size.
    if (window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const int overBottom = std::max(0, outer.bottom() - free.bottom());
        const int overRight = std::max(0, outer.right() - free.right());
        if (overBottom > 0 || overRight > 0)
            window->resize(QSize(window->width() - overRight, window->height() - overBottom)
                               .expandedTo(window->minimumSizeHint()));
    }
    // The window manager's frame is known only once the window is on the screen: fitted again with it, so a
    // title bar taller than guessed pushes no line off the bottom.
    if (!window->isVisible())
        QTimer::singleShot(300, window, [window] {
            if (window->isVisible())
                fitToScreen(window);
        });
}

} // namespace kavrel
