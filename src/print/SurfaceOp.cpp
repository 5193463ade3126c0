/*
 * Compares recorded operations and writes them as text. Positions and sizes are compared through
 * near(), while toLine() picks the kind with std::visit and builds a tab-separated line through
 * fields() and appendNum(). Both stream operators print that line.
 */
#include "print/SurfaceOp.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <type_traits>

namespace kavrel {

namespace {
// The bound is absolute: 100 and 100.0004 are equal, 100 and 100.002 are not. Sums that differ
// only in their last bits would fail a plain ==.
bool near(double x, double y) { return std::abs(x - y) < 1e-3; }

// Appends the number with at most two decimals, no trailing zeros, no "-0". Written straight into the line:
// a dump writes hundreds of thousands of numbers.
void appendNum(QString &line, double v)
{
    double r = std::round(v * 100) / 100;
    // -0.001 rounds to -0, which equals 0, so this swaps it for a plain 0.
    if (r == 0)
        r = 0;
    char digits[48];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, 2);
    // A number too long for the buffer gives length 0 and an empty field. Otherwise two decimals
    // are present, so stripping zeros stops at the point at the latest: "1440.50" gives "1440.5",
    // and "100.00" gives "100." and then "100".
    qsizetype length = error == std::errc() ? end - digits : 0;
    while (length > 0 && digits[length - 1] == '0')
        --length;
    if (length > 0 && digits[length - 1] == '.')
        --length;
    line += QLatin1StringView(digits, length);
}

// "Kind\tfield\tfield...": numbers and texts in the order given.
template <class... Values>
QString fields(QLatin1StringView kind, const Values &...values)
{
    QString line = kind;
    const auto append = [&line](const auto &value) {
        line += u'\t';
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>)
            appendNum(line, double(value));
        else
            line += value;
    };
    (append(values), ...);
    return line;
}

// Joins the lambdas into one callable; a kind of operation without its own lambda makes std::visit
// fail to compile.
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

// Corners are compared in the order given, so the same outline drawn from the opposite corner is
// unequal.
bool recorded::Box::operator==(const Box &o) const
{
    return near(x1, o.x1) && near(y1, o.y1) && near(x2, o.x2) && near(y2, o.y2);
}

QString SurfaceOp::toLine() const
{
    return std::visit(
        Overloaded{
            [](const Orientation &o) { return fields(QLatin1StringView("Orientation"), int(o.value)); },
            [](const Width &w) { return fields(QLatin1StringView("Width"), w.value); },
            [](const Height &h) { return fields(QLatin1StringView("Height"), h.value); },
            [](const Text &t) { return fields(QLatin1StringView("Text"), t.x, t.y, t.face, t.size, t.text); },
            [](const Line &l) { return fields(QLatin1StringView("Line"), l.x1, l.y1, l.x2, l.y2); },
            [](const Box &b) { return fields(QLatin1StringView("Box"), b.x1, b.y1, b.x2, b.y2); },
            [](const NewPage &) { return u"NewPage"_qs; },
            [](const EndDoc &) { return u"EndDoc"_qs; },
        },
        op);
}

QDebug operator<<(QDebug dbg, const SurfaceOp &op)
{
    QDebugStateSaver saver(dbg);
    // Without noquote() QDebug would put the line in quotes and escape its tabs.
    dbg.noquote() << op.toLine();
    return dbg;
}

std::ostream &operator<<(std::ostream &os, const SurfaceOp &op)
{
    return os << op.toLine().replace(u'\t', u' ').toStdString();
}

} // namespace kavrel
