#pragma once
// The preview window: the page the print button would send for a window state (one sheet, with the number of
// sheets the run prints beside it), drawn by the same layouts
// through the Qt printer surface into a QPrintPreviewWidget, with zoom, a whole-page view, printing through
// the main window's own print command, saving the same page as a PDF and printing the position-check sheet.
// The window works on its own copies of the records; it never changes the main window's.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/JobChecks.h"
#include "print/PrintCommand.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QStackedWidget;

namespace kavrel {

struct PreviewActions {
    std::function<void()> print;              // "印刷": the main window runs its normal print command
    std::function<void()> printPositionCheck; // "位置確認"
};

// The printer the job will be drawn on, as the preview takes it: the name brings that printer's paper and
// margins, and the preview draws and checks at its resolution, as the print button's check measures.
struct JobPrinter {
    QString name; // empty for the default printer
    int resolution = 1200;

    static JobPrinter of(const QPrinter &printer);
};

// Asks where to save the PDF, starting from a suggested path; empty when the user cancels.
using PdfPathChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // printer: the one the print button prints on.
    PreviewWindow(const LabelContent &label, const PrintOptions &options, PreviewActions actions, Prompts &prompts,
                  QWidget *parent = nullptr, const JobPrinter &printer = {});
    // The same, for a state the caller has already run and checked on that printer.
    PreviewWindow(const LabelContent &label, const PrintOptions &options, const CheckedJob &job,
                  PreviewActions actions, Prompts &prompts, QWidget *parent = nullptr, const JobPrinter &printer = {});
    ~PreviewWindow() override;

    // Shows another state, as the main window has it now; the same state again is not drawn anew.
    void setState(const LabelContent &label, const PrintOptions &options);
    void setPdfPathChooser(PdfPathChooser chooser) { m_choosePath = std::move(chooser); }

    // "PDF保存": asks for a file and writes the page to it. false when cancelled or failed (the failure is
    // reported through the prompts).
    bool savePdf();
    // Writes the page to a PDF file; an error text, empty on success.
    QString writePdf(const QString &path) const;

    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    const JobOutcome &outcome() const { return m_outcome; }
    // What the print button's check finds for this state; the page marks the same texts in red.
    const JobFindings &findings() const { return m_findings; }

    // The folder the last PDF went to in this run of the program.
    static QString lastPdfFolder();

private:
    void paintPage(QPrinter *printer);
    QString renderPdf() const; // into m_pdf; an error text
    void showState(const LabelContent &label, const PrintOptions &options, const CheckedJob &job);

    LabelContent m_label;
    PrintOptions m_options;
    PreviewActions m_actions;
    Prompts &m_prompts;
    PdfPathChooser m_choosePath;
    JobOutcome m_outcome;
    mutable QByteArray m_pdf; // the page as a PDF, once drawn for this state
    JobFindings m_findings;
    QList<FindingMark> m_marks;

    std::unique_ptr<QPrinter> m_printer; // the preview's device, at the resolution the print uses
    QStackedWidget *m_pages = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_savePdf = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_sheets = nullptr; // how many times the one sheet shown is printed
};

// The "プレビュー" button: opens the preview of the window's state, or, when printing would be refused, asks
// the same refusal the print button shows and opens nothing. The window is deleted when closed.
PreviewWindow *openPreviewWindow(const LabelContent &label, const PrintOptions &options, PreviewActions actions,
                                 Prompts &prompts, QWidget *parent, const JobPrinter &printer = {});

} // namespace kavrel
