/*
 * Keeps the record of print runs in an SQLite database and turns it into CSV. An append first
 * takes in the CSV file of the earlier version, if there is one, then writes one row in a
 * transaction of its own; the reading calls page through, count or survey the rows. Each call
 * opens its own connection through openLog(), which checks that the file is ours before anything
 * is written and makes or extends the tables for a writer. The column names, the CSV header and
 * the record's fields are matched by position alone, so the three lists must change together.
 */
#include "store/PrintLog.h"

#include "model/PrintRules.h"
#include "model/Sheet.h"
#include "model/TextNumbers.h"
#include "platform/FileSystem.h"
#include "store/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace kavrel::store {

namespace {

// The UTF-8 byte-order mark: taken off when a CSV is parsed, put in front when one is written.
const QByteArray kBom("\xEF\xBB\xBF");
// Years of records in the old CSV file stay far below this; a file beyond it is not ours.
constexpr qint64 kMaxOldLogBytes = 64 * 1024 * 1024;
// "KAVL": tells our database from any other SQLite file.
constexpr qint64 kApplicationId = 0x4B41564C;
// How long a write waits for another copy's transaction (a print run takes milliseconds to record).
constexpr int kBusyMilliseconds = 20000;

// The database's column of each CSV column, in the CSV's order. 日時 is kept as ISO text with milliseconds,
// so that the text sorts as the time does.
const QStringList &columnNames()
{
    // Built once, on first use. The list has 31 names: 6 in front, 4 for each of the 5 rice rows,
    // and 5 at the end. A new name needs its partner at the same place in printLogHeader() and
    // printRecordFields().
    static const QStringList names = [] {
        QStringList n{u"printed_at"_qs, u"printer"_qs, u"sheet"_qs, u"start_place"_qs, u"label_count"_qs,
                      u"name"_qs};
        for (int i = 1; i <= 5; ++i)
            n << u"origin%1"_qs.arg(i) << u"variety%1"_qs.arg(i) << u"crop_year%1"_qs.arg(i) << u"share%1"_qs.arg(i);
        n << u"net_content"_qs << u"date_caption"_qs << u"date_text"_qs << u"seller"_qs << u"sheets"_qs;
        return n;
    }();
    return names;
}

const QString kCsvTime = u"yyyy/MM/dd HH:mm:ss"_qs;
const QString kStoredTime = u"yyyy-MM-ddTHH:mm:ss.zzz"_qs;

// Keeps the milliseconds, which the CSV form lacks: 09:30:00.250 is stored whole and shown by
// csvTime() as 09:30:00. Stored text that does not parse comes out of csvTime() empty.
QString storedTime(const QDateTime &when) { return when.toString(kStoredTime); }
QString csvTime(const QString &stored) { return QDateTime::fromString(stored, kStoredTime).toString(kCsvTime); }

QString fileNamed(const QString &name) { return u"印刷記録「%1」"_qs.arg(name); }

// What SQLite's primary result code says, in the words the data files use.
QString reasonOfSql(const QSqlError &error)
{
    // SQLite's extended codes carry the primary code in the low byte: 266, a failed read, gives
    // 10, the general input/output error. Without the mask such codes would fall to the default
    // text.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    using platform::Cause;
    // Goes through the platform's own error texts, so a full disk reads the same here as for a
    // plain file.
    const auto said = [](Cause c) { return platform::reasonOf(platform::errorOfCause(c)); };
    switch (code) {
    case 13: return said(Cause::DiskFull);     // SQLITE_FULL
    case 10: return said(Cause::InputOutput);  // SQLITE_IOERR
    case 3:                                    // SQLITE_PERM
    case 8:                                    // SQLITE_READONLY
    case 14: return said(Cause::NoPermission); // SQLITE_CANTOPEN
    case 7: return said(Cause::NoMemory);      // SQLITE_NOMEM
    case 5:                                    // SQLITE_BUSY
    case 6:                                    // SQLITE_LOCKED
        return u"ほかの画面か kavrel-batch が記録を書き込み中で、待っても終わりませんでした"_qs;
    default:
        return u"データベースのエラー（%1）"_qs.arg(error.nativeErrorCode().isEmpty() ? error.text()
                                                                                     : error.nativeErrorCode());
    }
}

// Damage is told apart from other failures because it gets its own message: the file has to be
// moved away, where the others are a matter of space, rights or waiting.
bool isDamage(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 11 || code == 26; // SQLITE_CORRUPT, SQLITE_NOTADB
}

// `damaged` picks between a broken file and a sound database of some other program; the advice
// that follows is the same for both.
QString notOurs(const QString &fileName, bool damaged)
{
    return (damaged ? u"%1が壊れているか、データベースではないファイルです。"_qs
                    : u"%1は、精米表示 Kavrel の印刷記録ではないデータベースです。"_qs)
               .arg(fileNamed(fileName)) +
           u"このファイルには手を付けていません。名前を変えるか別の場所に移すと、次の印刷から新しい記録が"
           u"始まります。"_qs;
}

// One connection, closed and forgotten when dropped: Qt keeps every connection under a name of its own.
class Connection {
public:
    // The counter is atomic, so connections made at the same time on different threads still get
    // different names. Reusing a name would replace the other connection in Qt's list.
    Connection()
        : m_name(u"kavrel-print-log-%1"_qs.arg(counter().fetch_add(1)))
    {
        db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, m_name);
    }
    ~Connection()
    {
        db.close();
        // The member must let go of the connection before removeDatabase(), or Qt still counts it
        // as in use. Queries hold it as well, so a QSqlQuery has to be declared after the
        // Connection it uses and so be gone first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would remove the same connection name a second time, under the feet of the first.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase db;

private:
    static std::atomic<int> &counter()
    {
        static std::atomic<int> n{0};
        return n;
    }
    QString m_name;
};

// A statement run to its end; the error when it failed.
QSqlError run(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    // SQLite reports bad SQL and missing tables or columns here already, so both steps need their
    // error checked.
    if (!query.prepare(sql))
        return query.lastError();
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        return query.lastError();
    // An error without a type, for which isValid() is false, means success; the callers chain
    // their steps on that.
    return {};
}

// For statements whose rows nobody needs. The query ends with this call, so it leaves no statement
// open on the connection.
QSqlError run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    return run(query, sql, values);
}

