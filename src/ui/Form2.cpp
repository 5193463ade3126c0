#include "ui/Form2.h"
#include "ui/ScreenFit.h"
#include "ui/InputLimit.h"
#include "ui/Keyboard.h"
#include "ui/OverwriteCheck.h"
#include "ui/Controls.h"

#include "store/TextFile.h"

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

Form2::Form2(store::StoredList &originList, store::StoredList &varietyList,
             std::function<store::Seller()> sellerLines, store::DataDir dir, Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_originList(originList)
    , m_varietyList(varietyList)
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

store::StoredList &Form2::listFor(EditedList which) const
{
    return which == EditedList::Origins ? m_originList : m_varietyList;
}

void Form2::openFor(EditedList which)
{
    m_editedList = which;
    const store::StoredList &list = listFor(which);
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

    const store::Seller seller = m_sellerLines();
    QStringList values(edited.cbegin(), edited.cend());
    values << seller.name << seller.address << seller.phone;
    if (const auto found = store::unstorableCharacters(values); !found.isEmpty()) {
        const auto box = [](qsizetype v) {
            if (v >= store::kListSize)
                return QStringLiteral("販売者（メイン画面の%1行目）").arg(v - store::kListSize + 1);
            return v < kLeftColumnRows ? QStringLiteral("左の列の上から%1番目").arg(v + 1)
                                       : QStringLiteral("右の列の上から%1番目").arg(v - kLeftColumnRows + 1);
        };
        m_prompts.ask({windowTitle(), store::unstorableInBoxes(found, box, Command1->text()), PromptIcon::Stop,
                       PromptButtons::Ok});
        return;
    }

    // Each file keeps its entries and the seller lines; more (a file edited by hand or written by another tool)
    // are dropped by a save only when the user says so. Read as they are now, not remembered as loaded: a file
    // gone or unreadable holds nothing to lose, and the save then says what is wrong.
    QList<FileBeyond> files;
    for (const auto &[what, name] : {std::pair{QStringLiteral("産地のファイル"), store::kOriginsFile},
                                     std::pair{QStringLiteral("品種のファイル"), store::kVarietiesFile}}) {
        const store::Result<QByteArray> bytes = store::readFileBytes(m_dir.filePath(name), name);
        files.append({what, name,
                      bytes.ok() ? store::linesBeyond(bytes.value, store::kListFileLines) : store::LinesBeyond{}});
    }
    if (!confirmDropBeyond(m_prompts, windowTitle(), store::kListFileLines, files,
                           QStringLiteral("（保存されるのは、1〜%1 行目の産地・品種と、%2〜%3 行目のメイン画面の販売者です。）")
                               .arg(store::kListSize)
                               .arg(store::kListSize + 1)
                               .arg(store::kListFileLines)))
        return;

    if (!confirmOverwrite(m_prompts, m_dir, {store::kOriginsFile, store::kVarietiesFile}, windowTitle(),
                          QStringLiteral("「キャンセル」で保存をやめます（入力した内容は画面に残ります）。")))
        return;

    const bool origins = m_editedList == EditedList::Origins;
    const QString error = m_dir.saveLists(origins ? edited : m_originList, origins ? m_varietyList : edited,
                                          seller);
    if (!error.isEmpty()) {
        // The lists in memory stay as they are and the boxes keep the typing, so the user can try again.
        m_prompts.ask({windowTitle(), error, PromptIcon::Stop, PromptButtons::Ok});
        return;
    }
    listFor(m_editedList) = edited;
    hide();
}

void Form2::onCommand2Click()
{
    hide();
}

} // namespace kavrel
