/*
 * Adds an entry to ops for each drawing or page hook the base class calls, so ops holds the whole
 * job, further sheets included, where sheetOps() holds one sheet. Nothing here empties ops, so a
 * second job on the same surface follows the first.
 */
#include "print/RecordingSurface.h"

namespace kavrel {

RecordingSurface::RecordingSurface(LineHeightFn lineHeight) : m_lineHeight(std::move(lineHeight)) {}

QString RecordingSurface::dump() const
{
    QString out;
    for (const SurfaceOp &op : ops)
        out += op.toLine() + u'\n';
    return out;
}

void RecordingSurface::onOrientation(kavrel::Orientation orientation)
{
    ops << SurfaceOp::Orientation{orientation};
}

void RecordingSurface::onWidth(Twips width)
{
    ops << SurfaceOp::Width{width};
}

void RecordingSurface::onHeight(Twips height)
{
    ops << SurfaceOp::Height{height};
}

Twips RecordingSurface::drawText(Twips x, Twips y, const QString &text)
{
    ops << SurfaceOp::Text{x, y, fontName(), fontSize(), text, currentField()};
    return lineHeight();
}

Twips RecordingSurface::lineHeight() const
{
    // Without a function, size 10 gives 200 twips times 1.1, so 220; print() moves the position
    // down by this height.
    return m_lineHeight ? m_lineHeight(fontName(), fontSize()) : estimatedLineHeight(fontSize());
}

void RecordingSurface::drawLine(Twips x1, Twips y1, Twips x2, Twips y2)
{
    ops << SurfaceOp::Line{x1, y1, x2, y2};
}

void RecordingSurface::drawBox(Twips x1, Twips y1, Twips x2, Twips y2)
{
    ops << SurfaceOp::Box{x1, y1, x2, y2};
}

void RecordingSurface::onNewPage()
{
    ops << SurfaceOp::NewPage{};
}

void RecordingSurface::onEndDoc()
{
    ops << SurfaceOp::EndDoc{};
}

} // namespace kavrel
