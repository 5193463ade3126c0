#pragma once
// A surface that records the operations of a job instead of drawing them: what the tests compare with the
// layout tables and what kavrel-batch --dump writes out. Each kind of operation has its own named fields;
// positions compare to within a thousandth of a twip (they are sums of decimal factors).

#include "print/PrintSurface.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <functional>
#include <iosfwd>
#include <type_traits>
#include <variant>

namespace kavrel {

// The kinds of recorded operation; SurfaceOp holds one of them. Out of SurfaceOp, so that each is complete
// (and default-constructible) before the variant over them is declared.
namespace recorded {

struct Orientation {
    kavrel::Orientation value = kavrel::Orientation::Portrait;
    bool operator==(const Orientation &) const = default;
};
struct Width {
    Twips value = 0;
    bool operator==(const Width &o) const;
};
struct Height {
    Twips value = 0;
    bool operator==(const Height &o) const;
};
// A text with the top-left of its line at (x, y), in the face and size in force.
struct Text {
    Text() = default;
    Text(Twips x, Twips y, QString face, Points size, QString text, FieldTag field = {})
        : x(x), y(y), face(std::move(face)), size(size), text(std::move(text)), field(field)
    {
    }
    Twips x = 0, y = 0;
    QString face;
    Points size = 0;
    QString text;
    // The label field it shows. Not part of the drawing, so not compared and not dumped.
    FieldTag field;
    bool operator==(const Text &o) const;
};
struct Line {
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Line &o) const;
};
struct Box { // outline only, corners in the order drawn
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box &o) const;
};
struct NewPage {
    bool operator==(const NewPage &) const = default;
};
struct EndDoc {
    bool operator==(const EndDoc &) const = default;
};

} // namespace recorded

struct SurfaceOp {
    using Orientation = recorded::Orientation;
    using Width = recorded::Width;
    using Height = recorded::Height;
    using Text = recorded::Text;
    using Line = recorded::Line;
    using Box = recorded::Box;
    using NewPage = recorded::NewPage;
    using EndDoc = recorded::EndDoc;

    using Any = std::variant<Orientation, Width, Height, Text, Line, Box, NewPage, EndDoc>;
    Any op;

    SurfaceOp() = default;
    template <class Kind, class = std::enable_if_t<std::is_constructible_v<Any, Kind>>>
    SurfaceOp(Kind kind) : op(std::move(kind))
    {
    }

    template <class Kind>
    bool is() const
    {
        return std::holds_alternative<Kind>(op);
    }
    // The operation as that kind, or null when it is another.
    template <class Kind>
    const Kind *as() const
    {
        return std::get_if<Kind>(&op);
    }
    template <class Kind>
    Kind *as()
    {
        return std::get_if<Kind>(&op);
    }

    bool operator==(const SurfaceOp &o) const { return op == o.op; }
    // One tab-separated line: "Text\tx\ty\tface\tsize\ttext", twips with at most two decimals.
    QString toLine() const;
};

QDebug operator<<(QDebug dbg, const SurfaceOp &op);
std::ostream &operator<<(std::ostream &os, const SurfaceOp &op);

namespace recorded {
// A single kind prints as its whole operation does (a failing test names it so).
template <class Kind, class = std::enable_if_t<std::is_constructible_v<SurfaceOp::Any, Kind>>>
std::ostream &operator<<(std::ostream &os, const Kind &kind)
{
    return os << SurfaceOp(kind);
}
} // namespace recorded

// The operations of one kind, in order.
template <class Kind>
QList<Kind> opsOfKind(const QList<SurfaceOp> &ops)
{
    QList<Kind> out;
    for (const SurfaceOp &op : ops)
        if (const Kind *k = op.as<Kind>())
            out << *k;
    return out;
}

// A line of 1.1 times the font size: close enough where no font system measures it.
constexpr Twips estimatedLineHeight(Points size) { return pointsToTwips(size) * 1.1; }

// Height of one line of a face at a size, in twips.
using LineHeightFn = std::function<Twips(const QString &face, Points size)>;

class RecordingSurface : public PrintSurface {
public:
    // Without a function, a line is estimatedLineHeight(): enough for tests that need no font system.
    explicit RecordingSurface(LineHeightFn lineHeight = {});

    QList<SurfaceOp> ops;

    QList<SurfaceOp::Text> texts() const { return opsOfKind<SurfaceOp::Text>(ops); }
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
