#include "ui/PrinterDialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

namespace kavrel {

void configurePrintDialog(QPrintDialog &dialog)
{
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Qt's dialog says "印刷" on its title and its confirm button, but nothing is printed here.
    dialog.setWindowTitle(QStringLiteral("プリンター設定"));
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(kChoosePrinterButton);
}

std::optional<QString> QtPrinterDialog::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    configurePrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Every job is one sheet laid out by the program: copies and page ranges of the dialog do not apply.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return printer.printerName();
}

} // namespace kavrel
