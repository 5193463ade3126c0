#pragma once
// The print record (印刷記録): print-log.csv in the working folder, one line per job sent to a printer, so
// the shop can say which 産地 and 精米時期 went on which bags on which day. UTF-8 with a byte-order mark, which
// Excel on Windows opens without garbling and which holds every character a label can carry; RFC 4180: fields
// quoted where needed, quotes doubled, CR LF after every record, a header line first.

#include "model/LabelContent.h"
#include "store/DataFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavrel::store {

inline const QString kPrintLogFile = QStringLiteral("print-log.csv");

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

QStringList printLogHeader();
QStringList printRecordFields(const PrintRecord &record);

// One CSV record, CR LF at its end.
QByteArray csvRecord(const QStringList &fields);
// Every record of a CSV text (UTF-8, a leading byte-order mark skipped), or where it stops being CSV.
Result<QList<QStringList>> parseCsv(const QByteArray &bytes, const QString &fileName = kPrintLogFile);

// Appends the record to folder/print-log.csv, making the file with its header when there is none. The line
// goes in whole or not at all; the error text (Japanese) says why and what to do.
Status appendPrintRecord(const QString &folder, const PrintRecord &record);

// The records of folder/print-log.csv without the header, oldest first; none when the file does not exist.
Result<QList<QStringList>> readPrintLog(const QString &folder);

} // namespace kavrel::store
