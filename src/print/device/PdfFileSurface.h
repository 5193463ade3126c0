#pragma once
// The print surface on a PDF file, written by QPdfWriter: the same page as a PDF printer would make, without
// asking the print system for its printers (no wait on a slow or absent CUPS). The file is made at the first
// mark of the job, so a job with nothing drawn leaves no file.

#include "print/device/PaintedSurface.h"

#include <QPdfWriter>

namespace kavrel {

// Made before the surface that draws on it.
struct PdfWriterHolder {
    explicit PdfWriterHolder(const QString &path) : writer(path) {}
    QPdfWriter writer;
};

class PdfFileSurface : private PdfWriterHolder, public PaintedSurface {
public:
    explicit PdfFileSurface(const QString &path);

protected:
    QString deviceName() const override;

private:
    QString m_path;
};

} // namespace kavrel
