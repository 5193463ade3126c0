#pragma once
// Files as the window tests write and read them. Header only: every tests/ui/support_*.cpp is linked into
// every ui test.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include "Cp932Files.h"
#include "HostTools.h"

#include <memory>

namespace kavrel::test {

// Every record of a CSV file as Python's csv module reads it (a reader sharing no code with ours), header
// first; empty when there is no file.
inline QList<QStringList> csvByPython(const QString &csvPath)
{
    if (!QFile::exists(csvPath))
        return {};
    const ToolRun python = runHostTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import csv, json, sys\n"
                                                                         "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                                                         "    print(json.dumps(list(csv.reader(f, strict=True))))"),
                                    csvPath});
    EXPECT_EQ(python.exitCode, 0) << python.err.toStdString();
    QList<QStringList> records;
    for (const QJsonValue &record : QJsonDocument::fromJson(python.out).array()) {
        QStringList fields;
        for (const QJsonValue &field : record.toArray())
            fields << field.toString();
        records << fields;
    }
    return records;
}

// One application for the run: made when the tests start, not at discovery, and gone before exit while
// Qt's own globals still live (a function-local static one crashes in its destructor).
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kavrel_ui_test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace kavrel::test
