// The print button and the printer choice, and beside them the preview and the position-check sheet.

#include "model/PrintRules.h"
#include "print/device/Fonts.h"
#include "print/JobChecks.h"
#include "print/PositionCheck.h"
#include "print/PrintRefusal.h"
#include "print/PrintCommand.h"
#include "ui/Form1.h"
#include "ui/PreviewWindow.h"
#include "ui/PrinterDialog.h"

#include <QPrinter>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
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

bool Form1::refusedForPrinter(const QString &title)
{
    const QString problem = m_printerCheck(printer());
    if (problem.isEmpty())
        return false;
    m_prompts->ask(Prompt::stop(title, problem));
    return true;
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
    if (refusedForPrinter(QStringLiteral("印刷")))
        return;
    applySmallSizeCount();
    if (!jobChecksPassed(labelContent(), printOptions()))
        return;
    const std::unique_ptr<PrintSurface> surface = m_surfaceFactory(printer());
    const JobOutcome outcome = printCommand(labelContent(), printOptions(), *surface, *m_prompts);
    if (!outcome.error.isEmpty())
        m_prompts->ask(Prompt::stop(QStringLiteral("印刷"), outcome.error));
    else if (outcome.printed() && surface->hasMarks())
        recordPrint(outcome.label, outcome.options);
}

void Form1::onCommand6Click()
{
    m_printerDialog->choosePrinter(printer(), this);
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
    const Prompt ready =
        Prompt::confirm(QStringLiteral("位置確認"), QStringLiteral("A4の普通紙をプリンターに用意して下さい。"));
    if (refusedForPrinter(ready.title) || !isPositive(m_prompts->ask(ready)))
        return;
    const std::unique_ptr<PrintSurface> surface = m_surfaceFactory(printer());
    drawPositionCheck(labelContent(), printOptions(), *surface);
    if (const QString error = surface->error(); !error.isEmpty())
        m_prompts->ask(Prompt::stop(QStringLiteral("位置確認"), error));
}

} // namespace kavrel
