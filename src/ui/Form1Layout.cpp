// The main window's controls at their places, with their captions, tooltips, colours and fonts, and the
// frames and lines drawn between them. Places are twips within the window (or within a frame).

#include "model/TextNumbers.h"
#include "print/device/Fonts.h"
#include "ui/ControlEvents.h"
#include "ui/Form1.h"
#include "ui/InputLimit.h"
#include "ui/Keyboard.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <vector>

namespace kavrel {

namespace {

// Green marks the label and its captions, blue the print settings and red the small size, the OKI
// position and the font frame. Light yellow is the ground of the two pickers that open over the
// table.
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
// Twips added below the print settings: a row for the preview, position-check and print-record buttons, and
// one for the saved labels.
constexpr int kExtraRow = 960;
const QColor kRed(255, 0, 0);
const QColor kLightYellow(255, 255, 192);

// The width a drop-down box needs to show text whole beside its arrow.
int comboWidthFor(QComboBox *c, const QString &text)
{
    // The style adds the arrow and the frame to the bare text width, so the result follows the
    // Windows theme or any other style in use. initFrom() knows only general widget state, so
    // whether the box is editable is filled in by hand.
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    const QSize contents(c->fontMetrics().horizontalAdvance(text) + kLineEditTextMargins, c->height());
    return c->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, c).width();
}

// In twips, and shared by the list and by paintEvent(), which cuts the blue line round it; moving
// the list here moves the cut-out as well. The list may grow from 1875 to 8160 - 6120 = 2040
// twips.
constexpr int kList1Left = 6120;
constexpr int kList1Bottom = 6660;
constexpr int kList1MostRight = 8160; // inside the print settings' right line at 8220

// Row 1 starts at 1560 and row 5 at 2760. A cell is 30 twips lower than the step, which leaves a
// gap between the rows.
constexpr int kRowTop = 1260; // the header cell; row i is 300 twips lower per row
constexpr int kRowStep = 300;
constexpr int kCellHeight = 270;

} // namespace

void Form1::buildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("精米表示 Kavrel"));
    setFont(QFont(installedFamily(kFacePGothic), 9));
    // 8325 x 9045 twips is the window with its frame; the client area is what lies inside it, and two rows
    // more at the bottom hold the added buttons and the saved labels.
    const QRect client = twipsRect(this, 0, 0, 8265, 8580 + kExtraRow);
    setFixedSize(client.size());

    buildLabelArea();
    buildPickers();
    buildPrintArea();
    connectReactions();
    buildTabOrder();
    for (QScrollBar *bar : {HScroll1, VScroll1}) {
        stepTheWayItGrows(bar);
        showFocusFrame(bar);
    }
    useWindowsKeys(this);
    followWithPreview();
}

