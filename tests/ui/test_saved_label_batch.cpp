// A label saved by the window prints from a script: kavrel-batch labels/<name>.json --pdf gives the page the
// window's print button gives, pixel for pixel, for the sheets whose drawing differs most.

#include "HostTools.h"
#include "Printers.h"
#include "support_form1.h"

#include "print/device/QtPrinterSurface.h"

#include <QImage>
#include <QProcess>

using namespace kavrel;
using namespace kavrel::test;

namespace {

QProcess::ExitStatus runProgram(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    // A program gets 60 seconds. These checks do not stop the test, so a failed run is reported
    // together with the page comparison that follows.
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.exitStatus();
}

// The first page at 50 dpi in grey.
QImage rendered(const QString &pdf)
{
    // Cuts off ".pdf". With -singlefile pdftoppm adds no page number, so window.pdf becomes
    // window.pgm and batch.pdf becomes batch.pgm, and the two never overwrite each other.
    const QString stem = pdf.chopped(4);
    const ToolRun r = runHostTool(u"pdftoppm"_qs, {u"-r"_qs, u"50"_qs, u"-gray"_qs, u"-singlefile"_qs, pdf, stem});
    EXPECT_EQ(r.exitCode, 0) << "pdftoppm: " << r.err.toStdString();
    return QImage(stem + u".pgm"_qs);
}

bool hasInk(const QImage &image)
{
    // One pixel darker than mid grey is enough. The test needs this because two blank pages would
    // also compare as equal.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

class SavedLabelFromAScript : public Form1Test {
protected:
    Form1Dependencies dependenciesPrintingToPdf()
    {
        Form1Dependencies deps = dependencies();
        // The window prints through a real QtPrinterSurface on its own printer, so redirecting
        // that printer to a PDF captures the page. The return type is written out because
        // make_unique gives a pointer to the derived class.
        deps.surfaceFactory = [](QPrinter &printer) {
            return std::unique_ptr<PrintSurface>(std::make_unique<QtPrinterSurface>(printer));
        };
        return deps;
    }
};

TEST_F(SavedLabelFromAScript, PrintsTheWindowsPage)
{
    const struct {
        const char *name;
        std::vector<Step> compose;
    } cases[] = {
        {"blend with a bracketed row",
         {{Do::Click, "Check1"}, {Do::Pick, "List3", 0}, {Do::Click, "Text1(2)"}, {Do::Pick, "List1", 2},
          {Do::Click, "Text4(2)"}, {Do::Pick, "List3", 4}, {Do::Click, "Text1(3)"}, {Do::Pick, "List1", 3},
          {Do::Click, "Text4(3)"}, {Do::Pick, "List3", 6}, {Do::Click, "Check4"}, {Do::Click, "Option2(1)"}}},
        {"ten-label sheet of brown rice",
         {{Do::Click, "Check8"}, {Do::Type, "Combo6", u"玄　　米"_qs}, {Do::Click, "Text2(1)"}, {Do::Pick, "List1", 1}}},
        {"small size, right side, frameless",
         {{Do::Click, "Check10"}, {Do::Click, "Option3(2)"}, {Do::Click, "Check9"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The data files are written again and the window is loaded anew for each case, so no
        // choice made in one case carries over. The labels folder is not cleared, which is why a
        // saved label can already be there.
        files.write(dir.path());
        window = Form1::load(store::DataDir(dir.path()), QDate::currentDate(), dependenciesPrintingToPdf());
        ASSERT_TRUE(window);
        ASSERT_TRUE(showSettled(*window));
        run(c.compose);
        // The queued text answers the question for a name and so gives labels/label.json. The
        // answers must be queued before the click that asks.
        prompts.queueText(u"label"_qs);
        prompts.queue(PromptAnswer::Yes); // saving over the previous case's label
        click(u"SaveLabelButton"_qs);
        ASSERT_TRUE(QFile::exists(path(u"labels/label.json"_qs)));

        const QString windowPdf = path(u"window.pdf"_qs);
        // The redirection must come before the click on Command7, which prints. The label was
        // saved just before from the same state, so both pages start from the same choices.
        printToPdf(window->printer(), windowPdf);
        click(u"Command7"_qs);
        window.reset();
        // In the first case there is no earlier label to replace, so the queued Yes may be left
        // over. Starting with new prompts keeps it from answering a question in the next case.
        prompts = ScriptedPrompts();

        const QString batchPdf = path(u"batch.pdf"_qs);
        // The program is given the saved file and nothing from the window, so whatever the page
        // needs must have survived the save.
        runProgram(QStringLiteral(KAVREL_BINARY_DIR "/src/batch/kavrel-batch"),
                   {path(u"labels/label.json"_qs), u"--pdf"_qs, batchPdf});
        const QImage fromWindow = rendered(windowPdf);
        const QImage fromScript = rendered(batchPdf);
        ASSERT_FALSE(fromWindow.isNull());
        EXPECT_TRUE(hasInk(fromWindow));
        // Sizes are compared separately because unequal sizes already make the images unequal;
        // this tells a wrong sheet or orientation from a difference in drawing.
        EXPECT_EQ(fromWindow.size(), fromScript.size());
        EXPECT_TRUE(fromWindow == fromScript) << "the pages differ";
    }
}

} // namespace
