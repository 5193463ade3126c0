// The program as a shop uses it, measured from inside: the real main window on the data files of a folder,
// shown, one eight-label sheet printed to a PDF file through the real message boxes (answered OK as soon as
// they show) and the real printer surface, events processed; then the process's peak memory.
// Usage: probe_window [DATA_FOLDER [OUT.pdf]]   (defaults: the working folder, probe.pdf in it)
// Prints key=value lines: first_print_ms (last confirmation answered to the job handed over, the process's
// first print), vmhwm_kib, vmrss_kib, pdf_bytes, widgets, questions.

#include "window_support.h"

#include "ui/QtPrompts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

using namespace kavrel;

namespace {

qint64 statusKib(const QByteArray &status, const char *key)
{
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class SignalFirstPaint : public QObject {
public:
    explicit SignalFirstPaint(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        }
        return false;
    }

private:
    QEventLoop &m_loop;
};

void processEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int fail(const QString &message)
{
    std::fputs(qUtf8Printable(u"probe_window: "_qs + message + u'\n'), stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication(app);
    const QStringList args = QCoreApplication::arguments();
    const QString dir = args.size() > 1 ? args.at(1) : QDir::currentPath();
    const QString pdf = args.size() > 2 ? args.at(2) : QDir(dir).filePath(u"probe.pdf"_qs);
    QFile::remove(pdf);

    bench::TimedPrompts prompts;
    bench::AnswerMessageBoxes answering;
    Form1Dependencies deps;
    deps.prompts = &prompts;
    deps.defaultPrinter = bench::aPrintQueue;
    deps.surfaceFactory = bench::pdfSurfaceFactory(pdf);
    QString error;
    QtPrompts startBoxes;
    prompts.inner = &startBoxes;
    const std::unique_ptr<Form1> window = Form1::load(store::DataDir(dir), QDate::currentDate(), deps, &error);
    if (!window)
        return fail(error);
    // The boxes the window itself would make: parented to it.
    QtPrompts boxes(window.get());
    prompts.inner = &boxes;

    QEventLoop painted;
    SignalFirstPaint signal(painted);
    window->installEventFilter(&signal);
    window->show();
    warmUpLabelFacesAfterStart(); // as the program does
    painted.exec();

    bench::typeSampleLabel(*window);
    const int askedBefore = prompts.asked;
    bench::pressPrint(*window);
    const qint64 printNs = prompts.nsecsSinceLastAnswer();
    const int questions = prompts.asked - askedBefore;
    if (questions == 0)
        return fail(u"the print button asked nothing"_qs);
    if (prompts.last.icon == PromptIcon::Stop)
        return fail(u"the print failed: "_qs + prompts.last.text);
    const qint64 pdfBytes = QFileInfo(pdf).size();
    if (pdfBytes <= 0)
        return fail(u"no PDF was written to "_qs + pdf);

    processEventsFor(200);

    QFile statusFile(u"/proc/self/status"_qs);
    if (!statusFile.open(QIODevice::ReadOnly))
        return fail(u"cannot read /proc/self/status"_qs);
    const QByteArray status = statusFile.readAll();

    std::printf("first_print_ms=%.3f\n", printNs / 1e6);
    std::printf("vmhwm_kib=%lld\n", statusKib(status, "VmHWM:"));
    std::printf("vmrss_kib=%lld\n", statusKib(status, "VmRSS:"));
    std::printf("pdf_bytes=%lld\n", pdfBytes);
    std::printf("widgets=%lld\n", qlonglong(window->findChildren<QWidget *>().size() + 1));
    std::printf("questions=%d\n", questions);
    return 0;
}
