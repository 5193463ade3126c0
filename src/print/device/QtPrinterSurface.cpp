/*
 * Fits the painted surface to a QPrinter: it supplies the resolution, names the output in messages
 * and adds the printer's own state to the failures. The name and state are read when a message is
 * needed, so they follow later changes to the printer.
 */
#include "print/device/QtPrinterSurface.h"

#include "print/device/PrinterCheck.h"

#include <QPrinter>

namespace kavrel {

QtPrinterSurface::QtPrinterSurface(QPrinter &printer) : PaintedSurface(printer, printer.resolution()), m_printer(printer)
{
    m_printer.setFullPage(false);
}

QString QtPrinterSurface::failureAtBegin() const
{
    // PDF output without a file is Qt's stand-in when the system has no printer.
    if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty())
        return noPrinterText();
    return PaintedSurface::failureAtBegin();
}

QString QtPrinterSurface::failureAfterEnd(bool painterEnded) const
{
    // The base looks only at the flag, so passing false gets its message even when the painter
    // ended well but the printer reports an error.
    if (!painterEnded || m_printer.printerState() == QPrinter::Error)
        return PaintedSurface::failureAfterEnd(false);
    // A cancelled job has its own message, since nothing broke.
    if (m_printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("%1の印刷が中止されました。").arg(deviceName());
    return {};
}

QString QtPrinterSurface::deviceName() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return m_printer.outputFileName().isEmpty() ? QStringLiteral("PDF出力（ファイル名なし）")
                                                    : QStringLiteral("PDFファイル「%1」").arg(m_printer.outputFileName());
    return m_printer.printerName().isEmpty() ? QStringLiteral("プリンター（未選択）")
                                             : QStringLiteral("プリンター「%1」").arg(m_printer.printerName());
}

} // namespace kavrel
