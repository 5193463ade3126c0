// The check before the first question, through the real window: a text that runs out of its cell and a
// character no label face draws are listed first, the user goes back or prints anyway; the shipped samples
// pass on every sheet kind.

#include "support_form1.h"

#include "print/JobChecks.h"
#include "ui/PreviewWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>

using namespace kavrel;
using namespace kavrel::test;

namespace {

const QString kCheckTitle = QStringLiteral("印刷前の確認");
// The sample seller's address until it was made to fit.
const QString kLongAddress = QStringLiteral("〒000-0001　青葉県若葉市本町１丁目２番３号");

struct SheetCase {
    const char *name;
    const char *tick; // the box that chooses the sheet kind, none for the eight-label sheet
    const char *sheet;
    const char *firstQuestion;
};

const SheetCase kSheets[] = {
    {"eight", nullptr, "A4-8枚", "A4-8枚シールをプリンターに用意して下さい。"},
    {"six blend", "Check1", "A4-6枚", "カッコ書き箇所をチェックしていますか？ 使用割合は正しいですか？"},
    {"ten", "Check8", "A4-10枚", "A4-10枚シールをプリンターに用意して下さい。"},
    {"small", "Check10", "小サイズ16枚", "8枚×2での印刷をします。 プリンターにセットして下さい。"},
};

void PrintTo(const SheetCase &c, std::ostream *os) { *os << c.name; }

bool drewText(const std::vector<RecordedJob> &jobs)
{
    for (const RecordedJob &job : jobs)
        for (const SurfaceOp &op : job.ops)
            if (op.is<SurfaceOp::Text>())
                return true;
    return false;
}

// Commits text as an input method does, surrogate pairs whole.
void commit(QWidget *w, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    w->setFocus(Qt::MouseFocusReason);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

class PrintChecks : public Form1Test, public ::testing::WithParamInterface<SheetCase> {
protected:
    void chooseSheet()
    {
        if (GetParam().tick)
            click(QString::fromUtf8(GetParam().tick));
    }
};

} // namespace

// The address as long as the one shipped before: listed with its field, the sheet and the millimetres,
// before the first question. Cancel (the default) goes back with nothing printed; OK prints as usual.
TEST_P(PrintChecks, AnAddressThatRunsOverIsListedBeforeTheFirstQuestion)
{
    files.sellers[0].address = kLongAddress;
    start();
    chooseSheet();

    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    ASSERT_EQ(prompts.asked.size(), 1);
    const Prompt &check = prompts.asked[0];
    EXPECT_EQ(check.title, kCheckTitle);
    EXPECT_EQ(check.icon, PromptIcon::Exclamation);
    EXPECT_EQ(check.buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(check.cancelByDefault);
    EXPECT_TRUE(check.text.contains(QStringLiteral("（%1）").arg(QString::fromUtf8(GetParam().sheet)))) << check.text.toStdString();
    static const QRegularExpression addressLine(QStringLiteral("・販売者の2行目（住所）：\\d+\\.\\d mm はみ出します"));
    EXPECT_TRUE(addressLine.match(check.text).hasMatch()) << check.text.toStdString();
    EXPECT_FALSE(drewText(jobs));

    prompts.asked.clear();
    click("Command7");
    ASSERT_GE(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[0].title, kCheckTitle);
    EXPECT_EQ(prompts.asked[1].text.section(u'\n', 0, 0), QString::fromUtf8(GetParam().firstQuestion));
    EXPECT_TRUE(drewText(jobs));
}

// A character outside the label faces, typed into a label field, is named with its field before the first
// question, in the same list as a text that runs over.
TEST_P(PrintChecks, ACharacterNoFaceDrawsIsNamedWithItsField)
{
    files.sellers[0].address = kLongAddress;
    start();
    chooseSheet();
    commit(control("Text1(1)"), QStringLiteral("𠮷野"));
    commit(control("Combo6"), QStringLiteral("精米😀"));

    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    ASSERT_EQ(prompts.asked.size(), 1);
    const QString text = prompts.asked[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("・名称：「…米😀」の8文字目（U+1F600）"))) << text.toStdString();
    const bool small = QString::fromUtf8(GetParam().name) == u"small"_qs;
    // The small size prints the origin inside its one raw-rice line.
    // Named in the text of its box with its place there (the blend's row 1 already holds 国内産).
    const QRegularExpression origin(small ? QStringLiteral("・原料玄米（産地・品種・産年の1行）：「[^」]*𠮷野")
                                          : QStringLiteral("・産地（1行目）：「[^」]*𠮷野」の\\d文字目（U\\+20BB7）"));
    EXPECT_TRUE(origin.match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("販売者の2行目（住所）"))) << text.toStdString();
    EXPECT_FALSE(drewText(jobs));
}

// On a printer of 100 dpi a text measures a little wider than at the PDF's 1200 dpi: an address of so many
// kanji runs over at the one and fits at the other, or runs over by other millimetres. The preview finds what
// the print button asks about, not what 1200 dpi would find.
TEST_P(PrintChecks, ThePreviewFindsWhatThePrintButtonAsksAboutAtThePrintersResolution)
{
    start();
    chooseSheet();
    window->printer().setResolution(100);
    const QString sheet = QString::fromUtf8(GetParam().sheet);
    const auto questionText = [&](const JobFindings &findings) {
        return findingsQuestion(findings, sheet).value_or(Prompt{}).text;
    };
    const auto questionAt = [&](int dpi) {
        return questionText(checkJob(window->labelContent(), window->printOptions(), LabelFaceMeasure(dpi)).findings);
    };
    auto *address = qobject_cast<QLineEdit *>(control("Text7"));
    for (int n = 1; n <= 40 && questionAt(100) == questionAt(1200); ++n)
        address->setText(QString(n, QChar(0x672C))); // 本
    ASSERT_NE(questionAt(100), questionAt(1200)) << "no address measures apart at the two resolutions";

    click("PreviewButton");
    const PreviewWindow *preview = window->findChild<PreviewWindow *>();
    ASSERT_TRUE(preview);
    const QString previewQuestion = questionText(preview->findings());
    EXPECT_NE(previewQuestion, questionAt(1200));

    prompts.queue(PromptAnswer::Cancel);
    click("Command7");
    ASSERT_FALSE(prompts.asked.isEmpty());
    const Prompt &asked = prompts.asked[0];
    EXPECT_EQ(asked.title == kCheckTitle ? asked.text : QString(), previewQuestion) << asked.text.toStdString();
}

