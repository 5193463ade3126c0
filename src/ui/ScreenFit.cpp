/*
 * Shrinks a window to the free area of its parent's screen, or of its own, and then moves it
 * inside. The size comes first because the limits of the position depend on it.
 */
#include "ui/ScreenFit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kavrel {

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
    // The minimum size wins over the room, so a fixed-size window keeps its size.
    window->resize(window->size().boundedTo(room.size()).expandedTo(window->minimumSize()));
    // QRect::right() is the last pixel inside, hence the + 1: room from 4 to 1361 and a width of
    // 760 allow x up to 602. The max keeps clamp's bounds in order when the window is wider than
    // the room.
    const QPoint at(std::clamp(window->x(), room.left(), std::max(room.left(), room.right() + 1 - window->width())),
                    std::clamp(window->y(), room.top(), std::max(room.top(), room.bottom() + 1 - window->height())));
    if (at != window->pos())
        window->move(at);
}

} // namespace kavrel
