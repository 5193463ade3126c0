/*
 * Finds the first reason a run cannot print and words it for the clerk. cannotPrintReason checks
 * the start place, then the number of sheets through sheetsReason, then the label count, and
 * returns the first fault it meets. An empty string means no fault.
 */
#include "print/PrintRefusal.h"

#include "model/TextNumbers.h"
#include "model/PrintRules.h"

#include <algorithm>

namespace kavrel {

namespace {

QString sheetsReason(const PrintOptions &options)
{
    if (sheetCount(options) > 0)
        return {};
    const QString text = options.sheets.trimmed();
    const QString what = QStringLiteral("「部数」に、同じシートを何枚印刷するかを1から%1までの数字で入れて下さい。")
                             .arg(kMostSheets);
    if (text.isEmpty())
        return QStringLiteral("部数が入っていません。") + what;
    // isDigit() takes full-width digits too, but not a sign or a decimal point, so "-1" is called
    // not a number rather than out of range.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("部数「%1」は数字ではありません。").arg(text) + what;
    return QStringLiteral("部数「%1」は1から%2までの中にありません。").arg(text).arg(kMostSheets) + what;
}

} // namespace

QString cannotPrintReason(const LabelContent &label, const PrintOptions &options)
{
    const int places = placesForCount(label, options);
    // startPosition counts from 0: with 8 places, 7 is the last that passes, while 8 is refused
    // and shown as 9.
    if (options.startPosition < 0 || options.startPosition >= places)
        // A start place 9 or 10 stays chosen after the ten-label box is switched off.
        return QStringLiteral("選んである印字位置（%1番目）は、%2の%3か所の中にありません。"
                              "「印字位置」で開始位置を選び直して下さい。")
            .arg(options.startPosition + 1)
            .arg(sheetName(sheetKind(label, options), SheetNaming::stock()))
            .arg(places);

    if (const QString reason = sheetsReason(options); !reason.isEmpty())
        return reason;

    // One side of the small size always prints one place, whatever the count says.
    if (options.smallSize && options.smallSide != 0)
        return {};
    const QString count = options.labelCount.trimmed();
    if (count.isEmpty())
        return QStringLiteral("枚数が入っていません。「枚数」に印刷する枚数を数字で入れて下さい。");
    if (!startsWithNumber(options.labelCount))
        return QStringLiteral("枚数「%1」は数字ではありません。「枚数」に印刷する枚数を数字で入れて下さい。").arg(count);
    // A count can start with a number and still ask for no label.
    if (loopCount(options.labelCount) < 1)
        return QStringLiteral("枚数が「%1」なので、印刷するラベルがありません。「枚数」に1以上の数字を入れて下さい。")
            .arg(count);
    return {};
}

} // namespace kavrel
