// The keyboard as a Windows user expects it, on the real windows: Return presses the focused button, Escape
// leaves the secondary windows (and the printer choice: test_form1_refusals), Tab walks the form from top to bottom and every stop shows the focus, the first
// arrow key in a picker picks its first entry, and a blend word pasted over six characters is cut to six.

#include "support_form1.h"

#include <QAbstractItemView>
#include <QListWidget>

#include "ui/PreviewWindow.h"

#include <QClipboard>
#include <QPushButton>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// The control a focus stop belongs to: a drop-down box's line edit stands for its box.
QString stopName(QWidget *w)
{
    if (!w)
        return u"<none>"_qs;
    if (qobject_cast<QComboBox *>(w->parentWidget()))
        return w->parentWidget()->objectName();
    return w->objectName();
}

QWidget *stopWidget(QWidget *w)
{
    return qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget() : w;
}

// The window the user works in is the active one; shortcuts such as Escape act only there.
void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

using Keyboard = Form1Test;

TEST_F(Keyboard, ReturnPressesTheFocusedButton)
{
    start();
    const struct {
        const char *button;
        std::function<bool()> pressed;
    } cases[] = {
        {"Command7", [this] { return !prompts.asked.isEmpty(); }},
        {"Command1", [this] { return window->listEditor() && window->listEditor()->isVisible(); }},
        {"Command9", [this] { return window->sellerRegister() && window->sellerRegister()->isVisible(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QApplication::setActiveWindow(window.get());
        QWidget *button = control(QString::fromLatin1(c.button));
        button->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(c.pressed());
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(c.pressed());
    }
    // Enter on the number pad too, in a secondary window: キャンセル leaves the list editor.
    Form2 *editor = window->listEditor();
    ASSERT_TRUE(editor);
    auto *cancel = editor->findChild<QPushButton *>(u"Command2"_qs);
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(Keyboard, EscapeLeavesTheSecondaryWindows)
{
    start();
    const struct {
        const char *opener;
        std::function<QWidget *()> opened;
        const char *focused; // the control Escape is pressed in
    } cases[] = {
        {"Command1", [this] { return window->listEditor(); }, "Text1(3)"},
        {"Command9", [this] { return window->sellerRegister(); }, "Text2(1)"},
        {"PreviewButton", [this] { return window->findChild<PreviewWindow *>(); }, "Preview"},
        {"PrintLogButton", [this] { return window->printLogWindow(); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opener);
        QApplication::setActiveWindow(window.get());
        click(QString::fromLatin1(c.opener));
        QPointer<QWidget> opened = c.opened();
        ASSERT_TRUE(opened && opened->isVisible());
        activate(opened);
        QWidget *at = c.focused ? opened->findChild<QWidget *>(QString::fromLatin1(c.focused)) : opened.data();
        ASSERT_TRUE(at);
        QTest::keyClick(at, Qt::Key_Escape);
        EXPECT_TRUE(!opened || !opened->isVisible()) << "the window stays open";
    }
}

// From the name box, Tab visits every control that can take the focus, from top to bottom, once, and comes
// back; each one looks different while it has the focus. An option group is one stop, at its chosen button;
// 削 can be reached once the message box had the focus; 呼出 and 削除 once a label is saved.
TEST_F(Keyboard, TabWalksTheFormFromTopToBottomAndEveryStopShowsTheFocus)
{
    start();
    const QStringList expected = {
        u"Combo6"_qs, u"Check1"_qs, u"Check2"_qs, u"Text1(0)"_qs, u"Text1(1)"_qs, u"Text2(1)"_qs, u"Text3(1)"_qs,
        u"Combo3"_qs, u"Check7"_qs, u"Combo4"_qs, u"Command9"_qs, u"Combo1"_qs, u"Command3"_qs,
        u"Option1(0)"_qs, u"Combo5"_qs, u"SheetsBox"_qs, u"Command7"_qs, u"Command4"_qs,
        u"Command6"_qs, u"Option2(0)"_qs, u"Text5"_qs, u"Check8"_qs, u"HScroll1"_qs, u"VScroll1"_qs, u"Command8"_qs,
        u"Command1"_qs,
        u"Command2"_qs, u"Check9"_qs, u"Check10"_qs, u"Option3(0)"_qs, u"Check11"_qs, u"PreviewButton"_qs,
        u"PositionCheckButton"_qs, u"PrintLogButton"_qs, u"SavedLabelCombo"_qs,
        u"SaveLabelButton"_qs, u"Combo6"_qs,
    };
    control(u"Text5"_qs)->setFocus(Qt::OtherFocusReason);
    std::map<QString, QImage> unfocused;
    for (const QString &name : expected)
        if (name != u"Text5"_qs)
            unfocused[name] = control(name)->grab().toImage();
    control(u"Combo6"_qs)->setFocus(Qt::OtherFocusReason);
    unfocused[u"Text5"_qs] = control(u"Text5"_qs)->grab().toImage();

    QStringList visited{stopName(QApplication::focusWidget())};
    for (int k = 1; k < expected.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        visited << stopName(now);
        if (now && k < expected.size() - 1 && unfocused.count(stopName(now))) {
            EXPECT_NE(stopWidget(now)->grab().toImage(), unfocused[stopName(now)])
                << stopName(now).toStdString() << " shows no focus";
        }
    }
    EXPECT_EQ(visited, expected);
}

// The pickers are out of the Tab route: a cell opens its own with Down, Alt+Down or F4, at the entry it shows,
// and changes only when the clerk picks. Tab into a cell makes the picker that cell's, as a click does.
TEST_F(Keyboard, EachCellOpensItsOwnPickerAndOnlyAPickChangesIt)
{
    start();
    type(u"Text1(1)"_qs, u"新潟県"_qs);
    QTest::keyClick(control(u"Text1(1)"_qs), Qt::Key_Tab);
    ASSERT_EQ(stopName(QApplication::focusWidget()), u"Text2(1)"_qs);
    EXPECT_EQ(window->pickerList(), 2) << "Tab into 品種 shows the varieties";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(stopName(QApplication::focusWidget()), u"Text3(1)"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(stopName(QApplication::focusWidget()), u"Combo3"_qs) << "Tab passes no picker";
    check({{"Text1(1)", Is::Text, u"新潟県"_qs}, {"Text2(1)", Is::Text, QString()}});

    const QString year = control<QLineEdit>(u"Text3(1)"_qs)->text();
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                      QKeyCombination(Qt::Key_F4)}) {
        control(u"Text3(1)"_qs)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control(u"Text3(1)"_qs), key.key(), key.keyboardModifiers());
        ASSERT_EQ(stopName(QApplication::focusWidget()), u"List2"_qs);
        check({{"Text3(1)", Is::Text, year}, {"List2", Is::Shown, true}});
        EXPECT_EQ(control<QListWidget>(u"List2"_qs)->currentItem()->text(), year) << "opened at the year shown";
    }
    QTest::keyClick(control(u"List2"_qs), Qt::Key_Down);
    const QString next = control<QListWidget>(u"List2"_qs)->currentItem()->text();
    QTest::keyClick(control(u"List2"_qs), Qt::Key_Return);
    check({{"Text3(1)", Is::Text, next}, {"Text1(1)", Is::Text, u"新潟県"_qs}});

    // Varieties from the keyboard: Down in 品種 opens the list, Return picks into 品種 and nowhere else.
    control(u"Text2(1)"_qs)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control(u"Text2(1)"_qs), Qt::Key_Down);
    ASSERT_EQ(stopName(QApplication::focusWidget()), u"List1"_qs);
    QTest::keyClick(control(u"List1"_qs), Qt::Key_Return);
    check({{"Text2(1)", Is::Text, u"コシヒカリ"_qs}, {"Text1(1)", Is::Text, u"新潟県"_qs}});
}

// The arrows of a picker write only into the cell it was opened for: the varieties, left in sight after the
// clerk moved on to 産年, do not write a variety when the clerk clicks into them and presses Down.
TEST_F(Keyboard, APickerOfAnotherCellOnlyMovesItsMark)
{
    start();
    click(u"Text2(1)"_qs);
    click(u"Text3(1)"_qs);
    control(u"List1"_qs)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control(u"List1"_qs), Qt::Key_Down);
    QTest::keyClick(control(u"List1"_qs), Qt::Key_Down);
    check({{"Text2(1)", Is::Text, QString()}, {"Text1(1)", Is::Text, QString()}});
}

// Space over a wholly selected 産年 or date would blank it; the date box opens with Down instead of changing.
TEST_F(Keyboard, SpaceNeverBlanksAndTheDateBoxOpensFromTheKeyboard)
{
    start();
    for (const char *name : {"Text3(1)", "Combo4"}) {
        SCOPED_TRACE(name);
        QWidget *w = control(QString::fromLatin1(name));
        auto *edit = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w) : qobject_cast<QComboBox *>(w)->lineEdit();
        const QString before = edit->text();
        ASSERT_FALSE(before.isEmpty());
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Space);
        EXPECT_EQ(edit->text(), before);
    }
    auto *date = control<QComboBox>(u"Combo4"_qs);
    const QString shown = date->currentText();
    QTest::keyClick(date->lineEdit(), Qt::Key_Down);
    EXPECT_TRUE(date->view()->isVisible()) << "Down opens the list";
    EXPECT_EQ(date->currentText(), shown) << "and changes nothing by itself";
    date->hidePopup();
}