// Records kept before a column came stay valid with its default: one sheet per run.
QString columnType(const QString &column)
{
    // SQLite adds a NOT NULL column to a table with rows only if the column has a default, so each
    // type here carries one.
    return column == u"sheets"_qs ? u"INTEGER NOT NULL DEFAULT 1"_qs : u"TEXT NOT NULL DEFAULT ''"_qs;
}

// printed_at is the first name and is written out by hand without a default, hence mid(1). `run`
// is UNIQUE but may be NULL, and SQLite lets any number of NULLs stand in such a column; imported
// rows rely on that.
QString schemaSql()
{
    QString columns;
    for (const QString &c : columnNames().mid(1))
        columns += u", %1 %2"_qs.arg(c, columnType(c));
    return u"CREATE TABLE prints (id INTEGER PRIMARY KEY, run TEXT UNIQUE, printed_at TEXT NOT NULL%1)"_qs.arg(columns);
}

enum class Want { Read, Write };

// The journal mode is the file's own and stays once set. Setting it takes the whole file, and SQLite does not
// wait for a reader there as it does for a write, so the wait is here.
QSqlError useWriteAheadJournal(QSqlDatabase &db)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery q(db);
        QSqlError e = run(q, u"PRAGMA journal_mode=WAL"_qs);
        if (!e.isValid() && q.next() && q.value(0).toString() == u"wal"_qs)
            return {};
        const int code = e.nativeErrorCode().toInt() & 0xff;
        // Codes 5 and 6, busy and locked, are worth another try; any other error ends the loop at
        // once. When time runs out without an error, one with code 5 is made up, which
        // reasonOfSql() words as another copy still writing.
        if ((e.isValid() && code != 5 && code != 6) || waited.elapsed() > kBusyMilliseconds)
            return e.isValid() ? e : QSqlError(u"journal_mode"_qs, u"WAL"_qs, QSqlError::StatementError, u"5"_qs);
        QThread::msleep(5);
    }
}

