/*
 * Shows one label state as a page on screen and writes that page to a PDF. A state comes in
 * through a constructor, setState or openPreviewWindow, is checked by dryRun, and showState stores
 * it with its outcome, findings and marks. Painting and saving then read those members: the
 * preview widget calls back into paintPage when it needs the page, while savePdf goes through
 * writePdf and renderPdf, which keep the drawn bytes in m_pdf until the next showState. A refused
 * state shows its text in place of the page.
 */
#include "ui/PreviewWindow.h"
#include "ui/Controls.h"
#include "ui/ScreenFit.h"
#include "ui/Keyboard.h"

#include "model/PrintRules.h"
#include "print/device/PdfFileSurface.h"
#include "print/device/Fonts.h"
#include "print/device/QtPrinterSurface.h"
#include "print/UnattendedJob.h"
#include "store/CheckedFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>


namespace kavrel {

namespace {

const QString kSaveTitle = QStringLiteral("PDF保存");
const QString kSuggestedName = QStringLiteral("精米表示ラベル.pdf");

// Shared by all preview windows of the process and forgotten at exit. It returns a reference, so
// savePdf can change the folder by assigning to the result.
QString &lastFolder()
{
    static QString folder = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return documents.isEmpty() ? QDir::homePath() : documents;
    }();
    return folder;
}

// The chooser m_choosePath starts with; setPdfPathChooser puts another in its place. An empty
// result means cancelled, and savePdf then stops without a message.
QString chooseWithDialog(QWidget *parent, const QString &suggestedPath)
{
    const QFileInfo suggested(suggestedPath);
    QFileDialog dialog(parent, kSaveTitle, suggested.absolutePath(), QStringLiteral("PDFファイル (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "label" is returned as "label.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// One line under the page for what is marked on it.
QString findingsSummary(const JobFindings &findings)
{
    // Lists keep the order in which the findings came, and the contains checks drop repeats: two
    // overruns in one field name it once.
    QStringList over, glyphs;
    for (const TextOverrun &o : findings.overruns)
        if (const QString name = fieldName(o.text.field); !over.contains(name))
            over << name;
    // The characters are part of the compared text, so one field is listed twice when two of its
    // texts lack different characters.
    for (const MissingGlyph &m : findings.missing)
        if (const QString name = fieldName(m.text.field) + QStringLiteral("「%1」").arg(m.characters); !glyphs.contains(name))
            glyphs << name;
    QStringList parts;
    if (!over.isEmpty())
        parts << QStringLiteral("赤い印の文字は枠からはみ出します：%1").arg(over.join(u"、"_qs));
    if (!glyphs.isEmpty())
        parts << QStringLiteral("書体にない文字：%1").arg(glyphs.join(u"、"_qs));
    if (!findings.emptyRequired.isEmpty())
        parts << QStringLiteral("空の項目：%1").arg(findings.emptyRequired.join(u"、"_qs));
    // With no findings this is an empty string, which leaves the status line blank.
    return parts.join(u"　"_qs);
}

QString refusalText(const Prompt &refusal)
{
    return refusal.title + QStringLiteral("\n\n") + refusal.text;
}

} // namespace

namespace {
// What the state prints as, found on a recorder before anything is shown: a refusal or a page, and what the
// print button's check would list, measured at the resolution the page is drawn at.
CheckedJob dryRun(const LabelContent &label, const PrintOptions &options, int dpi)
{
    return checkJob(label, options, LabelFaceMeasure(dpi));
}
} // namespace

// Copies two values and keeps no link to the printer, so a later change of printer does not reach
// a JobPrinter taken earlier.
JobPrinter JobPrinter::of(const QPrinter &printer)
{
    return {printer.printerName(), printer.resolution()};
}

// The state is checked before the other constructor runs. Of the arguments only actions is moved
// from, and dryRun does not use it, so their order of evaluation does not matter.
PreviewWindow::PreviewWindow(const LabelContent &label, const PrintOptions &options, PreviewActions actions,
                             Prompts &prompts, QWidget *parent, const JobPrinter &printer)
    : PreviewWindow(label, options, dryRun(label, options, printer.resolution), std::move(actions), prompts, parent,
                    printer)
{
}

// The job must come from the same label, options and resolution, since it is shown here without
// another check. Prompts is held by reference and has to outlive the window.
PreviewWindow::PreviewWindow(const LabelContent &label, const PrintOptions &options, const CheckedJob &job,
                             PreviewActions actions, Prompts &prompts, QWidget *parent, const JobPrinter &printer)
    : QWidget(parent, Qt::Window),
      m_actions(std::move(actions)),
      m_prompts(prompts),
      m_choosePath(chooseWithDialog),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!printer.name.isEmpty())
        m_printer->setPrinterName(printer.name);
    // After the name: choosing a printer brings its own default resolution.
    m_printer->setResolution(printer.resolution);
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));

    auto *zoomIn = button(this, QStringLiteral("ZoomIn"), QStringLiteral("拡大"));
    auto *zoomOut = button(this, QStringLiteral("ZoomOut"), QStringLiteral("縮小"));
    auto *wholePage = button(this, QStringLiteral("WholePage"), QStringLiteral("全体表示"));
    auto *positionCheck = button(this, QStringLiteral("PositionCheck"), QStringLiteral("位置確認"));
    positionCheck->setToolTip(QStringLiteral("ラベルの枠と目盛りを普通紙に印刷して、横・縦のずれを確かめます。"));
    m_savePdf = button(this, QStringLiteral("SavePdf"), kSaveTitle);
    auto *print = button(this, QStringLiteral("Print"), QStringLiteral("印刷"));
    auto *close = button(this, QStringLiteral("Close"), QStringLiteral("閉じる"));

    // The widget keeps this raw pointer, so m_printer must exist before it and be destroyed after
    // it.
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("Refusal"));
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setWordWrap(true);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_preview);
    m_pages->addWidget(m_refusal);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_sheets = new QLabel(this);
    m_sheets->setObjectName(QStringLiteral("Sheets"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);
    buttons->addWidget(wholePage);
    buttons->addSpacing(12);
    buttons->addWidget(m_sheets);
    buttons->addStretch();
    buttons->addWidget(positionCheck);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_status);
    resize(760, 960); // fitted to the screen when opened

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { paintPage(p); });
    connect(zoomIn, &QPushButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(wholePage, &QPushButton::clicked, m_preview, &QPrintPreviewWidget::fitInView);
    connect(m_savePdf, &QPushButton::clicked, this, [this] { savePdf(); });
    // The callback may be empty, and calling an empty std::function throws; a click then does
    // nothing.
    connect(print, &QPushButton::clicked, this, [this] {
        if (m_actions.print)
            m_actions.print();
    });
    connect(positionCheck, &QPushButton::clicked, this, [this] {
        if (m_actions.printPositionCheck)
            m_actions.printPositionCheck();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    useWindowsKeys(this, close); // Escape leaves as this button does

    m_preview->fitInView();
    // Comes last because it fills the labels, the stack and the save button created above, and its
    // updatePreview needs paintRequested to be connected already.
    showState(label, options, job);
}

// Members are destroyed before QWidget deletes its children, so without the explicit delete
// m_printer would be gone while the widget still pointed to it. Deleting a child also takes it off
// its parent's list, so it is not deleted twice.
PreviewWindow::~PreviewWindow()
{
    // The preview widget draws on m_printer; it goes first.
    delete m_preview;
}

void PreviewWindow::setState(const LabelContent &label, const PrintOptions &options)
{
    // Both records must match: a change in the options alone, such as the sheet count, is checked
    // and shown again.
    if (label == m_label && options == m_options)
        return; // already shown
    showState(label, options, dryRun(label, options, m_printer->resolution()));
}

// Stores the whole state before updatePreview, because paintPage reads the members and not these
// parameters.
void PreviewWindow::showState(const LabelContent &label, const PrintOptions &options, const CheckedJob &job)
{
    m_label = label;
    m_options = options;
    m_outcome = job.outcome;
    m_findings = job.findings;
    m_marks = job.marks;
    // The bytes belong to the previous state; kept, they would make writePdf save the old page.
    m_pdf.clear();
    m_status->setText(findingsSummary(m_findings));
    const int sheets = sheetCount(options); // 0 for a 部数 the refusal below explains
    // arg replaces each occurrence of %1, so a count of 3 appears twice in the longer text.
    m_sheets->setText(sheets == 0   ? QString()
                      : sheets == 1 ? QStringLiteral("部数 1")
                                    : QStringLiteral("部数 %1（このシートを%1枚印刷します）").arg(sheets));
    // Returns before updatePreview, so a refused state is not painted. The page last drawn stays
    // hidden behind the refusal.
    if (m_outcome.refused()) {
        m_refusal->setText(refusalText(m_outcome.refusal));
        m_pages->setCurrentWidget(m_refusal);
        m_savePdf->setEnabled(false);
        return;
    }
    m_pages->setCurrentWidget(m_preview);
    m_savePdf->setEnabled(true);
    m_preview->updatePreview();
}

void PreviewWindow::paintPage(QPrinter *printer)
{
    QtPrinterSurface surface(*printer);
    surface.setMarks(m_marks);
    // A copy, because m_options must keep the real count for renderPdf and for the comparison in
    // setState. With 5 sheets asked for, the copy says 1 and the preview has one sheet.
    PrintOptions oneSheet = m_options; // the sheet is shown once; the label above says how many are printed
    oneSheet.sheets = QStringLiteral("1");
    runAnsweringYes(m_label, oneSheet, surface);
}

// Fills m_pdf on success alone. After a failure it is still empty, so the next writePdf draws
// again.
QString PreviewWindow::renderPdf() const
{
    const PdfJob job = pdfOfJob(m_label, m_options);
    if (job.outcome.refused())
        return job.outcome.refusal.text;
    if (!job.outcome.error.isEmpty())
        return job.outcome.error;
    // Nothing drawn (a count of 0) never reaches the device, so no PDF was made.
    if (!job.drawn)
        return QStringLiteral("印刷するラベルがないため、PDFファイルは作られませんでした。");
    m_pdf = job.pdf;
    return {};
}

QString PreviewWindow::writePdf(const QString &path) const
{
    // Drawn once per state: trying again after a failed save writes the same page.
    if (m_pdf.isEmpty())
        if (const QString error = renderPdf(); !error.isEmpty())
            return error;
    // Asked before the write, since afterwards a file at this path would no longer prove that an
    // earlier one was there.
    const bool existed = QFileInfo::exists(path);
    // The four texts go into one arg call, which replaces them in a single pass, so a path that
    // itself contains "%2" is left as it is.
    if (const store::SaveFault fault = store::replaceFileContent(path, m_pdf); fault.failed())
        return QStringLiteral("PDFファイル「%1」を保存できません：%2。%3%4")
            .arg(QDir::toNativeSeparators(path), fault.reason,
                 existed ? QStringLiteral("前からあったファイルはそのまま残っています。") : QString(), fault.advice);
    return {};
}

bool PreviewWindow::savePdf()
{
    // The button is disabled for a refused state, but savePdf is public and can be called without
    // it.
    if (m_outcome.refused()) {
        m_prompts.ask(Prompt::stop(kSaveTitle, m_outcome.refusal.text));
        return false;
    }
    const QString path = m_choosePath(this, QDir(lastFolder()).filePath(kSuggestedName));
    if (path.isEmpty())
        return false;
    if (const QString error = writePdf(path); !error.isEmpty()) {
        m_prompts.ask(Prompt::stop(kSaveTitle, error));
        return false;
    }
    // Moved after a successful write, so a cancelled or failed save leaves the next suggestion
    // where it was. The message below replaces the findings in the status line until another state
    // is shown.
    lastFolder() = QFileInfo(path).absolutePath();
    m_status->setText(QStringLiteral("PDFを保存しました：%1").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Before the first successful save this is the starting folder, Documents or home.
QString PreviewWindow::lastPdfFolder()
{
    return lastFolder();
}

PreviewWindow *openPreviewWindow(const LabelContent &label, const PrintOptions &options, PreviewActions actions,
                                 Prompts &prompts, QWidget *parent, const JobPrinter &printer)
{
    // Checked once here and handed to the constructor that takes a finished job, so opening does
    // not run the check a second time.
    const CheckedJob job = dryRun(label, options, printer.resolution);
    if (job.outcome.refused()) {
        prompts.ask(job.outcome.refusal);
        return nullptr;
    }
    auto *window = new PreviewWindow(label, options, job, std::move(actions), prompts, parent, printer);
    // The returned pointer dangles once the user closes the window, so a caller that keeps it must
    // notice the deletion.
    window->setAttribute(Qt::WA_DeleteOnClose);
    fitToScreen(window);
    window->show();
    return window;
}

} // namespace kavrel