// The cut is said, as every stored box says what it does not take.
TEST_F(Keyboard, APastedBlendWordIsCutToSixCharactersAsTypingIs)
{
    start();
    auto *box = control<QLineEdit>(u"Text5"_qs);
    const QString cutTold = u"この欄に入れられるのは 6 文字までです。入れようとした文字のうち、入りきらない分は入れていません。"_qs;
    const QString refusedTold = u"この欄に入れられるのは 6 文字までです。長すぎるため、入れようとした文字は入れていません。\n"
                                u"短くしてから、もう一度入れて下さい。"_qs;
    const struct {
        const char *name;
        QString before;
        int cursor;
        QString pasted;
        QString after;
        QString told; // empty: nothing to tell
    } cases[] = {
        {"into an empty box", {}, 0, u"ブレンド米ABC"_qs, u"ブレンド米A"_qs, cutTold},
        {"at the end", u"ブレンド"_qs, 4, u"新米です"_qs, u"ブレンド新米"_qs, cutTold},
        {"in the middle", u"ブレンド"_qs, 2, u"XYZ"_qs, u"ブレXYンド"_qs, cutTold},
        {"that fits", u"米"_qs, 1, u"ブレンド"_qs, u"米ブレンド"_qs, {}},
        {"into a full box", u"ブレンド米A"_qs, 6, u"B"_qs, u"ブレンド米A"_qs, refusedTold},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(u"Text5"_qs);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeInto(box, c.before);
        box->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(c.pasted);
        prompts.asked.clear();
        QTest::keySequence(box, QKeySequence::Paste);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), c.after);
        EXPECT_EQ(prompts.asked.isEmpty() ? QString() : prompts.asked.constLast().text, c.told);
    }
    // An input method's commit runs through the same cut.
    box->clear();
    QInputMethodEvent commit;
    commit.setCommitString(u"複数原料米でした"_qs);
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), u"複数原料米で"_qs);
}

