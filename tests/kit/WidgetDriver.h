#pragma once
// Drives any window as a user does: finds its controls by object name, clicks, double-clicks, picks list and
// drop-down entries, types (Latin text as keys, Japanese as the input method commits it), runs event
// sequences and checks tables of what the controls show. A fixture says which window through driven().

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace kavrel::test {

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

class WidgetDriver {
public:
    virtual ~WidgetDriver() = default;

protected:
    // The window the controls are looked up in.
    virtual QWidget *driven() const = 0;

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        T *w = driven()->findChild<T *>(name);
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
                EXPECT_EQ(driven()->focusWidget() == w, e.value.toBool()) << e.control.toStdString() << " focused";
                break;
            }
        }
    }

};

// A driver for one window at hand.
class DriverOf : public WidgetDriver {
public:
    explicit DriverOf(QWidget *window) : m_window(window) {}
    using WidgetDriver::check;
    using WidgetDriver::click;
    using WidgetDriver::control;
    using WidgetDriver::run;
    using WidgetDriver::type;

protected:
    QWidget *driven() const override { return m_window; }

private:
    QWidget *m_window;
};

} // namespace kavrel::test
