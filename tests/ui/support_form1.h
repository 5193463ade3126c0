#pragma once
// The main window under test: fixture files written with the store's writers into a temporary folder, the
// real window loaded from them and shown offscreen, message boxes and the printer answered by recorders, and
// real mouse and key input. Header only: every tests/ui/support_*.cpp is linked into every ui test.

#include "support_files.h"

#include "model/Prompts.h"
#include "print/device/Fonts.h"
#include "print/device/PrinterCheck.h"
#include "print/RecordingSurface.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/PrinterDialog.h"
#include "QtPrinting.h"
#include "ScriptedPrompts.h"
#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kavrel::test {

// Files a shop could have: named entries so a test can tell which list a pick came from.
struct FixtureFiles {
    store::Settings settings{QStringLiteral("0"), QStringLiteral("0"), false, false, false, 0, QStringLiteral("ブレンド米")};
    store::StoredList origins;
    store::StoredList varieties;
    store::SellerRegister sellers;
    QStringList messages{QStringLiteral("新米入荷しました。"), QStringLiteral("お早めにお召し上がり下さい。")};

    FixtureFiles()
    {
        origins[0] = QStringLiteral("国内産");
        origins[1] = QStringLiteral("北海道");
        origins[2] = QStringLiteral("新潟県");
        origins[3] = QStringLiteral("秋田県");
        varieties[0] = QStringLiteral("コシヒカリ");
        varieties[1] = QStringLiteral("あきたこまち");
        varieties[2] = QStringLiteral("ひとめぼれ");
        varieties[3] = QStringLiteral("ななつぼし");
        for (int i = 0; i < store::kSellerCount; ++i)
            sellers[i] = {QStringLiteral("販売者%1").arg(i), QStringLiteral("住所%1").arg(i),
                          QStringLiteral("TEL %1").arg(i)};
    }

    void write(const QString &dir) const
    {
        const store::DataDir data(dir);
        ASSERT_EQ(data.saveSettings(settings).error, QString());
        ASSERT_EQ(data.saveLists(origins, varieties, sellers[0]).error, QString());
        ASSERT_EQ(data.saveRegister(sellers).error, QString());
        ASSERT_EQ(data.saveMessages(messages).error, QString());
    }
};

// Remembers every printer it was shown and answers as told.
class RecordingPrinterDialog : public PrinterDialog {
public:
    std::optional<QString> choosePrinter(QPrinter &printer, QWidget *) override
    {
        shown.push_back(&printer);
        return answer ? std::optional<QString>(chosen) : std::nullopt;
    }
    bool answer = false;
    QString chosen; // the printer picked when answer is true
    std::vector<QPrinter *> shown;
};

// A print job as the window's surface recorded it, kept after the surface is gone.
struct RecordedJob {
    QPrinter *printer = nullptr;
    QList<SurfaceOp> ops;
};

class KeptSurface : public RecordingSurface {
public:
    KeptSurface(RecordedJob job, std::vector<RecordedJob> &jobs, QString error)
        : m_job(job), m_jobs(jobs), m_error(std::move(error))
    {
    }
    ~KeptSurface() override
    {
        m_job.ops = ops;
        m_jobs.push_back(m_job);
    }
    QString error() const override { return m_error; }

private:
    RecordedJob m_job;
    std::vector<RecordedJob> &m_jobs;
    QString m_error;
};

// The count list of a sheet: places down to 1.
inline QStringList counts(int from)
{
    QStringList list;
    for (int n = from; n >= 1; --n)
        list << QString::number(n);
    return list;
}

inline std::vector<Expect> rowShown(int row, bool origin, bool variety, bool cropYear, bool share)
{
    const auto name = [row](const char *column) { return QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row); };
    return {{name("Text1"), Is::Shown, origin},
            {name("Text2"), Is::Shown, variety},
            {name("Text3"), Is::Shown, cropYear},
            {name("Text4"), Is::Shown, share}};
}

inline std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An event sequence and the state it leaves.
struct SequenceCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<Expect> expected;
    int currentRow = -1; // -1: not looked at
    int pickerList = -1;
};

inline void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }

// Shows the window as the clerk gets it: active, and with what the start leaves until after its first paint
// done (the printer's name looked up).
inline bool showSettled(Form1 &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&] { return window.settled(); });
}

class Form1Test : public ::testing::Test, public WidgetDriver {
protected:
    QWidget *driven() const override { return window.get(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        if (window)
            window->hide();
        window.reset();
    }

    QString path(const QString &fileName) const { return dir.filePath(fileName); }

    // The data files of a folder (the shipped samples) in place of the fixture's, then the window loaded
    // from them, not shown.
    void loadFilesOf(const QString &folder)
    {
        for (const QFileInfo &f : QDir(folder).entryInfoList({"*.data"}))
            ASSERT_TRUE(QFile::copy(f.filePath(), path(f.fileName())));
        QString error;
        window = load(&error);
        ASSERT_TRUE(window) << error.toStdString();
    }

    Form1Dependencies dependencies()
    {
        return {&prompts, &printerDialog,
                [this](QPrinter &printer) {
                    return std::unique_ptr<PrintSurface>(
                        std::make_unique<KeptSurface>(RecordedJob{&printer, {}}, jobs, printerError));
                },
                [this](const QString &name) { return printerProblem(name, systemPrinters); },
                [this] { return chosenPrinter; }};
    }

    // Loads the window from the files already in the folder, without showing it.
    std::unique_ptr<Form1> load(QString *error = nullptr)
    {
        return Form1::load(store::DataDir(dir.path()), today, dependencies(), error);
    }

    // Writes the fixture files, loads the window, shows and activates it, so input reaches it.
    Form1 &start()
    {
        files.write(dir.path());
        QString error;
        window = load(&error);
        EXPECT_TRUE(window) << error.toStdString();
        if (!window)
            throw std::runtime_error("the window did not load");
        EXPECT_TRUE(showSettled(*window));
        return *window;
    }

    // A label with everything the law requires: the fixture's window starts with an empty raw-rice table.
    void fillRawRice() { run({{Do::Type, "Text1(1)", QStringLiteral("新潟県")}}); }

    Form1 &startFilled()
    {
        start();
        fillRawRice();
        return *window;
    }

    void runCase(const SequenceCase &c)
    {
        run(c.steps);
        check(c.expected);
        if (c.currentRow >= 0) {
            EXPECT_EQ(window->currentRow(), c.currentRow);
        }
        if (c.pickerList >= 0) {
            EXPECT_EQ(window->pickerList(), c.pickerList);
        }
    }

    QTemporaryDir dir;
    QDate today{2024, 3, 5};
    FixtureFiles files;
    ScriptedPrompts prompts;
    RecordingPrinterDialog printerDialog;
    std::vector<RecordedJob> jobs;
    QString printerError;
    // The print system as the window sees it: its default printer and those installed.
    QString chosenPrinter = QStringLiteral("店のプリンター");
    QStringList systemPrinters{QStringLiteral("店のプリンター")};
    std::unique_ptr<Form1> window;
};

} // namespace kavrel::test

