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

QString fields(const QString &kind, std::initializer_list<QString> values)
{
    QString line = kind;
    for (const QString &v : values)
        line += u'\t' + v;
    return line;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

bool recorded::Width::operator==(const Width &o) const { return near(value, o.value); }
bool recorded::Height::operator==(const Height &o) const { return near(value, o.value); }

bool recorded::Text::operator==(const Text &o) const
{
    return near(x, o.x) && near(y, o.y) && face == o.face && near(size, o.size) && text == o.text;
}

bool recorded::Line::operator==(const Line &o) const
{
    return near(x1, o.x1) && near(y1, o.y1) && near(x2, o.x2) && near(y2, o.y2);
}

bool recorded::Box::operator==(const Box &o) const
{
    return near(x1, o.x1) && near(y1, o.y1) && near(x2, o.x2) && near(y2, o.y2);
}

QString SurfaceOp::toLine() const
{
    return std::visit(
        Overloaded{
            [](const Orientation &o) { return fields(u"Orientation"_qs, {num(int(o.value))}); },
            [](const Width &w) { return fields(u"Width"_qs, {num(w.value)}); },
            [](const Height &h) { return fields(u"Height"_qs, {num(h.value)}); },
            [](const Text &t) { return fields(u"Text"_qs, {num(t.x), num(t.y), t.face, num(t.size), t.text}); },
            [](const Line &l) { return fields(u"Line"_qs, {num(l.x1), num(l.y1), num(l.x2), num(l.y2)}); },
            [](const Box &b) { return fields(u"Box"_qs, {num(b.x1), num(b.y1), num(b.x2), num(b.y2)}); },
            [](const NewPage &) { return u"NewPage"_qs; },
            [](const EndDoc &) { return u"EndDoc"_qs; },
        },
        op);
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
