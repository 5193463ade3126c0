// Saves that fail where the operating system fails them: the fault library (tests/faultfs, loaded with
// LD_PRELOAD; this program loads it into itself) lets the first N bytes written under the working folder
// through and then fails write() like a full disk, or fails one fdatasync(), close() or rename(). Every writer
// the user can reach is driven through the real windows for every N and every such call: each time the
// folder must stay byte for byte as it was, the Japanese error must be shown, and the windows must go on
// with what was typed, so that the next try saves it.

#include "support_form1.h"

#include "ui/Form2.h"
#include "ui/Form3.h"
#include "ui/PreviewWindow.h"

#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

using namespace kavrel;
using namespace kavrel::test;

namespace {

struct FaultLibrary {
    void (*arm)(const char *, const char *, long long, int) = nullptr;
    void (*disarm)() = nullptr;
    long (*hits)() = nullptr;
};

const FaultLibrary &faults()
{
    static const FaultLibrary lib{
        reinterpret_cast<void (*)(const char *, const char *, long long, int)>(dlsym(RTLD_DEFAULT, "faultfs_arm")),
        reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "faultfs_disarm")),
        reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "faultfs_hits"))};
    return lib;
}

// Every file of the folder, hidden ones too, with its bytes: a temporary file left behind counts as a change.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QFileInfo(path).fileName()] = fileBytes(path);
    }
    return files;
}

// One thing the user saves: how to make a change worth saving, how to save it, and what is then on disk.
struct Writer {
    const char *name;
    QString title;    // of the error message
    QString fileName; // named in it
    QStringList written;
};

enum class Point { Write, Sync, Close, Rename };
const char *callName(Point p)
{
    switch (p) {
    case Point::Write: return "write";
    case Point::Sync: return "sync";
    case Point::Close: return "close";
    case Point::Rename: return "rename";
    }
    return "";
}

class SaveFaults : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        ASSERT_TRUE(faults().arm) << "the fault library is not loaded";
        // The lock file and the PDF's folder are the working folder too; the PDF replaces an earlier one.
        start();
        writeBytes(path(u"labels.pdf"_qs), "%PDF earlier");
    }
    void TearDown() override
    {
        faults().disarm();
        preview.clear();
        Form1Test::TearDown();
    }

    Form2 *form2() { return window->listEditor(); }
    Form3 *form3() { return window->sellerRegister(); }

    template <class T = QWidget>
    static T *inside(QWidget *w, const char *name)
    {
        T *c = w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        if (!c)
            ADD_FAILURE() << "no " << name;
        return c;
    }

    // Makes a change that the writer then saves; the editing windows stay open from here on.
    void change(const QString &writer)
    {
        if (writer == u"settings") {
            window->findChild<QScrollBar *>(u"HScroll1"_qs)->setValue(7);
        } else if (writer == u"lists") {
            click(u"Command1"_qs);
            ASSERT_TRUE(form2() && form2()->isVisible());
            inside<QLineEdit>(form2(), "Text1(5)")->setText(u"岩手県"_qs);
        } else if (writer == u"register") {
            click(u"Command9"_qs);
            ASSERT_TRUE(form3() && form3()->isVisible());
            inside<QLineEdit>(form3(), "Text2(1)")->setText(u"岩手県盛岡市１－１"_qs);
        } else if (writer == u"messages") {
            type(u"Combo1"_qs, u"本日精米"_qs);
            click(u"Command4"_qs); // leaving the box registers the message (answered Yes)
            ASSERT_TRUE(window->messagesChanged());
        } else if (writer == u"pdf") {
            preview = openPreviewWindow(window->labelContent(), window->printOptions(), {}, prompts, window.get());
            ASSERT_TRUE(preview);
            preview->setPdfPathChooser([this](QWidget *, const QString &) { return path(u"labels.pdf"_qs); });
        }
        prompts.asked.clear();
    }

    // Saves as the user does; true when the save went through.
    bool save(const QString &writer)
    {
        if (writer == u"settings") {
            click(u"Command8"_qs);
        } else if (writer == u"lists") {
            QTest::mouseClick(inside<QPushButton>(form2(), "Command1"), Qt::LeftButton);
        } else if (writer == u"register") {
            QTest::mouseClick(inside<QPushButton>(form3(), "Command1"), Qt::LeftButton);
        } else if (writer == u"messages") {
            prompts.queue(PromptAnswer::Cancel); // asked only when the save failed: stay
            const bool closed = window->close();
            if (closed)
                return true;
            // The Cancel was not used up when nothing was asked.
            return false;
        } else if (writer == u"pdf") {
            return preview->savePdf();
        }
        return prompts.asked.isEmpty();
    }

    // The window and what was typed are still there.
    void expectGoingOn(const QString &writer)
    {
        EXPECT_TRUE(window->isVisible());
        if (writer == u"lists") {
            ASSERT_TRUE(form2());
            EXPECT_TRUE(form2()->isVisible());
            EXPECT_EQ(inside<QLineEdit>(form2(), "Text1(5)")->text(), u"岩手県"_qs);
        } else if (writer == u"register") {
            ASSERT_TRUE(form3());
            EXPECT_TRUE(form3()->isVisible());
            EXPECT_EQ(inside<QLineEdit>(form3(), "Text2(1)")->text(), u"岩手県盛岡市１－１"_qs);
        } else if (writer == u"pdf") {
            EXPECT_TRUE(preview && preview->isVisible());
        } else if (writer == u"messages") {
            EXPECT_TRUE(messageEntries().contains(u"本日精米"_qs));
        }
    }

    QStringList messageEntries() { return entriesOf(control(u"Combo1"_qs)); }

    QPointer<PreviewWindow> preview;
};

