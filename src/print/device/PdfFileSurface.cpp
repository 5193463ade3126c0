#include "print/device/PdfFileSurface.h"

namespace kavrel {

namespace {
constexpr int kDpi = 1200; // as a high-resolution PDF printer draws
}

PdfFileSurface::PdfFileSurface(const QString &path)
    : PdfWriterHolder(path), PaintedSurface(writer, kDpi), m_name(QStringLiteral("PDFファイル「%1」").arg(path))
{
    setUp();
}

PdfFileSurface::PdfFileSurface(QIODevice &device, const QString &name)
    : PdfWriterHolder(&device), PaintedSurface(writer, kDpi), m_name(name)
{
    setUp();
}

void PdfFileSurface::setUp()
{
    writer.setResolution(kDpi);
    // A PDF printer's margins, so the printable corner lies where it does on a printed sheet.
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QString PdfFileSurface::deviceName() const
{
    return m_name;
}

} // namespace kavrel
