// The floor for the start-up time: a bare Qt program that shows one window of 120 widgets of the kinds the
// main window has (captions, text boxes, drop-downs, check and option buttons, buttons, a list, a scroll bar,
// group boxes), with Japanese captions, and quits right after its first paint, as kavrel does with
// bench/QuitAfterFirstPaint.cpp. No data files, no font substitutions, no translation: Qt alone.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <iterator>

namespace {

constexpr int kWidgets = 120; // counting the window itself and the group boxes

class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

enum class Kind { Label, LineEdit, ComboBox, CheckBox, RadioButton, PushButton, List, ScrollBar };

// One round of 40 in about the proportions of the main window: mostly captions, text boxes, check and option
// buttons, a few buttons and drop-downs, one list and one scroll bar.
constexpr Kind kRound[] = {
    Kind::Label,      Kind::LineEdit,    Kind::CheckBox,   Kind::LineEdit,   Kind::RadioButton, Kind::Label,
    Kind::LineEdit,   Kind::PushButton,  Kind::CheckBox,   Kind::LineEdit,   Kind::RadioButton, Kind::ComboBox,
    Kind::Label,      Kind::LineEdit,    Kind::CheckBox,   Kind::RadioButton, Kind::LineEdit,   Kind::Label,
    Kind::PushButton, Kind::List,        Kind::Label,      Kind::LineEdit,   Kind::CheckBox,    Kind::RadioButton,
    Kind::LineEdit,   Kind::Label,       Kind::PushButton, Kind::CheckBox,   Kind::RadioButton, Kind::LineEdit,
    Kind::ComboBox,   Kind::Label,       Kind::LineEdit,   Kind::CheckBox,   Kind::RadioButton, Kind::PushButton,
    Kind::Label,      Kind::ScrollBar,   Kind::LineEdit,   Kind::Label,
};

QWidget *makeWidget(int i, QWidget *parent)
{
    const QString caption = QStringLiteral("項目%1").arg(i);
    switch (kRound[i % std::size(kRound)]) {
    case Kind::Label:
        return new QLabel(caption, parent);
    case Kind::LineEdit:
        return new QLineEdit(caption, parent);
    case Kind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems({caption, QStringLiteral("国内産"), QStringLiteral("コシヒカリ")});
        return combo;
    }
    case Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case Kind::RadioButton:
        return new QRadioButton(caption, parent);
    case Kind::PushButton:
        return new QPushButton(caption, parent);
    case Kind::List: {
        auto *list = new QListWidget(parent);
        list->addItems({caption, QStringLiteral("北海道"), QStringLiteral("新潟県"), QStringLiteral("秋田県")});
        list->setMaximumHeight(60);
        return list;
    }
    case Kind::ScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("基準ウィンドウ"));
    auto *outer = new QGridLayout(&window);

    // Four group boxes hold the rest, so the tree has some depth as the real window's frames give it.
    constexpr int kGroups = 4;
    int made = 1 + kGroups;
    const int perGroup = (kWidgets - made) / kGroups;
    for (int g = 0; g < kGroups; ++g) {
        auto *group = new QGroupBox(QStringLiteral("枠%1").arg(g), &window);
        auto *grid = new QGridLayout(group);
        const int count = g == kGroups - 1 ? kWidgets - made : perGroup;
        for (int i = 0; i < count; ++i)
            grid->addWidget(makeWidget(made + i, group), i / 6, i % 6);
        made += count;
        outer->addWidget(group, g / 2, g % 2);
    }

    QuitAfterFirstPaint quitAfterFirstPaint;
    window.installEventFilter(&quitAfterFirstPaint);
    window.show();
    return app.exec();
}
