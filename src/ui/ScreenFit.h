#pragma once
// Windows open whole on the screen they open on, frame and all, however small the screen.

class QWidget;

namespace kavrel {

// Shrinks a resizable window to the screen's free area (less room for the window manager's frame) and moves
// it inside that area; a fixed-size window is only moved.
void fitToScreen(QWidget *window);

} // namespace kavrel
