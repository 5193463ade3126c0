#pragma once
// Helpers for the layout and print command tests: readable comparisons of recorded jobs and a few lookups.

#include "model/Prompts.h"
#include "print/RecordingSurface.h"

#include <QPointF>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kavrel {
inline void PrintTo(const Prompt &p, std::ostream *os)
{
    *os << "{" << p.title.toStdString() << " / " << p.text.toStdString() << " / icon " << int(p.icon) << " / buttons "
        << int(p.buttons) << "}";
}
} // namespace kavrel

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

} // namespace kavrel::testsupport
