#include "ui/Form2.h"
#include "ui/ScreenFit.h"
#include "ui/InputLimit.h"
#include "ui/Keyboard.h"
#include "ui/SaveQuestions.h"
#include "ui/Controls.h"


#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kavrel {

namespace {

constexpr int kLeftColumnRows = 20;
constexpr int kLeftColumn = 240;
constexpr int kRightColumn = 2160;
constexpr int kFirstTop = 240;
constexpr int kRowStep = 300;

} // namespace

Form2::Form2(std::function<store::Seller()> sellerLines, store::DataDir dir, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_sellerLines(std::move(sellerLines))
    , m_dir(std::move(dir))
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("産地・品種"));
    // The close box destroys the window; the main window creates it anew on the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(4140, logicalDpiX()), twipsToPixels(6840, logicalDpiY()));

    for (int i = 0; i < store::kListSize; ++i) {
        const bool left = i < kLeftColumnRows;
        const int row = left ? i : i - kLeftColumnRows;
        QLineEdit *box =
            textBox(this, indexedName("Text1", i), left ? kLeftColumn : kRightColumn, kFirstTop + row * kRowStep, 1575, 270);
        limitLength(box, store::kMaxValueLength, m_prompts);
        Text1[i] = box;
    }

    QLabel *instruction = label(
        this, QStringLiteral("Label1"),
        QStringLiteral("変更したい位置へカーソルを移動させて上書きします。　その後で下の変更ボタンを押して下さい。"),
        kRightColumn, kFirstTop + 15 * kRowStep + 60, 1815, 1380, Qt::red);
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("変更"), 2160, 6300, 795, 375);
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("キャンセル"), 3060, 6300, 975, 375);

    connect(Command1, &QPushButton::clicked, this, &Form2::onCommand1Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::onCommand2Click);
    useWindowsKeys(this, Command2); // Escape leaves as this button does
}

void Form2::openFor(EditedList which, const store::StoredList &origins, const store::StoredList &varieties)
{
    m_editedList = which;
    m_origins = origins;
    m_varieties = varieties;
    const store::StoredList &list = which == EditedList::Origins ? m_origins : m_varieties;
    for (int i = 0; i < store::kListSize; ++i)
        Text1[i]->setText(list[i]);
    fitToScreen(this);
    show();
    raise();
    activateWindow();
}

void Form2::onCommand1Click()
{
    store::StoredList edited;
    for (int i = 0; i < store::kListSize; ++i)
        edited[i] = Text1[i]->text();

    const bool origins = m_editedList == EditedList::Origins;
    const store::SavePlan plan =
        m_dir.planLists(origins ? edited : m_origins, origins ? m_varieties : edited, m_sellerLines());
    SaveWords words{windowTitle(), QStringLiteral("「キャンセル」で保存をやめます（入力した内容は画面に残ります）。")};
    words.saveButton = Command1->text();
    words.boxOf = [](const store::Field &field) {
        if (field.kind == store::Field::SellerLine)
            return QStringLiteral("販売者（メイン画面の%1行目）").arg(field.index + 1);
        return field.index < kLeftColumnRows ? QStringLiteral("左の列の上から%1番目").arg(field.index + 1)
                                             : QStringLiteral("右の列の上から%1番目").arg(field.index - kLeftColumnRows + 1);
    };
    // On any answer but a save, the main window's lists stay as they are and the boxes keep the typing.
    if (!askAndSave(m_prompts, m_dir, plan, words).saved())
        return;
    (origins ? m_origins : m_varieties) = edited;
    hide();
    Q_EMIT saved(m_editedList, edited);
}

void Form2::onCommand2Click()
{
    hide();
}

} // namespace kavrel
