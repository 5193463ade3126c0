#pragma once
// Windows open whole on the screen they open on, frame and all, however small the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kavrel {

// Where a window whose frame has the given size goes beside anchor (another window's frame), inside free:
// to its right when there is room, else to its left, top-aligned with it; else against the screen's edge on the
// roomier side, over the anchor's bottom. Always whole inside free. The frame's top-left corner.
QPoint placeBeside(const QRect &anchor, const QSize &frame, const QRect &free);

// Shrinks a resizable window to the screen's free area (less room for the window manager's frame) and moves
// it inside that area; a fixed-size window is only moved.
// On its first opening a window with a parent opens beside the parent's window, not over it.
void fitToScreen(QWidget *window);

} // namespace kavrel
