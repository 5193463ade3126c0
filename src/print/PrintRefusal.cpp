#include "print/PrintRefusal.h"

#include "model/TextNumbers.h"
#include "model/PrintRules.h"

namespace kavrel {

QString cannotPrintReason(const LabelContent &label, const PrintOptions &options)
{
    const int places = placesForCount(label, options);
    if (options.startPosition < 0 || options.startPosition >= places)
        // A start place 9 or 10 stays chosen after the ten-label box is switched off.
        return QStringLiteral("選んである印字位置（%1番目）は、%2の%3か所の中にありません。"
                              "「印字位置」で開始位置を選び直して下さい。")
            .arg(options.startPosition + 1)
            .arg(sheetName(sheetKind(label, options), SheetNaming::stock()))
            .arg(places);

    // One side of the small size always prints one place, whatever the count says.
    if (options.smallSize && options.smallSide != 0)
        return {};
    const QString count = options.labelCount.trimmed();
    if (count.isEmpty())
        return QStringLiteral("枚数が入っていません。「枚数」に印刷する枚数を数字で入れて下さい。");
    if (!startsWithNumber(options.labelCount))
        return QStringLiteral("枚数「%1」は数字ではありません。「枚数」に印刷する枚数を数字で入れて下さい。").arg(count);
    if (loopCount(options.labelCount) < 1)
        return QStringLiteral("枚数が「%1」なので、印刷するラベルがありません。「枚数」に1以上の数字を入れて下さい。")
            .arg(count);
    return {};
}

} // namespace kavrel
