/*
 * Keeps the job's state and passes each request on to the device's hooks. State is stored before
 * the hook runs, so a device can read the new value through the getters.
 */
#include "print/PrintSurface.h"

namespace kavrel {

void PrintSurface::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    onOrientation(orientation);
}

void PrintSurface::setWidth(Twips width)
{
    m_width = width;
    onWidth(width);
}

void PrintSurface::setHeight(Twips height)
{
    m_height = height;
    onHeight(height);
}

void PrintSurface::setFontName(const QString &face)
{
    m_face = face;
    onFont(m_face, m_size);
}

void PrintSurface::setFontSize(Points size)
{
    m_size = size;
    onFont(m_face, m_size);
}

void PrintSurface::print(const QString &text)
{
    // An empty text leaves no mark but still moves down one line.
    m_marked = m_marked || !text.isEmpty();
    // The height the device returns is what moves the position, and mini() reads that position
    // back to choose its next place.
    const Twips height = text.isEmpty() ? lineHeight() : drawText(m_x, m_y, text);
    m_x = 0;
    m_y += height;
}

void PrintSurface::line(Twips x1, Twips y1, Twips x2, Twips y2)
{
    m_marked = true;
    drawLine(x1, y1, x2, y2);
}

void PrintSurface::box(Twips x1, Twips y1, Twips x2, Twips y2)
{
    m_marked = true;
    drawBox(x1, y1, x2, y2);
}

void PrintSurface::newPage()
{
    onNewPage();
}

void PrintSurface::endDoc()
{
    onEndDoc();
}

} // namespace kavrel
