#pragma once
// The savers a user reaches, driven through the real windows: a change worth saving, the save itself as the
// user makes it, and what must still be there after a save failed. Header only, like the other supports.

#include "support_form1.h"

#include "ui/Form2.h"
#include "ui/Form3.h"
#include "ui/PreviewWindow.h"

#include <QDirIterator>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace kavrel::test {

// Every file of the folder, hidden ones too, with its bytes: a temporary file left behind counts as a change.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QFileInfo(path).fileName()] = fileBytes(path);
    }
    return files;
}

// "settings" (記憶設定), "lists" (the list editor), "register" (the seller register), "messages" (closing the
// main window), "pdf" (PDF保存 in the preview, over an earlier labels.pdf in the working folder), "printer"
// (the choice of プリンター設定, kept in printer.data).
class WriterTest : public Form1Test {
protected:
    void TearDown() override
    {
        if (preview)
            delete preview.data();
        Form1Test::TearDown();
    }

    Form2 *form2() { return window->listEditor(); }
    Form3 *form3() { return window->sellerRegister(); }

    template <class T = QWidget>
    static T *inside(QWidget *w, const char *name)
    {
        T *c = w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        if (!c)
            ADD_FAILURE() << "no " << name;
        return c;
    }

    // Makes a change that the writer then saves; the editing windows stay open from here on.
    void change(const QString &writer)
    {
        if (writer == u"settings") {
            window->findChild<QScrollBar *>(u"HScroll1"_qs)->setValue(7);
        } else if (writer == u"lists") {
            if (!form2() || !form2()->isVisible())
                click(u"Command1"_qs);
            ASSERT_TRUE(form2() && form2()->isVisible());
            inside<QLineEdit>(form2(), "Text1(5)")->setText(kTypedOrigin);
        } else if (writer == u"register") {
            if (!form3() || !form3()->isVisible())
                click(u"Command9"_qs);
            ASSERT_TRUE(form3() && form3()->isVisible());
            inside<QLineEdit>(form3(), "Text2(1)")->setText(kTypedAddress);
        } else if (writer == u"messages") {
            if (!window->messagesChanged()) {
                type(u"Combo1"_qs, kTypedMessage);
                click(u"Command4"_qs); // leaving the box registers the message (answered Yes)
            }
            ASSERT_TRUE(window->messagesChanged());
        } else if (writer == u"pdf") {
            if (!preview)
                preview = openPreviewWindow(window->labelContent(), window->printOptions(), {}, prompts, window.get());
            ASSERT_TRUE(preview);
            preview->setPdfPathChooser([this](QWidget *, const QString &) { return path(u"labels.pdf"_qs); });
        } else if (writer == u"printer") {
            printerDialog.answer = true;
            printerDialog.chosen = kChosenPrinter;
        }
        prompts.asked.clear();
    }

    // Saves as the user does; false when a refusal was shown (or, for the messages, the window stayed open).
    bool save(const QString &writer)
    {
        const qsizetype before = prompts.asked.size();
        if (writer == u"settings") {
            click(u"Command8"_qs);
        } else if (writer == u"lists") {
            QTest::mouseClick(inside<QPushButton>(form2(), "Command1"), Qt::LeftButton);
            return !form2()->isVisible();
        } else if (writer == u"register") {
            QTest::mouseClick(inside<QPushButton>(form3(), "Command1"), Qt::LeftButton);
        } else if (writer == u"messages") {
            return window->close();
        } else if (writer == u"pdf") {
            return preview->savePdf();
        } else if (writer == u"printer") {
            click(u"Command6"_qs);
        }
        // A question (overwrite a changed file?) may come first; a failure ends with a refusal.
        return std::none_of(prompts.asked.begin() + before, prompts.asked.end(),
                            [](const Prompt &p) { return p.icon == PromptIcon::Stop; });
    }

    // After a failed save: the windows and what was typed are still there.
    void expectGoingOn(const QString &writer)
    {
        EXPECT_TRUE(window->isVisible());
        if (writer == u"lists") {
            ASSERT_TRUE(form2());
            EXPECT_TRUE(form2()->isVisible());
            EXPECT_EQ(inside<QLineEdit>(form2(), "Text1(5)")->text(), kTypedOrigin);
        } else if (writer == u"register") {
            ASSERT_TRUE(form3());
            EXPECT_TRUE(form3()->isVisible());
            EXPECT_EQ(inside<QLineEdit>(form3(), "Text2(1)")->text(), kTypedAddress);
        } else if (writer == u"pdf") {
            EXPECT_TRUE(preview && preview->isVisible());
        } else if (writer == u"messages") {
            EXPECT_TRUE(entriesOf(control(u"Combo1"_qs)).contains(kTypedMessage));
        }
    }

    // The title of the error message each writer shows and the files it replaces, in the order it writes them.
    static QString titleOf(const QString &writer)
    {
        return writer == u"settings" ? u"記憶設定"_qs
               : writer == u"lists"  ? u"産地・品種"_qs
               : writer == u"register" ? u"販売者登録"_qs
               : writer == u"messages" ? u"終了"_qs
               : writer == u"printer"  ? u"プリンター設定"_qs
                                       : u"PDF保存"_qs;
    }
    static QStringList filesOf(const QString &writer)
    {
        return writer == u"settings" ? QStringList{u"set.data"_qs}
               : writer == u"lists"  ? QStringList{u"santi.data"_qs, u"hinsyu.data"_qs}
               : writer == u"register" ? QStringList{u"namae.data"_qs}
               : writer == u"messages" ? QStringList{u"mess1.data"_qs}
               : writer == u"printer"  ? QStringList{u"printer.data"_qs}
                                       : QStringList{u"labels.pdf"_qs};
    }

    const QString kTypedOrigin = u"岩手県"_qs;
    const QString kTypedAddress = u"岩手県盛岡市１－１"_qs;
    const QString kTypedMessage = u"本日精米"_qs;
    const QString kChosenPrinter = u"事務所のプリンター"_qs;
    QPointer<PreviewWindow> preview;
};

inline const char *const kWriters[] = {"settings", "lists", "register", "messages", "pdf"};

} // namespace kavrel::test
