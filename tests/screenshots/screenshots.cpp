// Takes the screenshots in docs/ on a real X screen (scripts/screenshots.sh runs it under Xvfb): the main window
// on the sample data, the preview opened from it, a message shown before the first question, the check of texts that run over, and a saved label
// recalled beside the print record.

#include "print/device/Fonts.h"
#include "store/DataFiles.h"
#include "store/PrintLog.h"
#include "store/SavedLabels.h"
#include "ui/Application.h"
#include "ui/Form1.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool grabScreen(const QString &path)
{
    QTest::qWait(900); // let the windows map, fit the frames they were given, and paint
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

template <class T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Three labels a shop keeps and three runs it printed in the week before.
void addSavedLabelsAndRecords(const QString &folder)
{
    using namespace kavrel;
    const store::SavedLabels labels(folder);
    LabelContent label;
    label.nameText = QStringLiteral("精　　米");
    label.row(1) = {QStringLiteral("新潟県"), QStringLiteral("コシヒカリ"), QStringLiteral("06年産"), {}, false};
    label.sellerName = QStringLiteral("有限会社 みのり米穀店");
    PrintOptions options;
    const struct {
        const char16_t *name;
        const char16_t *variety;
        const char16_t *content;
        bool small;
        QDateTime printed;
    } kept[] = {
        {u"精米 コシヒカリ 5 Kg", u"コシヒカリ", u"5 Kg", false, {QDate(2026, 12, 14), QTime(9, 12, 40)}},
        {u"精米 あきたこまち 2 Kg", u"あきたこまち", u"2 Kg", true, {QDate(2026, 12, 18), QTime(10, 3, 5)}},
        {u"精米 コシヒカリ 10 Kg", u"コシヒカリ", u"10 Kg", false, {QDate(2026, 12, 21), QTime(8, 45, 51)}},
    };
    for (const auto &k : kept) {
        label.row(1).variety = QString::fromUtf16(k.variety);
        label.netContent = QString::fromUtf16(k.content);
        options.smallSize = k.small;
        labels.save(QString::fromUtf16(k.name), label, options, k.small ? 3 : 1);
        label.dateText = k.small ? QStringLiteral("    08.12.中旬") : QStringLiteral("　令和8年12月中旬");
        store::appendPrintRecord(folder, store::printRecordOf(label, options, QStringLiteral("店頭プリンター"), k.printed));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SAMPLE_DATA_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    kavrel::setUpApplication(app);

    QTemporaryDir work;
    for (const QString &name : QDir(QString::fromLocal8Bit(argv[1])).entryList(QDir::Files))
        QFile::copy(QDir(QString::fromLocal8Bit(argv[1])).filePath(name), work.filePath(name));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    addSavedLabelsAndRecords(work.path());

    // The shop's printer, so the pictures do not depend on the queues of the machine taking them.
    kavrel::Form1Dependencies deps;
    deps.defaultPrinter = [] { return QStringLiteral("店頭プリンター"); };
    deps.printerCheck = [](const QString &name) { return name.isEmpty() ? QStringLiteral("プリンターがありません。") : QString(); };
    const std::unique_ptr<kavrel::Form1> window =
        kavrel::Form1::load(kavrel::store::DataDir(work.path()), QDate(2026, 12, 22), std::move(deps));
    if (!window)
        return 1;
    window->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft()); // as the program starts it
    window->show();
    bool ok = grabScreen(out.filePath(QStringLiteral("main-window.png")));

    child<QPushButton>(window.get(), "PreviewButton")->click();
    ok = grabScreen(out.filePath(QStringLiteral("preview.png"))) && ok;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PreviewWindow"))
            w->close();

    // A count that is not a number: the print button says so before any question.
    child<QComboBox>(window.get(), "Combo5")->setEditText(QStringLiteral("abc"));
    QTimer::singleShot(0, [&] {
        ok = grabScreen(out.filePath(QStringLiteral("message-count.png"))) && ok;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    child<QPushButton>(window.get(), "Command7")->click();

    // The first question with the printer and the label under its own text, beside the window.
    child<QComboBox>(window.get(), "Combo5")->setEditText(QStringLiteral("8"));
    child<QLineEdit>(window.get(), "Text1(1)")->setText(QStringLiteral("新潟県"));
    child<QLineEdit>(window.get(), "Text2(1)")->setText(QStringLiteral("コシヒカリ"));
    QTimer::singleShot(0, [&] {
        ok = grabScreen(out.filePath(QStringLiteral("first-question.png"))) && ok;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Cancel);
    });
    child<QPushButton>(window.get(), "Command7")->click();
    child<QLineEdit>(window.get(), "Text1(1)")->clear();
    child<QLineEdit>(window.get(), "Text2(1)")->clear();

    // A message too long for the label, and the raw-rice table left empty: listed before the first question,
    // in a box beside the fields it names, and marked in the preview.
    child<QComboBox>(window.get(), "Combo5")->setEditText(QStringLiteral("8"));
    child<QComboBox>(window.get(), "Combo1")->setEditText(
        QStringLiteral("開封後は涼しい所で保存し、お早めにお召し上がりください。"));
    QTimer::singleShot(0, [&] {
        ok = grabScreen(out.filePath(QStringLiteral("message-fit-check.png"))) && ok;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Cancel);
    });
    child<QPushButton>(window.get(), "Command7")->click();
    child<QPushButton>(window.get(), "PreviewButton")->click();
    ok = grabScreen(out.filePath(QStringLiteral("preview-fit-marks.png"))) && ok;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PreviewWindow"))
            w->close();
    child<QComboBox>(window.get(), "Combo1")->setEditText(QString());

    // A saved label recalled, and the print record beside it.
    child<QComboBox>(window.get(), "SavedLabelCombo")->setCurrentIndex(1);
    child<QPushButton>(window.get(), "RecallButton")->click();
    child<QPushButton>(window.get(), "PrintLogButton")->click();
    if (QWidget *log = window->printLogWindow())
        log->move(380, 40);
    ok = grabScreen(out.filePath(QStringLiteral("saved-labels-and-print-log.png"))) && ok;
    return ok ? 0 : 1;
}
