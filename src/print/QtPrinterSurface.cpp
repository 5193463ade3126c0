/*
 * Sends a job to a QPrinter through a QPainter that is opened by the first mark rather than by the
 * setup calls. Orientation, paper size and font requests are therefore taken in before painting
 * begins, and a job without marks never opens the printer. endDoc() closes the painter but leaves
 * the error readable, and the next hook that belongs to a new job clears it. After a failure the
 * remaining marks are skipped while the layout runs on to its end.
 */
#include "print/QtPrinterSurface.h"

#include "print/Fonts.h"
#include "print/PrinterCheck.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace kavrel {

namespace {
constexpr double kTwipsPerMillimetre = 1440 / 25.4;
// Wide enough for the small size's request: 12100 by 17000 twips is about 213.4 by 299.9 mm,
// within 5 mm of A4's 210 by 297 on both sides.
constexpr double kA4Tolerance = 5; // millimetres

bool within(const QSizeF &request, const QSizeF &paper)
{
    return qAbs(request.width() - paper.width()) <= kA4Tolerance
        && qAbs(request.height() - paper.height()) <= kA4Tolerance;
}
} // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter &printer) : m_printer(printer)
{
    installFontSubstitutions();
    // Puts the painter's origin at the printable corner, from which the layouts count their
    // positions.
    m_printer.setFullPage(false);
}

QPageSize QtPrinterSurface::pageSizeFor(Twips width, Twips height)
{
    const QSizeF request(width / kTwipsPerMillimetre, height / kTwipsPerMillimetre);
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
    if (within(request, a4) || within(request, a4.transposed()))
        return QPageSize(QPageSize::A4);
    // 20 twips to the point; ExactMatch, or Qt would snap a near size to a standard one.
    return QPageSize(QSizeF(width / 20, height / 20), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

void QtPrinterSurface::onOrientation(int orientation)
{
    startJobIfEnded();
    m_printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinterSurface::onWidth(Twips)
{
    applyPaperSize();
}

void QtPrinterSurface::onHeight(Twips)
{
    applyPaperSize();
}

// Runs for the width and again for the height, so the first call pairs the new width with the old
// height. On a fresh surface 12100 by 15840 twips gives a custom size for a moment, and the height
// 17000 then settles it on A4.
void QtPrinterSurface::applyPaperSize()
{
    startJobIfEnded();
    // A device that refuses the size keeps its own; the layouts read nothing back.
    m_printer.setPageSize(pageSizeFor(paperWidth(), paperHeight()));
}

void QtPrinterSurface::onFont(const QString &, Points)
{
    startJobIfEnded();
    // Face and size arrive in separate calls, so the font is built once, when the next text needs
    // it.
    m_fontStale = true;
}

Twips QtPrinterSurface::drawText(Twips x, Twips y, const QString &text)
{
    startJobIfEnded();
    if (m_fontStale) {
        m_font = labelFont(fontName(), fontSize());
        // Measured against the printer, so the ascent is in the same device pixels as px(y).
        m_ascent = QFontMetricsF(m_font, &m_printer).ascent();
        m_fontStale = false;
    }
    if (readyToDraw()) {
        m_painter.setFont(m_font);
        // The position is the top-left of the text's line; the painter wants the baseline.
        m_painter.drawText(QPointF(px(x), px(y) + m_ascent), text);
    }
    // Returned even when nothing could be drawn, so the position moves on and the layout's loop
    // takes the same path after a failure.
    return lineHeight();
}

Twips QtPrinterSurface::lineHeight() const
{
    return fontLineHeight(fontName(), fontSize(), m_printer.resolution());
}

void QtPrinterSurface::drawLine(Twips x1, Twips y1, Twips x2, Twips y2)
{
    startJobIfEnded();
    if (readyToDraw())
        m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void QtPrinterSurface::drawBox(Twips x1, Twips y1, Twips x2, Twips y2)
{
    startJobIfEnded();
    // Layouts may name the lower edge first, as mini() does with H + 10700 before H + 8490;
    // normalising gives the rectangle a positive height.
    if (readyToDraw())
        m_painter.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
}

void QtPrinterSurface::onNewPage()
{
    startJobIfEnded();
    // Carried out by the next mark, so newPage() then endDoc() leaves no blank sheet.
    if (m_painter.isActive())
        m_pageEnded = true;
}

void QtPrinterSurface::onEndDoc()
{
    startJobIfEnded();
    // The painter is inactive when the job had no marks or could not be started, and then there is
    // nothing to close.
    if (m_painter.isActive()) {
        // Closed before the printer's state is read, so an error raised while finishing the job is
        // seen too.
        const bool ended = m_painter.end();
        if (!m_failed && (!ended || m_printer.printerState() == QPrinter::Error))
            fail(QStringLiteral("%1の印刷中にエラーが発生しました。ラベルが正しく印刷されていない可能性があります。")
                     .arg(deviceName()));
        else if (!m_failed && m_printer.printerState() == QPrinter::Aborted)
            fail(QStringLiteral("%1の印刷が中止されました。").arg(deviceName()));
    }
    // Drops a page break that no further mark has carried out.
    m_pageEnded = false;
    m_jobEnded = true;
}

// Resets the job's flags late, at the first hook after endDoc(), because printCommand() reads the
// error once the layout has returned.
void QtPrinterSurface::startJobIfEnded()
{
    if (!m_jobEnded)
        return;
    m_jobEnded = false;
    m_failed = false;
    m_sent = false;
    m_error.clear();
}

// Opens the painter or carries out a waiting page break, and answers whether a mark may be drawn.
// One failure blocks the rest of the job, so a printer that would not start is not tried again for
// each text and line.
bool QtPrinterSurface::readyToDraw()
{
    if (m_failed)
        return false;
    if (m_painter.isActive()) {
        if (m_pageEnded) {
            m_pageEnded = false;
            if (!m_printer.newPage()) {
                fail(QStringLiteral("%1で次のページに進めませんでした。").arg(deviceName()));
                return false;
            }
        }
        return true;
    }
    if (!m_painter.begin(&m_printer)) {
        // PDF output without a file is Qt's stand-in when the system has no printer.
        const bool noPrinter = m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty();
        fail(noPrinter ? noPrinterText()
                       : QStringLiteral("%1で印刷を開始できませんでした。何も印刷されていません。").arg(deviceName()));
        return false;
    }
    m_sent = true;
    m_painter.setPen(QPen(Qt::black, 0)); // width 0: cosmetic, the thinnest line the device draws
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    return true;
}

void QtPrinterSurface::fail(const QString &message)
{
    m_failed = true;
    // The first message is kept, since later ones would hide the cause.
    if (m_error.isEmpty())
        m_error = message;
}

QString QtPrinterSurface::deviceName() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return m_printer.outputFileName().isEmpty() ? QStringLiteral("PDF出力（ファイル名なし）")
                                                    : QStringLiteral("PDFファイル「%1」").arg(m_printer.outputFileName());
    return m_printer.printerName().isEmpty() ? QStringLiteral("プリンター（未選択）")
                                             : QStringLiteral("プリンター「%1」").arg(m_printer.printerName());
}

double QtPrinterSurface::px(Twips t) const
{
    return twipsToDevice(t, m_printer.resolution());
}

} // namespace kavrel