// The database opened, checked to be ours and, for writing, made when missing. `absent` when there is none to
// read; error names the file and what to do.
struct Opened {
    // Owns the open database; queries on it must not outlive this object.
    std::unique_ptr<Connection> connection;
    bool absent = false;
    QString error;   // the whole message for a file that is not ours
    QString reason;  // or the reason a call failed
};

// Every access to the database comes through here. A caller looks at `absent`, `error` and
// `reason` before using the connection. Reading makes no tables and changes no journal mode; a
// writer gets a database with all the columns of columnNames().
Opened openLog(const QString &path, Want want)
{
    Opened o;
    const platform::Kind kind = platform::pathState(path).kind;
    // Returns before SQLite sees the path, since opening a missing database can leave an empty
    // file behind.
    if (kind == platform::Kind::Missing && want == Want::Read) {
        o.absent = true;
        return o;
    }
    // A folder or a device under this name is refused here with a clear reason, instead of a vague
    // SQLite code.
    if (kind != platform::Kind::Missing && kind != platform::Kind::File) {
        o.reason = u"普通のファイルではありません"_qs;
        return o;
    }
    o.connection = std::make_unique<Connection>();
    QSqlDatabase &db = o.connection->db;
    db.setDatabaseName(path);
    // Has to be set before open(), which is when Qt reads the options. From then on SQLite itself
    // waits up to this long for a lock.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_qs.arg(kBusyMilliseconds));
    if (!db.open()) {
        o.reason = reasonOfSql(db.lastError());
        return o;
    }
    // Sorts a failure into `error` or `reason` and moves `o` out, so it may be used just as the
    // value of a return; `o` is spent afterwards.
    const auto fail = [&](const QSqlError &e) {
        if (isDamage(e))
            o.error = notOurs(QDir(path).dirName(), true);
        else
            o.reason = reasonOfSql(e);
        return std::move(o);
    };
    // Identity first: anything else on a file not ours could write to it. One statement, so that both are read
    // from the same state of the file while another copy may be making it.
    const auto identity = [&](qint64 *id, qint64 *tables) -> QSqlError {
        QSqlQuery q(db);
        if (QSqlError e = run(q, u"SELECT (SELECT application_id FROM pragma_application_id), "
                                 u"(SELECT count(*) FROM sqlite_master)"_qs);
            e.isValid())
            return e;
        const bool read = q.next();
        *id = read ? q.value(0).toLongLong() : 0;
        *tables = read ? q.value(1).toLongLong() : 0;
        return {};
    };
    qint64 id = 0;
    qint64 tables = 0;
    if (QSqlError e = identity(&id, &tables); e.isValid())
        return fail(e);
    // Both zero means a file with nothing in it. An id of 0 with tables present is someone else's
    // database and falls through to the check further down.
    if (id == 0 && tables == 0) {
        // New, or a file a power cut left empty right after it was made.
        if (want == Want::Read) {
            // Closes the empty file; for a reader it is the same as no record at all.
            o.connection.reset();
            o.absent = true;
            return o;
        }
        // IMMEDIATE takes the write lock at once, so two copies cannot both find the file empty
        // and both create the tables.
        if (QSqlError e = run(db, u"BEGIN IMMEDIATE"_qs); e.isValid())
            return fail(e);
        // Another copy may have made it while this one waited.
        QSqlError e = identity(&id, &tables);
        // Looked up again under the lock. If another copy was quicker, `id` now holds its mark,
        // nothing is created, and the transaction commits empty.
        if (!e.isValid() && id == 0 && tables == 0) {
            // Tables and application id go into one transaction. A stop halfway leaves the file
            // empty, which the next writer fills, and not a half-made one that would be taken for
            // a foreign database.
            for (const QString &sql : {schemaSql(), u"CREATE INDEX prints_by_time ON prints (printed_at)"_qs,
                                       u"CREATE TABLE imports (sha256 TEXT PRIMARY KEY, file TEXT NOT NULL, "
                                       u"imported_at TEXT NOT NULL)"_qs,
                                       u"PRAGMA application_id=%1"_qs.arg(kApplicationId)})
                if (!e.isValid())
                    e = run(db, sql);
            id = kApplicationId;
        }
        if (!e.isValid())
            e = run(db, u"COMMIT"_qs);
        if (e.isValid()) {
            // Its result is not looked at: `e` already holds the failure to report, and there may
            // be no transaction left to undo.
            run(db, u"ROLLBACK"_qs);
            return fail(e);
        }
    }
    // Catches both another program's id and tables without any id. The connection is dropped,
    // leaving the file as it was found.
    if (id != kApplicationId) {
        o.error = notOurs(QDir(path).dirName(), false);
        o.connection.reset();
        return o;
    }
    // Every commit on the disk before it is reported, also in the write-ahead journal.
    if (QSqlError e = run(db, u"PRAGMA synchronous=FULL"_qs); e.isValid())
        return fail(e);
    if (want == Want::Write) {
        if (QSqlError e = useWriteAheadJournal(db); e.isValid())
            return fail(e);
        // Columns a later version added (a field of the record) are added to an older database.
        const QSqlRecord existing = db.record(u"prints"_qs);
        for (const QString &c : columnNames())
            if (existing.indexOf(c) < 0)
                if (QSqlError e = run(db, u"ALTER TABLE prints ADD COLUMN %1 %2"_qs.arg(c, columnType(c)));
                    e.isValid())
                    return fail(e);
    }
    return o;
}

