#include "ui/Controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kavrel {

void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(w, left, top, width, height));
}

// Horizontal and vertical resolution are applied separately. Position and size are each rounded on
// their own: at 96 dpi, left 100 and width 100 give 7 and 7, ending at pixel 14, while a neighbour
// at left 200 starts at pixel 13.
QRect twipsRect(const QWidget *w, int left, int top, int width, int height)
{
    const double dx = w->logicalDpiX();
    const double dy = w->logicalDpiY();
    return {twipsToPixels(left, dx), twipsToPixels(top, dy), twipsToPixels(width, dx), twipsToPixels(height, dy)};
}

QString indexedName(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void setColour(QWidget *w, const QColor &colour)
{
    // Works on a copy of the palette, so the other roles keep their colours. No colour group is
    // named, so a disabled control takes this colour too.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void setPointSize(QWidget *w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
              int height, const QColor &colour)
{
    auto *l = named(new QLabel(caption, parent), name);
    placeTwips(l, left, top, width, height);
    // The default colour is invalid and leaves the palette as it is.
    if (colour.isValid())
        setColour(l, colour);
    return l;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *t = named(new QLineEdit(parent), name);
    placeTwips(t, left, top, width, height);
    return t;
}

QComboBox *dropDown(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *c = named(new QComboBox(parent), name);
    // Must come before setCompleter, which Qt ignores on a box without a line edit.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // completion would change what the user types
    placeTwips(c, left, top, width, height);
    return c;
}

// The current index stays at the first entry whatever text is shown, so read the text, not the
// index.
void setEntries(QComboBox *c, const QStringList &entries, const QString &text)
{
    c->clear();
    c->addItems(entries);
    c->setEditText(text);
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                    int height)
{
    auto *c = named(new QCheckBox(caption, parent), name);
    placeTwips(c, left, top, width, height);
    return c;
}

QRadioButton *optionButton(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                           int width, int height)
{
    auto *o = named(new QRadioButton(caption, parent), name);
    placeTwips(o, left, top, width, height);
    return o;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                    int height)
{
    QPushButton *b = button(parent, name, caption);
    placeTwips(b, left, top, width, height);
    return b;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

QListWidget *listBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *l = named(new QListWidget(parent), name);
    placeTwips(l, left, top, width, height);
    return l;
}

namespace {

QWidget *make(QWidget *parent, QLabel **slot, const Placement &p)
{
    return *slot = label(parent, p.name, p.text, p.left, p.top, p.width, p.height);
}

QWidget *make(QWidget *parent, QLineEdit **slot, const Placement &p)
{
    *slot = textBox(parent, p.name, p.left, p.top, p.width, p.height);
    if (!p.text.isEmpty())
        (*slot)->setText(p.text);
    return *slot;
}

QWidget *make(QWidget *parent, QComboBox **slot, const Placement &p)
{
    return *slot = dropDown(parent, p.name, p.left, p.top, p.width, p.height);
}

QWidget *make(QWidget *parent, QCheckBox **slot, const Placement &p)
{
    return *slot = checkBox(parent, p.name, p.text, p.left, p.top, p.width, p.height);
}

QWidget *make(QWidget *parent, QRadioButton **slot, const Placement &p)
{
    return *slot = optionButton(parent, p.name, p.text, p.left, p.top, p.width, p.height);
}

QWidget *make(QWidget *parent, QPushButton **slot, const Placement &p)
{
    return *slot = button(parent, p.name, p.text, p.left, p.top, p.width, p.height);
}

} // namespace

void place(QWidget *parent, std::initializer_list<Placement> placements)
{
    for (const Placement &p : placements) {
        QWidget *made = std::visit([&](auto slot) { return make(parent, slot, p); }, p.control);
        if (p.colour.isValid())
            setColour(made, p.colour);
        if (!p.tip.isEmpty())
            made->setToolTip(p.tip);
    }
}

void exclusive(QWidget *owner, const QList<QRadioButton *> &buttons)
{
    // The group is exclusive by default. The owner deletes it but the buttons still belong to
    // their parents; a button added to a second group leaves the first.
    auto *group = new QButtonGroup(owner);
    for (QRadioButton *b : buttons)
        group->addButton(b);
}

} // namespace kavrel
