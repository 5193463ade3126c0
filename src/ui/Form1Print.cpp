// The print button and the printer choice, and beside them the preview and the position-check sheet.

#include "model/PrintRules.h"
#include "print/device/Fonts.h"
#include "print/JobChecks.h"
#include "print/PositionCheck.h"
#include "print/PrintRefusal.h"
#include "print/PrintCommand.h"
#include "ui/Form1.h"
#include "ui/PreviewWindow.h"
#include "ui/Controls.h"
#include "ui/PrinterDialog.h"

#include <QPrinter>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace kavrel {

void Form1::onCommand7GotFocus()
{
    const ShownRecords shown = readControls();
    if (const QString count = countTrimmedToPlacesLeft(shown.label, shown.options); count != shown.options.labelCount)
        writeControls({.labelCount = count});
}

// Through the controls, so that the box's reaction sets the caption. The law's word for brown rice is shown
// whatever then stops the run: a refusal, a cancelled question.
void Form1::applyBrownRiceHeading()
{
    const ShownRecords shown = readControls();
    if (takesBrownRiceHeading(shown.label, shown.options) && shown.label.dateCaption != kCaptionBrown)
        writeControls({.brownHeading = true});
}

// Before the first question, in its box; it stays when a question is then cancelled.
void Form1::applySmallSizeCount()
{
    const ShownRecords shown = readControls();
    if (const QString count = smallSizeCount(shown.options); count != shown.options.labelCount)
        writeControls({.labelCount = count});
}

QString Form1::printerName() const
{
    return m_printerChoice.isEmpty() ? m_defaultPrinter() : m_printerChoice;
}

bool Form1::printingToFile()
{
    return printer().outputFormat() == QPrinter::PdfFormat && !printer().outputFileName().isEmpty();
}

void Form1::showPrinterName()
{
    const QString name = printerName();
    showPrinter(name, m_printerCheck(name));
}

