#pragma once
// The keys a Windows user relies on, which Qt's widgets outside a dialog do not all give: Return presses the
// focused button, Escape leaves a secondary window, scroll bars step the way they grow, and a control without
// a focus mark of its own gets one.

#include <functional>

class QAbstractButton;
class QScrollBar;
class QWidget;

namespace kavrel {

// Return and Enter press whichever push button of window has the focus; Escape, when escape is given, presses
// that button (the window's own cancel or close button).
void useWindowsKeys(QWidget *window, QAbstractButton *escape = nullptr);

// Right, Down and PageDown move the bar the way its value grows (rightwards, downwards); Left, Up and PageUp
// the other way. Qt reverses PageUp and PageDown on a horizontal bar.
void stepTheWayItGrows(QScrollBar *bar);

// Down, Alt+Down and F4 call open (a list beside the box, the box's own popup) instead of changing the text
// unseen; Space over a text wholly selected is ignored, so it never blanks the box.
void opensWithKeys(QWidget *box, std::function<void()> open);

// Calls arrived whenever Tab or Shift+Tab brings the focus into control.
void whenTabbedInto(QWidget *control, std::function<void()> arrived);

// Draws the style's focus frame over a control whose style shows no focus of its own (a scroll bar).
void showFocusFrame(QWidget *control);

} // namespace kavrel