// With 31 columns this gives 32 placeholders: one for `run`, then ", ?" 31 times. insertValues()
// returns its values in the same order.
QString insertSql()
{
    const QStringList &names = columnNames();
    return u"INSERT INTO prints (run, %1) VALUES (?%2)"_qs.arg(names.join(u", "_qs),
                                                              QString(u", ?"_qs).repeated(names.size()));
}

// Turns CSV-shaped fields into values to bind. Missing fields at the end are filled up, and the
// first field, the CSV time, gives way to the stored form.
QVariantList insertValues(const QString &runId, QStringList fields, const QString &stored)
{
    fields.resize(columnNames().size());
    fields[0] = stored;
    // No run id becomes NULL and not empty text, because UNIQUE would refuse the second empty
    // text.
    QVariantList values{runId.isEmpty() ? QVariant() : QVariant(runId)};
    // Qt binds a null QString as SQL NULL, which the NOT NULL columns would refuse, so it is
    // turned into empty text first.
    for (const QString &f : fields)
        values << (f.isNull() ? QString(u""_qs) : f);
    return values;
}

Status cannotAppend(const QString &why)
{
    return {u"%1に書き込めませんでした：%2。この印刷は記録されていません。空き容量と書き込みの権限を確かめて下さい。"_qs
                .arg(fileNamed(kPrintLogFile), why)};
}

// For failures before the import is committed: the old file is still in place under its own name,
// so the next call tries again.
QString cannotImport(const QString &why)
{
    return u"前の版の%1を取り込めませんでした：%2。ファイルはそのまま残してあり、新しい印刷は%3に記録されます。"
           u"表計算ソフトで直して保存し直すと、次に開いたときに取り込みます。"_qs
        .arg(fileNamed(kOldPrintLogFile), why, fileNamed(kPrintLogFile));
}

// Besides the characters CSV demands quotes for, a blank at either end asks for them, so that the
// blank is visibly part of the field.
bool needsQuotes(const QString &field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n') ||
           (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
}

// The first name of print-log-imported.csv, print-log-imported-2.csv, … that nothing uses.
QString freeImportedName(const QDir &dir)
{
    // The first name has no number, so counting starts at 2. Anything that is not Missing counts
    // as taken, a folder too.
    QString name = kImportedPrintLogFile;
    for (int n = 2; platform::pathState(dir.filePath(name)).kind != platform::Kind::Missing; ++n)
        name = QString(kImportedPrintLogFile).replace(u".csv"_qs, u"-%1.csv"_qs.arg(n));
    return name;
}

} // namespace

// Takes down what was printed, not what was typed: the label goes through printedLabel() for the
// sheet kind, which therefore has to be set first.
PrintRecord printRecordOf(const LabelContent &label, const PrintOptions &options, const QString &printer,
                          const QDateTime &when)
{
    PrintRecord record;
    record.when = when;
    record.printer = printer;
    record.sheet = sheetKind(label, options);
    record.smallSide = options.smallSide;
    // Places count from 0 in the options and from 1 in the record: 0 is stored as 1, 9 as 10.
    record.startPlace = options.startPosition + 1;
    // The count is free text; a negative number is recorded as 0.
    record.count = std::max(0, int(leadingNumber(options.labelCount)));
    record.label = printedLabel(label, record.sheet);
    record.sheets = std::max(1, sheetCount(options));
    return record;
}

