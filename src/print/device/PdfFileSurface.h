#pragma once
// The print surface on a PDF file (or any device), written by QPdfWriter: the same page as a PDF printer would make, without
// asking the print system for its printers (no wait on a slow or absent CUPS). The file is made at the first
// mark of the job, so a job with nothing drawn leaves no file.

#include "print/device/PaintedSurface.h"

#include <QPdfWriter>

namespace kavrel {

// Made before the surface that draws on it.
struct PdfWriterHolder {
    explicit PdfWriterHolder(const QString &path) : writer(path) {}
    explicit PdfWriterHolder(QIODevice *device) : writer(device) {}
    QPdfWriter writer;
};

class PdfFileSurface : private PdfWriterHolder, public PaintedSurface {
public:
    explicit PdfFileSurface(const QString &path);
    // Into a device the caller owns; `name` names it in messages.
    PdfFileSurface(QIODevice &device, const QString &name);

protected:
    QString deviceName() const override;

private:
    void setUp();

    QString m_name;
};

} // namespace kavrel
