#pragma once
// The print record (印刷記録): print-log.sqlite in the working folder, one row per job sent to a printer, so
// the shop can say which 産地 and 精米時期 went on which bags on which day. SQLite with a write-ahead journal:
// each job is one transaction, whole or absent, and the window and kavrel-batch may write at the same time.
// For a spreadsheet the record is written out as CSV: UTF-8 with a byte-order mark (Excel on Windows opens it
// without garbling), RFC 4180 quoting, CR LF after every record, a header line first.

#include "model/LabelContent.h"
#include "store/DataFiles.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavrel::store {

inline const QString kPrintLogFile = QStringLiteral("print-log.sqlite");
// The record as earlier versions kept it; read once into the database, then kept under the second name.
inline const QString kOldPrintLogFile = QStringLiteral("print-log.csv");
inline const QString kImportedPrintLogFile = QStringLiteral("print-log-imported.csv");

struct PrintRecord {
    QDateTime when;
    QString printer;
    SheetKind sheet = SheetKind::A4Eight;
    int smallSide = 0;
    int startPlace = 1; // counted from 1, as the clerk counts the places
    int count = 0;
    LabelContent label; // as printed: brackets already put on
    int sheets = 1;     // 部数: the sheets of the job, each as the one sheet described
};

// What one job put on its labels, from the records the job was drawn from.
PrintRecord printRecordOf(const LabelContent &label, const PrintOptions &options, const QString &printer,
                          const QDateTime &when);

// The CSV's columns; the database keeps each in a column of its own, in the same order.
QStringList printLogHeader();
QStringList printRecordFields(const PrintRecord &record);

// One CSV record, CR LF at its end.
QByteArray csvRecord(const QStringList &fields);
// Every record of a CSV text (UTF-8, a leading byte-order mark skipped), or where it stops being CSV.
Result<QList<QStringList>> parseCsv(const QByteArray &bytes, const QString &fileName = kOldPrintLogFile);

// The records as a spreadsheet file: the byte-order mark, the header, then each record with the label's
// padding blanks taken off its texts.
QByteArray printLogCsv(const QList<QStringList> &records);

// Days from `from` to `to`, both included; a null span is the whole record.
struct DaySpan {
    QDate from;
    QDate to;
    bool whole() const { return !from.isValid() || !to.isValid(); }
};

enum class Order { OldestFirst, NewestFirst };

// The record of one working folder. Every call opens the database and closes it again, so a copy that holds
// it open never stands in another's way. Errors are Japanese and name the file.
class PrintLog {
public:
    explicit PrintLog(QString folder);

    // The job as one transaction; the database is made (and an old print-log.csv read into it) when missing.
    Status append(const PrintRecord &record) const;

    Result<qint64> count(const DaySpan &span = {}) const;
    // The fields of printRecordFields() of the records in the span, by print time.
    Result<QList<QStringList>> records(const DaySpan &span = {}, Order order = Order::OldestFirst,
                                       qint64 offset = 0, qint64 limit = -1) const;
    // For each column, whether any record fills it.
    Result<QList<bool>> filledColumns() const;

    // Reads print-log.csv into the database once, whole or not at all, then renames it; empty when there was
    // nothing to do or it was done, else why it was not.
    QString importOldRecord() const;

    QString path() const;

private:
    QString m_folder;
};

// Shorthands of PrintLog(folder).append() and .records().
Status appendPrintRecord(const QString &folder, const PrintRecord &record);
Result<QList<QStringList>> readPrintLog(const QString &folder);

} // namespace kavrel::store
