/*
 * Derives the sheet kind from a run's records, makes the bracketed copy of a label, and lists the
 * fixed choices.
 */
#include "model/LabelContent.h"

namespace kavrel {

SheetKind sheetKind(const LabelContent &label, const PrintOptions &options)
{
    // Small size wins: ten per sheet and blend are looked at only without it.
    if (options.smallSize)
        return SheetKind::SmallSixteen;
    return a4Sheet(label.isBlend, options.tenPerSheet);
}

LabelContent withBrackets(const LabelContent &label)
{
    LabelContent prepared = label;
    // Row 1 is skipped whatever its flag says. The flags stay set in the copy, so a second pass
    // would add a second pair of brackets.
    for (int i = 2; i <= 5; ++i) {
        RawRiceRow &row = prepared.row(i);
        if (row.bracketed) {
            row.origin = u'(' + row.origin;
            row.share = row.share + u')';
        }
    }
    return prepared;
}

QStringList nameChoices()
{
    return {u"精　　米"_qs, u"玄　　米"_qs, u"も ち 精 米"_qs, u"も ち 玄 米"_qs, u"胚 芽 精 米"_qs,
            u"７分 精 米"_qs};
}

QStringList netContentChoices()
{
    return {u"10 Kg"_qs, u"5 Kg"_qs, u"2 Kg"_qs, u"1 Kg"_qs, u"500g"_qs, u"450g"_qs, u"300g"_qs, u"150g"_qs};
}

QStringList shareChoices()
{
    return {u"10割"_qs, u" 9割"_qs, u" 8割"_qs, u" 7割"_qs, u" 6割"_qs,
            u" 5割"_qs, u" 4割"_qs, u" 3割"_qs, u" 2割"_qs, u" 1割"_qs};
}

} // namespace kavrel
