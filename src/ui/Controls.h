#pragma once
// The builders every window makes its controls with: each control named as the window has it, placed in
// twips (1440 to the inch, as the label they stand for is measured) and turned into pixels at the screen's
// logical resolution; colours and sizes set the one way.

#include "model/Units.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <variant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kavrel {

// What a QLineEdit takes off its width before its text: its own margins (2 pixels a side) and the cursor.
constexpr int kLineEditTextMargins = 2 * 2 + 1;

inline int twipsToPixels(double twips, double dpi) { return qRound(twipsToDevice(twips, dpi)); }

// Left, top, width and height in twips, relative to the widget's parent.
void placeTwips(QWidget *w, int left, int top, int width, int height);
QRect twipsRect(const QWidget *w, int left, int top, int width, int height);

// "Text1(3)": the object name of entry i of a control array.
QString indexedName(const char *name, int i);

template <class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Text, caption and button text in one colour.
void setColour(QWidget *w, const QColor &colour);
void setPointSize(QWidget *w, double points);

QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
              int height, const QColor &colour = {});
QLineEdit *textBox(QWidget *parent, const QString &name, int left, int top, int width, int height);
// An editable drop-down box: free text allowed, nothing typed is added to the list by the box itself.
QComboBox *dropDown(QWidget *parent, const QString &name, int left, int top, int width, int height);
// Fills the list, then shows the given text: adding the first entry would show that entry instead.
void setEntries(QComboBox *c, const QStringList &entries, const QString &text);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                    int height);
QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                           int width, int height);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                    int height);
// A button a layout places.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
QListWidget *listBox(QWidget *parent, const QString &name, int left, int top, int width, int height);

// One row of a table of controls: the member the control is made into says its kind (label, text box,
// drop-down box, check box, option button, button).
struct Placement {
    std::variant<QLabel **, QLineEdit **, QComboBox **, QCheckBox **, QRadioButton **, QPushButton **> control;
    QString name;
    QString text; // a caption, or a text box's text; a drop-down box takes its text with its entries
    int left = 0; // twips, as for the builders above
    int top = 0;
    int width = 0;
    int height = 0;
    QColor colour{};
    QString tip{};
};

// Makes the controls in the order of the table, which is also the order they stack in.
void place(QWidget *parent, std::initializer_list<Placement> placements);

// Option buttons exclude each other within their array only: Qt's automatic exclusion would reach into the
// frames and take in the buttons of other arrays.
void exclusive(QWidget *owner, const QList<QRadioButton *> &buttons);
template <std::size_t N>
void exclusive(QWidget *owner, const std::array<QRadioButton *, N> &buttons)
{
    exclusive(owner, QList<QRadioButton *>(buttons.begin(), buttons.end()));
}

} // namespace kavrel
