#include "print/device/PrinterCheck.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kavrel {

QString noPrinterText()
{
    return QStringLiteral("プリンターが見つかりません。プリンターの電源とケーブルを確かめてから、"
                          "「プリンター設定」でプリンターを選んで下さい。");
}

QString printerProblem(const QString &current, const QStringList &available)
{
    if (!current.isEmpty() && !available.contains(current))
        return QStringLiteral("プリンター「%1」が見つかりません。取り外されたか、名前が変わった可能性があります。"
                              "「プリンター設定」でプリンターを選び直して下さい。")
            .arg(current);
    if (available.isEmpty())
        return noPrinterText();
    if (current.isEmpty())
        return QStringLiteral("印刷に使うプリンターが決まっていません。「プリンター設定」でプリンターを選んで下さい。");
    return {};
}

QString printerProblem(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return {}; // a PDF file asked for by name
    // Without a printer Qt falls back to PDF output without a file name.
    const QString current = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    return printerProblem(current, QPrinterInfo::availablePrinterNames());
}

} // namespace kavrel
