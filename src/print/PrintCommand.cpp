#include "print/PrintCommand.h"

#include "print/PrintRefusal.h"

namespace kavrel {

namespace {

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

} // namespace

JobOutcome printCommand(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                        Prompts &prompts)
{
    const auto outcome = [&](LayoutResult result) { return JobOutcome{result, {}, surface.error(), label, options}; };

    // Nothing to print (no place left, no count): said instead of the questions.
    if (const QString reason = cannotPrintReason(label, options); !reason.isEmpty()) {
        prompts.ask({QStringLiteral("印刷"), reason, PromptIcon::Stop, PromptButtons::Ok});
        return outcome(LayoutResult::Refused);
    }

    const SheetKind kind = sheetKind(label, options);
    // A copy, so the caller's rows stay as they were whatever happens while printing; the print record
    // takes the same copy.
    const LabelContent printed = printedLabel(label, kind);
    if (kind == SheetKind::SmallSixteen)
        return outcome(mini(printed, options, surface, prompts));

    surface.setOrientation(sheetFacts(kind).orientation);

    const auto confirmed = [&](const Prompt &prompt) { return isPositive(prompts.ask(prompt)); };
    switch (kind) {
    case SheetKind::A4SixBlend:
        if (!confirmed(kBracketQuestion) || !confirmed(kSixLabelQuestion))
            return outcome(LayoutResult::Cancelled);
        break;
    case SheetKind::A4Ten:
        return outcome(jyuumai(printed, options, surface, prompts));
    case SheetKind::A4Eight:
    case SheetKind::SmallSixteen:
        if (!confirmed(kEightLabelQuestion))
            return outcome(LayoutResult::Cancelled);
        break;
    }

    if (!confirmed(options.frameless ? kFramelessQuestion : kFramedQuestion))
        return outcome(LayoutResult::Cancelled);

    hachimai(printed, options, surface);
    return outcome(LayoutResult::Printed);
}

QStringList firstQuestionLines(const LabelContent &label, const QString &printerName)
{
    QStringList varieties;
    for (const RawRiceRow &row : label.rows)
        if (const QString v = row.variety.trimmed(); !v.isEmpty() && !varieties.contains(v))
            varieties << v;
    const QString printer = printerName.isEmpty() ? QStringLiteral("（未設定）") : QStringLiteral("「%1」").arg(printerName);
    return {QStringLiteral("プリンター%1　名称「%2」　品種「%3」　内容量「%4」")
                .arg(printer, label.nameText.trimmed(),
                     varieties.isEmpty() ? QStringLiteral("（なし）") : varieties.join(u'・'), label.netContent.trimmed())};
}

PromptAnswer FirstQuestionLines::ask(const Prompt &prompt)
{
    if (m_added || prompt.buttons == PromptButtons::Ok || m_lines.isEmpty())
        return m_inner.ask(prompt);
    m_added = true;
    Prompt withLines = prompt;
    withLines.text += u'\n' + m_lines.join(u'\n');
    return m_inner.ask(withLines);
}

} // namespace kavrel