// The order is that of columnNames(). importOldRecord() also compares old files with these texts,
// so a changed heading would make an old header line look like a print with an unreadable time.
QStringList printLogHeader()
{
    QStringList header{u"日時"_qs, u"プリンター"_qs, u"シート"_qs, u"開始位置"_qs, u"枚数"_qs, u"名称"_qs};
    for (int i = 1; i <= 5; ++i)
        header << QStringLiteral("産地%1").arg(i) << QStringLiteral("品種%1").arg(i) << QStringLiteral("産年%1").arg(i)
               << QStringLiteral("使用割合%1").arg(i);
    header << u"内容量"_qs << u"日付見出し"_qs << u"日付"_qs << u"販売者"_qs << u"部数"_qs;
    return header;
}

// The record in CSV form, one field for each heading. The time here has no milliseconds; append()
// hands the exact time over separately.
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
        // Quotes inside the field are doubled, so a"b is written as "a""b" and parseCsv() gives
        // a"b back.
        if (needsQuotes(f))
            line += u'"' + QString(f).replace(u'"', u"\"\""_qs) + u'"';
        else
            line += f;
    }
    line += u"\r\n"_qs;
    return line.toUtf8();
}

// Reads the text one character at a time, inside or outside quotes. The line a,"b,c" gives the two
// fields a and b,c. Fields are not trimmed and their number is not checked; that is left to the
// caller. On an error no records are returned.
Result<QList<QStringList>> parseCsv(const QByteArray &bytes, const QString &fileName)
{
    // The file's own byte-order mark is taken off here; one more is the first field's text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes);
    // The decoder is stateless, so a character cut off at the end of the bytes counts as an error
    // too, and is not held back for more input.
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
                // Two quotes in a row are one quote of the text, and the second is skipped; a
                // single one ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line ends inside quotes belong to the field but still count, so that the line
                // number in a later message fits what an editor shows.
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted part only while the field is empty; in 5"x it is plain text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            fieldOpen = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            // After a comma another field is due, even an empty one: a file ending in "a," gives
            // the fields a and empty.
            fieldOpen = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line end, and a lone CR or LF counts as well. A blank line gives a
            // record with a single empty field.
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
    // Names the line where the quote began, since an unclosed quote swallows everything up to the
    // end of the file.
    if (quoted)
        return {{}, QStringLiteral("「%1」の %2 行目で引用符（\"）が閉じていません。").arg(fileName).arg(quoteLine)};
    // The last record may lack its line end (a file cut short, or edited by hand).
    if (fieldOpen) {
        record << field;
        records << record;
    }
    return {records, {}};
}


// The mark in front lets spreadsheet programs recognise UTF-8. The records need their fields in
// header order, as records() returns them; an empty list gives the header alone.
QByteArray printLogCsv(const QList<QStringList> &records)
{
    QByteArray bytes = kBom + csvRecord(printLogHeader());
    for (const QStringList &r : records) {
        QStringList fields;
        for (const QString &f : r)
            fields << f.trimmed(); // half- and full-width blanks alike
        bytes += csvRecord(fields);
    }
    return bytes;
}

PrintLog::PrintLog(QString folder) : m_folder(std::move(folder)) {}

QString PrintLog::path() const { return QDir(m_folder).filePath(kPrintLogFile); }

