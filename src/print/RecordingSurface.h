#pragma once
// A surface that records the operations of a job instead of drawing them: what the tests compare with the
// layout tables and what kavrel-batch --dump writes out.

#include "print/PrintSurface.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <functional>

namespace kavrel {

struct SurfaceOp {
    enum Kind { Orientation, Width, Height, Text, Line, Box, NewPage, EndDoc };
    Kind kind = Text;
    double a = 0, b = 0, c = 0, d = 0; // Orientation/Width/Height: a; Text: x y; Line/Box: x1 y1 x2 y2
    QString face;                      // Text only: the face and size in force
    double size = 0;
    QString text;
    // Text only: the label field it shows. Not part of the drawing, so not compared and not dumped.
    FieldTag field;

    static SurfaceOp orientation(kavrel::Orientation o) { return of(Orientation, int(o)); }
    static SurfaceOp width(Twips w) { return of(Width, w); }
    static SurfaceOp height(Twips h) { return of(Height, h); }
    static SurfaceOp textAt(Twips x, Twips y, const QString &face, Points size, const QString &text)
    {
        SurfaceOp op = of(Text, x, y);
        op.face = face;
        op.size = size;
        op.text = text;
        return op;
    }
    static SurfaceOp lineOp(Twips x1, Twips y1, Twips x2, Twips y2) { return of(Line, x1, y1, x2, y2); }
    static SurfaceOp boxOp(Twips x1, Twips y1, Twips x2, Twips y2) { return of(Box, x1, y1, x2, y2); }
    static SurfaceOp newPage() { return of(NewPage); }
    static SurfaceOp endDoc() { return of(EndDoc); }
    static SurfaceOp of(Kind kind, double a = 0, double b = 0, double c = 0, double d = 0)
    {
        SurfaceOp op;
        op.kind = kind;
        op.a = a;
        op.b = b;
        op.c = c;
        op.d = d;
        return op;
    }

    // Positions compare to within a thousandth of a twip (they are sums of decimal factors).
    bool operator==(const SurfaceOp &o) const;
    // One tab-separated line: "Text\tx\ty\tface\tsize\ttext", twips with at most two decimals.
    QString toLine() const;
};

QDebug operator<<(QDebug dbg, const SurfaceOp &op);
std::ostream &operator<<(std::ostream &os, const SurfaceOp &op);

// A line of 1.1 times the font size: close enough where no font system measures it.
constexpr Twips estimatedLineHeight(Points size) { return pointsToTwips(size) * 1.1; }

// Height of one line of a face at a size, in twips.
using LineHeightFn = std::function<Twips(const QString &face, Points size)>;

class RecordingSurface : public PrintSurface {
public:
    // Without a function, a line is estimatedLineHeight(): enough for tests that need no font system.
    explicit RecordingSurface(LineHeightFn lineHeight = {});

    QList<SurfaceOp> ops;

    QList<SurfaceOp> texts() const;
    QString dump() const; // every op as toLine(), one per line

protected:
    void onOrientation(kavrel::Orientation orientation) override;
    void onWidth(Twips width) override;
    void onHeight(Twips height) override;
    Twips drawText(Twips x, Twips y, const QString &text) override;
    Twips lineHeight() const override;
    void drawLine(Twips x1, Twips y1, Twips x2, Twips y2) override;
    void drawBox(Twips x1, Twips y1, Twips x2, Twips y2) override;
    void onNewPage() override;
    void onEndDoc() override;

private:
    LineHeightFn m_lineHeight;
};

} // namespace kavrel
