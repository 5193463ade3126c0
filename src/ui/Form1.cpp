#include "ui/Form1.h"

#include "model/DateTexts.h"
#include "model/TextNumbers.h"
#include "print/device/Fonts.h"
#include "print/device/PrinterCheck.h"
#include "print/device/QtPrinterSurface.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/PrinterDialog.h"
#include "ui/QtPrompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <tuple>

namespace kavrel {

Form1::Form1(store::DataDir dir, Form1Dependencies deps)
    : QWidget(nullptr)
    , m_dir(std::move(dir))
{
    installFontSubstitutions();
    if (deps.prompts) {
        m_prompts = deps.prompts;
    } else {
        m_ownPrompts = std::make_unique<QtPrompts>(this);
        m_prompts = m_ownPrompts.get();
    }
    if (deps.printerDialog) {
        m_printerDialog = deps.printerDialog;
    } else {
        m_ownPrinterDialog = std::make_unique<QtPrinterDialog>();
        m_printerDialog = m_ownPrinterDialog.get();
    }
    m_openFolder = std::move(deps.openFolder);
    m_surfaceFactory = deps.surfaceFactory ? std::move(deps.surfaceFactory) : [](QPrinter &printer) {
        return std::unique_ptr<PrintSurface>(std::make_unique<QtPrinterSurface>(printer));
    };
    m_printerCheck = deps.printerCheck ? std::move(deps.printerCheck) : PrinterCheck([](const QString &name) {
        return printerProblem(name, QPrinterInfo::availablePrinterNames());
    });
    m_defaultPrinter = deps.defaultPrinter ? std::move(deps.defaultPrinter)
                                           : DefaultPrinter([] { return QPrinterInfo::defaultPrinterName(); });
    buildControls();
}

// Defined here, where QPrinter and PrinterDialog are complete types; the header only declares
// them, and the unique_ptr members need the full types to delete them.
Form1::~Form1() = default;

std::unique_ptr<Form1> Form1::load(const store::DataDir &dir, QDate today, Form1Dependencies deps, QString *error)
{
    std::unique_ptr<Form1> window(new Form1(dir, std::move(deps)));
    const QString fault = window->loadFiles(today);
    if (fault.isEmpty()) {
        // A damaged saved label is named and left out; it never stops the start.
        // The label used last comes first, so Monday's label is one press of 呼出 away.
        const store::Result<QString> last = window->m_dir.loadKeptLine(store::kLastLabelFile);
        window->tellSkippedLabels(window->fillSavedLabelList(last.value));
        if (!window->m_printerFileFault.isEmpty())
            window->prompts().ask(Prompt::stop(
                QStringLiteral("プリンター設定"),
                window->m_printerFileFault
                    + QStringLiteral("前に選んだプリンターが分からないため、「プリンター設定」で選び直して下さい。")));
        return window;
    }
    window->prompts().ask(Prompt::stop(QStringLiteral("精米表示 Kavrel"), fault));
    if (error)
        *error = fault;
    return nullptr;
}

QString Form1::loadFiles(QDate today)
{
    m_today = today;
    const DateTexts dates = buildDateTexts(today);
    Combo4->setEditText(dates.dateText);
    Combo4->addItems(dates.dateEntries);
    Combo4->setEditText(dates.dateText);
    Text3[1]->setText(dates.cropYearDefault);
    List2->addItems(dates.cropYearEntries);

    const store::Result<store::StoredList> origins = m_dir.loadOrigins();
    if (!origins.ok())
        return origins.error;
    const store::Result<store::StoredList> varieties = m_dir.loadVarieties();
    if (!varieties.ok())
        return varieties.error;
    m_originList = origins.value;
    m_varietyList = varieties.value;

    const store::Result<QStringList> messages = m_dir.loadMessages();
    if (!messages.ok())
        return messages.error;
    Combo1->addItems(messages.value);
    setMessageText({});

    const store::Result<store::Settings> stored = m_dir.loadSettings();
    if (!stored.ok())
        return stored.error;
    writeControls(settingsValues(stored.value));
    fillList1(m_originList);

    const store::Result<store::Seller> seller = m_dir.loadFirstSeller();
    if (!seller.ok())
        return seller.error;
    showSeller(seller.value);

    // A printer file that cannot be read loses only the choice: said, and the default is followed.
    if (const store::Result<QString> choice = m_dir.loadPrinterChoice(); choice.ok())
        m_printerChoice = choice.value;
    else
        m_printerFileFault = choice.error;
    // Asking the print system costs as much as building the window: the name is looked up once the window
    // has painted, and before anything prints in any case.
    PrinterLabel->setText(m_printerChoice);
    afterFirstPaint([window = QPointer<Form1>(this)] {
        if (!window)
            return;
        window->m_painted = true;
        window->showPrinterName();
    });

    m_pickerList = 1;
    m_chosenCell = 1;
    m_currentRow = 1;
    return {};
}

// Coming back to the window, the clerk sees the printer as it is now: a default changed, a printer removed.
void Form1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_painted)
        showPrinterName();
    QWidget::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (!saveMessagesBeforeClosing()) {
        event->ignore();
        return;
    }
    event->accept();
    // The list editor and the seller register end with the main window, unsaved typing and all.
    QCoreApplication::quit();
}

QStringList Form1::messageList() const
{
    QStringList list;
    for (int i = 0; i < Combo1->count(); ++i)
        list << Combo1->itemText(i);
    return list;
}

store::Seller Form1::shownSeller() const
{
    return {Text6->text(), Text7->text(), Text8->text()};
}

void Form1::showSeller(const store::Seller &seller)
{
    // A line longer than its box shows whole in a smaller size, as the label prints it whole; past 6 points
    // it shows its beginning.
    for (const auto &[box, text, points] : {std::tuple{Text6, seller.name, 12.0}, std::tuple{Text7, seller.address, 8.25},
                                            std::tuple{Text8, seller.phone, 8.25}}) {
        // Each call starts from the full size, so a short name after a long one returns to 12
        // points. Steps of 0.25 end at 6 at the latest.
        QFont font = box->font();
        font.setPointSizeF(points);
        const int room = box->contentsRect().width() - kLineEditTextMargins;
        while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        box->setFont(font);
        box->setText(text);
        // setText() leaves the cursor at the end, which would scroll a long line to its tail.
        box->setCursorPosition(0);
    }
}

QPrinter &Form1::printer()
{
    // Made on first use: asking the system for its printers takes a moment.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(windowTitle()); // how the job is listed in the printer queue
    }
    return *m_printer;
}

void Form1::openListEditor(EditedList which)
{
    if (!m_form2) {
        m_form2 = new Form2([this] { return shownSeller(); }, m_dir, *m_prompts, this);
        connect(m_form2, &Form2::saved, this, [this](EditedList saved, const store::StoredList &list) {
            (saved == EditedList::Origins ? m_originList : m_varietyList) = list;
        });
    }
    m_form2->openFor(which, m_originList, m_varietyList);
}

void Form1::onCommand1Click()
{
    openListEditor(EditedList::Origins);
}

void Form1::onCommand2Click()
{
    openListEditor(EditedList::Varieties);
}

void Form1::onCommand9Click()
{
    const bool made = !m_form3;
    if (made) {
        m_form3 = new Form3(m_dir, *m_prompts, this);
        connect(m_form3, &Form3::sellerChosen, this, &Form1::showSeller);
    }
    // A register that cannot be read leaves no window; the next opening starts anew at row 0.
    if (!m_form3->open() && made)
        delete m_form3;
}

} // namespace kavrel
