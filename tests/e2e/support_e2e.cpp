/*
 * Starts programs as child processes and turns what they print into values the tests can compare.
 * kavrel-batch goes through runTool, poppler's tools through runPoppler; the parsers then read the
 * captured output. Trouble is recorded as a non-fatal test failure, so the caller still gets a
 * result back and the test goes on.
 */
#include "e2e/support_e2e.h"

#include "HostTools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace e2e {

QString batchProgram()
{
    return QStringLiteral(KAVREL_BINARY_DIR "/src/batch/kavrel-batch");
}

ProcessResult runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessResult result;
    // The result keeps exit code -1 here, so a test that expects 0, 1 or 2 fails on that too.
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " << program << " (build kavrel-batch and install poppler-utils): "
                      << process.errorString();
        return result;
    }
    // End of input for the child: one that reads its standard input would otherwise wait until the
    // time limit below.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << program << " did not finish";
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
#ifdef _WIN32
    // A Windows program ends its messages' lines with CR LF.
    result.err.replace("\r\n", "\n");
#endif
    // A crashed process has no exit code worth comparing; -1 is none of the statuses the tests
    // expect.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

ProcessResult runBatch(const QStringList &arguments)
{
    return runTool(batchProgram(), arguments);
}

// Fields are split at tabs and empty ones are kept, so a Text line with an empty text still has
// its six fields. A line of a kind not named here leaves its trace only in kinds, which is where
// the tests count boxes.
Dump parseDump(const QByteArray &utf8)
{
    Dump dump;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(u'\t');
        dump.kinds << f.at(0);
        if (f.at(0) == u"Orientation")
            dump.orientation = f.value(1).toInt();
        else if (f.at(0) == u"Width")
            dump.width = f.value(1).toDouble();
        else if (f.at(0) == u"Height")
            dump.height = f.value(1).toDouble();
        else if (f.at(0) == u"Text" && f.size() == 6)
            dump.texts << DumpText{f[1].toDouble(), f[2].toDouble(), f[3], f[4].toDouble(), f[5]};
        else if (f.at(0) == u"Text")
            ADD_FAILURE() << "a Text line without six fields: " << line;
    }
    return dump;
}

namespace {
ProcessResult runPoppler(const QString &program, const QStringList &arguments)
{
    const kavrel::test::ToolRun run = kavrel::test::runHostTool(program, arguments);
    if (!run.started)
        ADD_FAILURE() << "cannot start " << program << " (install poppler-utils)";
    return {run.exitCode, run.out, run.err};
}
} // namespace

QList<PdfWord> pdfWords(const QString &pdf)
{
    const ProcessResult r = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<PdfWord> words;
    QXmlStreamReader xml(r.out);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word") {
            const auto a = xml.attributes();
            // The attributes are converted first: readElementText moves the reader on to the
            // closing tag.
            PdfWord w{a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble(), a.value(QLatin1String("xMax")).toDouble(),
                      a.value(QLatin1String("yMax")).toDouble(), {}};
            w.text = xml.readElementText();
            words << w;
        }
    }
    // atEnd is also true after a parse error, so without this check output cut off halfway would
    // pass for a short list of words.
    EXPECT_FALSE(xml.hasError()) << xml.errorString();
    return words;
}

namespace {
QString pdfInfo(const QString &pdf)
{
    const ProcessResult r = runPoppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}
} // namespace

int pdfPageCount(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(pdfInfo(pdf));
    // -1 stands for a missing Pages line and so differs from any real count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pdfPageSize(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                      QRegularExpression::MultilineOption)
                       .match(pdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QList<PdfFont> pdfFonts(const QString &pdf)
{
    const ProcessResult r = runPoppler(QStringLiteral("pdffonts"), {pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<PdfFont> fonts;
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    // Two header lines; then name, type words, encoding, emb, sub, uni, object id.
    static const QRegularExpression row(QStringLiteral("^(?:[A-Z]{6}\\+)?(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    // A row such as "ABCDEF+Mincho CID TrueType Identity-H yes yes yes 12 0" gives Mincho,
    // embedded. The type and encoding may hold spaces, so the pattern is anchored on the three
    // yes/no columns and the two numbers at the end.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const auto m = row.match(lines.at(i));
        if (m.hasMatch())
            fonts << PdfFont{m.captured(1), m.captured(2) == u"yes"};
        else
            ADD_FAILURE() << "unread pdffonts line: " << lines.at(i);
    }
    return fonts;
}

} // namespace e2e
