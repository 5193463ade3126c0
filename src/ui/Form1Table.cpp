// The raw-rice table: single, multiple and blend mode, the three pickers, the share-sum rule and clearing.

#include "model/TextNumbers.h"
#include "ui/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kavrel {

// Switches the table between its modes and writes picked list entries into its cells. A cell click
// stores its row in m_currentRow and, for List1, its column in m_pickerList; the list handlers
// read these to find their target, so they have to be current before a pick. Ticking Check1 resets
// the controls and hands over to burendo(), while unticking it rebuilds the single table. The
// clearing loop here starts at row 1, so the header in Text1[0] survives and each mode change sets
// it separately.
void Form1::emptyTableRows()
{
    for (int i = 1; i <= 5; ++i)
        for (QLineEdit *cell : {Text1[i], Text2[i], Text3[i], Text4[i]})
            cell->clear();
}

void Form1::showRowCells(int row, bool origin, bool variety, bool cropYear, bool share)
{
    Text1[row]->setVisible(origin);
    Text2[row]->setVisible(variety);
    Text3[row]->setVisible(cropYear);
    Text4[row]->setVisible(share);
}

// List1 serves origins and varieties in turn, so a caller sets m_pickerList to match the entries
// it loads here.
void Form1::fillList1(const store::StoredList &list)
{
    List1->clear();
    for (const QString &entry : list)
        List1->addItem(entry);
    fitList1Width();
}

void Form1::onCheck1Click(bool ticked)
{
    List2->hide();
    Option1[0]->setChecked(true);
    emptyTableRows();
    if (ticked) {
        Check2->setEnabled(false);
        Check2->setChecked(false);
        Check9->setEnabled(false);
        Check9->setChecked(false);
        Check10->setEnabled(false);
        Check10->setChecked(false);
        // Disabled after the other boxes, because the reactions to unticking Check9 and Check10
        // enable it again. Its tick is left alone: the untick branch reads it to choose between 8
        // and 10 labels.
        Check8->setEnabled(false);
        m_pickerList = 1;
        burendo();
        return;
    }

    for (int row = 2; row <= 5; ++row) {
        bracketBox[row]->setEnabled(false);
        bracketBox[row]->setChecked(false);
    }
    for (QCheckBox *box : {Check2, Check9, Check10, Check8})
        box->setEnabled(true);
    Text1[0]->setText(kSingleHeader);
    showRowCells(1, true, true, true, false);
    for (int row = 2; row <= 5; ++row)
        showRowCells(row, false, false, false, false);
    setMessageText({});
    setCountList(8);
    // burendo() disabled places 6 to 9. Eight labels need only 6 and 7 back; 8 and 9 follow below
    // when the sheet has ten.
    Option1[6]->setEnabled(true);
    Option1[7]->setEnabled(true);
    List3->hide();
    // The ten-label box can keep its tick through blend mode.
    if (Check8->isChecked()) {
        setCountList(10);
        Option1[8]->setEnabled(true);
        Option1[9]->setEnabled(true);
    }
}

void Form1::burendo()
{
    Text1[0]->setText(Text5->text());
    Text2[1]->clear();
    Text3[1]->clear();
    Text4[1]->clear();
    showRowCells(1, true, false, false, true);
    Text1[1]->setText(kDomestic);
    for (int row = 2; row <= 5; ++row) {
        showRowCells(row, true, true, true, true);
        for (QLineEdit *cell : {Text1[row], Text2[row], Text3[row], Text4[row]})
            cell->clear();
    }
    setMessageText({});
    for (int row = 2; row <= 5; ++row) {
        bracketBox[row]->setChecked(false);
        bracketBox[row]->setEnabled(true);
    }
    // Blend mode has six places, 0 to 5. onOption1Click counts from the same six, so start place 2
    // leaves 4 labels.
    for (int p = 6; p <= 9; ++p)
        Option1[p]->setEnabled(false);
    setCountList(6);
    Option1[0]->setChecked(true);
    // Set without a cell click, so that a pick from List3 straight after the switch lands in
    // Text4[1].
    m_currentRow = 1;
    List3->show();
    // The first share picked is that of 国内産.
    Text4[1]->setFocus();
}

void Form1::onCheck2Click(bool ticked)
{
    // Has to come before the branches: run later, it would wipe the 国内産 and 10割 that ticking puts
    // in row 1.
    emptyTableRows();
    Check3->setChecked(false);
    if (ticked) {
        Text1[0]->setText(Text5->text());
        Text4[1]->show();
        Text4[1]->setText(QStringLiteral("10割"));
        Text1[1]->setText(kDomestic);
        showRowCells(2, true, true, true, true);
        Check3->setEnabled(true);
        Text1[2]->setFocus();
        return;
    }
    Text1[0]->setText(kSingleHeader);
    Text2[1]->show();
    Text3[1]->show();
    Text4[1]->hide();
    Text1[1]->clear();
    Text4[1]->clear();
    showRowCells(2, false, false, false, false);
    Check3->setEnabled(false);
    Text1[1]->setFocus();
}

