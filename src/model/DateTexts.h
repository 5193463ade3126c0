#pragma once
// Every default text that follows from the date the program starts on: the date box's entries and start
// text, row 1's crop-year default and the crop-year picker. Built once; nothing is recomputed later.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kavrel {

struct DateTexts {
    QString dateText;            // start-up text of the date box (entry 1)
    QStringList dateEntries;     // the eight entries of the date box
    QString cropYearDefault;     // row 1's crop year
    QStringList cropYearEntries; // the crop-year picker, newest first
};

// Era years count from 2019 (year 1); the short date (entry 5) comes from the given locale.
DateTexts buildDateTexts(const QDate &today, const QLocale &locale = QLocale::system());

// The date in the system's short form when the system is set to Japanese, else in the Japanese short form
// (2026/12/22): numeric either way.
QString shortDateText(const QDate &date, const QLocale &locale);

// The ten-day word: 上旬, 中旬 or 下旬.
QString tenDayWord(int day);

} // namespace kavrel
