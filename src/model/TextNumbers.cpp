/*
 * Reads numbers out of free text and cuts text by characters instead of UTF-16 units. loopCount
 * builds on leadingNumber, and the two cutting functions share unitsForCharacters, which must pair
 * surrogates just as characterCount does.
 */
#include "model/TextNumbers.h"

#include <cmath>

namespace kavrel {

// Reads as far as the text makes a number and ignores the rest: "-12.5kg" goes 1, 12, 12.5, stops
// at "k" and gives -12.5. Text without a leading number gives 0, which startsWithNumber can tell
// from a typed "0".
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    double value = 0;
    double scale = 0; // 0 before the decimal point, then 0.1, 0.01, ...
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            const int digit = c.unicode() - u'0';
            if (scale == 0) {
                value = value * 10 + digit;
            } else {
                value += digit * scale;
                scale /= 10;
            }
        } else if (c == u'.' && scale == 0) {
            // A second point finds scale already set and ends the number.
            scale = 0.1;
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

bool startsWithNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'-')
        ++i;
    // A digit must still follow, so ".5" passes but "-" and "." do not.
    if (i < text.size() && text[i] == u'.')
        ++i;
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts once; a lone half counts as a character too.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

static qsizetype unitsForCharacters(const QString &text, qsizetype n)
{
    qsizetype i = 0;
    // Stops at the end of the text when n asks for more than there is.
    for (qsizetype k = 0; k < n && i < text.size(); ++k) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++i;
    }
    return i;
}

QString firstCharacters(const QString &text, qsizetype n)
{
    return text.left(unitsForCharacters(text, n));
}

QString lastCharacters(const QString &text, qsizetype n)
{
    const qsizetype total = characterCount(text);
    if (n >= total)
        return text;
    // The last 2 of 5 characters start after the units of the first 3.
    return text.mid(unitsForCharacters(text, total - n));
}

int loopCount(QStringView countText)
{
    // Fractions round down: "2.9" gives 2, and "0.5" or "-3" gives 0. The cap comes before the
    // cast, so a huge number still fits an int.
    const double value = leadingNumber(countText);
    if (value < 1)
        return 0;
    // Beyond a few hundred the labels fall off the sheet anyway; keep the loop bounded.
    return static_cast<int>(std::floor(std::min(value, 1000.0)));
}

QString offsetCaption(int millimetres)
{
    // The space takes the place of the minus sign: " 3" and "-3" are equally long.
    return millimetres < 0 ? QString::number(millimetres) : u' ' + QString::number(millimetres);
}

} // namespace kavrel
