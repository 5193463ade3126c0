#pragma once
// Small readers over a recorded job, shared by the ten-label and small-size layout tests.

#include "model/Prompts.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace kavrel {
inline void PrintTo(const Prompt &p, std::ostream *os)
{
    *os << "{" << p.title.toStdString() << " / " << p.text.toStdString() << " / icon " << int(p.icon)
        << " / buttons " << int(p.buttons) << "}";
}
} // namespace kavrel

namespace kavrel::testing {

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

// The texts of the job that read exactly `text`.
inline QList<SurfaceOp> textsReading(const QList<SurfaceOp> &ops, const QString &text)
{
    QList<SurfaceOp> out;
    for (const SurfaceOp &op : ops)
        if (op.kind == SurfaceOp::Text && op.text == text)
            out << op;
    return out;
}

// Compares two jobs operation by operation and names the first that differs.
inline void expectOps(const QList<SurfaceOp> &actual, const QList<SurfaceOp> &expected)
{
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!(actual[i] == expected[i])) {
            ADD_FAILURE() << "operation " << i << " differs:\n  actual:   " << actual[i]
                          << "\n  expected: " << expected[i];
            return;
        }
    }
    EXPECT_EQ(actual.size(), expected.size()) << "first extra operation: "
                                              << (actual.size() > n ? actual[n] : expected[n]);
}

} // namespace kavrel::testing