namespace {

void pressReturn(QWidget *w, bool repeat)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(w, &key);
}

int sheetsDrawn(const std::vector<RecordedJob> &jobs)
{
    return int(std::count_if(jobs.cbegin(), jobs.cend(), [](const RecordedJob &job) {
        return std::any_of(job.ops.cbegin(), job.ops.cend(), [](const SurfaceOp &op) { return op.is<SurfaceOp::Text>(); });
    }));
}

} // namespace

// Held for a second, Return repeats its press about 30 times: one run, and none before the first real press.
TEST_F(Keyboard, AHeldReturnOnThePrintButtonStartsOneRun)
{
    startFilled();
    QWidget *button = control(u"Command7"_qs);
    button->setFocus(Qt::TabFocusReason);
    pressReturn(button, true);
    EXPECT_TRUE(prompts.asked.isEmpty());
    pressReturn(button, false);
    for (int i = 0; i < 30; ++i)
        pressReturn(button, true);
    EXPECT_EQ(prompts.asked.size(), 2); // the eight-label and the framed question, once
    EXPECT_EQ(sheetsDrawn(jobs), 1);
}

TEST_F(Keyboard, APrintRunUnderWayIgnoresASecondStart)
{
    startFilled();
    // A second start arriving while the first question is open: a click of 印刷 or of the preview's 印刷.
    bool startedAgain = false;
    prompts.whenAsked = [&](const Prompt &) {
        if (std::exchange(startedAgain, true))
            return;
        window->findChild<QPushButton *>(u"Command7"_qs)->click();
    };
    click("Command7");
    EXPECT_TRUE(startedAgain);
    EXPECT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(sheetsDrawn(jobs), 1);
}
