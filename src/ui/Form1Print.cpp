// The print button and the printer choice.

#include "print/PrintCommand.h"
#include "ui/Form1.h"
#include "ui/PrinterDialog.h"

#include <QCheckBox>
#include <QComboBox>

namespace kavrel {

void Form1::onCommand7GotFocus()
{
    PrintOptions options = printOptions();
    applyFocusRule(labelContent(), options);
    if (options.labelCount != Combo5->currentText())
        Combo5->setEditText(options.labelCount);
}

// The command may tick the brown-rice heading and reset the count; the window shows both through its
// controls, the heading by its box so that the box's reaction sets the caption.
void Form1::takeRecordsBack(const LabelContent &label, const PrintOptions &options)
{
    if (label.dateCaption == kCaptionBrown && !Check7->isChecked())
        Check7->setChecked(true);
    if (options.labelCount != Combo5->currentText())
        Combo5->setEditText(options.labelCount);
}

void Form1::onCommand7Click()
{
    LabelContent label = labelContent();
    PrintOptions options = printOptions();
    const std::unique_ptr<PrintSurface> surface = m_surfaceFactory(printer());
    const PrintOutcome outcome = printCommand(
        label, options, *surface, *m_prompts,
        [this](const LabelContent &l, const PrintOptions &o) { takeRecordsBack(l, o); });
    takeRecordsBack(label, options);
    if (!outcome.error.isEmpty())
        m_prompts->ask({QStringLiteral("印刷"), outcome.error, PromptIcon::Stop, PromptButtons::Ok});
}

void Form1::onCommand6Click()
{
    m_printerDialog->choosePrinter(printer(), this);
}

} // namespace kavrel