// An empty status means the row is in the database. Every failure message adds that this print was
// not recorded.
Status PrintLog::append(const PrintRecord &record) const
{
    // Comes first, so that old prints get lower ids than this one. A failed import does not hold
    // up the new record.
    importOldRecord(); // what it could not do, the window tells
    // A fresh id for each append lets this very row be found again when the outcome of the commit
    // is in doubt.
    const QString runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Opened o = openLog(path(), Want::Write);
        if (!o.error.isEmpty())
            return {o.error + u"この印刷は記録されていません。"_qs};
        if (!o.reason.isEmpty())
            return cannotAppend(o.reason);
        QSqlDatabase &db = o.connection->db;
        // Takes the write lock at the start, so waiting for another copy happens before anything
        // is inserted. Each following step runs only if all before it succeeded.
        QSqlError e = run(db, u"BEGIN IMMEDIATE"_qs);
        if (!e.isValid())
            e = run(db, insertSql(), insertValues(runId, printRecordFields(record), storedTime(record.when)));
        if (!e.isValid())
            e = run(db, u"COMMIT"_qs);
        if (!e.isValid())
            return {};
        run(db, u"ROLLBACK"_qs);
        if (isDamage(e))
            return {notOurs(kPrintLogFile, true) + u"この印刷は記録されていません。"_qs};
        // Kept before the second look, so the message tells of the first failure and not of
        // trouble in checking.
        o.reason = reasonOfSql(e);
        // A commit may fail after its journal reached the disk; what the file holds decides what is said.
        Opened again = openLog(path(), Want::Read);
        // Exactly one row with this run id means the print is recorded after all, and success is
        // reported; a failure here would invite a second entry.
        if (again.connection) {
            QSqlQuery q(again.connection->db);
            if (!run(q, u"SELECT count(*) FROM prints WHERE run = ?"_qs, {runId}).isValid() && q.next() &&
                q.value(0).toLongLong() == 1)
                return {};
        }
        return cannotAppend(o.reason);
    }
}

namespace {

// The last day counts in full: a span from the 1st to the 3rd binds the 1st and the 4th, and a
// print at 23:59:59.999 on the 3rd sorts before the 4th. A whole span adds neither a condition nor
// a value.
QString spanWhere(const DaySpan &span, QVariantList *values)
{
    if (span.whole())
        return {};
    *values << span.from.toString(u"yyyy-MM-dd"_qs) << span.to.addDays(1).toString(u"yyyy-MM-dd"_qs);
    return u" WHERE printed_at >= ? AND printed_at < ?"_qs;
}

// A finished message about a foreign or broken file is used as it stands; a bare reason is put
// into a sentence first.
QString cannotRead(const Opened &o)
{
    return o.error.isEmpty() ? u"%1を読み込めません：%2。"_qs.arg(fileNamed(kPrintLogFile), o.reason) : o.error;
}

} // namespace

// No file yet is not an error: it counts as 0 prints.
Result<qint64> PrintLog::count(const DaySpan &span) const
{
    Opened o = openLog(path(), Want::Read);
    if (o.absent)
        return {0, {}};
    if (!o.connection || !o.reason.isEmpty())
        return {0, cannotRead(o)};
    QVariantList values;
    const QString where = spanWhere(span, &values);
    QSqlQuery q(o.connection->db);
    if (QSqlError e = run(q, u"SELECT count(*) FROM prints"_qs + where, values); e.isValid()) {
        o.reason = reasonOfSql(e);
        return {0, cannotRead(o)};
    }
    return {q.next() ? q.value(0).toLongLong() : 0, {}};
}

Result<QList<QStringList>> PrintLog::records(const DaySpan &span, Order order, qint64 offset, qint64 limit) const
{
    Opened o = openLog(path(), Want::Read);
    if (o.absent)
        return {{}, {}};
    if (!o.connection || !o.reason.isEmpty())
        return {{}, cannotRead(o)};
    QVariantList values;
    const QString where = spanWhere(span, &values);
    // Sort words cannot be bound as values, so one of two fixed words goes into the SQL text.
    const QString direction = order == Order::NewestFirst ? u"DESC"_qs : u"ASC"_qs;
    // Added behind the span's values, because values are bound by position and LIMIT and OFFSET
    // come after WHERE. SQLite takes a negative limit as no limit.
    values << limit << offset;
    QSqlQuery q(o.connection->db);
    // Rows are read once from front to back, so Qt need not keep those already passed.
    q.setForwardOnly(true);
    // The id settles the order of prints with the same time. Without it such rows could change
    // places between two pages and show up twice or not at all.
    const QString sql = u"SELECT %1 FROM prints%2 ORDER BY printed_at %3, id %3 LIMIT ? OFFSET ?"_qs.arg(
        columnNames().join(u", "_qs), where, direction);
    if (QSqlError e = run(q, sql, values); e.isValid()) {
        o.reason = reasonOfSql(e);
        return {{}, cannotRead(o)};
    }
    QList<QStringList> found;
    const int columns = int(columnNames().size());
    while (q.next()) {
        QStringList fields;
        fields.reserve(columns);
        // The first column goes back to the CSV form, so these records fit printLogHeader() and
        // printLogCsv() directly.
        fields << csvTime(q.value(0).toString());
        for (int c = 1; c < columns; ++c)
            fields << q.value(c).toString();
        found << fields;
    }
    // next() returns false at the end and on a failure alike; without this check a list cut short
    // would pass for the whole.
    if (q.lastError().isValid()) {
        o.reason = reasonOfSql(q.lastError());
        return {{}, cannotRead(o)};
    }
    return {found, {}};
}

