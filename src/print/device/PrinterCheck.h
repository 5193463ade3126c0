#pragma once
// Whether the printer the next job goes to is there, asked of the print system before the first question,
// so a job never disappears in silence into a printer that was removed or never set up.

#include <QString>
#include <QStringList>

class QPrinter;

namespace kavrel {

// What to tell the shop when the system has no printer at all.
QString noPrinterText();

// The problem with printing on the printer named current (empty: none chosen, the output would be a PDF
// nobody asked for) among the system's printers available; empty when there is none.
QString printerProblem(const QString &current, const QStringList &available);

// The same for a real printer, asked of the print system now.
QString printerProblem(const QPrinter &printer);

} // namespace kavrel