struct SweepCase {
    const char *writer;
    Point point;
    QString title;
    QStringList files; // the files the save replaces, in the order it writes them
};

void PrintTo(const SweepCase &c, std::ostream *os) { *os << c.writer << " / " << callName(c.point); }

class SaveFaultSweep : public SaveFaults, public ::testing::WithParamInterface<SweepCase> {};

const QString kPdf = u"labels.pdf"_qs;

const SweepCase kSweeps[] = {
    {"settings", Point::Write, u"記憶設定"_qs, {u"set.data"_qs}},
    {"settings", Point::Sync, u"記憶設定"_qs, {u"set.data"_qs}},
    {"settings", Point::Close, u"記憶設定"_qs, {u"set.data"_qs}},
    {"settings", Point::Rename, u"記憶設定"_qs, {u"set.data"_qs}},
    {"lists", Point::Write, u"産地・品種"_qs, {u"santi.data"_qs, u"hinsyu.data"_qs}},
    {"lists", Point::Sync, u"産地・品種"_qs, {u"santi.data"_qs, u"hinsyu.data"_qs}},
    {"lists", Point::Close, u"産地・品種"_qs, {u"santi.data"_qs, u"hinsyu.data"_qs}},
    {"lists", Point::Rename, u"産地・品種"_qs, {u"santi.data"_qs, u"hinsyu.data"_qs}},
    {"register", Point::Write, u"販売者登録"_qs, {u"namae.data"_qs}},
    {"register", Point::Sync, u"販売者登録"_qs, {u"namae.data"_qs}},
    {"register", Point::Close, u"販売者登録"_qs, {u"namae.data"_qs}},
    {"register", Point::Rename, u"販売者登録"_qs, {u"namae.data"_qs}},
    {"messages", Point::Write, u"終了"_qs, {u"mess1.data"_qs}},
    {"messages", Point::Sync, u"終了"_qs, {u"mess1.data"_qs}},
    {"messages", Point::Close, u"終了"_qs, {u"mess1.data"_qs}},
    {"messages", Point::Rename, u"終了"_qs, {u"mess1.data"_qs}},
    {"pdf", Point::Write, u"PDF保存"_qs, {kPdf}},
    {"pdf", Point::Sync, u"PDF保存"_qs, {kPdf}},
    {"pdf", Point::Close, u"PDF保存"_qs, {kPdf}},
    {"pdf", Point::Rename, u"PDF保存"_qs, {kPdf}},
};

// The Japanese reason each fault point shows by default (ENOSPC for write, EIO for the others).
QString reasonFor(Point p)
{
    return p == Point::Write ? u"ディスクの空き容量が足りません（容量不足）"_qs
                             : u"ディスクの読み書きに失敗しました（入出力エラー）"_qs;
}

