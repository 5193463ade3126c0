// The keyboard as a Windows user expects it, on the real windows: Return presses the focused button, Escape
// leaves the secondary windows (and the printer choice: test_form1_refusals), Tab walks the form from top to bottom and every stop shows the focus, the first
// arrow key in a picker picks its first entry, and a blend word pasted over six characters is cut to six.

#include "support_form1.h"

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
        u"List1"_qs, u"Combo3"_qs, u"Check7"_qs, u"Combo4"_qs, u"Command9"_qs, u"Combo1"_qs, u"Command3"_qs,
        u"HScroll1"_qs, u"VScroll1"_qs, u"Option1(0)"_qs, u"Combo5"_qs, u"SheetsBox"_qs, u"Command7"_qs,
        u"Command4"_qs, u"Command6"_qs, u"Option2(0)"_qs, u"Text5"_qs, u"Check8"_qs, u"Command8"_qs, u"Command1"_qs,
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

TEST_F(Keyboard, TheFirstArrowKeyAfterTabPicksTheFirstEntry)
{
    start();
    // Crop years: a click on the cell opens List2, Tab moves into it, Down picks 06年産 (entry 0).
    click(u"Text3(1)"_qs);
    QTest::keyClick(control(u"Text3(1)"_qs), Qt::Key_Tab);
    ASSERT_EQ(stopName(QApplication::focusWidget()), u"List2"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    check({{"Text3(1)", Is::Text, u"06年産"_qs}});

    // Varieties: a click on the cell fills List1, two Tabs reach it, Down picks コシヒカリ (entry 0).
    click(u"Text2(1)"_qs);
    QTest::keyClick(control(u"Text2(1)"_qs), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(stopName(QApplication::focusWidget()), u"List1"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    check({{"Text2(1)", Is::Text, u"コシヒカリ"_qs}});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    check({{"Text2(1)", Is::Text, u"あきたこまち"_qs}});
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
