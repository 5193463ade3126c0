#pragma once
// The print surface on a QPrinter: a printer queue, or the preview widget's printer. Full-page mode is
// switched off so the origin is the printable corner; the printer's own error states count as failures.

#include "print/device/PaintedSurface.h"

class QPrinter;

namespace kavrel {

class QtPrinterSurface : public PaintedSurface {
public:
    // The printer is not owned.
    explicit QtPrinterSurface(QPrinter &printer);

protected:
    QString deviceName() const override;
    QString failureAtBegin() const override;
    QString failureAfterEnd(bool painterEnded) const override;

private:
    QPrinter &m_printer;
};

} // namespace kavrel
