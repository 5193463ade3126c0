#pragma once
// The application as the program sets it up, shared by the program, the probes and the tests: the label faces
// mapped to installed ones, the windows' font, Kavrel's and Qt's own texts in Japanese; and the label faces
// opened once the window is up.

#include <functional>

class QApplication;

namespace kavrel {

void setUpApplication(QApplication &app);

enum class FirstPaint {
    Ended,   // as soon as the first paint of a window has ended: where a measured start ends
    Settled, // one turn of the event loop later, after what that paint set going: for work the start defers
};
// Runs `then` once, after the first paint of a window.
void afterFirstPaint(std::function<void()> then, FirstPaint when = FirstPaint::Settled);

// Opens the label faces at printer resolution 50 ms after a window has first painted, so that neither the
// start nor the first print waits for them.
void warmUpLabelFacesAfterStart();

} // namespace kavrel
