#pragma once
// The print surface on a device, written by QPdfWriter: the same page as a PDF printer would make, without
// asking the print system for its printers (no wait on a slow or absent CUPS). QPdfWriter drops its write
// errors, so a PDF file is made in memory by pdfOfJob() and saved by the caller through the checked writer.

#include "model/LabelContent.h"
#include "print/PrintCommand.h"
#include "print/device/PaintedSurface.h"

#include <QByteArray>
#include <QPdfWriter>

namespace kavrel {

// Made before the surface that draws on it.
struct PdfWriterHolder {
    explicit PdfWriterHolder(QIODevice *device) : writer(device) {}
    QPdfWriter writer;
};

class PdfFileSurface : private PdfWriterHolder, public PaintedSurface {
public:
    static constexpr int kDpi = 1200; // as a high-resolution PDF printer draws

    // Into a device the caller owns; `name` names it in messages.
    PdfFileSurface(QIODevice &device, const QString &name);

protected:
    QString deviceName() const override;

private:
    QString m_name;
};

struct PdfJob {
    JobOutcome outcome; // as the job ran; a PDF that came out broken is told in outcome.error
    QByteArray pdf;     // the whole file; empty when refused, failed or nothing was drawn
    bool drawn = false; // false for a job with nothing on it: no PDF is made
    QList<SurfaceOp> sheetOps; // one sheet as drawn, for the checks
};

// The print button's job with every question answered yes (runAnsweringYes), drawn into a PDF in memory.
PdfJob pdfOfJob(const LabelContent &label, const PrintOptions &options);

} // namespace kavrel