void Form1::onText1Click(int i)
{
    fillList1(m_originList);
    m_pickerList = 1;
    m_currentRow = i;
    m_chosenCell = 1;
    if (Check1->isChecked() && i == 0)
        List3->show();
}

void Form1::onText2Click(int i)
{
    fillList1(m_varietyList);
    m_pickerList = 2;
    m_currentRow = i;
    m_chosenCell = 2;
}

void Form1::onText3Click(int i)
{
    List2->show();
    List3->hide();
    m_currentRow = i;
    m_chosenCell = 3;
}

void Form1::onText4Click(int i)
{
    List3->show();
    List2->hide();
    m_currentRow = i;
    m_chosenCell = 4;
}

// List2 fills the Text3 column and List3 the Text4 column, so both close when focus moves to an
// origin cell.
void Form1::onText1GotFocus(int)
{
    List2->hide();
    List3->hide();
}

void Form1::onText2GotFocus(int)
{
    List2->hide();
    List3->hide();
}

// Down, Alt+Down or F4 in a cell opens its picker at the entry shown, without changing the cell; the pickers
// are out of the Tab route, so Tab never lands in a list that writes into another cell.
void Form1::openPicker(int cell, int i)
{
    QListWidget *list = List1;
    QLineEdit *box = nullptr;
    switch (cell) {
    case 1: onText1Click(i); box = Text1[i]; break;
    case 2: onText2Click(i); box = Text2[i]; break;
    case 3: onText3Click(i); box = Text3[i]; list = List2; break;
    default: onText4Click(i); box = Text4[i]; list = List3; break;
    }
    if (!list->isVisible() || list->count() == 0)
        return;
    {
        const QSignalBlocker quiet(list);
        // An empty cell matches the list's empty places: it opens at the first entry.
        const QList<QListWidgetItem *> shown =
            box->text().isEmpty() ? QList<QListWidgetItem *>() : list->findItems(box->text(), Qt::MatchExactly);
        list->setCurrentItem(shown.isEmpty() ? list->item(0) : shown.constFirst());
    }
    list->setFocus(Qt::OtherFocusReason);
}

bool Form1::keyMayPick(int cell) const
{
    return m_chosenCell == cell;
}

void Form1::onText1DblClick(int i) { Text1[i]->clear(); }
void Form1::onText2DblClick(int i) { Text2[i]->clear(); }
void Form1::onText3DblClick(int i) { Text3[i]->clear(); }
void Form1::onText4DblClick(int i) { Text4[i]->clear(); }

void Form1::onList1Click(int row)
{
    m_chosenCell = m_pickerList; // a pick in a list is the clerk's choice of it
    // In blend mode the header keeps the blend word.
    if (Check1->isChecked() && m_currentRow == 0)
        return;
    const QString entry = List1->item(row)->text();
    if (m_pickerList == 1)
        Text1[m_currentRow]->setText(entry);
    else if (Text2[m_currentRow])
        Text2[m_currentRow]->setText(entry);
}

void Form1::onList2Click(int row)
{
    m_chosenCell = 3; // a pick in a list is the clerk's choice of it
    if (Text3[m_currentRow])
        Text3[m_currentRow]->setText(List2->item(row)->text());
}

void Form1::onList3Click(int row)
{
    m_chosenCell = 4; // a pick in a list is the clerk's choice of it
    if (m_currentRow == 0)
        return;
    QLineEdit *share = Text4[m_currentRow];
    share->setText(List3->item(row)->text());
    // Row 1 is 国内産 as a whole; rows 2 to 5 break it down.
    double sum = 0;
    for (int i = 2; i <= 5; ++i)
        sum += leadingNumber(Text4[i]->text());
    if (sum > 10) {
        m_prompts->ask({{}, QStringLiteral("使用割合の合計が10割を超えています。！"), PromptIcon::Exclamation,
                        PromptButtons::Ok});
        share->clear();
    }
}

void Form1::onList2LostFocus() { List2->hide(); }
void Form1::onList3LostFocus() { List3->hide(); }

void Form1::onCommand4Click()
{
    // Just below 印刷, and nothing brings the rows back: asked first, Cancel by default.
    bool anything = !Combo1->currentText().isEmpty();
    for (int i = 1; i <= 5; ++i)
        for (const QLineEdit *cell : {Text1[i], Text2[i], Text3[i], Text4[i]})
            anything = anything || !cell->text().isEmpty();
    if (anything) {
        Prompt question = Prompt::confirm(QStringLiteral("クリア"),
                                          QStringLiteral("原料玄米の表（産地・品種・産年・使用割合）とメッセージを消します。"
                                                         "消したものは元に戻せません。よろしいですか？"));
        question.cancelByDefault = true;
        if (!isPositive(m_prompts->ask(question)))
            return;
    }
    setMessageText({});
    emptyTableRows();
    Command3->setEnabled(false);
    Text1[0]->setFocus();
}

} // namespace kavrel
