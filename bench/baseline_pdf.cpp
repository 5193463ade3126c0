// The floor for one sheet to PDF: a bare Qt program that draws 8 labels of 30 texts and 15 lines each on an
// A4 HighResolution PDF QPrinter, in the IPA faces at the label's sizes, and nothing else (no layout, no
// label file, no font substitution). With --writer the same page goes through a QPdfWriter, which does not
// ask the print system for printers; --pages N draws the page N times (the floor for a run of N sheets).
// Usage: baseline_pdf [--writer] [--pages N] OUT.pdf

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool writer = false;
    int pages = 1;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (qstrcmp(argv[arg], "--writer") == 0)
            writer = true;
        else if (qstrcmp(argv[arg], "--pages") == 0 && arg + 1 < argc - 1)
            pages = std::atoi(argv[++arg]);
        else
            break;
    }
    if (arg != argc - 1 || pages < 1) {
        std::fputs("usage: baseline_pdf [--writer] [--pages N] OUT.pdf\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);

    std::unique_ptr<QPagedPaintDevice> device;
    double dpi = 1200;
    if (writer) {
        auto pdf = std::make_unique<QPdfWriter>(out);
        pdf->setResolution(1200);
        device = std::move(pdf);
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        dpi = printer->resolution();
        device = std::move(printer);
    }
    device->setPageSize(QPageSize(QPageSize::A4));

    const QStringList texts{QStringLiteral(" 品  名 "), QStringLiteral("精　　米"), QStringLiteral("原料玄米"),
                            QStringLiteral("単一原料米"), QStringLiteral("新潟県"), QStringLiteral("コシヒカリ"),
                            QStringLiteral("06年産"), QStringLiteral("内 容 量"), QStringLiteral("5 Kg"),
                            QStringLiteral("精米時期"), QStringLiteral("　令和6年11月上旬"),
                            QStringLiteral("販 売 者"), QStringLiteral("有限会社 みのり米穀店"),
                            QStringLiteral("架空県稲穂市こがね町1-2-3"), QStringLiteral("TEL 000-000-0000"),
                            QStringLiteral("お米は涼しい所で保存して下さい。")};
    const QFont faces[] = {QFont(QStringLiteral("IPAGothic"), 12), QFont(QStringLiteral("IPAMincho"), 12),
                           QFont(QStringLiteral("IPAMincho"), 9), QFont(QStringLiteral("IPAMincho"), 15)};

    QPainter painter;
    if (!painter.begin(device.get())) {
        std::fputs("baseline_pdf: cannot start the PDF\n", stderr);
        return 2;
    }
    painter.setPen(QPen(Qt::black, 0));
    const auto px = [dpi](double twips) { return twips * dpi / 1440; };
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device->newPage();
        for (int label = 0; label < 8; ++label) {
            const double left = 218 + (label % 2) * 5700;
            const double top = 717 + (label / 2) * 3838;
            for (int i = 0; i < 30; ++i) {
                const QFont &font = faces[i % 4];
                painter.setFont(font);
                const double ascent = QFontMetricsF(font, device.get()).ascent();
                painter.drawText(QPointF(px(left + 80 + (i % 3) * 1700), px(top + 80 + (i / 3) * 300) + ascent),
                                 texts[i % texts.size()]);
            }
            for (int i = 0; i < 15; ++i) {
                const double y = top + i * 213;
                painter.drawLine(QPointF(px(left), px(y)), QPointF(px(left + 5322), px(y)));
            }
        }
    }
    return painter.end() ? 0 : 2;
}
