#include "print/PrintCommand.h"

#include "model/TextNumbers.h"
#include "print/PrintRefusal.h"

namespace kavrel {

namespace {

const QString kBrownRiceName = QStringLiteral("玄　　米");

Prompt confirmation(const QString &title, const QString &text)
{
    return {title, text, PromptIcon::Exclamation, PromptButtons::OkCancel};
}

const Prompt kBracketQuestion = confirmation(QStringLiteral("カッコ書き確認"),
                                             QStringLiteral("カッコ書き箇所をチェックしていますか？ 使用割合は正しいですか？"));
const Prompt kSixLabelQuestion =
    confirmation(QStringLiteral("印刷"), QStringLiteral("A4-6枚シールをプリンターに用意して下さい。"));
const Prompt kEightLabelQuestion =
    confirmation(QStringLiteral("印刷"), QStringLiteral("A4-8枚シールをプリンターに用意して下さい。"));
const Prompt kFramedQuestion =
    confirmation(QStringLiteral("ワクあり印刷"), QStringLiteral("ワクありで　印刷します。"));
const Prompt kFramelessQuestion =
    confirmation(QStringLiteral("ワクなし確認"), QStringLiteral("販売者・ワクなしでの印刷です。"));

PrintOutcome outcome(LayoutResult result, const PrintSurface &surface)
{
    return {result, surface.error()};
}

} // namespace

int placesForFocusRule(const LabelContent &label, const PrintOptions &options)
{
    if (label.isBlend)
        return 6;
    if (options.tenPerSheet)
        return 10;
    return 8;
}

void applyFocusRule(const LabelContent &label, PrintOptions &options)
{
    const int left = placesForFocusRule(label, options) - options.startPosition;
    if (leadingNumber(options.labelCount) > left)
        options.labelCount = wholeNumberText(left);
}

PrintOutcome printCommand(LabelContent &label, PrintOptions &options, PrintSurface &surface, Prompts &prompts,
                          const RecordsChanged &changed)
{
    const auto notify = [&] {
        if (changed)
            changed(label, options);
    };

    if (const QString reason = cannotPrintReason(label, options); !reason.isEmpty()) {
        prompts.ask({QStringLiteral("印刷"), reason, PromptIcon::Stop, PromptButtons::Ok});
        return outcome(LayoutResult::Refused, surface);
    }

    if (options.smallSize) {
        const QString countBefore = options.labelCount;
        const LayoutResult result = mini(label, options, surface, prompts);
        if (options.labelCount != countBefore)
            notify();
        return outcome(result, surface);
    }

    surface.setOrientation(1);

    // Brown rice carries the 調製 heading; the switch stays even when the user cancels below.
    if (label.nameText == kBrownRiceName && label.dateCaption != kCaptionBrown) {
        label.dateCaption = kCaptionBrown;
        notify();
    }

    const auto confirmed = [&](const Prompt &prompt) { return isPositive(prompts.ask(prompt)); };

    if (label.isBlend) {
        if (!confirmed(kBracketQuestion) || !confirmed(kSixLabelQuestion))
            return outcome(LayoutResult::Cancelled, surface);
    } else if (options.tenPerSheet) {
        return outcome(jyuumai(label, options, surface, prompts), surface);
    } else if (!confirmed(kEightLabelQuestion)) {
        return outcome(LayoutResult::Cancelled, surface);
    }

    if (!confirmed(options.frameless ? kFramelessQuestion : kFramedQuestion))
        return outcome(LayoutResult::Cancelled, surface);

    // A copy, so the window's rows stay as they were whatever happens while printing.
    hachimai(withBrackets(label), options, surface);
    return outcome(LayoutResult::Printed, surface);
}

} // namespace kavrel
