// The sheet and print options: the ten-label, frameless and small-size boxes that exclude each other, the
// start place and count, the font, the offsets, and the date heading.

#include "model/TextNumbers.h"
#include "ui/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace kavrel {

void Form1::setCountList(int places)
{
    QStringList entries;
    for (int n = places; n >= 1; --n)
        entries << QString::number(n);
    Combo5->clear();
    Combo5->addItems(entries);
    Combo5->setEditText(QString::number(places));
}

void Form1::onCheck7Click(bool ticked)
{
    Label5[3]->setText(ticked ? kCaptionBrown : kCaptionPolished);
}

void Form1::onCheck8Click(bool ticked)
{
    if (ticked) {
        setCountList(10);
        Option1[8]->setVisible(true);
        Option1[9]->setVisible(true);
        Option1[8]->setEnabled(true);
        Option1[9]->setEnabled(true);
        Label1->hide();
        Check1->setEnabled(false);
        Check1->setChecked(false);
        Check9->setEnabled(false);
        Check9->setChecked(false);
        Check10->setEnabled(false);
    } else {
        setCountList(8);
        Option1[8]->hide();
        Option1[9]->hide();
        // A place the eight-label sheet has not would print nothing: the first is taken, and the clerk told.
        if (const int lost = m_startPosition; lost >= 8) {
            Option1[0]->setChecked(true);
            m_prompts->ask({QStringLiteral("印字位置"),
                            QStringLiteral("A4-8枚シールには %1番目の印字位置がないため、印字位置を1番目にしました。"
                                           "ほかの位置から印刷するときは「印字位置」で選び直して下さい。")
                                .arg(lost + 1),
                            PromptIcon::Information, PromptButtons::Ok});
        }
        Label1->show();
        Check9->setEnabled(true);
        Check10->setEnabled(true);
        Check1->setEnabled(true);
    }
    Check10->setChecked(false);
    Check9->setChecked(false);
}

void Form1::onCheck9Click(bool ticked)
{
    if (ticked) {
        Text1[0]->clear();
        Check1->setEnabled(false);
        Check1->setChecked(false);
        Check8->setEnabled(false);
        Check8->setChecked(false);
    } else {
        Text1[0]->setText(kSingleHeader);
        Check1->setEnabled(true);
        Check8->setEnabled(true);
    }
}

void Form1::onCheck10Click(bool ticked)
{
    if (ticked) {
        Check1->setEnabled(false);
        Check8->setEnabled(false);
        Check1->setChecked(false);
        Check8->setChecked(false);
        // Entry 3 is the date in 8 characters, all the small label has room for.
        Combo4->setEditText(Combo4->itemText(3));
    } else {
        Check1->setEnabled(true);
        Check8->setEnabled(true);
    }
}

void Form1::onOption1Click(int p)
{
    const int places = sheetFacts(a4Sheet(Check1->isChecked(), Check8->isChecked())).places;
    Combo5->setEditText(wholeNumberText(places - p));
    m_startPosition = p;
}

void Form1::onOption2Click(int i)
{
    m_fontChoice = i;
}

void Form1::onOption3Click(int i)
{
    // mini prints one place for a single side; the count shows it before printing.
    if (i == 1 || i == 2)
        Combo5->setEditText(QStringLiteral("1"));
}

void Form1::onHScroll1Change(int value)
{
    Label10->setText(offsetCaption(value));
}

void Form1::onVScroll1Change(int value)
{
    Label11->setText(offsetCaption(value));
}

} // namespace kavrel
