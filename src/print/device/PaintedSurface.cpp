/*
 * Turns operations in twips into QPainter calls on a paged device. Page settings, drawing and page
 * ends first pass through startJobIfEnded(), which clears what the previous job left, and drawing
 * then asks readyToDraw(), which begins the painter or takes a pending page break. Paper settings
 * go to the device at once, while a new font is only noted and built at the next text. After a
 * failure nothing more is drawn until onEndDoc() closes the job, and the error stays readable
 * until the next job starts.
 */
#include "print/device/PaintedSurface.h"

#include "print/device/Fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace kavrel {

namespace {
constexpr double kA4Tolerance = 5; // millimetres

// Both sides must be in range: 206 x 300 mm passes for A4's 210 x 297, 204 x 297 does not.
bool within(const QSizeF &request, const QSizeF &paper)
{
    return qAbs(request.width() - paper.width()) <= kA4Tolerance
        && qAbs(request.height() - paper.height()) <= kA4Tolerance;
}
} // namespace

PaintedSurface::PaintedSurface(QPagedPaintDevice &device, int dpi) : m_device(device), m_dpi(dpi)
{
    installFontSubstitutions();
}

QPageSize PaintedSurface::pageSizeFor(Twips width, Twips height)
{
    const QSizeF request(twipsToMm(width), twipsToMm(height));
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
    // A sideways request gives the same A4; turning the sheet is left to onOrientation().
    if (within(request, a4) || within(request, a4.transposed()))
        return QPageSize(QPageSize::A4);
    // ExactMatch, or Qt would snap a near size to a standard one.
    return QPageSize(QSizeF(twipsToPoints(width), twipsToPoints(height)), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

QString PaintedSurface::failureAfterEnd(bool painterEnded) const
{
    if (!painterEnded)
        return QStringLiteral("%1の印刷中にエラーが発生しました。ラベルが正しく印刷されていない可能性があります。")
            .arg(deviceName());
    return {};
}

QString PaintedSurface::failureAtBegin() const
{
    return QStringLiteral("%1で印刷を開始できませんでした。何も印刷されていません。").arg(deviceName());
}

void PaintedSurface::onOrientation(Orientation orientation)
{
    startJobIfEnded();
    m_device.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
}

void PaintedSurface::onWidth(Twips)
{
    applyPaperSize();
}

void PaintedSurface::onHeight(Twips)
{
    applyPaperSize();
}

// Width and height arrive separately, so between the two calls the device is asked for the new
// side with the other's earlier value.
void PaintedSurface::applyPaperSize()
{
    startJobIfEnded();
    // A device that refuses the size keeps its own; the layouts read nothing back.
    m_device.setPageSize(pageSizeFor(paperWidth(), paperHeight()));
}

void PaintedSurface::onFont(const QString &, Points)
{
    startJobIfEnded();
    m_fontStale = true;
}

Twips PaintedSurface::drawText(Twips x, Twips y, const QString &text)
{
    startJobIfEnded();
    // Face and size are read only now, so several font changes between two texts build one font.
    if (m_fontStale) {
        m_font = labelFont(fontName(), fontSize());
        m_ascent = QFontMetricsF(m_font, &m_device).ascent();
        m_fontStale = false;
    }
    if (readyToDraw()) {
        m_painter.setFont(m_font);
        // The position is the top-left of the text's line; the painter wants the baseline.
        m_painter.drawText(QPointF(px(x), px(y) + m_ascent), text);
    }
    // Returned even when the text was dropped, so the layout advances the same in a failed job.
    return lineHeight();
}

Twips PaintedSurface::lineHeight() const
{
    return fontLineHeight(fontName(), fontSize(), m_dpi);
}

void PaintedSurface::drawLine(Twips x1, Twips y1, Twips x2, Twips y2)
{
    startJobIfEnded();
    if (readyToDraw())
        m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void PaintedSurface::drawBox(Twips x1, Twips y1, Twips x2, Twips y2)
{
    startJobIfEnded();
    if (readyToDraw())
        m_painter.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
}

// Before the first mark the painter is inactive and the break is ignored; several breaks in a row
// count as one, as only a flag is kept.
void PaintedSurface::onNewPage()
{
    startJobIfEnded();
    // Carried out by the next mark, so newPage() then endDoc() leaves no blank sheet.
    if (m_painter.isActive())
        m_pageEnded = true;
}

void PaintedSurface::onEndDoc()
{
    startJobIfEnded();
    // A break still pending is not taken here, so the findings land on the last page that was
    // drawn on.
    if (m_painter.isActive() && !m_marks.isEmpty() && !m_failed) {
        m_painter.save();
        const auto rect = [this](const QRectF &r) { return QRectF(px(r.left()), px(r.top()), px(r.width()), px(r.height())); };
        m_painter.setPen(QPen(Qt::red, 0));
        for (const FindingMark &m : m_marks) {
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(rect(m.text));
            if (!m.beyond.isEmpty())
                m_painter.fillRect(rect(m.beyond), QColor(255, 0, 0, 110));
        }
        m_painter.restore();
    }
    if (m_painter.isActive()) {
        // Ended after a failure too, so that the next job can begin the painter; the earlier
        // message then stands.
        const bool ended = m_painter.end();
        if (const QString failure = failureAfterEnd(ended); !m_failed && !failure.isEmpty())
            fail(failure);
    }
    m_pageEnded = false;
    m_jobEnded = true;
}

// m_marks is not cleared, so the findings are drawn over later jobs too until setMarks() replaces
// them.
void PaintedSurface::startJobIfEnded()
{
    if (!m_jobEnded)
        return;
    m_jobEnded = false;
    m_failed = false;
    m_sent = false;
    m_error.clear();
}

bool PaintedSurface::readyToDraw()
{
    if (m_failed)
        return false;
    if (m_painter.isActive()) {
        if (m_pageEnded) {
            m_pageEnded = false;
            if (!m_device.newPage()) {
                fail(QStringLiteral("%1で次のページに進めませんでした。").arg(deviceName()));
                return false;
            }
        }
        return true;
    }
    if (!m_painter.begin(&m_device)) {
        // The failed state also keeps begin() from being tried again at every further mark.
        fail(failureAtBegin());
        return false;
    }
    m_sent = true;
    m_painter.setPen(QPen(Qt::black, 0)); // width 0: cosmetic, the thinnest line the device draws
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    return true;
}

void PaintedSurface::fail(const QString &message)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = message;
}

double PaintedSurface::px(Twips t) const
{
    return twipsToDevice(t, m_dpi);
}

} // namespace kavrel
