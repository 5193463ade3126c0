#pragma once
// The main window under test: fixture files written with the store's writers into a temporary folder, the
// real window loaded from them and shown offscreen, message boxes and the printer answered by recorders, and
// real mouse and key input. Header only: every tests/ui/support_*.cpp is linked into every ui test.

#include "support_files.h"

#include "model/Prompts.h"
#include "print/device/Fonts.h"
#include "print/device/PrinterCheck.h"
#include "print/RecordingSurface.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/PrinterDialog.h"
#include "ScriptedPrompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kavrel::test {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_form1";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        auto *a = new QApplication(argc, argv);
        installFontSubstitutions();
        return a;
    }();
    (void)app;
}

// Files a shop could have: named entries so a test can tell which list a pick came from.
struct FixtureFiles {
    store::Settings settings{QStringLiteral("0"), QStringLiteral("0"), false, false, false, 0, QStringLiteral("ブレンド米")};
    store::StoredList origins;
    store::StoredList varieties;
    store::SellerRegister sellers;
    QStringList messages{QStringLiteral("新米入荷しました。"), QStringLiteral("お早めにお召し上がり下さい。")};

    FixtureFiles()
    {
        origins[0] = QStringLiteral("国内産");
        origins[1] = QStringLiteral("北海道");
        origins[2] = QStringLiteral("新潟県");
        origins[3] = QStringLiteral("秋田県");
        varieties[0] = QStringLiteral("コシヒカリ");
        varieties[1] = QStringLiteral("あきたこまち");
        varieties[2] = QStringLiteral("ひとめぼれ");
        varieties[3] = QStringLiteral("ななつぼし");
        for (int i = 0; i < store::kSellerCount; ++i)
            sellers[i] = {QStringLiteral("販売者%1").arg(i), QStringLiteral("住所%1").arg(i),
                          QStringLiteral("TEL %1").arg(i)};
    }

    void write(const QString &dir) const
    {
        const store::DataDir data(dir);
        ASSERT_EQ(data.saveSettings(settings), QString());
        ASSERT_EQ(data.saveLists(origins, varieties, sellers[0]), QString());
        ASSERT_EQ(data.saveRegister(sellers), QString());
        ASSERT_EQ(data.saveMessages(messages), QString());
    }
};

// Remembers every printer it was shown and answers as told.
class RecordingPrinterDialog : public PrinterDialog {
public:
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        shown.push_back(&printer);
        return answer;
    }
    bool answer = false;
    std::vector<QPrinter *> shown;
};

// A print job as the window's surface recorded it, kept after the surface is gone.
struct RecordedJob {
    QPrinter *printer = nullptr;
    QList<SurfaceOp> ops;
};

class KeptSurface : public RecordingSurface {
public:
    KeptSurface(RecordedJob job, std::vector<RecordedJob> &jobs, QString error)
        : m_job(job), m_jobs(jobs), m_error(std::move(error))
    {
    }
    ~KeptSurface() override
    {
        m_job.ops = ops;
        m_jobs.push_back(m_job);
    }
    QString error() const override { return m_error; }

private:
    RecordedJob m_job;
    std::vector<RecordedJob> &m_jobs;
    QString m_error;
};

// What a table row expects of one control after an event sequence.
enum class Is { Text, Shown, Enabled, Checked, Entries, Focused };
struct Expect {
    QString control;
    Is what;
    QVariant value;
};

// One user action of an event sequence.
enum class Do { Click, DoubleClick, Pick, Type, Focus, Key };
struct Step {
    Do action;
    const char *control;
    QVariant arg = {}; // Pick: the row; Type: the text; Key: a Qt::Key to the focused control
};

// The count list of a sheet: places down to 1.
inline QStringList counts(int from)
{
    QStringList list;
    for (int n = from; n >= 1; --n)
        list << QString::number(n);
    return list;
}

inline std::vector<Expect> rowShown(int row, bool origin, bool variety, bool cropYear, bool share)
{
    const auto name = [row](const char *column) { return QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row); };
    return {{name("Text1"), Is::Shown, origin},
            {name("Text2"), Is::Shown, variety},
            {name("Text3"), Is::Shown, cropYear},
            {name("Text4"), Is::Shown, share}};
}

inline std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An event sequence and the state it leaves.
struct SequenceCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<Expect> expected;
    int currentRow = -1; // -1: not looked at
    int pickerList = -1;
};

