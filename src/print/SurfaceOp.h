#pragma once
// One operation of a print job as a surface receives it, with named fields: what the recording surface keeps,
// what every surface keeps of the job it is drawing (to draw its sheet again), and what the checks read.

#include "model/Sheet.h"
#include "model/Units.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <iosfwd>
#include <type_traits>
#include <variant>

namespace kavrel {

// Which field of the label a text shows, so that checks over a recorded job can name it. Texts the layouts
// bring themselves (captions, headings) carry None.
enum class LabelField {
    None,
    NameText,
    RawRiceHeader,
    Origin,
    Variety,
    CropYear,
    Share,
    SmallRawRice, // the small size's one line of origin, variety and crop year
    NetContent,
    DateText,
    SellerName,
    SellerAddress,
    SellerPhone,
    Message,
};

struct FieldTag {
    LabelField field = LabelField::None;
    int row = 0; // table row 1 to 5 for the row fields, else 0

    bool operator==(const FieldTag &) const = default;
};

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

} // namespace kavrel
