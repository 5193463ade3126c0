#pragma once
// What the window probes share: the application set up as src/app/main.cpp sets it up, the real main window
// loaded from a folder of data files with its print jobs going to a PDF file through the real printer
// surface, and a clock on the confirmations, so that a print can be timed from its last answer to the job
// handed over (the print button's click returns once the PDF is written).

#include "print/device/Fonts.h"
#include "print/device/QtPrinterSurface.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace kavrel::bench {


// Passes every question on to inner (set it before the first question) and notes when the last answer came
// back and what the last question was.
class TimedPrompts : public Prompts {
public:
    TimedPrompts() { m_clock.start(); }

    PromptAnswer ask(const Prompt &prompt) override
    {
        m_lastAskedNs = m_clock.nsecsElapsed();
        const PromptAnswer answer = inner->ask(prompt);
        m_lastAnswerNs = m_clock.nsecsElapsed();
        ++asked;
        last = prompt;
        return answer;
    }
    std::optional<QString> askText(const TextPrompt &prompt) override { return inner->askText(prompt); }
    std::optional<QString> askFolder(const FolderPrompt &prompt) override { return inner->askFolder(prompt); }
    std::optional<QString> askSaveFile(const SaveFilePrompt &prompt) override { return inner->askSaveFile(prompt); }
    qint64 nsecsSinceLastAnswer() const { return m_clock.nsecsElapsed() - m_lastAnswerNs; }
    // On the same clock: now, and when the last question was put.
    qint64 nsecsNow() const { return m_clock.nsecsElapsed(); }
    qint64 lastAskedNs() const { return m_lastAskedNs; }

    Prompts *inner = nullptr;
    int asked = 0;
    Prompt last;

private:
    QElapsedTimer m_clock;
    qint64 m_lastAnswerNs = 0;
    qint64 m_lastAskedNs = 0;
};

// Presses the default button of every message box as soon as it is shown, as a user answering OK would.
class AnswerMessageBoxes : public QObject {
public:
    AnswerMessageBoxes() { qApp->installEventFilter(this); }
    ~AnswerMessageBoxes() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                QTimer::singleShot(0, box, [box] {
                    if (QAbstractButton *button = box->defaultButton())
                        button->click();
                });
            }
        }
        return false;
    }
};

// The window's print jobs go to this PDF file, through the surface the program itself uses.
inline SurfaceFactory pdfSurfaceFactory(const QString &pdfPath)
{
    return [pdfPath](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return std::unique_ptr<PrintSurface>(std::make_unique<QtPrinterSurface>(printer));
    };
}

// The queue a shop's window would print to: the system's default, else the first the print system lists (the
// window itself never guesses; a measurement needs one). Empty when the machine has none.
inline QString aPrintQueue()
{
    if (const QString queue = QPrinterInfo::defaultPrinterName(); !queue.isEmpty())
        return queue;
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    return queues.isEmpty() ? QString() : queues.constFirst();
}

// A label a user would print: one origin and variety in the first table row.
inline void typeSampleLabel(Form1 &window)
{
    window.findChild<QLineEdit *>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("新潟県"));
    window.findChild<QLineEdit *>(QStringLiteral("Text2(1)"))->setText(QStringLiteral("コシヒカリ"));
}

// The print button pressed by the mouse: it takes the focus (whose reaction trims the count), then clicks.
inline void pressPrint(Form1 &window)
{
    auto *button = window.findChild<QAbstractButton *>(QStringLiteral("Command7"));
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

} // namespace kavrel::bench
