#pragma once
// What the label drawing needs to know of the system's font engine. Implemented with the files in
// SystemPosix.cpp and SystemWindows.cpp.

namespace kavrel::platform {

// True where the font engine, left to hint, rounds each glyph's advance to whole device pixels (GDI on Windows):
// a line of text then ends up to 0.4 mm longer than its design, and than the same line on Linux. Faces asked
// for unhinted keep their design advances there.
bool hintingRoundsAdvances();

} // namespace kavrel::platform
