// The preview follows the window: a change of the label or the options after the preview opened is drawn at
// once, so its 印刷 and PDF保存 work on exactly what it shows.

#include "support_form1.h"

#include "HostTools.h"

#include "ui/PreviewWindow.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QPushButton>

using namespace kavrel;
using namespace kavrel::test;

namespace {

int textOps(const QList<SurfaceOp> &ops, const QString &text)
{
    return int(std::count_if(ops.cbegin(), ops.cend(),
                             [&](const SurfaceOp &op) {
                                 const auto *t = op.as<SurfaceOp::Text>();
                                 return t && t->text == text;
                             }));
}

} // namespace

using PreviewFollows = Form1Test;

TEST_F(PreviewFollows, ChangesAfterOpeningAreDrawnSavedAndPrinted)
{
    start();
    click(u"PreviewButton"_qs);
    QPointer<PreviewWindow> preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    int paints = 0;
    QObject::connect(preview->previewWidget(), &QPrintPreviewWidget::paintRequested, [&] { ++paints; });

    // The label and the options, changed in the main window with the preview open.
    QApplication::setActiveWindow(window.get());
    type(u"Text1(1)"_qs, u"新潟県"_qs);
    click(u"Check9"_qs); // frameless
    click(u"Option1(6)"_qs); // start place 6: two labels
    QCoreApplication::processEvents();
    EXPECT_GE(paints, 1) << "the page was not drawn again";
    EXPECT_EQ(preview->outcome().label.row(1).origin, u"新潟県"_qs);
    EXPECT_TRUE(preview->outcome().options.frameless);
    EXPECT_EQ(preview->outcome().options.labelCount, u"2"_qs);

    // PDF保存 writes what is shown.
    const QString pdf = path(u"shown.pdf"_qs);
    ASSERT_EQ(preview->writePdf(pdf), QString());
    const ToolRun pdftotext = runHostTool(u"pdftotext"_qs, {pdf, u"-"_qs});
    ASSERT_EQ(pdftotext.exitCode, 0) << pdftotext.err.toStdString();
    const QString text = QString::fromUtf8(pdftotext.out);
    EXPECT_EQ(text.count(u"新潟県"_qs), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(u"販売者0"_qs)) << "frameless prints no seller";

    // 印刷 prints the same two frameless labels.
    QTest::mouseClick(preview->findChild<QPushButton *>(u"Print"_qs), Qt::LeftButton);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(textOps(jobs.back().ops, u"新潟県"_qs), 2);
    EXPECT_EQ(textOps(jobs.back().ops, u"販売者0"_qs), 0);

    // A count that cannot print turns the page into the reason, and back.
    QApplication::setActiveWindow(window.get());
    type(u"Combo5"_qs, u"abc"_qs);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->outcome().refused());
    EXPECT_FALSE(preview->findChild<QPushButton *>(u"SavePdf"_qs)->isEnabled());
    type(u"Combo5"_qs, u"1"_qs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(preview->outcome().refused());
    EXPECT_TRUE(preview->findChild<QPushButton *>(u"SavePdf"_qs)->isEnabled());
    preview->close();
}

TEST_F(PreviewFollows, TheSheetIsShownOnceWithTheNumberOfSheetsAndSavedAsOftenAsItPrints)
{
    start();
    type(u"SheetsBox"_qs, u"5"_qs);
    click(u"PreviewButton"_qs);
    QPointer<PreviewWindow> preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    const auto sheetsShown = [&] { return preview->findChild<QLabel *>(u"Sheets"_qs)->text(); };
    EXPECT_EQ(preview->previewWidget()->pageCount(), 1);
    EXPECT_EQ(sheetsShown(), u"部数 5（このシートを5枚印刷します）"_qs);

    QApplication::setActiveWindow(window.get());
    type(u"SheetsBox"_qs, u"2"_qs);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheetsShown(), u"部数 2（このシートを2枚印刷します）"_qs);
    EXPECT_EQ(preview->previewWidget()->pageCount(), 1);

    // PDF保存 holds what 印刷 sends: both sheets.
    const QString pdf = path(u"two.pdf"_qs);
    ASSERT_EQ(preview->writePdf(pdf), QString());
    const ToolRun info = runHostTool(u"pdfinfo"_qs, {pdf});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression(u"Pages:\\s+2\\n"_qs)));
    preview->close();
}
