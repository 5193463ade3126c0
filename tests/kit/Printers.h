#pragma once
// Printers for tests: a QPrinter set to write the job into a PDF file, as a PDF printer does.

#include <QPrinter>
#include <QString>

namespace kavrel::test {

// The printer's next jobs go into the PDF file at path (an empty path keeps Qt's stand-in for no printer).
inline QPrinter &printToPdf(QPrinter &printer, const QString &path = {})
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!path.isEmpty())
        printer.setOutputFileName(path);
    return printer;
}

} // namespace kavrel::test
