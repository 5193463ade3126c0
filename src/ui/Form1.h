#pragma once
// The main window "精米表示 Kavrel" is the label form itself: every field of the label is one of its controls,
// read into its records in one place and written from them in one ordered place (Form1Records.h), which the
// settings, saved labels and printing share. Each control event has one reaction; a reaction that changes
// another control does so through that control, whose own reaction then runs (check boxes and option buttons
// react to a real change of state, also from code).
// The parts live in Form1*.cpp: Layout (the controls, built with ui/Controls.h, and their wiring), the start-up
// and the other windows (Form1.cpp), Records, Table, Options, Messages, Settings, Print and Labels; each
// section below names its file.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/PrintSurface.h"
#include "store/DataFiles.h"
#include "ui/Form2.h"
#include "ui/Form1Records.h"
#include "ui/Form3.h"
#include "ui/PrintLogWindow.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace kavrel {

class PrinterDialog;
class PreviewWindow;
class PrintLogWindow;

// Makes the surface a print job draws on, for the window's printer.
using SurfaceFactory = std::function<std::unique_ptr<PrintSurface>(QPrinter &printer)>;

// Why the printer of that name cannot take a job now (removed, none at all, empty name: none), empty when it can.
using PrinterCheck = std::function<QString(const QString &printerName)>;
// The system's default printer now, empty when it has none.
using DefaultPrinter = std::function<QString()>;

