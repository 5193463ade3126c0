// Small screens and clipping: every window opens whole on the screen it opens on (the 1366 x 768 of the shop,
// run by test_form1_screen_1366x768; the preview also on the offscreen platform's 800 x 600), and the texts
// and pickers of the main window show whole, with no frame line running under a control.

#include "support_form1.h"

#include "ui/PreviewWindow.h"
#include "ui/PrintLogWindow.h"
#include "ui/ScreenFit.h"

#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// With the cursor at its end, the whole text lies inside the box: nothing scrolled off either side.
void expectWholeText(const QLineEdit *box, const char *what)
{
    auto *e = const_cast<QLineEdit *>(box);
    e->setCursorPosition(int(e->text().size()));
    const int end = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int start = end - e->fontMetrics().horizontalAdvance(e->text());
    EXPECT_GE(start, 0) << what << ": the start of \"" << e->text().toStdString() << "\" is scrolled off";
    EXPECT_LE(end, e->width()) << what << ": the end is cut";
    e->setCursorPosition(0);
}

bool fitsTheScreen(const QWidget *w)
{
    return w->screen()->availableGeometry().contains(w->frameGeometry());
}

QString sizeOf(const QWidget *w)
{
    const QRect r = w->frameGeometry();
    return u"%1x%2 at %3,%4 on %5x%6"_qs.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())
        .arg(w->screen()->availableGeometry().width()).arg(w->screen()->availableGeometry().height());
}

} // namespace

using ScreenFit = Form1Test;

TEST_F(ScreenFit, EveryWindowFitsTheShopsScreen)
{
    if (QGuiApplication::primaryScreen()->size() != QSize(1366, 768))
        GTEST_SKIP() << "runs on a 1366 x 768 screen (test_form1_screen_1366x768)";
    start();
    EXPECT_TRUE(fitsTheScreen(window.get())) << "Form1 " << sizeOf(window.get()).toStdString();
    click(u"Command1"_qs);
    ASSERT_TRUE(window->listEditor());
    EXPECT_TRUE(fitsTheScreen(window->listEditor())) << "Form2 " << sizeOf(window->listEditor()).toStdString();
    click(u"Command9"_qs);
    ASSERT_TRUE(window->sellerRegister());
    EXPECT_TRUE(fitsTheScreen(window->sellerRegister())) << "Form3 " << sizeOf(window->sellerRegister()).toStdString();
    click(u"PrintLogButton"_qs);
    ASSERT_TRUE(window->printLogWindow());
    EXPECT_TRUE(fitsTheScreen(window->printLogWindow())) << "print record " << sizeOf(window->printLogWindow()).toStdString();
    // Each opens beside the main window, where the clerk can see both, not over its top-left corner.
    for (const QWidget *w : {static_cast<QWidget *>(window->listEditor()), static_cast<QWidget *>(window->sellerRegister()),
                             static_cast<QWidget *>(window->printLogWindow())})
        EXPECT_FALSE(w->frameGeometry().intersects(window->frameGeometry()))
            << w->objectName().toStdString() << " " << sizeOf(w).toStdString() << " over " << sizeOf(window.get()).toStdString();
}

TEST(WindowPlaces, BesideTheAnchorWhereThereIsRoom)
{
    const QRect screen(0, 0, 1366, 738);
    const struct {
        const char *what;
        QRect anchor;
        QSize frame;
        QPoint at;
    } cases[] = {
        {"room on the right", {0, 0, 560, 670}, {500, 400}, {560, 0}},
        {"room only on the left", {800, 50, 560, 670}, {500, 400}, {300, 50}},
        {"no room either side: the roomier side, over its bottom", {400, 0, 560, 670}, {700, 300}, {666, 370}},
        {"kept whole on the screen", {0, 600, 560, 670}, {500, 400}, {560, 338}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeBeside(c.anchor, c.frame, screen), c.at) << c.what;
}

// The preview asks for 760 x 960; on a lower screen it takes the screen's height, and 全体表示 then shows the
// whole page, its bottom row of labels included.
TEST_F(ScreenFit, ThePreviewFitsAndShowsTheWholePage)
{
    start();
    click(u"PreviewButton"_qs);
    auto *preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(fitsTheScreen(preview)) << sizeOf(preview).toStdString();
    QTest::mouseClick(preview->findChild<QPushButton *>(u"WholePage"_qs), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto *view = preview->previewWidget()->findChild<QGraphicsView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "the page does not fit the view";
    const QRect viewOnScreen(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
    EXPECT_TRUE(preview->screen()->availableGeometry().contains(viewOnScreen)) << "the view runs off the screen";
    preview->close();
}

TEST_F(ScreenFit, TextsAndPickersShowWhole)
{
    files.sellers[0].address = u"〒000-0001　青葉県若葉市本町１丁目２番３号"_qs; // the sample address
    files.varieties[4] = u"ミルキークイーン"_qs;
    start();

    click(u"Check8"_qs); // the ten-label sheet: 枚数 reads 10
    expectWholeText(control<QComboBox>(u"Combo5"_qs)->lineEdit(), "枚数");
    EXPECT_EQ(textOf(control(u"Combo5"_qs)), u"10"_qs);

    auto *address = control<QLineEdit>(u"Text7"_qs);
    expectWholeText(address, "seller's address");
    const QRect change = control(u"Command9"_qs)->geometry();
    for (const char *line : {"Text6", "Text7", "Text8"})
        EXPECT_FALSE(control(QString::fromLatin1(line))->geometry().intersects(change)) << line << " runs under 変更";
    // A longer one too, in a smaller size.
    window->showSeller({u"米穀店"_qs, u"〒000-0001　青葉県若葉市本町１丁目２番３号　若葉ビル１階"_qs, u"TEL 000-111-2222"_qs});
    expectWholeText(address, "long address");

    click(u"Text2(1)"_qs); // List1 takes the varieties
    auto *list = control<QListWidget>(u"List1"_qs);
    ASSERT_EQ(list->item(4)->text(), u"ミルキークイーン"_qs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "a horizontal scroll bar clips the entries";
    EXPECT_LE(list->visualItemRect(list->item(4)).width(), list->viewport()->width());
    EXPECT_TRUE(window->rect().contains(list->geometry()));
}

// The window's own drawing (its frames and lines) without the controls: no line may run under a control.
TEST_F(ScreenFit, NoFrameLineRunsUnderAControl)
{
    start();
    QImage own(window->size(), QImage::Format_RGB32);
    own.fill(Qt::white);
    window->render(&own, {}, {}, QWidget::DrawWindowBackground);
    for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        int lined = 0;
        const QRect r = w->geometry().intersected(own.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = own.pixelColor(x, y);
                lined += (c.red() + c.green() + c.blue() < 400 && c != window->palette().color(QPalette::Window));
            }
        EXPECT_EQ(lined, 0) << w->objectName().toStdString() << " lies over a frame line";
    }
}