// Tab follows the form from top to bottom: the label row by row (the pickers after the table they fill), the
// message line, then the print settings from the left, band by band.
void Form1::buildTabOrder()
{
    std::vector<QWidget *> order{Combo6, Check1, Check2, Text1[0]};
    for (int i = 1; i <= 5; ++i) {
        if (bracketBox[i])
            order.push_back(bracketBox[i]);
        order.insert(order.end(), {Text1[i], Text2[i], Text3[i], Text4[i]});
    }
    // From the label to 印刷 by way of the start place and the count; the offsets, set once, come with 記憶設定.
    order.insert(order.end(), {Combo3, Check7, Combo4, Command9, Combo1, Command3});
    order.insert(order.end(), Option1.begin(), Option1.end());
    order.insert(order.end(), {Combo5, SheetsBox, Command7, Command4, Command6, Option2[0], Option2[1], Text5, Check8, HScroll1,
                               VScroll1, Command8,
                               Command1, Command2, Check9, Check10, Option3[0], Option3[1], Option3[2], Check11,
                               PreviewButton, PositionCheckButton, PrintLogButton, SavedLabelCombo, RecallButton,
                               SaveLabelButton, DeleteLabelButton});
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void Form1::buildLabelArea()
{
    place(this, {
        {&Label5[1], u"Label5(1)"_qs, u"名　称"_qs, 540, 540, 855, 255, kGreen},
        {&Label5[0], u"Label5(0)"_qs, u"原料玄米"_qs, 600, 1980, 420, 510, kGreen},
        {&Label5[2], u"Label5(2)"_qs, u"内容量"_qs, 540, 3300, 855, 255, kGreen},
        {&Label5[3], u"Label5(3)"_qs, kCaptionPolished, 540, 3720, 855, 255, kGreen},
        {&Label5[5], u"Label5(5)"_qs, u"販売者"_qs, 540, 4260, 855, 255, kGreen},
        {&Label6, u"Label6(0)"_qs, u"　　産　　地　　　　　　　品　　種　　　　　　産年　　使用割合"_qs, 1620, 1050, 4300,
         195, kGreen},
        {&Combo6, u"Combo6"_qs, {}, 2760, 480, 1575, 300, kGreen},
        {&Check1, u"Check1"_qs, u"ﾌﾞﾚﾝﾄﾞ"_qs, 540, 1020, 855, 315, {}, u"ブレンド米を表示する時、チェックして下さい。"_qs},
        // Boxes without a caption get room for the whole indicator (195 x 180 twips would clip it).
        {&Check2, u"Check2"_qs, {}, 1140, 1320, 225, 210},
        {&Text1[0], u"Text1(0)"_qs, kSingleHeader, 1500, kRowTop, 1395, kCellHeight},
    });
    // In two lines: the bracket boxes of the rows stand to its right.
    Label5[0]->setWordWrap(true);
    setPointSize(Label6, 6.75);
    setColour(Combo6->lineEdit(), kGreen);
    setEntries(Combo6, nameChoices(), QStringLiteral("精　　　米"));
    Text1[0]->setFrame(false);

    for (int i = 1; i <= 5; ++i) {
        const int top = kRowTop + kRowStep * i;
        Text1[i] = textBox(this, indexedName("Text1", i), 1500, top, 1395, kCellHeight);
        Text2[i] = textBox(this, indexedName("Text2", i), 3000, top, 1395, kCellHeight);
        Text3[i] = textBox(this, indexedName("Text3", i), 4500, top, 675, kCellHeight);
        Text3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text4[i] = textBox(this, indexedName("Text4", i), 5280, top, 495, kCellHeight);
        showRowCells(i, i == 1, i == 1, i == 1, false);
    }

    place(this, {
        {&Check3, u"Check3"_qs, {}, 1140, 1920, 225, 210},
        {&Check4, u"Check4"_qs, {}, 1140, 2220, 225, 210},
        {&Check5, u"Check5"_qs, {}, 1140, 2520, 225, 210},
        {&Check6, u"Check6"_qs, {}, 1140, 2820, 225, 210},
        {&Combo3, u"Combo3"_qs, {}, 2940, 3240, 975, 300},
        {&Check7, u"Check7"_qs, {}, 1560, 3720, 255, 210, {}, u"精米年月日 ←→ 調製年月日"_qs},
        {&Combo4, u"Combo4"_qs, {}, 2460, 3660, 2175, 300},
        {&Text6, u"Text6"_qs, {}, 1920, 4080, 3195, 270},
        // 135 twips is too low for an 8.25-point line on screen; the two lines share their 360 twips.
        // 3360, not 3375: the lines end where 変更 begins instead of running under it.
        {&Text7, u"Text7"_qs, {}, 1920, 4360, 3360, 195},
        {&Text8, u"Text8"_qs, {}, 1920, 4550, 3360, 195},
        {&Command9, u"Command9"_qs, u"変更"_qs, 5280, 4200, 615, 375, {}, u"販売者名を変更します"_qs},
        {&Combo1, u"Combo1"_qs, {}, 540, 4980, 4815, 300, {}, u"表下にメッセージが印字できます。　"_qs},
        {&Command3, u"Command3"_qs, u"削"_qs, 5460, 4920, 375, 375, {}, u"選択したメッセージを削除します。"_qs},
    });
    bracketBox = {nullptr, nullptr, Check3, Check4, Check5, Check6};
    for (int row = 2; row <= 5; ++row) {
        bracketBox[row]->setToolTip(QStringLiteral("この行をカッコ書きする場合にチェックして下さい。"));
        bracketBox[row]->setEnabled(false);
    }
    setEntries(Combo3, netContentChoices(), QStringLiteral("5 Kg"));
    setPointSize(Text6, 12);
    for (QLineEdit *t : {Text6, Text7, Text8}) {
        t->setFrame(false);
        t->setEnabled(false);
        t->setTextMargins(0, 0, 0, 0);
        if (t != Text6)
            setPointSize(t, 8.25);
        // Display only, but it is the label's seller: keep it readable.
        QPalette p = t->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        t->setPalette(p);
    }
    limitLength(Combo1->lineEdit(), store::kMaxValueLength, *m_prompts);
    Command3->setEnabled(false);
}

void Form1::buildPickers()
{
    List1 = listBox(this, QStringLiteral("List1"), kList1Left, 360, 1875, kList1Bottom - 360);
    List1->setFont(QFont(installedFamily(kFacePGothic), 12));
    List2 = listBox(this, QStringLiteral("List2"), 5760, 1200, 855, 1500);
    List3 = listBox(this, QStringLiteral("List3"), 5940, 1080, 675, 1860);
    for (QListWidget *l : {List2, List3}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, kLightYellow);
        l->setPalette(p);
        l->hide();
        l->raise(); // they open over the table and List1
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    List3->addItems(shareChoices());
    // Screen lines are taller than the 180 twips they were measured in: let every entry show unscrolled.
    for (auto [list, entries] : {std::pair{List2, 8}, std::pair{List3, 10}}) {
        const int rows = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
        list->resize(list->width(), std::max(list->height(), rows * entries + 2 * list->frameWidth()));
    }
}

// List1 widens from its 1875 twips as far as its longest entry of either list needs beside the vertical scroll
// bar (ミルキークイーン did not fit and hid behind a horizontal one), up to the print settings' right line.
void Form1::fitList1Width()
{
    // Shaping every entry costs a twentieth of the start: the characters' own advances pick the few that may be
    // the longest, and only those are measured whole.
    const QFontMetrics metrics(List1->font());
    const auto estimate = [&](const QString &entry) {
        int sum = 0;
        for (const QChar c : entry)
            sum += metrics.horizontalAdvance(c);
        return sum;
    };
    std::vector<std::pair<int, const QString *>> estimated;
    for (const store::StoredList *list : {&m_originList, &m_varietyList})
        for (const QString &entry : *list)
            if (!entry.isEmpty())
                estimated.emplace_back(estimate(entry), &entry);
    int widestEstimate = 0;
    for (const auto &[width, entry] : estimated)
        widestEstimate = std::max(widestEstimate, width);
    int longest = 0;
    for (const auto &[width, entry] : estimated)
        if (width * 10 >= widestEstimate * 8)
            longest = std::max(longest, metrics.horizontalAdvance(*entry));
    // An entry's text margins are the focus frame's plus one on each side.
    const int entryMargins = 2 * (List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1) + 2;
    const int needed = longest + entryMargins + List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List1)
        + 2 * List1->frameWidth();
    const int least = twipsToPixels(1875, logicalDpiX());
    const int most = twipsToPixels(kList1MostRight - kList1Left, logicalDpiX());
    List1->resize(std::clamp(needed, least, most), List1->height());
}

