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
    for (const SurfaceOp::Box &box : opsOfKind<SurfaceOp::Box>(ops))
        out << QPointF(box.x1 + 1322, box.y1 + 623);
    return out;
}

// The texts printed with exactly this content.
inline QList<SurfaceOp::Text> textsOf(const QList<SurfaceOp> &ops, const QString &text)
{
    QList<SurfaceOp::Text> out;
    for (const SurfaceOp::Text &t : opsOfKind<SurfaceOp::Text>(ops))
        if (t.text == text)
            out << t;
    return out;
}

// The single text with this content; fails the test when there is not exactly one.
inline SurfaceOp::Text onlyText(const QList<SurfaceOp> &ops, const QString &text)
{
    const QList<SurfaceOp::Text> found = textsOf(ops, text);
    EXPECT_EQ(found.size(), 1) << "text " << text.toStdString();
    return found.isEmpty() ? SurfaceOp::Text{} : found.first();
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
        return SurfaceOp::Box{left, top, right, bottom} == SurfaceOp::Box{o.left, o.top, o.right, o.bottom};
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
    for (const SurfaceOp::Box &b : opsOfKind<SurfaceOp::Box>(ops))
        out << Rect{std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)};
    return out;
}

} // namespace kavrel::testsupport
