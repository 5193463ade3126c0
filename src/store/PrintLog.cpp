#include "store/PrintLog.h"

#include "model/PrintRules.h"
#include "model/Sheet.h"
#include "model/TextNumbers.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace kavrel::store {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
// Years of records stay far below this; a file beyond it is not ours.
constexpr qint64 kMaxLogBytes = 64 * 1024 * 1024;

Status cannotAppend(const QString &why)
{
    return {QStringLiteral("印刷記録「%1」に書き込めませんでした：%2。この印刷は記録されていません。"
                           "空き容量と書き込みの権限を確かめて下さい。")
                .arg(kPrintLogFile, why)};
}

bool needsQuotes(const QString &field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n') ||
           (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
}

} // namespace

PrintRecord printRecordOf(const LabelContent &label, const PrintOptions &options, const QString &printer,
                          const QDateTime &when)
{
    PrintRecord record;
    record.when = when;
    record.printer = printer;
    record.sheet = sheetKind(label, options);
    record.smallSide = options.smallSide;
    record.startPlace = options.startPosition + 1;
    record.count = std::max(0, int(leadingNumber(options.labelCount)));
    record.label = printedLabel(label, record.sheet);
    record.sheets = std::max(1, sheetCount(options));
    return record;
}

QStringList printLogHeader()
{
    QStringList header{u"日時"_qs, u"プリンター"_qs, u"シート"_qs, u"開始位置"_qs, u"枚数"_qs, u"名称"_qs};
    for (int i = 1; i <= 5; ++i)
        header << QStringLiteral("産地%1").arg(i) << QStringLiteral("品種%1").arg(i) << QStringLiteral("産年%1").arg(i)
               << QStringLiteral("使用割合%1").arg(i);
    header << u"内容量"_qs << u"日付見出し"_qs << u"日付"_qs << u"販売者"_qs << u"部数"_qs;
    return header;
}

QStringList printRecordFields(const PrintRecord &r)
{
    QStringList fields{r.when.toString(u"yyyy/MM/dd HH:mm:ss"_qs), r.printer, sheetName(r.sheet, SheetNaming::side(r.smallSide)),
                       QString::number(r.startPlace), QString::number(r.count), r.label.nameText};
    for (const RawRiceRow &row : r.label.rows)
        fields << row.origin << row.variety << row.cropYear << row.share;
    fields << r.label.netContent << r.label.dateCaption << r.label.dateText << r.label.sellerName
           << QString::number(r.sheets);
    return fields;
}

QByteArray csvRecord(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString &f = fields[i];
        if (needsQuotes(f))
            line += u'"' + QString(f).replace(u'"', u"\"\""_qs) + u'"';
        else
            line += f;
    }
    line += u"\r\n"_qs;
    return line.toUtf8();
}

Result<QList<QStringList>> parseCsv(const QByteArray &bytes, const QString &fileName)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes);
    if (decoder.hasError())
        return {{}, QStringLiteral("「%1」はUTF-8として読めません。").arg(fileName)};

    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool fieldOpen = false;  // something of the current record was read
    int line = 1;
    int quoteLine = 0; // where the open quote began
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            fieldOpen = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            fieldOpen = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldOpen = false;
            ++line;
        } else {
            field += c;
            fieldOpen = true;
        }
    }
    if (quoted)
        return {{}, QStringLiteral("「%1」の %2 行目で引用符（\"）が閉じていません。").arg(fileName).arg(quoteLine)};
    // The last record may lack its line end (a file cut short, or edited by hand).
    if (fieldOpen) {
        record << field;
        records << record;
    }
    return {records, {}};
}

Status appendPrintRecord(const QString &folder, const PrintRecord &record)
{
    const QString path = QDir(folder).filePath(kPrintLogFile);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return cannotAppend(QStringLiteral("普通のファイルではありません"));

    platform::Opened opened = platform::openForAppending(path);
    if (opened.error.failed())
        return cannotAppend(platform::reasonOf(opened.error));
    platform::File &file = opened.file;
    const platform::File::Status status = file.status();
    if (status.error.failed())
        return cannotAppend(platform::reasonOf(status.error));
    const qint64 before = status.size;
    QByteArray bytes;
    if (before == 0) {
        bytes = kBom + csvRecord(printLogHeader());
    } else {
        // Saved again from a spreadsheet in another encoding: lines of ours would garble it. Just opened, the
        // file is read from its start.
        QByteArray head(kBom.size(), Qt::Uninitialized);
        const platform::File::Transfer t = file.read(head.data(), head.size());
        if (t.error.failed() || t.bytes != head.size() || head != kBom)
            return {QStringLiteral("印刷記録「%1」がUTF-8（BOM付き）以外の形式で保存し直されているため、この印刷を"
                                   "記録できませんでした。ファイルの名前を変えるか別の場所に移すと、次の印刷から新しい"
                                   "記録が始まります。")
                        .arg(kPrintLogFile)};
    }
    bytes += csvRecord(printRecordFields(record));

    // One write for the whole line, so a second copy appending at the same moment never splits it; what a
    // failure leaves half written is cut off again.
    const auto undo = [&](const platform::SystemError &error) {
        file.truncate(before);
        return cannotAppend(platform::reasonOf(error));
    };
    qint64 done = 0;
    while (done < bytes.size()) {
        const platform::File::Transfer t = file.write(bytes.constData() + done, bytes.size() - done);
        if (t.error.failed())
            return undo(t.error);
        if (t.bytes == 0)
            return undo(platform::errorOfCause(platform::Cause::InputOutput));
        done += t.bytes;
    }
    if (const platform::SystemError e = file.syncData(); e.failed())
        return undo(e);
    if (const platform::SystemError e = file.close(); e.failed())
        return cannotAppend(platform::reasonOf(e));
    return {};
}

Result<QList<QStringList>> readPrintLog(const QString &folder)
{
    const QString path = QDir(folder).filePath(kPrintLogFile);
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, {}};
    if (!info.isFile())
        return {{}, QStringLiteral("印刷記録「%1」を読み込めません：普通のファイルではありません。").arg(kPrintLogFile)};
    platform::Opened opened = platform::openForReading(path);
    if (opened.error.failed())
        return {{}, QStringLiteral("印刷記録「%1」を読み込めません：%2。").arg(kPrintLogFile, platform::reasonOf(opened.error))};
    if (opened.file.status().size > kMaxLogBytes)
        return {{}, QStringLiteral("印刷記録「%1」が大きすぎて読み込めません。古い記録を別のファイルに移して下さい。")
                        .arg(kPrintLogFile)};
    QByteArray bytes;
    char chunk[65536];
    // What a failing read leaves out is left out of the records, as Qt's readAll() left it.
    for (platform::File::Transfer t; (t = opened.file.read(chunk, sizeof chunk)).bytes > 0;)
        bytes.append(chunk, t.bytes);
    Result<QList<QStringList>> parsed = parseCsv(bytes);
    if (parsed.ok() && !parsed.value.isEmpty() && parsed.value.first() == printLogHeader())
        parsed.value.removeFirst();
    return parsed;
}

} // namespace kavrel::store
