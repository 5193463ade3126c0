#pragma once
// Lengths on the label and on the window are twips, 1440 to the inch; font sizes are points. Every factor
// between them and millimetres, points or device pixels lives here, once.

namespace kavrel {

using Twips = double;
using Points = double;

inline constexpr Twips kTwipsPerInch = 1440;
inline constexpr Twips kTwipsPerPoint = 20;
// True millimetres, as a ruler reads them; not the layouts' offset factors (model/Sheet.h).
inline constexpr Twips kTwipsPerMm = kTwipsPerInch / 25.4;

constexpr Twips mmToTwips(double millimetres) { return millimetres * kTwipsPerMm; }
constexpr double twipsToMm(Twips twips) { return twips / kTwipsPerMm; }
constexpr Twips pointsToTwips(Points points) { return points * kTwipsPerPoint; }
constexpr Points twipsToPoints(Twips twips) { return twips / kTwipsPerPoint; }

// At a resolution in dots per inch (a printer's, or the screen's logical one).
constexpr double twipsToDevice(Twips twips, double dpi) { return twips * dpi / kTwipsPerInch; }
constexpr Twips deviceToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

} // namespace kavrel
