#pragma once
// The printer choice of the main window's "プリンター設定" button, behind an interface so tests need no dialog.

#include <QString>

#include <optional>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace kavrel {

class PrinterDialog {
public:
    virtual ~PrinterDialog() = default;
    // Lets the user choose the printer the following jobs go to: its name, nothing when cancelled (the
    // printer is then left as it was).
    virtual std::optional<QString> choosePrinter(QPrinter &printer, QWidget *parent) = 0;
};

// The platform's print dialog.
class QtPrinterDialog : public PrinterDialog {
public:
    std::optional<QString> choosePrinter(QPrinter &printer, QWidget *parent) override;
};

// The confirm button of the printer choice: it chooses, it does not print.
inline const QString kChoosePrinterButton = QStringLiteral("このプリンターを使う");

// Only the printer is chosen here: no "selection" range and no printing to a file.
void configurePrintDialog(QPrintDialog &dialog);

} // namespace kavrel