// Tells for each column, in CSV order, whether any print has text in it. With no file yet, the
// list has its full length and is false throughout.
Result<QList<bool>> PrintLog::filledColumns() const
{
    const QStringList &names = columnNames();
    Opened o = openLog(path(), Want::Read);
    if (o.absent)
        return {QList<bool>(names.size(), false), {}};
    if (!o.connection || !o.reason.isEmpty())
        return {{}, cannotRead(o)};
    QStringList parts;
    // The comparison gives 0 or 1 for each row, and the maximum is 1 as soon as one row is filled:
    // empty, "A", empty gives 0, 1, 0 and so 1.
    for (const QString &c : names)
        parts << u"max(%1 <> '')"_qs.arg(c);
    QSqlQuery q(o.connection->db);
    if (QSqlError e = run(q, u"SELECT %1 FROM prints"_qs.arg(parts.join(u", "_qs))); e.isValid()) {
        o.reason = reasonOfSql(e);
        return {{}, cannotRead(o)};
    }
    QList<bool> filled;
    const bool any = q.next();
    // With no rows in the table the maximum is NULL, which toInt() turns into 0, so the column
    // counts as empty.
    for (int c = 0; c < names.size(); ++c)
        filled << (any && q.value(c).toInt() == 1);
    return {filled, {}};
}

