#pragma once
// Places on the main window are given in twips (1440 to the inch), as the label they stand for is measured,
// and turned into pixels at the screen's logical resolution.

#include <QRect>
#include <QWidget>

namespace kavrel {

// What a QLineEdit takes off its width before its text: its own margins (2 pixels a side) and the cursor.
constexpr int kLineEditTextMargins = 2 * 2 + 1;

inline int twipsToPixels(double twips, double dpi) { return qRound(twips * dpi / 1440.0); }

// Left, top, width and height in twips, relative to the widget's parent.
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    const double dx = w->logicalDpiX();
    const double dy = w->logicalDpiY();
    w->setGeometry(twipsToPixels(left, dx), twipsToPixels(top, dy), twipsToPixels(width, dx),
                   twipsToPixels(height, dy));
}

inline QRect twipsRect(const QWidget *w, int left, int top, int width, int height)
{
    const double dx = w->logicalDpiX();
    const double dy = w->logicalDpiY();
    return {twipsToPixels(left, dx), twipsToPixels(top, dy), twipsToPixels(width, dx), twipsToPixels(height, dy)};
}

} // namespace kavrel