// For write, N is the byte budget; for the others, how many of those calls pass before one fails. N rises
// from 0 until a save goes through: every smaller N must have failed cleanly.
TEST_P(SaveFaultSweep, OldFilesStayWholeAndTheUserIsToldAtEveryPoint)
{
    const SweepCase &c = GetParam();
    const QString writer = QString::fromLatin1(c.writer);
    change(writer);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    const QByteArray folder = QFile::encodeName(dir.path());

    long long n = 0;
    int failures = 0;
    for (;; ++n) {
        prompts.asked.clear();
        faults().arm(folder.constData(), callName(c.point), n, 0);
        const bool saved = save(writer);
        const long hits = faults().hits();
        faults().disarm();
        if (saved) {
            EXPECT_EQ(hits, 0) << "a save that hit a fault reported success, N = " << n;
            break;
        }
        ++failures;
        ASSERT_GT(hits, 0) << "failed without a fault, N = " << n;
        ASSERT_EQ(snapshot(dir.path()), before) << "the folder changed, N = " << n;
        ASSERT_EQ(prompts.asked.size(), 1) << "N = " << n;
        const Prompt &shown = prompts.asked[0];
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.icon, writer == u"messages" ? PromptIcon::Exclamation : PromptIcon::Stop);
        EXPECT_TRUE(shown.text.contains(reasonFor(c.point))) << shown.text.toStdString();
        const bool namesAFile = std::any_of(c.files.begin(), c.files.end(),
                                            [&](const QString &f) { return shown.text.contains(u"「"_qs + f) || shown.text.contains(f + u"」"_qs); });
        EXPECT_TRUE(namesAFile) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains(u"No space"_qs) || shown.text.contains(u"Input/output"_qs));
        expectGoingOn(writer);
        if (HasFailure())
            return;
    }
    // The last N let everything through: the new files are whole and hold the change.
    qsizetype total = 0;
    for (const QString &f : c.files)
        total += QFileInfo(dir.filePath(f)).size();
    if (c.point == Point::Write)
        EXPECT_EQ(n, total) << "every byte budget below the files' size must fail";
    else
        EXPECT_EQ(n, c.files.size()) << "one call per file";
    EXPECT_EQ(failures, n);
    EXPECT_NE(snapshot(dir.path()), before);
    RecordProperty("cases", failures);
    std::printf("%s / %s: %d failing cases, files changed: 0\n", c.writer, callName(c.point), failures);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SaveFaultSweep, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<SweepCase> &info) {
                             return std::string(info.param.writer) + "_" + callName(info.param.point);
                         });

// What the system says becomes what the user reads, whatever the call.
TEST_F(SaveFaults, EachErrorNumberReadsInJapanese)
{
    const struct {
        int error;
        const char *call;
        QString reason;
    } cases[] = {
        {ENOSPC, "write", u"ディスクの空き容量が足りません（容量不足）"_qs},
        {EDQUOT, "write", u"使えるディスクの容量の上限を超えました（容量不足）"_qs},
        {EFBIG, "write", u"ファイルが大きすぎます"_qs},
        {EIO, "sync", u"ディスクの読み書きに失敗しました（入出力エラー）"_qs},
        {EACCES, "rename", u"書き込みの権限がありません"_qs},
        {EROFS, "rename", u"読み取り専用のディスクです（書き込みの権限がありません）"_qs},
        {EBUSY, "rename", u"ファイルがほかのプログラムに使われています"_qs},
        {ENOSYS, "close", u"システムのエラーです（エラー番号 38）"_qs},
    };
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray old = fileBytes(path(store::kSettingsFile));
    for (const auto &c : cases) {
        prompts.asked.clear();
        faults().arm(folder.constData(), c.call, 0, c.error);
        click(u"Command8"_qs);
        faults().disarm();
        ASSERT_EQ(prompts.asked.size(), 1) << c.error;
        EXPECT_EQ(prompts.asked[0].text.section(u'：', 1, 1).section(u'。', 0, 0), c.reason)
            << prompts.asked[0].text.toStdString();
        EXPECT_FALSE(prompts.asked[0].text.contains(QString::fromLocal8Bit(std::strerror(c.error))));
        EXPECT_EQ(fileBytes(path(store::kSettingsFile)), old);
    }
}

} // namespace

// Loads the fault library into this very program when it is not there yet.
int main(int argc, char **argv)
{
    if (!dlsym(RTLD_DEFAULT, "faultfs_arm") && !getenv("KAVREL_FAULTFS_TRIED")) {
        setenv("LD_PRELOAD", KAVREL_FAULTFS, 1);
        setenv("KAVREL_FAULTFS_TRIED", "1", 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    // Children (a printer helper, say) need not carry it.
    unsetenv("LD_PRELOAD");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
