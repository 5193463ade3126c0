#pragma once
// The events the window reactions are written against, on top of Qt's:
// - Click: a left-button click (press and release on the control); the release that ends a double click is
//   not a second Click, so a double click delivers Click, then DblClick.
// - GotFocus / LostFocus: the focus moving between controls of the window. Switching to another window or
//   opening a drop-down list is neither (the control keeps the window's focus).
// - A list's Click: its chosen entry changed, by mouse or arrow key, or the entry already chosen was clicked.

#include <functional>

class QListWidget;
class QWidget;

namespace kavrel {

// Written with designated initialisers, so each lambda says which event it is: {.click = ..., .gotFocus = ...}.
struct ControlEvents {
    std::function<void()> click{};
    std::function<void()> dblClick{};
    std::function<void()> gotFocus{};
    std::function<void()> lostFocus{};
};

// Focus events are taken from control, mouse events from mouseArea (the control itself when null; an
// editable drop-down box's line edit, for instance).
void attachEvents(QWidget *control, ControlEvents events, QWidget *mouseArea = nullptr);

// Click of a list: row is the chosen entry.
// keyMayPick, when given, says whether an arrow key may pick now: when it says no, arrows only move the mark,
// and Return or Enter picks the marked entry.
void attachListClick(QListWidget *list, std::function<void(int row)> click, std::function<bool()> keyMayPick = {});

} // namespace kavrel
