#include "model/DateTexts.h"

namespace kavrel {

namespace {
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Years of the era before 令和 stand in for years 0 and below (0 is 30, -1 is 29).
QString eraYearTwoDigits(int eraYear)
{
    return twoDigits(eraYear >= 1 ? eraYear : eraYear + 30);
}
} // namespace

QString shortDateText(const QDate &date, const QLocale &locale)
{
    // A system without a Japanese setting (the C locale says "22 Dec 2026") gets the Japanese short form.
    if (locale.language() == QLocale::Japanese)
        return locale.toString(date, QLocale::ShortFormat);
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(date, QLocale::ShortFormat);
}

QString tenDayWord(int day)
{
    if (day <= 10)
        return QStringLiteral("上旬");
    if (day <= 20)
        return QStringLiteral("中旬");
    return QStringLiteral("下旬");
}

DateTexts buildDateTexts(const QDate &today, const QLocale &locale)
{
    const int year = today.year();
    const int era = year - 2018;
    const int month = today.month();
    const int day = today.day();
    const QString blanks4 = QStringLiteral("    ");
    const QString junWord = tenDayWord(day);

    DateTexts t;
    t.dateEntries = {
        u" 令和"_qs + QString::number(era) + u"年" + QString::number(month) + u"月" + twoDigits(day) + u"日",
        u"　令和"_qs + QString::number(era) + u"年" + QString::number(month) + u"月" + junWord,
        blanks4 + twoDigits(era) + u'.' + twoDigits(month) + u'.' + twoDigits(day),
        blanks4 + twoDigits(era) + u'.' + twoDigits(month) + u'.' + junWord,
        blanks4 + QString::number(year) + u'.' + twoDigits(month) + u'.' + QString::number(day),
        blanks4 + shortDateText(today, locale),
        u"表示面上部に記載"_qs,
        u"表示面下部に記載"_qs,
    };
    t.dateText = t.dateEntries.at(1);

    // The new crop arrives in autumn: from October the current year's rice is on sale.
    const int cropEra = month > 9 ? era : era - 1;
    t.cropYearDefault = (cropEra == 0 ? u"30"_qs : twoDigits(cropEra)) + u"年産";

    for (int k = 0; k < 8; ++k)
        t.cropYearEntries << eraYearTwoDigits(era - k) + u"年産";
    return t;
}

} // namespace kavrel
