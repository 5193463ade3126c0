// The message boxes the window shows for its prompts, in Japanese, with the default and escape buttons the
// questions need.

#include "support_form1.h"
#include "ui/QtPrompts.h"
#include "ui/QtTranslation.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace kavrel;
using namespace kavrel::test;

namespace {

struct BoxCase {
    const char *name;
    Prompt prompt;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    QStringList buttonTexts; // as Qt's Japanese translation reads them
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class MessageBox : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        static const bool japanese = installQtJapanese();
        ASSERT_TRUE(japanese) << "qtbase_ja.qm (qt6-translations-l10n) is missing";
    }
};

TEST_P(MessageBox, ShowsThePromptWithItsButtons)
{
    const BoxCase &c = GetParam();
    QMessageBox box;
    setUpMessageBox(box, c.prompt, QStringLiteral("精米表示 Kavrel"));
    EXPECT_EQ(box.windowTitle(), c.prompt.title.isEmpty() ? QStringLiteral("精米表示 Kavrel") : c.prompt.title);
    EXPECT_EQ(box.text(), c.prompt.text);
    EXPECT_EQ(box.icon(), c.icon);
    EXPECT_EQ(box.standardButtons(), c.buttons);
    EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
    EXPECT_EQ(box.escapeButton(), box.button(c.escapeButton));
    QStringList texts;
    for (QAbstractButton *b : box.buttons())
        texts << b->text().remove(u'&');
    texts.sort();
    QStringList expected = c.buttonTexts;
    expected.sort();
    EXPECT_EQ(texts, expected);
}

const BoxCase kBoxes[] = {
    {"Confirmation", {u"印刷"_qs, u"A4-8枚シールをプリンターに用意して下さい。"_qs, PromptIcon::Exclamation, PromptButtons::OkCancel},
     QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel,
     {u"OK"_qs, u"キャンセル"_qs}},
    {"Register", {u"登録１"_qs, u"新米を登録しますか"_qs, PromptIcon::None, PromptButtons::YesNo},
     QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No,
     {u"はい(Y)"_qs, u"いいえ(N)"_qs}}, // Qt writes the access key after the word
    {"Delete", {u"削除"_qs, u" をリストから削除します 。"_qs, PromptIcon::Information, PromptButtons::OkCancel},
     QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel,
     {u"OK"_qs, u"キャンセル"_qs}},
    {"WarningWithoutTitle", {{}, u"使用割合の合計が10割を超えています。！"_qs, PromptIcon::Exclamation, PromptButtons::Ok},
     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, {u"OK"_qs}},
    {"Refusal", {u"A4-8枚シールに交換。"_qs, u"…"_qs, PromptIcon::Stop, PromptButtons::Ok},
     QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, {u"OK"_qs}},
};

INSTANTIATE_TEST_SUITE_P(Form1, MessageBox, ::testing::ValuesIn(kBoxes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MessageBoxAnswer, TheCloseBoxIsTheNegativeAnswer)
{
    EXPECT_EQ(answerFor(QMessageBox::Ok, PromptButtons::OkCancel), PromptAnswer::Ok);
    EXPECT_EQ(answerFor(QMessageBox::Cancel, PromptButtons::OkCancel), PromptAnswer::Cancel);
    EXPECT_EQ(answerFor(QMessageBox::Yes, PromptButtons::YesNo), PromptAnswer::Yes);
    EXPECT_EQ(answerFor(QMessageBox::No, PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(answerFor(QMessageBox::NoButton, PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(answerFor(QMessageBox::NoButton, PromptButtons::OkCancel), PromptAnswer::Cancel);
}

// Return held since the print button was pressed keeps repeating into the question that opens: a repeated
// Return, Space or Escape answers nothing, the first fresh press does.
TEST(MessageBoxAnswer, AKeyHeldDownAnswersNoQuestion)
{
    QMessageBox box;
    setUpMessageBox(box, Prompt::confirm(u"印刷"_qs, u"A4-8枚シールをプリンターに用意して下さい。"_qs), {});
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focused, &release);
        EXPECT_TRUE(box.isVisible()) << "answered by a repeat of key " << key;
    }
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::Ok));
}

} // namespace
