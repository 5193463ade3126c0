#pragma once
// A surface that records the operations of a job instead of drawing them: what the tests compare with the
// layout tables and what kavrel-batch --dump writes out. Each kind of operation has its own named fields;
// positions compare to within a thousandth of a twip (they are sums of decimal factors).

#include "print/PrintSurface.h"

#include <QList>
#include <QString>
#include <functional>

namespace kavrel {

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