// What the window talks to besides its files; the Qt message boxes, print dialog, printer surface and the
// print system's printer list stand in for whatever is left empty. Pointers are not owned and must outlive
// the window.
struct Form1Dependencies {
    Prompts *prompts = nullptr;
    PrinterDialog *printerDialog = nullptr;
    SurfaceFactory surfaceFactory{};
    PrinterCheck printerCheck{};
    DefaultPrinter defaultPrinter{};
    FolderOpener openFolder{}; // the print record's "フォルダーを開く"
};

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Builds the window from the date and the five data files, not yet shown. A missing or broken file is
    // shown as an error message and gives no window (its text in *error).
    static std::unique_ptr<Form1> load(const store::DataDir &dir, QDate today, Form1Dependencies deps = {},
                                       QString *error = nullptr);
    ~Form1() override;

    LabelContent labelContent() const;
    PrintOptions printOptions() const;

    int currentRow() const { return m_currentRow; }
    // What the start leaves until after the first paint is done: the printer's name has been looked up.
    bool settled() const { return m_painted; }
    int pickerList() const { return m_pickerList; } // 1 origins, 2 varieties
    bool messagesChanged() const { return m_messagesChanged; }
    QStringList messageList() const;

    // For the list editor and the seller register.
    store::StoredList &originList() { return m_originList; }
    store::StoredList &varietyList() { return m_varietyList; }
    store::Seller shownSeller() const;
    void showSeller(const store::Seller &seller);
    Prompts &prompts() { return *m_prompts; }
    const store::DataDir &dataDir() const { return m_dir; }
    QPrinter &printer(); // the printer chosen with "プリンター設定", else the default one
    // The printer the next job goes to: the one chosen (kept between runs), else the system's default now;
    // empty when there is neither.
    QString printerName() const;

    // The list editor and the seller register while they exist (made on first opening, gone after their
    // close box).
    Form2 *listEditor() const { return m_form2; }
    Form3 *sellerRegister() const { return m_form3; }
    PrintLogWindow *printLogWindow() const { return m_printLog; } // made on first opening

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Form1(store::DataDir dir, Form1Dependencies deps);

    // Form1Layout.cpp
    void buildControls();
    void buildLabelArea();
    void buildPickers();
    void buildPrintArea();
    void connectReactions();
    void buildTabOrder();
    void fitList1Width();

    // Form1.cpp: start-up, the list editor and the seller register
    QString loadFiles(QDate today);
    void onCommand1Click();
    void onCommand2Click();
    void onCommand9Click();
    void openListEditor(EditedList which);

    // Form1Table.cpp
    void onCheck1Click(bool ticked);
    void burendo();
    void onCheck2Click(bool ticked);
    void onText1Click(int i);
    void onText2Click(int i);
    void onText3Click(int i);
    void onText4Click(int i);
    void onText1GotFocus(int i);
    void openPicker(int cell, int i); // cell: 1 origin, 2 variety, 3 crop year, 4 share
    bool keyMayPick(int cell) const; // whether an arrow in the picker of that cell kind may write the row
    void onText2GotFocus(int i);
    void onText1DblClick(int i);
    void onText2DblClick(int i);
    void onText3DblClick(int i);
    void onText4DblClick(int i);
    void onList1Click(int row);
    void onList2Click(int row);
    void onList3Click(int row);
    void onList2LostFocus();
    void onList3LostFocus();
    void onCommand4Click();
    void emptyTableRows();
    void showRowCells(int row, bool origin, bool variety, bool cropYear, bool share);
    void fillList1(const store::StoredList &list);

    // Form1Options.cpp
    void onCheck7Click(bool ticked);
    void onCheck8Click(bool ticked);
    void onCheck9Click(bool ticked);
    void onCheck10Click(bool ticked);
    void onOption1Click(int p);
    void onOption2Click(int i);
    void onOption3Click(int i);
    void onHScroll1Change(int value);
    void onVScroll1Change(int value);
    void setCountList(int places); // entries places..1, count places

    // Form1Messages.cpp
    void onCombo1GotFocus();
    void onCombo1LostFocus();
    void onCombo1DblClick();
    void onCommand3Click();
    void setMessageText(const QString &text);
    bool saveMessagesBeforeClosing(); // false: keep the window open

    // Form1Records.cpp
    ShownRecords readControls() const;
    void writeControls(const ControlValues &values);

    // Form1Settings.cpp
    void onCommand8Click();

    // Form1Print.cpp
    void onCommand7GotFocus();
    void onCommand7Click();
    void onCommand6Click();
    void showPrinterName(); // beside 印刷, and red when the printer cannot take a job
    void showPrinter(const QString &name, const QString &problem);
    bool printingToFile(); // a PDF file named on the printer (the tests' real surface)
    void applyBrownRiceHeading();
    void applySmallSizeCount();
    // The printer a job goes to, asked of the print system once; none, and the clerk told why, when it cannot print.
    std::optional<QString> printerForJob(const QString &title);
    // The check of the job before the first question: false when the user goes back to mend a text.
    bool jobChecksPassed(const LabelContent &label, const PrintOptions &options);

    // Form1Print.cpp: beside the window's original controls
    void onPreviewClick();
    void followWithPreview(); // every change of a control reaches an open preview
    void onPositionCheckClick();

    // Form1Labels.cpp: saved labels and the print record, beside the window's original controls
    void onRecallButtonClick();
    void onSaveLabelButtonClick();
    void onDeleteLabelButtonClick();
    void onPrintLogButtonClick();
    void keepLastLabel(const QString &name);
    QStringList fillSavedLabelList(const QString &selected); // the files skipped, named
    QString proposedLabelName() const;
    int shownDateEntry() const;
    void recordPrint(const LabelContent &label, const PrintOptions &options);
    void tellSkippedLabels(const QStringList &skipped);

    store::DataDir m_dir;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    QPointer<PreviewWindow> m_preview;
    QTimer *m_previewRefresh = nullptr; // gathers the changes of one event into one redraw
    std::unique_ptr<Prompts> m_ownPrompts;
    std::unique_ptr<PrinterDialog> m_ownPrinterDialog;
    Prompts *m_prompts = nullptr;
    PrinterDialog *m_printerDialog = nullptr;
    SurfaceFactory m_surfaceFactory;
    PrinterCheck m_printerCheck;
    DefaultPrinter m_defaultPrinter;
    QString m_printerChoice; // chosen with プリンター設定, empty: follow the system's default
    QString m_printerFileFault; // why the kept choice could not be read, told once the window is built
    std::unique_ptr<QPrinter> m_printer;
    QPointer<PrintLogWindow> m_printLog;
    FolderOpener m_openFolder;
    QDate m_today; // the day the date texts were built for

    int m_currentRow = 1;
    int m_pickerList = 1;
    int m_chosenCell = 1; // the table cell kind the clerk is at: 1 origin, 2 variety, 3 crop year, 4 share
    bool m_messagesChanged = false;
    bool m_painted = false;  // the first paint is over: the print system may be asked
    bool m_printing = false; // a run is under way: its questions are open or it is drawing
    store::StoredList m_originList;
    store::StoredList m_varietyList;
    int m_startPosition = 0;
    int m_fontChoice = 0;
    int m_messagePick = -1; // the message entry last picked, -1 once the text is edited

    // Controls, named as the window has them. Arrays are indexed like the controls; where an index has
    // no control (Text2(0) to Text4(0), Label5(4)) the slot stays null.
    QComboBox *Combo6 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    std::array<QLineEdit *, 6> Text1{};
    std::array<QLineEdit *, 6> Text2{};
    std::array<QLineEdit *, 6> Text3{};
    std::array<QLineEdit *, 6> Text4{};
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check5 = nullptr;
    QCheckBox *Check6 = nullptr;
    std::array<QCheckBox *, 6> bracketBox{}; // Check3..Check6 by table row 2..5
    QComboBox *Combo3 = nullptr;
    QCheckBox *Check7 = nullptr;
    QComboBox *Combo4 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QPushButton *Command9 = nullptr;
    std::array<QLabel *, 6> Label5{};
    QLabel *Label6 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command3 = nullptr;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QListWidget *List3 = nullptr;
    QLabel *Label12 = nullptr;
    std::array<QLabel *, 2> Label13{};
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 10> Option1{};
    QLabel *Label1 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *Combo5 = nullptr;
    QLabel *SheetsLabel = nullptr;   // 部数: the sheet printed that many times in one job
    QLineEdit *SheetsBox = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command6 = nullptr;
    std::array<QRadioButton *, 2> Option2{};
    QLineEdit *Text5 = nullptr;
    QCheckBox *Check8 = nullptr;
    QPushButton *Command8 = nullptr;
    QCheckBox *Check9 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check10 = nullptr;
    std::array<QRadioButton *, 3> Option3{};
    QCheckBox *Check11 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *PrinterLabel = nullptr;
    QPushButton *PreviewButton = nullptr;
    QPushButton *PositionCheckButton = nullptr;
    QPushButton *PrintLogButton = nullptr;
    QLabel *SavedLabelCaption = nullptr;
    QComboBox *SavedLabelCombo = nullptr;
    QPushButton *RecallButton = nullptr;
    QPushButton *SaveLabelButton = nullptr;
    QPushButton *DeleteLabelButton = nullptr;
};

} // namespace kavrel