void Form1::buildPrintArea()
{
    place(this, {
        {&Label12, u"Label12"_qs, u"印字ズレ調整（mm）"_qs, 600, 5760, 1695, 255, kBlue},
        {&Label13[0], u"Label13(0)"_qs, u"横"_qs, 660, 6060, 255, 255, kBlue, u"印刷の左右のずれを調整します。"_qs},
        {&Label13[1], u"Label13(1)"_qs, u"縦"_qs, 660, 6480, 255, 255, kBlue, u"印刷の上下のずれを調整します。"_qs},
        {&Label10, u"Label10"_qs, offsetCaption(0), 1080, 6120, 495, 255},
        {&Label11, u"Label11"_qs, offsetCaption(0), 1080, 6540, 495, 255},
    });
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HScroll1 = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"));
    placeTwips(HScroll1, 1620, 6060, 495, 255);
    VScroll1 = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"));
    placeTwips(VScroll1, 1800, 6360, 255, 495);
    for (QScrollBar *s : {HScroll1, VScroll1}) {
        s->setRange(-200, 200);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setValue(0);
        s->setFocusPolicy(Qt::StrongFocus);
    }
    // Not inverted, as the vertical bar; the keys of both are set in buildControls (stepTheWayItGrows).
    HScroll1->setInvertedControls(false);

    Frame1 = named(new QGroupBox(QStringLiteral("印字位置"), this), QStringLiteral("Frame1"));
    placeTwips(Frame1, 2340, 5580, 915, 1530);
    Frame1->setToolTip(QStringLiteral("シールの開始位置を指定します。"));
    for (int p = 0; p < 10; ++p) {
        Option1[p] = optionButton(Frame1, indexedName("Option1", p), {}, p % 2 == 0 ? 120 : 480, 240 + 240 * (p / 2),
                                  300, 240);
    }
    exclusive(this, Option1);
    Option1[0]->setChecked(true);
    Option1[8]->hide();
    Option1[9]->hide();
    Label1 = label(Frame1, QStringLiteral("Label1"), QStringLiteral("A-4 8枚"), 120, 1250, 735, 240);

    const QString fontTip = QStringLiteral("印刷フォントを選びます。");
    place(this, {
        {&Label7, u"Label7"_qs, u"枚数"_qs, 3600, 5580, 495, 255},
        {&Combo5, u"Combo5"_qs, {}, 3540, 5880, 555, 300, {}, u"印刷枚数を設定します。"_qs},
        {&SheetsLabel, u"SheetsLabel"_qs, u"部数"_qs, 3300, 6225, 435, 255},
        {&SheetsBox, u"SheetsBox"_qs, u"1"_qs, 3780, 6195, 540, 270, {},
         u"同じシートを何枚印刷するかを設定します（1～100）。"_qs},
        {&Command7, u"Command7"_qs, u"印　刷"_qs, 4440, 5640, 1455, 855, {}, u"印刷を開始します。"_qs},
        {&Command4, u"Command4"_qs, u"クリア"_qs, 3480, 6480, 615, 495, {}, u"表示項目を消します。"_qs},
        {&Command6, u"Command6"_qs, u"プリンター設定"_qs, 4440, 6720, 1515, 315, {}, u"プリンターを選択します。"_qs},
        {&Option2[0], u"Option2(0)"_qs, kFaceMincho, 660, 7020, 1215, 255, {}, fontTip},
        {&Option2[1], u"Option2(1)"_qs, kFaceGothic, 660, 7380, 1215, 255, {}, fontTip},
        {&Text5, u"Text5"_qs, {}, 2100, 7320, 1335, 270, {}, u"ブレンド米、複数原料米等の表示言葉を変更できます。"_qs},
        {&Check8, u"Check8"_qs, u"A4-10枚"_qs, 3720, 7320, 1035, 255, {}, u"10枚シールを使用ならチェックする。"_qs},
        {&Command8, u"Command8"_qs, u"記憶設定 "_qs, 4800, 7245, 975, 435, {},
         u"印刷位置、フォントの設定、枚数等を記憶させます。"_qs},
        {&Check9, u"Check9"_qs, u" 外ワク･販売者なし"_qs, 600, 7920, 2175, 375, kBlue,
         u"産地･品種･内容量･精米年月日のみ印刷します。"_qs},
    });
    // Until a sheet kind rebuilds it, the list lacks "8" and its last entry carries two blanks.
    setEntries(Combo5, {u"7"_qs, u"6"_qs, u"5"_qs, u"4"_qs, u"3"_qs, u"2"_qs, u"1  "_qs}, QStringLiteral("8"));
    // 555 twips leave room for one digit only, and "10" showed as "l0": as wide as two digits need.
    Combo5->resize(std::max(Combo5->width(), comboWidthFor(Combo5, u"10"_qs)), Combo5->height());
    SheetsBox->setMaxLength(3); // 100 at most; anything else typed is refused with its reason at the press
    setPointSize(Command7, 14.25);
    // Between 印刷 and プリンター設定: where the sheet goes, in sight before every press.
    PrinterLabel = label(this, QStringLiteral("PrinterLabel"), {}, 4140, 6510, 1845, 210);
    setPointSize(PrinterLabel, 8);
    exclusive(this, Option2);
    limitLength(Text5, 6, *m_prompts, OverLimit::CutToFit);
    setPointSize(Check9, 11.25);

    Frame2 = named(new QGroupBox(this), QStringLiteral("Frame2"));
    placeTwips(Frame2, 3000, 7780, 5175, 495);
    place(Frame2, {{&Check10, u"Check10"_qs, u"小サイズ16枚"_qs, 360, 120, 1740, 300, kRed, u"2kg以下の小袋用です。"_qs}});
    setPointSize(Check10, 11.25);
    const std::array<QString, 3> sides = {u"W"_qs, u"L"_qs, u"R"_qs};
    const std::array<QString, 3> sideTips = {u"シール 1枚に2部印刷"_qs, u"シールの左側のみ印刷"_qs,
                                             u"シールの右側のみに印刷"_qs};
    for (int i = 0; i < 3; ++i) {
        Option3[i] = optionButton(Frame2, indexedName("Option3", i), sides[i], 2160 + 720 * i, 120, 600, 300);
        Option3[i]->setToolTip(sideTips[i]);
    }
    exclusive(this, Option3);
    Option3[0]->setChecked(true);
    place(this, {{&Check11, u"Check11"_qs, u" OKI"_qs, 7200, 7920, 735, 255, kRed, u"OKI 8340SV専用 印字位置"_qs}});
    Check11->raise(); // it stands over Frame2

    place(this, {
        {&Label9, u"Label9"_qs, u"産地品種登録"_qs, 6240, 6900, 1575, 255, kBlue},
        {&Command1, u"Command1"_qs, u"産地"_qs, 6240, 7260, 735, 375, {}, u"産地を35まで登録します。"_qs},
        {&Command2, u"Command2"_qs, u"品種"_qs, 7080, 7260, 735, 375, {}, u"品種を35まで登録します。"_qs},
        {&PreviewButton, u"PreviewButton"_qs, u"プレビュー"_qs, 3000, 8400, 1335, 375, {},
         u"印刷される内容を画面で確かめます。PDFにも保存できます。"_qs},
        {&PositionCheckButton, u"PositionCheckButton"_qs, u"位置確認"_qs, 4440, 8400, 1335, 375, {},
         u"普通紙に全部のラベルの枠と目盛りを印刷します。シールに重ねて、ずれを読み取ります。"_qs},
        {&PrintLogButton, u"PrintLogButton"_qs, u"印刷記録"_qs, 5880, 8400, 1335, 375, {},
         u"いつ、どのラベルを何枚印刷したかの記録を見ます。"_qs},
        {&SavedLabelCaption, u"SavedLabelCaption"_qs, u"登録ラベル"_qs, 600, 8940, 975, 255, kBlue},
    });
    // A list to choose from, not a box to type in.
    SavedLabelCombo = named(new QComboBox(this), QStringLiteral("SavedLabelCombo"));
    placeTwips(SavedLabelCombo, 1620, 8880, 3300, 375);
    SavedLabelCombo->setToolTip(QStringLiteral("保存したラベルの名前です。選んで「呼出」を押します。"));
    place(this, {
        {&RecallButton, u"RecallButton"_qs, u"呼出"_qs, 5040, 8880, 735, 375, {},
         u"選んだ登録ラベルを画面に呼び出します。"_qs},
        {&SaveLabelButton, u"SaveLabelButton"_qs, u"保存"_qs, 5880, 8880, 735, 375, {},
         u"今のラベルを名前を付けて保存します。"_qs},
        {&DeleteLabelButton, u"DeleteLabelButton"_qs, u"削除"_qs, 6720, 8880, 735, 375, {},
         u"選んだ登録ラベルを削除します。"_qs},
    });
}

