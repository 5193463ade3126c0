#include "ui/Form3.h"
#include "ui/ScreenFit.h"
#include "ui/InputLimit.h"
#include "ui/Keyboard.h"
#include "ui/SaveQuestions.h"
#include "ui/Controls.h"


#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kavrel {

namespace {

// Lengths are in twips, 1440 to the inch. Row i starts at kFrameTop + i * kRowStep, so the third
// row (i = 2) starts at 120 + 2640 = 2760.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 4920;
constexpr int kRowStep = 1320;

QLineEdit *sellerBox(QWidget *parent, const char *name, int i, qreal points, int left, int top, int width, int height)
{
    QLineEdit *box = textBox(parent, indexedName(name, i), left, top, width, height);
    setPointSize(box, points);
    return box;
}

} // namespace

Form3::Form3(store::DataDir dir, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dir(std::move(dir))
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("販売者登録"));
    // The close box destroys the window without copying; the main window creates it anew on the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(5160, logicalDpiX()), twipsToPixels(8040, logicalDpiY()));

    // The frame and the lines between rows are made first so the boxes are drawn over them.
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeTwips(frame, kFrameLeft, kFrameTop, kFrameWidth, store::kSellerCount * kRowStep);
    for (int i = 1; i < store::kSellerCount; ++i) {
        auto *line = new QFrame(this);
        line->setFrameStyle(QFrame::HLine | QFrame::Plain);
        placeTwips(line, kFrameLeft, kFrameTop + i * kRowStep, kFrameWidth, 15);
    }

    m_options = new QButtonGroup(this);
    for (int i = 0; i < store::kSellerCount; ++i) {
        const int top = kFrameTop + i * kRowStep;
        Option1[i] = optionButton(this, indexedName("Option1", i), {}, 240, top + 480, 255, 255);
        m_options->addButton(Option1[i], i);

        Text1[i] = sellerBox(this, "Text1", i, 12, 600, top + 120, 4215, 390);
        Text2[i] = sellerBox(this, "Text2", i, 8.25, 600, top + 570, 4215, 300);
        Text3[i] = sellerBox(this, "Text3", i, 8.25, 600, top + 900, 4215, 300);
        for (QLineEdit *box : {Text1[i], Text2[i], Text3[i]})
            limitLength(box, store::kMaxValueLength, m_prompts);
    }
    Option1[0]->setChecked(true);

    const int below = kFrameTop + store::kSellerCount * kRowStep + 120;
    QLabel *instruction = label(
        this, QStringLiteral("Label1"),
        QStringLiteral("表示したい販売者名が販売者名左のラジオボタンで選べます。販売者名を上書き変更した場合は必ず右の「変更・登録」ボタンを押して下さい。"),
        kFrameLeft, below, 3480, 1080, Qt::blue);
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("変更・登録"), 3720, below, 1320, 435);
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("閉じる"), 3720, below + 555, 1320, 435);

    // Connected after the initial selection: only a choice made in the window reaches the main window.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            onOption1Click(index);
    });
    connect(Command1, &QPushButton::clicked, this, &Form3::onCommand1Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::onCommand2Click);
    useWindowsKeys(this, Command2); // Escape leaves as this button does
}

// Reads the boxes as they stand, unsaved typing included. index must lie between 0 and
// kSellerCount - 1.
store::Seller Form3::rowSeller(int index) const
{
    return {Text1[index]->text(), Text2[index]->text(), Text3[index]->text()};
}

bool Form3::open()
{
    const store::Result<store::RegisterRead> read = m_dir.loadRegister();
    if (!read.ok()) {
        m_prompts.ask(Prompt::stop(windowTitle(), read.error));
        return false;
    }
    for (int i = 0; i < store::kSellerCount; ++i) {
        Text1[i]->setText(read.value.sellers[i].name);
        Text2[i]->setText(read.value.sellers[i].address);
        Text3[i]->setText(read.value.sellers[i].phone);
    }
    fitToScreen(this);
    show();
    raise();
    activateWindow();
    // A short file is shown for repair: nothing is written until the user saves.
    if (!read.value.complete())
        m_prompts.ask({windowTitle(),
                       QStringLiteral("販売者の登録ファイル「%1」は %2 行必要なところ、%3 行しかありません。\n"
                                      "登録されている販売者はそのまま表示し、足りないところは空欄にしています。"
                                      "空欄に入力して「%4」を押すと、ファイル全体が %2 行で保存されます。")
                           .arg(store::kSellersFile)
                           .arg(store::kRegisterLines)
                           .arg(read.value.lines)
                           .arg(Command1->text()),
                       PromptIcon::Information, PromptButtons::Ok});
    return true;
}

void Form3::onOption1Click(int index)
{
    Q_EMIT sellerChosen(rowSeller(index));
}

void Form3::onCommand1Click()
{
    store::SellerRegister sellers;
    for (int i = 0; i < store::kSellerCount; ++i)
        sellers[i] = rowSeller(i);
    SaveWords words{windowTitle(), QStringLiteral("「キャンセル」で保存をやめます（入力した内容は画面に残ります）。")};
    words.saveButton = Command1->text();
    words.boxOf = [](const store::Field &field) {
        static const QString lines[] = {QStringLiteral("名前"), QStringLiteral("2行目（住所）"),
                                        QStringLiteral("3行目（電話）")};
        return QStringLiteral("上から%1番目の販売者の%2").arg(field.index + 1).arg(lines[field.part]);
    };
    if (askAndSave(m_prompts, m_dir, m_dir.planRegister(sellers), words).saved())
        Q_EMIT saved(sellers);
}

void Form3::onCommand2Click()
{
    Q_EMIT sellerChosen(rowSeller(m_options->checkedId()));
    hide();
}

} // namespace kavrel
