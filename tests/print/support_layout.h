#pragma once
// Helpers for the layout and print command tests: readable comparisons of recorded jobs and a few lookups.

#include "QtPrinting.h"
#include "model/Prompts.h"
#include "print/RecordingSurface.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace kavrel::testsupport {

// Reports the first op that differs, which says far more than two dumped lists.
inline void expectSameOps(const QList<SurfaceOp> &actual, const QList<SurfaceOp> &expected)
{
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!(actual[i] == expected[i])) {
            ADD_FAILURE() << "op " << i << " differs\n  actual:   " << actual[i] << "\n  expected: " << expected[i];
            return;
        }
    }
    if (actual.size() != expected.size()) {
        ADD_FAILURE() << "actual has " << actual.size() << " ops, expected " << expected.size() << "; first extra: "
                      << (actual.size() > n ? actual[n] : expected[n]);
    }
}

// Label origins of a framed job, read back from the frames (top-left corner at X − 1322, Y − 623).
inline QList<QPointF> framedOrigins(const QList<SurfaceOp> &ops)
{
    QList<QPointF> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == SurfaceOp::Box)
            out << QPointF(op.a + 1322, op.b + 623);
    return out;
}

// The texts printed with exactly this content.
inline QList<SurfaceOp> textsOf(const QList<SurfaceOp> &ops, const QString &text)
{
    QList<SurfaceOp> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == SurfaceOp::Text && op.text == text)
            out << op;
    return out;
}

// The single text with this content; fails the test when there is not exactly one.
inline SurfaceOp onlyText(const QList<SurfaceOp> &ops, const QString &text)
{
    const QList<SurfaceOp> found = textsOf(ops, text);
    EXPECT_EQ(found.size(), 1) << "text " << text.toStdString();
    return found.isEmpty() ? SurfaceOp{} : found.first();
}

// A point in twips that compares like the recorded positions do.
struct Point {
    Twips x, y;
    bool operator==(const Point &o) const { return std::abs(x - o.x) < 1e-3 && std::abs(y - o.y) < 1e-3; }
};
inline std::ostream &operator<<(std::ostream &os, const Point &p) { return os << "(" << p.x << ", " << p.y << ")"; }

struct Rect {
    Twips left, top, right, bottom;
    bool operator==(const Rect &o) const
    {
        return SurfaceOp::boxOp(left, top, right, bottom) == SurfaceOp::boxOp(o.left, o.top, o.right, o.bottom);
    }
};
inline std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

// Every box of the job with its corners put in order, whichever way round it was drawn.
inline QList<Rect> boxes(const QList<SurfaceOp> &ops)
{
    QList<Rect> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == SurfaceOp::Box)
            out << Rect{std::min(op.a, op.c), std::min(op.b, op.d), std::max(op.a, op.c), std::max(op.b, op.d)};
    return out;
}

inline QList<SurfaceOp> ofKind(const QList<SurfaceOp> &ops, SurfaceOp::Kind kind)
{
    QList<SurfaceOp> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == kind)
            out << op;
    return out;
}

} // namespace kavrel::testsupport