// What the shop gets on its first start: every sample seller with every sample message and the single
// table from the sample lists fits, so the first print asks only the usual questions.
TEST_P(PrintChecks, TheSampleFilesFit)
{
    loadFilesOf(QStringLiteral(KAVREL_SOURCE_DIR "/data"));
    if (HasFatalFailure())
        return;
    window->show();
    chooseSheet();
    fillRawRice(); // the samples hold no raw rice: the clerk picks it
    click("Command7");
    ASSERT_FALSE(prompts.asked.isEmpty());
    EXPECT_EQ(prompts.asked[0].text.section(u'\n', 0, 0), QString::fromUtf8(GetParam().firstQuestion));

    const store::DataDir data(dir.path());
    const store::SellerRegister sellers = data.loadRegister().value.sellers;
    const QStringList messages = data.loadMessages().value;
    const store::StoredList origins = data.loadOrigins().value;
    const store::StoredList varieties = data.loadVarieties().value;
    const LabelFaceMeasure measure;
    const auto expectFits = [&](const LabelContent &label, const PrintOptions &options, const QString &what) {
        const JobFindings found = checkJob(label, options, measure).findings;
        for (const TextOverrun &o : found.overruns)
            ADD_FAILURE() << what.toStdString() << ": " << fieldName(o.text.field).toStdString() << " 「"
                          << o.text.text.toStdString() << "」 " << o.over() << " twips over";
        for (const MissingGlyph &m : found.missing)
            ADD_FAILURE() << what.toStdString() << ": " << m.characters.toStdString();
    };
    for (const int font : {0, 1}) {
        click(QStringLiteral("Option2(%1)").arg(font));
        for (const store::Seller &seller : sellers) {
            window->showSeller(seller);
            for (const QString &message : messages) {
                control<QComboBox>("Combo1")->setEditText(message);
                expectFits(window->labelContent(), window->printOptions(), seller.name + u' ' + message);
            }
        }
        // The single table: each origin with the first variety, each variety with the first origin.
        LabelContent label = window->labelContent();
        for (int i = 0; i < store::kListSize; ++i) {
            label.row(1).origin = origins[i];
            label.row(1).variety = varieties[0];
            expectFits(label, window->printOptions(), origins[i]);
            label.row(1).origin = origins[0];
            label.row(1).variety = varieties[i];
            expectFits(label, window->printOptions(), varieties[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySheet, PrintChecks, ::testing::ValuesIn(kSheets),
                         [](const auto &info) {
                             QString name = QString::fromUtf8(info.param.name);
                             return name.remove(u' ').toStdString();
                         });

// What the law requires on the bag, left empty, is named in the check before the first question, as a text
// that runs over is; the frameless label carries no seller, so an empty seller is not named there.
TEST_F(Form1Test, EmptyRequiredFieldsAreNamedBeforePrinting)
{
    const struct {
        const char *what;
        std::vector<Step> steps;
        QStringList named; // in the check's text; empty: no check at all
        bool noSeller = false;
    } cases[] = {
        {"empty raw-rice table", {}, {u"原料玄米（どの行にも産地がありません）"_qs}},
        {"a variety without its origin", {{Do::Type, "Text2(1)", u"コシヒカリ"_qs}}, {u"原料玄米"_qs}},
        {"filled", {{Do::Type, "Text1(1)", u"新潟県"_qs}}, {}},
        {"blank content and date",
         {{Do::Type, "Text1(1)", u"新潟県"_qs}, {Do::Type, "Combo3", u" "_qs}, {Do::Type, "Combo4", u"x"_qs},
          {Do::Key, "Combo4", int(Qt::Key_Backspace)}},
         {u"・内容量"_qs, u"・精米時期"_qs}},
        {"framed label without its seller", {{Do::Type, "Text1(1)", u"新潟県"_qs}}, {u"・販売者名"_qs}, true},
        {"frameless label without a seller", {{Do::Type, "Text1(1)", u"新潟県"_qs}, {Do::Click, "Check9"}}, {}, true},
    };
    const store::Seller seller = files.sellers[0];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        files.sellers[0] = c.noSeller ? store::Seller{} : seller;
        start();
        prompts.asked.clear();
        run(c.steps);
        const size_t before = jobs.size();
        prompts.queue(PromptAnswer::Cancel);
        click("Command7");
        ASSERT_FALSE(prompts.asked.isEmpty());
        const Prompt &first = prompts.asked[0];
        if (c.named.isEmpty()) {
            EXPECT_NE(first.title, kCheckTitle) << first.text.toStdString();
            continue;
        }
        EXPECT_EQ(first.title, kCheckTitle);
        EXPECT_TRUE(first.cancelByDefault);
        for (const QString &name : c.named)
            EXPECT_TRUE(first.text.contains(name)) << first.text.toStdString();
        EXPECT_EQ(jobs.size(), before) << "Cancel goes back to the window";
    }
}
