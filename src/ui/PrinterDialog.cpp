#include "ui/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kavrel {

void configurePrintDialog(QPrintDialog &dialog)
{
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}

bool QtPrinterDialog::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    configurePrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Every job is one sheet laid out by the program: copies and page ranges of the dialog do not apply.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return true;
}

} // namespace kavrel
