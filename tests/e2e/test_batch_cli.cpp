// kavrel-batch as a program: its exit status, its messages, and that nothing is printed unless it says so.

#include "e2e/support_e2e.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

class BatchCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString label(const char *json, const QString &name = QStringLiteral("label.json"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir dir;
};

int count(const Dump &dump, const QString &kind)
{
    return int(dump.kinds.count(kind));
}

TEST_F(BatchCli, BadInputExitsWithTwoNamingTheFaultAndPrintsNothing)
{
    const QString good = label(R"({"nameText": "精　　米"})", QStringLiteral("good.json"));
    const struct {
        const char *what;
        QStringList arguments;
        QString inMessage;
    } cases[] = {
        {"not JSON", {label("{nameText", QStringLiteral("a.json")), QStringLiteral("--pdf"), pdf()}, "a.json: not JSON"},
        {"a field of the wrong type", {label(R"({"isBlend": 1})", QStringLiteral("b.json")), QStringLiteral("--pdf"), pdf()},
         "\"isBlend\""},
        {"an unknown field", {label(R"({"rows": [{"kind": 1}]})", QStringLiteral("c.json")), QStringLiteral("--dump")},
         "\"rows[0].kind\": unknown field"},
        {"a label file that is not there", {dir.filePath(QStringLiteral("none.json")), QStringLiteral("--dump")},
         "cannot read " + dir.filePath(QStringLiteral("none.json"))},
        {"a PDF that cannot be written", {good, QStringLiteral("--pdf"), dir.filePath(QStringLiteral("no/such/dir/out.pdf"))},
         "no/such/dir/out.pdf"},
        {"a printer that does not exist",
         {good, QStringLiteral("--printer"), QStringLiteral("kavrel-no-such-queue"), QStringLiteral("--log-folder"), dir.path()},
         "no printer named \"kavrel-no-such-queue\""},
        {"no output chosen", {good}, "give exactly one of --pdf, --printer and --dump"},
        {"two outputs", {good, QStringLiteral("--dump"), QStringLiteral("--pdf"), pdf()}, "give exactly one of"},
        {"no label file", {QStringLiteral("--pdf"), pdf()}, "give exactly one label file"},
        {"an unknown option", {good, QStringLiteral("--pfd"), pdf()}, "pfd"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = runBatch(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.inMessage))
            << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(pdf())) << c.what;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("print-log.csv")))) << c.what << ": nothing was sent";
    }
}

TEST_F(BatchCli, ARefusalExitsWithOneAndPrintsNothing)
{
    // The ten-label sheet has no room for a second raw rice.
    const QString path = label(R"({"tenPerSheet": true, "isMultiple": true, "rows": [{}, {"origin": "架空県"}]})");
    for (const QStringList &output : {QStringList{QStringLiteral("--pdf"), pdf()}, QStringList{QStringLiteral("--dump")}}) {
        const ProcessResult r = runBatch(QStringList{path} + output);
        EXPECT_EQ(r.exitCode, 1) << output.first();
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.contains(QStringLiteral("A4-8枚シールに交換。"))) << err;
        EXPECT_TRUE(err.contains(QStringLiteral("原料玄米欄が3行の場合、A4-10枚シールでは印刷できません。"))) << err;
        EXPECT_TRUE(r.out.isEmpty()) << output.first();
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

TEST_F(BatchCli, RunsThePrintButtonsRoad)
{
    const struct {
        const char *what;
        const char *json;
        int orientation;
        int frames;            // one box per label, or per small half
        const char *mustShow;  // printed within some text of the run
    } cases[] = {
        {"brown rice takes the brown-rice heading", R"({"nameText": "玄　　米", "labelCount": "1"})", 1, 1, "調製時期"},
        {"the count is trimmed to the places after the start place", R"({"startPosition": 3, "labelCount": "8"})", 1, 5,
         "精米時期"},
        {"blend labels", R"({"isBlend": true, "rawRiceHeader": "ブレンド米", "labelCount": "8"})", 1, 6, "使用割合"},
        {"the ten-label sheet", R"({"tenPerSheet": true, "labelCount": "10"})", 1, 10, "精米時期"},
        {"one small half for side L, whatever the count", R"({"smallSize": true, "smallSide": 1, "labelCount": "5"})", 2, 1,
         "名  称"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = runBatch({label(c.json), QStringLiteral("--dump")});
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err.toStdString();
        const Dump dump = parseDump(r.out);
        EXPECT_EQ(dump.kinds.value(0), QStringLiteral("Orientation")) << c.what;
        EXPECT_EQ(dump.orientation, c.orientation) << c.what;
        EXPECT_EQ(count(dump, QStringLiteral("Box")), c.frames) << c.what;
        EXPECT_EQ(dump.kinds.mid(dump.kinds.size() - 2), (QStringList{QStringLiteral("NewPage"), QStringLiteral("EndDoc")}))
            << c.what;
        EXPECT_TRUE(std::any_of(dump.texts.begin(), dump.texts.end(),
                                [&](const DumpText &t) { return t.text.contains(QString::fromUtf8(c.mustShow)); }))
            << c.what;
    }
}

TEST_F(BatchCli, ARunThatDrawsNothingWritesNoFile)
{
    // A count of 0 is refused before anything is drawn, with the reason.
    const ProcessResult r = runBatch({label(R"({"labelCount": "0"})"), QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf())) << "a blank sheet was made";
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("枚数が「0」"))) << r.err.toStdString();
}

} // namespace
