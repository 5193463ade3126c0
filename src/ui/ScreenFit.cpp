#include "ui/ScreenFit.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace kavrel {

QPoint placeBeside(const QRect &anchor, const QSize &frame, const QRect &free)
{
    int x = anchor.x() + (anchor.width() - frame.width()) / 2;
    if (anchor.right() + 1 + frame.width() <= free.right() + 1)
        x = anchor.right() + 1;
    else if (anchor.left() - frame.width() >= free.left())
        x = anchor.left() - frame.width();
    const int y = anchor.top();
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
}

} // namespace kavrel
