#include "ui/Form3.h"
#include "ui/ScreenFit.h"
#include "ui/InputLimit.h"
#include "ui/Keyboard.h"
#include "ui/OverwriteCheck.h"
#include "ui/Placement.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kavrel {

namespace {

constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 4920;
constexpr int kRowStep = 1320;

QLineEdit *sellerBox(QWidget *parent, const QString &name, qreal points)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    QFont font = box->font();
    font.setPointSizeF(points);
    box->setFont(font);
    return box;
}

} // namespace

Form3::Form3(store::DataDir dir, std::function<void(const store::Seller &)> showSeller, Prompts &prompts,
             QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dir(std::move(dir))
    , m_showSeller(std::move(showSeller))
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
        Option1[i] = new QRadioButton(this);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        placeTwips(Option1[i], 240, top + 480, 255, 255);
        m_options->addButton(Option1[i], i);

        Text1[i] = sellerBox(this, QStringLiteral("Text1(%1)").arg(i), 12);
        placeTwips(Text1[i], 600, top + 120, 4215, 390);
        Text2[i] = sellerBox(this, QStringLiteral("Text2(%1)").arg(i), 8.25);
        placeTwips(Text2[i], 600, top + 570, 4215, 300);
        Text3[i] = sellerBox(this, QStringLiteral("Text3(%1)").arg(i), 8.25);
        placeTwips(Text3[i], 600, top + 900, 4215, 300);
        for (QLineEdit *box : {Text1[i], Text2[i], Text3[i]})
            limitLength(box, store::kMaxValueLength, m_prompts);
    }
    Option1[0]->setChecked(true);

    const int below = kFrameTop + store::kSellerCount * kRowStep + 120;
    auto *instruction = new QLabel(
        QStringLiteral("表示したい販売者名が販売者名左のラジオボタンで選べます。販売者名を上書き変更した場合は必ず右の「変更・登録」ボタンを押して下さい。"),
        this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette blue = instruction->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    instruction->setPalette(blue);
    placeTwips(instruction, kFrameLeft, below, 3480, 1080);

    Command1 = new QPushButton(QStringLiteral("変更・登録"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 3720, below, 1320, 435);
    Command2 = new QPushButton(QStringLiteral("閉じる"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 3720, below + 555, 1320, 435);

    // Connected after the initial selection: only a choice made in the window reaches the main window.
    connect(m_options, &QButtonGroup::idToggled, this, &Form3::onOption1Toggled);
    connect(Command1, &QPushButton::clicked, this, &Form3::onCommand1Clicked);
    connect(Command2, &QPushButton::clicked, this, &Form3::onCommand2Clicked);
    useWindowsKeys(this, Command2); // Escape leaves as this button does
}

store::Seller Form3::rowSeller(int index) const
{
    return {Text1[index]->text(), Text2[index]->text(), Text3[index]->text()};
}

bool Form3::open()
{
    const store::Result<store::SellerRegister> read = m_dir.loadRegister();
    if (!read.ok()) {
        m_prompts.ask({windowTitle(), read.error, PromptIcon::Stop, PromptButtons::Ok});
        return false;
    }
    for (int i = 0; i < store::kSellerCount; ++i) {
        Text1[i]->setText(read.value[i].name);
        Text2[i]->setText(read.value[i].address);
        Text3[i]->setText(read.value[i].phone);
    }
    fitToScreen(this);
    show();
    raise();
    activateWindow();
    return true;
}

void Form3::onOption1Toggled(int index, bool checked)
{
    if (checked)
        m_showSeller(rowSeller(index));
}

void Form3::onCommand1Clicked()
{
    store::SellerRegister sellers;
    for (int i = 0; i < store::kSellerCount; ++i)
        sellers[i] = rowSeller(i);
    if (!confirmOverwrite(m_prompts, m_dir, {store::kSellersFile}, windowTitle(),
                          QStringLiteral("「キャンセル」で保存をやめます（入力した内容は画面に残ります）。")))
        return;
    const QString error = m_dir.saveRegister(sellers);
    if (!error.isEmpty())
        m_prompts.ask({windowTitle(), error, PromptIcon::Stop, PromptButtons::Ok});
}

void Form3::onCommand2Clicked()
{
    m_showSeller(rowSeller(m_options->checkedId()));
    hide();
}

} // namespace kavrel
