#pragma once
// Numbers typed into texts (shares, offsets, the label count, stored flags) are read the forgiving way the
// shop's files and habits expect: the number at the start of the text, nothing else.

#include <QString>
#include <QStringView>

namespace kavrel {

// Leading blanks skipped, an optional minus sign, then digits and one decimal point up to the first other
// character. No number gives 0 (" 9割" is 9, "-7" is -7, "abc" is 0).
double leadingNumber(QStringView text);

// Whether the text begins with a number as leadingNumber reads it (blanks, a minus sign, then a digit or a
// decimal point and a digit): "3枚" does, "abc" and "" do not.
bool startsWithNumber(QStringView text);

// Counts characters (code points), not UTF-16 units.
qsizetype characterCount(QStringView text);
// The first or last n characters, by code point.
QString firstCharacters(const QString &text, qsizetype n);
QString lastCharacters(const QString &text, qsizetype n);

// How many times a "for k = 1 to count" loop over a count text runs.
int loopCount(QStringView countText);

// A whole number written without blanks, a negative one with its minus sign ("10", "-1").
inline QString wholeNumberText(int n) { return QString::number(n); }

// An offset caption: a leading blank for zero and positive values, a minus sign for negative ones.
QString offsetCaption(int millimetres);

} // namespace kavrel