void Form1::connectReactions()
{
    connect(Check1, &QCheckBox::toggled, this, &Form1::onCheck1Click);
    connect(Check2, &QCheckBox::toggled, this, &Form1::onCheck2Click);
    connect(Check7, &QCheckBox::toggled, this, &Form1::onCheck7Click);
    connect(Check8, &QCheckBox::toggled, this, &Form1::onCheck8Click);
    connect(Check9, &QCheckBox::toggled, this, &Form1::onCheck9Click);
    connect(Check10, &QCheckBox::toggled, this, &Form1::onCheck10Click);

    for (int i = 0; i <= 5; ++i) {
        attachEvents(Text1[i], {.click = [this, i] { onText1Click(i); },
                                .dblClick = [this, i] { onText1DblClick(i); },
                                .gotFocus = [this, i] { onText1GotFocus(i); }});
        if (i == 0)
            continue;
        attachEvents(Text2[i], {.click = [this, i] { onText2Click(i); },
                                .dblClick = [this, i] { onText2DblClick(i); },
                                .gotFocus = [this, i] { onText2GotFocus(i); }});
        attachEvents(Text3[i], {.click = [this, i] { onText3Click(i); }, .dblClick = [this, i] { onText3DblClick(i); }});
        attachEvents(Text4[i], {.click = [this, i] { onText4Click(i); }, .dblClick = [this, i] { onText4DblClick(i); }});
    }
    for (int i = 0; i <= 5; ++i) {
        opensWithKeys(Text1[i], [this, i] { openPicker(1, i); });
        if (i == 0)
            continue;
        opensWithKeys(Text2[i], [this, i] { openPicker(2, i); });
        opensWithKeys(Text3[i], [this, i] { openPicker(3, i); });
        opensWithKeys(Text4[i], [this, i] { openPicker(4, i); });
    }
    for (QListWidget *list : {List1, List2, List3})
        list->setFocusPolicy(Qt::ClickFocus);
    // Tab into a cell does what a click on it does: the picker beside the table is the focused cell's.
    for (int i = 0; i <= 5; ++i) {
        whenTabbedInto(Text1[i], [this, i] { onText1Click(i); });
        if (i == 0)
            continue;
        whenTabbedInto(Text2[i], [this, i] { onText2Click(i); });
        whenTabbedInto(Text3[i], [this, i] { onText3Click(i); });
        whenTabbedInto(Text4[i], [this, i] { onText4Click(i); });
    }
    opensWithKeys(Combo4->lineEdit(), [this] { Combo4->showPopup(); });
    attachListClick(List1, [this](int row) { onList1Click(row); }, [this] { return keyMayPick(m_pickerList); });
    attachListClick(List2, [this](int row) { onList2Click(row); }, [this] { return keyMayPick(3); });
    attachListClick(List3, [this](int row) { onList3Click(row); }, [this] { return keyMayPick(4); });
    attachEvents(List2, {.lostFocus = [this] { onList2LostFocus(); }});
    attachEvents(List3, {.lostFocus = [this] { onList3LostFocus(); }});
    connect(Command4, &QPushButton::clicked, this, &Form1::onCommand4Click);

    for (int p = 0; p < 10; ++p)
        connect(Option1[p], &QRadioButton::toggled, this, [this, p](bool on) {
            if (on)
                onOption1Click(p);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                onOption2Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                onOption3Click(i);
        });
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form1::onHScroll1Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form1::onVScroll1Change);

    attachEvents(Combo1,
                 {.dblClick = [this] { onCombo1DblClick(); },
                  .gotFocus = [this] { onCombo1GotFocus(); },
                  .lostFocus = [this] { onCombo1LostFocus(); }},
                 Combo1->lineEdit());
    connect(Combo1, &QComboBox::activated, this, [this](int index) { m_messagePick = index; });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_messagePick = -1; });
    connect(Command3, &QPushButton::clicked, this, &Form1::onCommand3Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::onCommand8Click);

    attachEvents(Command7, {.gotFocus = [this] { onCommand7GotFocus(); }});
    connect(Command7, &QPushButton::clicked, this, &Form1::onCommand7Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::onCommand6Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::onCommand1Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::onCommand2Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::onCommand9Click);
    connect(PreviewButton, &QPushButton::clicked, this, &Form1::onPreviewClick);
    connect(PositionCheckButton, &QPushButton::clicked, this, &Form1::onPositionCheckClick);
    connect(PrintLogButton, &QPushButton::clicked, this, &Form1::onPrintLogButtonClick);
    connect(RecallButton, &QPushButton::clicked, this, &Form1::onRecallButtonClick);
    connect(SaveLabelButton, &QPushButton::clicked, this, &Form1::onSaveLabelButtonClick);
    connect(DeleteLabelButton, &QPushButton::clicked, this, &Form1::onDeleteLabelButtonClick);
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Twips are converted with the resolution of each direction, so the lines keep to the controls
    // on screens with another scale.
    const auto at = [this](int x, int y) {
        return QPoint(twipsToPixels(x, logicalDpiX()), twipsToPixels(y, logicalDpiY()));
    };
    const auto frame = [&](const QColor &colour, int width, int left, int top, int w, int h) {
        // The line width is in pixels, while the place and size are in twips.
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(at(left, top), at(left + w, top + h)));
    };

    // The label: its rows (name, raw rice, content, date, seller) and the caption column.
    frame(kGreen, 2, 420, 360, 5535, 4395);
    // frame() leaves its pen two pixels wide, so the thin inner lines need a new one. They end on
    // the frame's edges: 420 + 5535 = 5955 across and 360 + 4395 = 4755 down.
    painter.setPen(QPen(kGreen, 1));
    for (int y : {900, 3120, 3600, 4020})
        painter.drawLine(at(420, y), at(5955, y));
    painter.drawLine(at(1440, 360), at(1440, 4755));
    frame(kGreen, 2, 420, 4860, 5535, 555); // the message line

    // The print settings, their top right corner cut away round the picker List1, which reaches down into
    // them: the line used to run under the list.
    painter.setPen(QPen(kBlue, 1));
    // 8370 + 960 = 9330, which leaves 210 twips to the window's lower edge.
    const int bottom = 8370 + kExtraRow;
    // The corner is cut at 6060, 6720, which is 60 twips left of List1 and 60 below it. The
    // polygon closes itself and stays unfilled, since frame() has set no brush.
    painter.drawPolygon(QPolygon({at(480, 5520), at(kList1Left - 60, 5520), at(kList1Left - 60, kList1Bottom + 60),
                                  at(8220, kList1Bottom + 60), at(8220, bottom), at(480, bottom)}));
    // Drawn as plain lines on the window, so the controls within are its direct children. The
    // frame spans 6120 to 7935 and 6840 to 7755, and has to be changed by hand when Label9,
    // Command1 or Command2 move.
    frame(kBlue, 1, 6120, 6840, 1815, 915);   // list registration
    frame(kRed, 1, 600, 6960, 1335, 720);     // print font
}

} // namespace kavrel
