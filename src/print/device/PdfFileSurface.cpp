/*
 * Runs a print job into a PDF in memory and hands over the bytes only if they pass as a whole
 * file.
 */
#include "print/device/PdfFileSurface.h"

#include "print/UnattendedJob.h"

#include <QBuffer>

namespace kavrel {

PdfFileSurface::PdfFileSurface(QIODevice &device, const QString &name)
    : PdfWriterHolder(&device), PaintedSurface(writer, kDpi), m_name(name)
{
    writer.setResolution(kDpi);
    // A PDF printer's margins, so the printable corner lies where it does on a printed sheet.
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QString PdfFileSurface::deviceName() const
{
    return m_name;
}

PdfJob pdfOfJob(const LabelContent &label, const PrintOptions &options)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    PdfFileSurface surface(memory, QStringLiteral("PDF"));
    // Braced initialisers run left to right, so jobSent() and sheetOps() are read after the job
    // has run.
    PdfJob job{runAnsweringYes(label, options, surface), {}, surface.jobSent(), surface.sheetOps()};
    if (job.outcome.refused() || !job.outcome.error.isEmpty() || !job.drawn)
        return job;
    const QByteArray pdf = memory.data();
    // A file cut short lacks the closing %%EOF; trimmed() lets the line break after it pass.
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        job.outcome.error = QStringLiteral("PDFを作れませんでした。もう一度保存して下さい。");
    else
        job.pdf = pdf;
    return job;
}

} // namespace kavrel