void Form1::showPrinter(const QString &name, const QString &problem)
{
    // The name alone fits the room above プリンター設定; the tooltip says it whole, with what is wrong.
    const QString shown = name.isEmpty() ? QStringLiteral("（プリンター未設定）") : name;
    PrinterLabel->setText(PrinterLabel->fontMetrics().elidedText(shown, Qt::ElideMiddle, PrinterLabel->width()));
    const QString tip = QStringLiteral("印刷先：%1").arg(shown);
    PrinterLabel->setToolTip(problem.isEmpty() ? tip : tip + u'\n' + problem);
    setColour(PrinterLabel, problem.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
}

// The printer is said before anything prints, never guessed: a kept choice that is gone, or no default, stops.
std::optional<QString> Form1::printerForJob(const QString &title)
{
    const QString name = printerName();
    const QString problem = m_printerCheck(name);
    showPrinter(name, problem);
    if (printingToFile())
        return name;
    if (!problem.isEmpty()) {
        m_prompts->ask(Prompt::stop(title, problem));
        return std::nullopt;
    }
    if (printer().printerName() != name)
        printer().setPrinterName(name);
    return name;
}

bool Form1::jobChecksPassed(const LabelContent &label, const PrintOptions &options)
{
    // At the resolution the job is drawn at; the preview takes the same from JobPrinter::of.
    const CheckedJob job = checkJob(label, options, LabelFaceMeasure(JobPrinter::of(printer()).resolution));
    const std::optional<Prompt> question = findingsQuestion(job.findings, sheetFacts(sheetKind(label, options)).name);
    return !question || isPositive(m_prompts->ask(*question));
}

void Form1::onCommand7Click()
{
    // A second start while a question of the first is open (the preview's 印刷, a click) would send a second job.
    if (m_printing)
        return;
    const QScopedValueRollback running(m_printing, true);
    applyBrownRiceHeading();
    // What the clerk mends in the window is said before the printer; a refused run leaves the count as it was.
    if (const QString reason = cannotPrintReason(labelContent(), printOptions()); !reason.isEmpty()) {
        m_prompts->ask(Prompt::stop(QStringLiteral("印刷"), reason));
        return;
    }
    const std::optional<QString> queue = printerForJob(QStringLiteral("印刷"));
    if (!queue)
        return;
    applySmallSizeCount();
    if (!jobChecksPassed(labelContent(), printOptions()))
        return;
    const std::unique_ptr<PrintSurface> surface = m_surfaceFactory(printer());
    FirstQuestionLines prompts(*m_prompts, firstQuestionLines(labelContent(), *queue));
    const JobOutcome outcome = printCommand(labelContent(), printOptions(), *surface, prompts);
    if (!outcome.error.isEmpty())
        m_prompts->ask(Prompt::stop(QStringLiteral("印刷"), outcome.error));
    else if (outcome.printed() && surface->hasMarks())
        recordPrint(outcome.label, outcome.options);
}

// The choice is kept in a file of its own, so the next start prints where this one did.
void Form1::onCommand6Click()
{
    const std::optional<QString> chosen = m_printerDialog->choosePrinter(printer(), this);
    if (!chosen)
        return;
    m_printerChoice = *chosen;
    showPrinterName();
    if (const store::Status saved = m_dir.savePrinterChoice(m_printerChoice); !saved.ok())
        m_prompts->ask(Prompt::stop(QStringLiteral("プリンター設定"),
                                    saved.error + QStringLiteral("\nプリンター「%1」は今回だけ使います。次に起動したときは、"
                                                                 "もう一度「プリンター設定」で選んで下さい。")
                                                      .arg(m_printerChoice)));
}

// The preview is redrawn whenever the window's label or options change, so its 印刷 and PDF保存 always work on
// what it shows. A change of any control counts; the preview itself skips a state it already shows.
void Form1::followWithPreview()
{
    m_previewRefresh = new QTimer(this);
    m_previewRefresh->setSingleShot(true);
    m_previewRefresh->setInterval(0);
    connect(m_previewRefresh, &QTimer::timeout, this, [this] {
        if (m_preview)
            m_preview->setState(labelContent(), printOptions());
    });
    const auto changed = [this] {
        if (m_preview)
            m_previewRefresh->start();
    };
    for (QLineEdit *box : findChildren<QLineEdit *>())
        connect(box, &QLineEdit::textChanged, m_previewRefresh, changed);
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, &QComboBox::currentTextChanged, m_previewRefresh, changed);
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::toggled, m_previewRefresh, changed);
    for (QScrollBar *bar : findChildren<QScrollBar *>())
        if (bar->parentWidget() == this)
            connect(bar, &QScrollBar::valueChanged, m_previewRefresh, changed);
}

// Preview shows what the print button would send for the window as it is now; its "印刷" is the print button
// itself, so the focus rule and the print command run on the window exactly as a press would.
void Form1::onPreviewClick()
{
    const PreviewActions actions{
        [this] {
            onCommand7GotFocus();
            onCommand7Click();
            if (m_preview)
                m_preview->setState(labelContent(), printOptions());
        },
        [this] { onPositionCheckClick(); },
    };
    if (m_preview)
        m_preview->close(); // a fresh window for the current state
    m_preview = openPreviewWindow(labelContent(), printOptions(), actions, *m_prompts, this,
                                  JobPrinter::of(printer()));
}

void Form1::onPositionCheckClick()
{
    Prompt ready =
        Prompt::confirm(QStringLiteral("位置確認"), QStringLiteral("A4の普通紙をプリンターに用意して下さい。"));
    const std::optional<QString> queue = printerForJob(ready.title);
    if (!queue)
        return;
    ready.text += QStringLiteral("\nプリンター「%1」").arg(*queue);
    if (!isPositive(m_prompts->ask(ready)))
        return;
    const std::unique_ptr<PrintSurface> surface = m_surfaceFactory(printer());
    drawPositionCheck(labelContent(), printOptions(), *surface);
    if (const QString error = surface->error(); !error.isEmpty())
        m_prompts->ask(Prompt::stop(QStringLiteral("位置確認"), error));
}

} // namespace kavrel
