// Boxes whose text is stored take no more than the files can hold: a longer paste or typing is refused whole
// and the user is told, and whatever the boxes can hold is saved and read back by the next start.

#include "support_form1.h"

#include "ui/Form2.h"
#include "ui/Form3.h"

#include <QClipboard>
#include <QPushButton>

using namespace kavrel;
using namespace kavrel::test;

namespace {

class InputLimits : public Form1Test {
protected:
    QLineEdit *box(const QString &where, const char *name)
    {
        QWidget *w = window.get();
        if (where == u"Form2") {
            click("Command1");
            w = window->listEditor();
        } else if (where == u"Form3") {
            click("Command9");
            w = window->sellerRegister();
        }
        QWidget *c = w ? w->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
        if (auto *combo = qobject_cast<QComboBox *>(c))
            return combo->lineEdit();
        return qobject_cast<QLineEdit *>(c);
    }

    // Pastes with the keyboard over the whole text, as the user does.
    static void paste(QLineEdit *box, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

struct LimitCase {
    const char *where;
    const char *box;
    int limit;
};

class EveryStoredBox : public InputLimits, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EveryStoredBox, APastePastTheLimitIsRefusedWholeAndTold)
{
    const LimitCase &c = GetParam();
    start();
    QLineEdit *b = box(QString::fromLatin1(c.where), c.box);
    ASSERT_TRUE(b);
    b->setText(u"前"_qs);
    const QString told = u"この欄に入れられるのは %1 文字までです。長すぎるため、入れようとした文字は入れていません。\n"
                         u"短くしてから、もう一度入れて下さい。"_qs.arg(c.limit);

    for (int length : {c.limit + 1, 60000}) { // 60000: past the 32767 a box would cut to silently
        prompts.asked.clear();
        paste(b, QString(length, QChar(u'米')));
        EXPECT_EQ(b->text(), u"前"_qs) << length;
        ASSERT_EQ(prompts.asked.size(), 1) << length;
        EXPECT_EQ(prompts.asked[0].text, told);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Exclamation);
    }
    prompts.asked.clear();
    paste(b, QString(c.limit, QChar(u'米')));
    EXPECT_EQ(b->text().size(), c.limit);
    EXPECT_TRUE(prompts.asked.isEmpty());

    // One more typed character is refused too.
    QTest::keyClick(b, Qt::Key_End);
    QTest::keyClick(b, 'x');
    QCoreApplication::processEvents();
    EXPECT_EQ(b->text().size(), c.limit);
    EXPECT_EQ(prompts.asked.size(), 1);
}

// The blend word Text5 (6 characters) cuts a paste to fit instead: test_form1_keyboard.
const LimitCase kBoxes[] = {
    {"Form1", "Combo1", int(store::kMaxValueLength)},
    {"Form2", "Text1(34)", int(store::kMaxValueLength)},
    {"Form3", "Text1(0)", int(store::kMaxValueLength)},
    {"Form3", "Text3(4)", int(store::kMaxValueLength)},
};

INSTANTIATE_TEST_SUITE_P(Boxes, EveryStoredBox, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<LimitCase> &info) {
                             std::string name = std::string(info.param.where) + "_" + info.param.box;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Every box full to its limit with two-byte characters: each file is saved, and the next start reads them.
TEST_F(InputLimits, BoxesFullToTheLimitAreSavedAndTheNextStartReadsThem)
{
    start();
    const QString full(store::kMaxValueLength, QChar(u'髙'));
    click("Command1");
    for (int i = 0; i < store::kListSize; ++i)
        paste(window->listEditor()->findChild<QLineEdit *>(u"Text1(%1)"_qs.arg(i)), full);
    QTest::mouseClick(window->listEditor()->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
    click("Command9");
    for (const QString &name : {u"Text1(%1)"_qs, u"Text2(%1)"_qs, u"Text3(%1)"_qs})
        for (int i = 0; i < store::kSellerCount; ++i)
            paste(window->sellerRegister()->findChild<QLineEdit *>(name.arg(i)), full);
    QTest::mouseClick(window->sellerRegister()->findChild<QPushButton *>(u"Command1"_qs), Qt::LeftButton);
    QApplication::setActiveWindow(window.get());
    paste(control<QComboBox>("Combo1")->lineEdit(), full);
    click("Command4"); // registers the message, then asks before clearing
    click("Command8");
    ASSERT_TRUE(prompts.asked.size() == 2 && prompts.asked[0].title == u"登録１"_qs && prompts.asked[1].title == u"クリア"_qs);
    ASSERT_TRUE(window->close());

    for (const char *file : {"santi.data", "namae.data", "mess1.data"})
        EXPECT_GT(QFileInfo(path(QString::fromLatin1(file))).size(), 2 * store::kMaxValueLength) << file; // a full value each
    QString error;
    const std::unique_ptr<Form1> again = load(&error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->originList()[34], full);
    EXPECT_EQ(again->shownSeller().phone, full);
    EXPECT_EQ(again->messageList().last(), full);
}

} // namespace