// Takes the earlier version's CSV into the database once. The whole file is read and checked
// before the database is opened, all rows go in within one transaction, and the file is renamed
// after that. An empty answer means it worked or there was nothing to do; otherwise it is the
// message to show.
QString PrintLog::importOldRecord() const
{
    const QDir dir(m_folder);
    const QString csvPath = dir.filePath(kOldPrintLogFile);
    const platform::Kind kind = platform::pathState(csvPath).kind;
    if (kind == platform::Kind::Missing)
        return {};
    if (kind != platform::Kind::File)
        return cannotImport(u"普通のファイルではありません"_qs);
    platform::Opened file = platform::openForReading(csvPath);
    if (file.error.failed())
        return cannotImport(platform::reasonOf(file.error));
    // Asked before reading, as the whole content is held in memory.
    if (file.file.status().size > kMaxOldLogBytes)
        return cannotImport(u"大きすぎます（%1 MB まで）"_qs.arg(kMaxOldLogBytes / (1024 * 1024)));
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const platform::File::Transfer t = file.file.read(chunk, sizeof chunk);
        if (t.error.failed())
            return cannotImport(platform::reasonOf(t.error));
        // No bytes and no error is the end of the file.
        if (t.bytes == 0)
            break;
        bytes.append(chunk, t.bytes);
    }
    // Closed well before the rename at the end, which Windows can refuse while the file is open.
    file.file.close();

    const Result<QList<QStringList>> parsed = parseCsv(bytes, kOldPrintLogFile);
    if (!parsed.ok())
        return cannotImport(parsed.error);
    // Two first appends at once wrote the header twice; a blank line is no print.
    const QStringList header = printLogHeader();
    QList<QPair<QString, QStringList>> rows;
    for (qsizetype i = 0; i < parsed.value.size(); ++i) {
        QStringList r = parsed.value[i];
        // A byte-order mark left in front of a record would keep a header from being recognised or
        // a time from being read.
        if (!r.isEmpty() && r.first().startsWith(QChar(0xFEFF)))
            r.first().remove(0, 1);
        // The header, also as the version before 部数 wrote it.
        if (r.size() >= header.size() - 1 && r == header.mid(0, r.size()))
            continue;
        // The form parseCsv() gives a blank line.
        if (r == QStringList{QString()})
            continue;
        // The number counts every record of the file from 1, header and blank lines included.
        if (r.size() > header.size())
            return cannotImport(u"%1 件目の項目が多すぎます（二つの行がつながっています）"_qs.arg(i + 1));
        // Files of before 部数 had one sheet a run.
        if (r.size() < header.size())
            r.resize(header.size());
        // Also covers a row that has the field but left it blank; 1 matches the column's default
        // in the database.
        if (r.last().isEmpty())
            r.last() = u"1"_qs;
        // One unreadable time stops the import before anything is written, so the file is taken
        // whole or not at all.
        const QDateTime when = QDateTime::fromString(r.first(), kCsvTime);
        if (!when.isValid())
            return cannotImport(u"%1 件目の日時「%2」が読めません"_qs.arg(i + 1).arg(r.first()));
        rows.append({storedTime(when), r});
    }

    // Made from the raw bytes, so it recognises this exact file if it was imported but could not
    // be renamed.
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    {
        Opened o = openLog(path(), Want::Write);
        if (!o.error.isEmpty())
            return o.error;
        if (!o.reason.isEmpty())
            return cannotImport(o.reason);
        QSqlDatabase &db = o.connection->db;
        // The look into `imports` and the inserts share one write lock, so two copies starting
        // together cannot both take the file in.
        QSqlError e = run(db, u"BEGIN IMMEDIATE"_qs);
        QSqlQuery q(db);
        if (!e.isValid())
            e = run(q, u"SELECT count(*) FROM imports WHERE sha256 = ?"_qs, {sha});
        // True when these bytes were taken in earlier. Then nothing is inserted, and what remains
        // is the rename.
        const bool done = !e.isValid() && q.next() && q.value(0).toLongLong() > 0;
        // Ends the SELECT, so that it is not still open when the transaction is committed or
        // rolled back.
        q.finish();
        if (!e.isValid() && !done) {
            // Prepared once and run for each row; binding by position overwrites the values of the
            // row before.
            QSqlQuery insert(db);
            if (!insert.prepare(insertSql()))
                e = insert.lastError();
            for (qsizetype i = 0; i < rows.size() && !e.isValid(); ++i) {
                // Imported prints have no run id, so theirs is stored as NULL.
                const QVariantList values = insertValues({}, rows[i].second, rows[i].first);
                for (int v = 0; v < values.size(); ++v)
                    insert.bindValue(v, values[v]);
                if (!insert.exec())
                    e = insert.lastError();
            }
            // The hash is written in the same transaction as the rows: either both are there or
            // neither, so the file is not taken in twice or marked without its rows.
            if (!e.isValid())
                e = run(db, u"INSERT INTO imports (sha256, file, imported_at) VALUES (?, ?, ?)"_qs,
                        {sha, kOldPrintLogFile, storedTime(QDateTime::currentDateTime())});
        }
        if (!e.isValid())
            e = run(db, u"COMMIT"_qs);
        if (e.isValid()) {
            run(db, u"ROLLBACK"_qs);
            return cannotImport(reasonOfSql(e));
        }
    }
    // Read in: the old file is kept under another name, so it is never read twice.
    const QString keptAs = freeImportedName(dir);
    // Done after the commit. If the program stops in between, the hash makes the next call skip
    // the rows and rename the file.
    const platform::SystemError renamed = platform::replace(csvPath, dir.filePath(keptAs));
    // If the old file is gone although the rename failed, another copy moved it first, and there
    // is nothing to tell.
    if (renamed.failed() && platform::pathState(csvPath).kind != platform::Kind::Missing)
        return u"前の版の%1は取り込みましたが、名前を「%2」に変えられませんでした：%3。"_qs.arg(
            fileNamed(kOldPrintLogFile), keptAs, platform::reasonOf(renamed));
    return {};
}

Status appendPrintRecord(const QString &folder, const PrintRecord &record) { return PrintLog(folder).append(record); }

Result<QList<QStringList>> readPrintLog(const QString &folder) { return PrintLog(folder).records(); }

} // namespace kavrel::store
