#include "ui/QtPrompts.h"

#include "ui/ScreenFit.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace kavrel {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    // Reached for None, and for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

// Eats the repeats of a held key, so a key held since before the box opened (Return on the print button)
// answers nothing; the first fresh press does.
class KeyRepeatsIgnored : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::ShortcutOverride;
        return key && static_cast<QKeyEvent *>(event)->isAutoRepeat();
    }
};

} // namespace

void setUpMessageBox(QMessageBox &box, const Prompt &prompt, const QString &fallbackTitle)
{
    box.setWindowTitle(prompt.title.isEmpty() ? fallbackTitle : prompt.title);
    box.setText(prompt.text);
    box.setIcon(boxIcon(prompt.icon));
    box.setWindowModality(Qt::ApplicationModal);
    switch (prompt.buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(prompt.cancelByDefault ? QMessageBox::Cancel : QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(prompt.cancelByDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    // Qt wraps a box's text at about 500 px whatever the screen; a line that names the printer and the label
    // reads better whole, so the text may take up to half the screen before it wraps.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() / 2 : 500;
        int widest = 0;
        for (const QString &line : prompt.text.split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(std::min(widest + 2, room));
    }
    auto *repeats = new KeyRepeatsIgnored(&box);
    box.installEventFilter(repeats);
    for (QWidget *child : box.findChildren<QWidget *>())
        child->installEventFilter(repeats);
}

PromptAnswer answerFor(int button, PromptButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        // The set of buttons matters only here: a result that is none of the three above becomes
        // No for a Yes/No prompt and Cancel for the others.
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }
}

PromptAnswer QtPrompts::ask(const Prompt &prompt)
{
    // A box without a title of its own carries the program's name, as the window does.
    const QString fallback = m_parent ? m_parent->window()->windowTitle() : QStringLiteral("精米表示 Kavrel");
    QMessageBox box(m_parent);
    setUpMessageBox(box, prompt, fallback);
    // Beside the window, not over the fields the question names.
    if (m_parent && m_parent->window()->isVisible()) {
        box.adjustSize();
        if (const QScreen *screen = m_parent->window()->screen()) {
            const QMargins frame(4, 30, 4, 4); // before the box is shown its frame is not known
            box.move(placeBeside(m_parent->window()->frameGeometry(), box.size().grownBy(frame),
                                 screen->availableGeometry())
                     + QPoint(frame.left(), frame.top()));
        }
    }
    return answerFor(box.exec(), prompt.buttons);
}

std::optional<QString> QtPrompts::askText(const TextPrompt &prompt)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(prompt.title);
    dialog.setLabelText(prompt.text);
    dialog.setTextValue(prompt.proposal);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancelling gives nullopt, while accepting an empty line gives an empty string; callers can
    // tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::askFolder(const FolderPrompt &prompt)
{
    const QString picked = QFileDialog::getExistingDirectory(m_parent, prompt.title, prompt.start);
    if (picked.isEmpty())
        return std::nullopt;
    return picked;
}

std::optional<QString> QtPrompts::askSaveFile(const SaveFilePrompt &prompt)
{
    const QString picked = QFileDialog::getSaveFileName(m_parent, prompt.title, prompt.proposal, prompt.filter);
    if (picked.isEmpty())
        return std::nullopt;
    return picked;
}

} // namespace kavrel
