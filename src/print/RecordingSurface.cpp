#include "print/RecordingSurface.h"

#include <cmath>
#include <ostream>
#include <QRegularExpression>

namespace kavrel {

namespace {
bool near(double x, double y) { return std::abs(x - y) < 1e-3; }

QString num(double v)
{
    // At most two decimals, no trailing zeros, no "-0".
    double r = std::round(v * 100) / 100;
    if (r == 0)
        r = 0;
    return QString::number(r, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}
} // namespace

bool SurfaceOp::operator==(const SurfaceOp &o) const
{
    return kind == o.kind && near(a, o.a) && near(b, o.b) && near(c, o.c) && near(d, o.d) && face == o.face
        && near(size, o.size) && text == o.text;
}

QString SurfaceOp::toLine() const
{
    const QChar tab = u'\t';
    switch (kind) {
    case Orientation: return u"Orientation"_qs + tab + num(a);
    case Width: return u"Width"_qs + tab + num(a);
    case Height: return u"Height"_qs + tab + num(a);
    case Text:
        return u"Text"_qs + tab + num(a) + tab + num(b) + tab + face + tab + num(size) + tab + text;
    case Line: return u"Line"_qs + tab + num(a) + tab + num(b) + tab + num(c) + tab + num(d);
    case Box: return u"Box"_qs + tab + num(a) + tab + num(b) + tab + num(c) + tab + num(d);
    case NewPage: return u"NewPage"_qs;
    case EndDoc: return u"EndDoc"_qs;
    }
    return {};
}

QDebug operator<<(QDebug dbg, const SurfaceOp &op)
{
    QDebugStateSaver saver(dbg);
    dbg.noquote() << op.toLine();
    return dbg;
}

std::ostream &operator<<(std::ostream &os, const SurfaceOp &op)
{
    return os << op.toLine().replace(u'\t', u' ').toStdString();
}

RecordingSurface::RecordingSurface(LineHeightFn lineHeight) : m_lineHeight(std::move(lineHeight)) {}

QList<SurfaceOp> RecordingSurface::texts() const
{
    QList<SurfaceOp> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == SurfaceOp::Text)
            out << op;
    return out;
}

QString RecordingSurface::dump() const
{
    QString out;
    for (const SurfaceOp &op : ops)
        out += op.toLine() + u'\n';
    return out;
}

void RecordingSurface::onOrientation(kavrel::Orientation orientation)
{
    ops << SurfaceOp::orientation(orientation);
}

void RecordingSurface::onWidth(Twips width)
{
    ops << SurfaceOp::width(width);
}

void RecordingSurface::onHeight(Twips height)
{
    ops << SurfaceOp::height(height);
}

Twips RecordingSurface::drawText(Twips x, Twips y, const QString &text)
{
    SurfaceOp op = SurfaceOp::textAt(x, y, fontName(), fontSize(), text);
    op.field = currentField();
    ops << op;
    return lineHeight();
}

Twips RecordingSurface::lineHeight() const
{
    return m_lineHeight ? m_lineHeight(fontName(), fontSize()) : estimatedLineHeight(fontSize());
}

void RecordingSurface::drawLine(Twips x1, Twips y1, Twips x2, Twips y2)
{
    ops << SurfaceOp::lineOp(x1, y1, x2, y2);
}

void RecordingSurface::drawBox(Twips x1, Twips y1, Twips x2, Twips y2)
{
    ops << SurfaceOp::boxOp(x1, y1, x2, y2);
}

void RecordingSurface::onNewPage()
{
    ops << SurfaceOp::newPage();
}

void RecordingSurface::onEndDoc()
{
    ops << SurfaceOp::endDoc();
}

} // namespace kavrel
