/*
 * Moves the window's state between its controls and plain records. Reading takes a snapshot by
 * value, from which the label and print-option getters each return one part. In the other
 * direction, a stored settings or label record first becomes a set of optional values, and writing
 * then applies those that are present. Writing sets off the controls' own reactions, so its order
 * decides what finally stands in the window.
 */
#include "ui/Form1Records.h"

#include "model/TextNumbers.h"
#include "ui/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace kavrel {

ControlValues settingsValues(const store::Settings &settings)
{
    ControlValues values{.offsetXText = settings.offsetXText,
                         .offsetYText = settings.offsetYText,
                         .blendWord = settings.blendWord,
                         .tenPerSheet = settings.tenPerSheet,
                         .frameless = settings.frameless,
                         .okiPosition = settings.okiPosition};
    if (settings.fontChoice == 0 || settings.fontChoice == 1)
        values.fontChoice = settings.fontChoice;
    return values;
}

ControlValues savedLabelValues(const LabelContent &label, const PrintOptions &options)
{
    // The small side and font number pass through unchecked and later index Option3 and Option2,
    // so they must be numbers that have a button. A heading other than the brown-rice one unticks
    // Check7.
    return {.fromSingleMode = true,
            .tenPerSheet = options.tenPerSheet,
            .frameless = options.frameless,
            .smallSize = options.smallSize,
            .smallSide = options.smallSide,
            .isBlend = label.isBlend,
            .isMultiple = label.isMultiple,
            .fontChoice = options.fontChoice,
            .texts = label,
            .brownHeading = label.dateCaption == kCaptionBrown,
            .labelCount = options.labelCount};
}

ShownRecords Form1::readControls() const
{
    ShownRecords shown;
    LabelContent &label = shown.label;
    label.nameText = Combo6->currentText();
    label.rawRiceHeader = Text1[0]->text();
    for (int i = 1; i <= 5; ++i) {
        RawRiceRow &row = label.row(i);
        row.origin = Text1[i]->text();
        row.variety = Text2[i]->text();
        row.cropYear = Text3[i]->text();
        row.share = Text4[i]->text();
        // Row 1 has no bracket: the test on i comes first, so bracketBox[1] is never touched.
        row.bracketed = i >= 2 && bracketBox[i]->isChecked();
    }
    label.netContent = Combo3->currentText();
    label.dateCaption = Label5[3]->text();
    label.dateText = Combo4->currentText();
    label.sellerName = Text6->text();
    label.sellerAddress = Text7->text();
    label.sellerPhone = Text8->text();
    label.message = Combo1->currentText();
    label.blendWord = Text5->text();
    label.isBlend = Check1->isChecked();
    label.isMultiple = Check2->isChecked();

    PrintOptions &options = shown.options;
    // Counted from 0: the third place on the sheet is 2.
    options.startPosition = m_startPosition;
    options.labelCount = Combo5->currentText();
    options.sheets = SheetsBox->text();
    options.offsetX = leadingNumber(Label10->text());
    options.offsetY = leadingNumber(Label11->text());
    options.fontChoice = m_fontChoice;
    options.frameless = Check9->isChecked();
    options.tenPerSheet = Check8->isChecked();
    options.smallSize = Check10->isChecked();
    // 0 also stands for no side button chosen.
    options.smallSide = Option3[2]->isChecked() ? 2 : Option3[1]->isChecked() ? 1 : 0;
    options.okiPosition = Check11->isChecked();

    // The offsets as their captions show them, not as the numbers the layouts take.
    shown.settings = {.offsetXText = Label10->text(),
                      .offsetYText = Label11->text(),
                      .tenPerSheet = options.tenPerSheet,
                      .frameless = options.frameless,
                      .okiPosition = options.okiPosition,
                      .fontChoice = options.fontChoice,
                      .blendWord = label.blendWord};
    return shown;
}

// Reads the controls afresh on each call, so a caller that has changed a control must call again
// to see the change.
LabelContent Form1::labelContent() const
{
    return readControls().label;
}

PrintOptions Form1::printOptions() const
{
    return readControls().options;
}

// Every write goes through the controls, so each reaction runs as if the clerk had made the same change.
void Form1::writeControls(const ControlValues &values)
{
    const auto tick = [](QAbstractButton *box, std::optional<bool> ticked) {
        if (ticked)
            box->setChecked(*ticked);
    };
    if (values.offsetXText)
        Label10->setText(*values.offsetXText);
    if (values.offsetYText)
        Label11->setText(*values.offsetYText);
    if (values.blendWord)
        Text5->setText(*values.blendWord);
    // A box already in the wanted state sends no toggle. Without this, loading a blend label while
    // in blend mode would skip Check1's reaction, and the table would not be reset.
    if (values.fromSingleMode)
        for (QCheckBox *box : {Check1, Check2, Check10, Check8, Check9})
            if (box->isChecked())
                box->setChecked(false);
    // Check8's reaction unticks Check1, Check9 and Check10, so it goes first. Check1's reaction
    // leaves Check8 ticked: a ten-label blend record ends with both ticked, while the reverse
    // order would lose the blend.
    tick(Check8, values.tenPerSheet);
    tick(Check9, values.frameless);
    tick(Check11, values.okiPosition);
    tick(Check10, values.smallSize);
    if (values.smallSide)
        Option3[*values.smallSide]->setChecked(true);
    tick(Check1, values.isBlend);
    tick(Check2, values.isMultiple);
    if (values.fontChoice)
        Option2[*values.fontChoice]->setChecked(true);

    // Written after the modes because their reactions empty the rows, replace the header, clear
    // the message or choose another date form.
    const std::optional<LabelContent> &label = values.texts;
    if (label) {
        Combo6->setEditText(label->nameText);
        Text1[0]->setText(label->rawRiceHeader);
        for (int i = 1; i <= 5; ++i) {
            const RawRiceRow &row = label->row(i);
            Text1[i]->setText(row.origin);
            Text2[i]->setText(row.variety);
            Text3[i]->setText(row.cropYear);
            Text4[i]->setText(row.share);
            if (i >= 2)
                bracketBox[i]->setChecked(row.bracketed);
        }
        Combo3->setEditText(label->netContent);
    }
    tick(Check7, values.brownHeading);
    if (label) {
        Combo4->setEditText(label->dateText);
        showSeller({label->sellerName, label->sellerAddress, label->sellerPhone});
        setMessageText(label->message);
    }
    // For a ten-label record with count 3, Check8's reaction first puts in 10, and this line then
    // puts in 3.
    if (values.labelCount)
        Combo5->setEditText(*values.labelCount);
    // The bar reports only a changed value, so one already standing there leaves the caption
    // written above as it is.
    if (values.offsetXText)
        HScroll1->setValue(store::offsetMillimetres(*values.offsetXText));
    if (values.offsetYText)
        VScroll1->setValue(store::offsetMillimetres(*values.offsetYText));
}

} // namespace kavrel