inline void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        if (window)
            window->hide();
        window.reset();
    }

    QString path(const QString &fileName) const { return dir.filePath(fileName); }

    Form1Dependencies dependencies()
    {
        return {&prompts, &printerDialog,
                [this](QPrinter &printer) {
                    return std::unique_ptr<PrintSurface>(
                        std::make_unique<KeptSurface>(RecordedJob{&printer, {}}, jobs, printerError));
                },
                [this](const QPrinter &) { return printerProblem(chosenPrinter, systemPrinters); }};
    }

    // Loads the window from the files already in the folder, without showing it.
    std::unique_ptr<Form1> load(QString *error = nullptr)
    {
        return Form1::load(store::DataDir(dir.path()), today, dependencies(), error);
    }

    // Writes the fixture files, loads the window, shows and activates it, so input reaches it.
    Form1 &start()
    {
        files.write(dir.path());
        QString error;
        window = load(&error);
        EXPECT_TRUE(window) << error.toStdString();
        if (!window)
            throw std::runtime_error("the window did not load");
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        T *w = window->findChild<T *>(name);
        if (!w)
            ADD_FAILURE() << "no control " << name.toStdString();
        return w;
    }

    // A real mouse click on a button's indicator or on the middle of any other control.
    void click(const QString &name)
    {
        QWidget *w = control(name);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name.toStdString() << " cannot be clicked";
        QPoint at = w->rect().center();
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->inherits("QCheckBox")) {
            QStyleOptionButton option;
            option.initFrom(b);
            at = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b).center();
        } else if (b && b->inherits("QRadioButton")) {
            QStyleOptionButton option;
            option.initFrom(b);
            at = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b).center();
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

    // What the platform delivers for a double click: press, release, press, double click, release.
    void doubleClick(const QString &name)
    {
        QWidget *w = control(name);
        ASSERT_TRUE(w);
        if (auto *c = qobject_cast<QComboBox *>(w))
            w = c->lineEdit();
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    // Clicks an entry of a list box.
    void pick(const QString &list, int row)
    {
        auto *l = control<QListWidget>(list);
        ASSERT_TRUE(l);
        ASSERT_TRUE(l->isVisible()) << list.toStdString() << " is hidden";
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    // Chooses an entry from a drop-down box's list, as the user does with the mouse.
    void pickEntry(const QString &combo, int row)
    {
        auto *c = control<QComboBox>(combo);
        ASSERT_TRUE(c);
        c->setFocus(Qt::MouseFocusReason);
        c->showPopup();
        QAbstractItemView *view = c->view();
        ASSERT_TRUE(view->isVisible());
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    void type(const QString &name, const QString &text)
    {
        QWidget *w = control(name);
        ASSERT_TRUE(w);
        if (auto *c = qobject_cast<QComboBox *>(w))
            w = c->lineEdit();
        click(name);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll(); // what is typed replaces the text
        typeInto(w, text);
    }

    // Latin text as keys; Japanese text as the input method commits it.
    static void typeInto(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, char(c.unicode()));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(w, &commit);
            }
        }
    }

    void run(const std::vector<Step> &steps)
    {
        for (const Step &s : steps) {
            switch (s.action) {
            case Do::Click:
                click(QString::fromUtf8(s.control));
                break;
            case Do::DoubleClick:
                doubleClick(QString::fromUtf8(s.control));
                break;
            case Do::Pick:
                pick(QString::fromUtf8(s.control), s.arg.toInt());
                break;
            case Do::Type:
                type(QString::fromUtf8(s.control), s.arg.toString());
                break;
            case Do::Focus:
                control(QString::fromUtf8(s.control))->setFocus(Qt::TabFocusReason);
                break;
            case Do::Key:
                QTest::keyClick(control(QString::fromUtf8(s.control)), Qt::Key(s.arg.toInt()));
                break;
            }
        }
    }

    static QString textOf(const QWidget *w)
    {
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            return e->text();
        if (auto *c = qobject_cast<const QComboBox *>(w))
            return c->currentText();
        if (auto *l = qobject_cast<const QLabel *>(w))
            return l->text();
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            return b->text();
        return w->windowTitle();
    }

    static QStringList entriesOf(const QWidget *w)
    {
        QStringList entries;
        if (auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                entries << c->itemText(i);
        if (auto *l = qobject_cast<const QListWidget *>(w))
            for (int i = 0; i < l->count(); ++i)
                entries << l->item(i)->text();
        return entries;
    }

    void check(const std::vector<Expect> &expected)
    {
        for (const Expect &e : expected) {
            QWidget *w = control(e.control);
            if (!w)
                continue;
            switch (e.what) {
            case Is::Text:
                EXPECT_EQ(textOf(w), e.value.toString()) << e.control.toStdString();
                break;
            case Is::Shown:
                EXPECT_EQ(!w->isHidden(), e.value.toBool()) << e.control.toStdString() << " shown";
                break;
            case Is::Enabled:
                EXPECT_EQ(w->isEnabled(), e.value.toBool()) << e.control.toStdString() << " enabled";
                break;
            case Is::Checked:
                EXPECT_EQ(qobject_cast<QAbstractButton *>(w)->isChecked(), e.value.toBool()) << e.control.toStdString() << " ticked";
                break;
            case Is::Entries:
                EXPECT_EQ(entriesOf(w), e.value.toStringList()) << e.control.toStdString() << " entries";
                break;
            case Is::Focused:
                EXPECT_EQ(window->focusWidget() == w, e.value.toBool()) << e.control.toStdString() << " focused";
                break;
            }
        }
    }

    void runCase(const SequenceCase &c)
    {
        run(c.steps);
        check(c.expected);
        if (c.currentRow >= 0) {
            EXPECT_EQ(window->currentRow(), c.currentRow);
        }
        if (c.pickerList >= 0) {
            EXPECT_EQ(window->pickerList(), c.pickerList);
        }
    }

    QTemporaryDir dir;
    QDate today{2024, 3, 5};
    FixtureFiles files;
    ScriptedPrompts prompts;
    RecordingPrinterDialog printerDialog;
    std::vector<RecordedJob> jobs;
    QString printerError;
    // The print system as the window's printer check sees it: the printer chosen and those installed.
    QString chosenPrinter = QStringLiteral("店のプリンター");
    QStringList systemPrinters{QStringLiteral("店のプリンター")};
    std::unique_ptr<Form1> window;
};

} // namespace kavrel::test

// Readable failures for the records compared in these tests.
namespace kavrel {
inline void PrintTo(const Prompt &p, std::ostream *os)
{
    *os << "{" << p.title.toStdString() << " | " << p.text.toStdString() << " | icon " << int(p.icon)
        << " | buttons " << int(p.buttons) << "}";
}
} // namespace kavrel
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(u'|').toStdString() << ']'; }
QT_END_NAMESPACE
