/*
 * Holds a print job's state and passes its drawing on to the device hooks, while keeping the
 * operations of one sheet. Calls that draw or set the page keep their operation and then call the
 * hook; font changes are not kept, since each kept text carries its face and size. endDoc()
 * replays the kept list for the further sheets before it ends the job.
 */
#include "print/PrintSurface.h"

namespace kavrel {

void PrintSurface::keep(SurfaceOp op)
{
    // The list outlives endDoc() so that sheetOps() can still be read; the next job's first
    // operation empties it here.
    if (m_jobEnded) {
        m_jobEnded = false;
        m_sheetOps.clear();
    }
    m_sheetOps << std::move(op);
}

void PrintSurface::setSheets(int sheets)
{
    m_sheets = sheets > 1 ? sheets : 1;
    m_sheetOps.clear();
    m_jobEnded = false;
}

void PrintSurface::setOrientation(Orientation orientation)
{
    keep(SurfaceOp::Orientation{orientation});
    m_orientation = orientation;
    onOrientation(orientation);
}

void PrintSurface::setWidth(Twips width)
{
    keep(SurfaceOp::Width{width});
    m_width = width;
    onWidth(width);
}

void PrintSurface::setHeight(Twips height)
{
    keep(SurfaceOp::Height{height});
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
    m_marked = m_marked || !text.isEmpty();
    // An empty text is neither kept nor drawn, but it still moves the position down one line.
    if (!text.isEmpty())
        keep(SurfaceOp::Text{m_x, m_y, m_face, m_size, text, m_field});
    const Twips height = text.isEmpty() ? lineHeight() : drawText(m_x, m_y, text);
    m_x = 0;
    m_y += height;
}

void PrintSurface::line(Twips x1, Twips y1, Twips x2, Twips y2)
{
    m_marked = true;
    keep(SurfaceOp::Line{x1, y1, x2, y2});
    drawLine(x1, y1, x2, y2);
}

void PrintSurface::box(Twips x1, Twips y1, Twips x2, Twips y2)
{
    m_marked = true;
    keep(SurfaceOp::Box{x1, y1, x2, y2});
    drawBox(x1, y1, x2, y2);
}

void PrintSurface::newPage()
{
    keep(SurfaceOp::NewPage{});
    onNewPage();
}

void PrintSurface::endDoc()
{
    // With m_sheets 3 this runs for sheets 2 and 3, as the layout drew the first. EndDoc is kept
    // only afterwards, so it is not part of the replay.
    for (int sheet = 2; sheet <= m_sheets; ++sheet)
        drawSheetAgain();
    keep(SurfaceOp::EndDoc{});
    m_jobEnded = true;
    m_sheets = 1;
    onEndDoc();
}

// The hooks get exactly what the layout gave them the first time, so each page is drawn as the first one.
void PrintSurface::drawSheetAgain()
{
    // A sheet that ended with newPage() has already left a fresh page; otherwise the break must
    // come first, or this sheet would be drawn over the last one.
    if (m_sheetOps.isEmpty() || !m_sheetOps.constLast().is<SurfaceOp::NewPage>())
        onNewPage();
    // The hooks are called directly: going through print() or line() would add to the list being
    // walked.
    for (const SurfaceOp &op : std::as_const(m_sheetOps)) {
        if (const auto *o = op.as<SurfaceOp::Orientation>()) {
            m_orientation = o->value;
            onOrientation(o->value);
        } else if (const auto *w = op.as<SurfaceOp::Width>()) {
            m_width = w->value;
            onWidth(w->value);
        } else if (const auto *h = op.as<SurfaceOp::Height>()) {
            m_height = h->value;
            onHeight(h->value);
        } else if (const auto *t = op.as<SurfaceOp::Text>()) {
            if (t->face != m_face || t->size != m_size) {
                m_face = t->face;
                m_size = t->size;
                onFont(m_face, m_size);
            }
            m_field = t->field;
            drawText(t->x, t->y, t->text);
            m_field = {};
        } else if (const auto *l = op.as<SurfaceOp::Line>()) {
            drawLine(l->x1, l->y1, l->x2, l->y2);
        } else if (const auto *b = op.as<SurfaceOp::Box>()) {
            drawBox(b->x1, b->y1, b->x2, b->y2);
        } else if (op.is<SurfaceOp::NewPage>()) {
            onNewPage();
        }
    }
}

} // namespace kavrel
