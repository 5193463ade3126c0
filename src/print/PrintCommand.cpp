/*
 * Turns the label and options records into one print job on a surface. printCommand first refuses
 * a run that has nothing to print, then sets the number of sheets, makes the bracketed copy of the
 * label and asks the questions of the sheet kind before the layout draws. The helpers build the
 * extra lines those questions show; FirstQuestionLines wraps another Prompts and adds its lines
 * just once.
 */
#include "print/PrintCommand.h"

#include "model/PrintRules.h"
#include "print/PrintRefusal.h"

namespace kavrel {

namespace {

const Prompt kBracketQuestion = Prompt::confirm(QStringLiteral("カッコ書き確認"),
                                                QStringLiteral("カッコ書き箇所をチェックしていますか？ 使用割合は正しいですか？"));
const Prompt kSixLabelQuestion =
    Prompt::confirm(QStringLiteral("印刷"), QStringLiteral("A4-6枚シールをプリンターに用意して下さい。"));
const Prompt kEightLabelQuestion =
    Prompt::confirm(QStringLiteral("印刷"), QStringLiteral("A4-8枚シールをプリンターに用意して下さい。"));
const Prompt kFramedQuestion =
    Prompt::confirm(QStringLiteral("ワクあり印刷"), QStringLiteral("ワクありで　印刷します。"));
const Prompt kFramelessQuestion =
    Prompt::confirm(QStringLiteral("ワクなし確認"), QStringLiteral("販売者・ワクなしでの印刷です。"));

} // namespace

QStringList sheetsLines(const PrintOptions &options)
{
    const int sheets = sheetCount(options);
    if (sheets <= 1)
        return {};
    // With 3 sheets and startPosition 4 the lines name 3 sheets and place 5, since places count
    // from 0 inside and from 1 on screen.
    QStringList lines{QStringLiteral("部数は%1です。シールのシートを%1枚用意して下さい。").arg(sheets)};
    if (options.startPosition > 0)
        lines << QStringLiteral("どのシートも印字位置の%1番目から印刷します。").arg(options.startPosition + 1);
    return lines;
}

Prompt withLines(Prompt prompt, const QStringList &lines)
{
    for (const QString &line : lines)
        prompt.text += u'\n' + line;
    return prompt;
}

JobOutcome printCommand(const LabelContent &label, const PrintOptions &options, PrintSurface &surface,
                        Prompts &prompts)
{
    const auto outcome = [&](LayoutResult result) {
        if (result != LayoutResult::Printed)
            surface.setSheets(1); // nothing of this job is drawn again by the next one
        return JobOutcome{result, {}, surface.error(), label, options};
    };

    // Nothing to print (no place left, no count): said instead of the questions.
    if (const QString reason = cannotPrintReason(label, options); !reason.isEmpty()) {
        prompts.ask(Prompt::stop(QStringLiteral("印刷"), reason));
        return outcome(LayoutResult::Refused);
    }

    // Must come before the first operation: setSheets() empties the kept sheet, so an orientation
    // set earlier would be missing when the sheet is drawn again.
    surface.setSheets(sheetCount(options));
    const SheetKind kind = sheetKind(label, options);
    // A copy, so the caller's rows stay as they were whatever happens while printing; the print record
    // takes the same copy.
    const LabelContent printed = printedLabel(label, kind);
    // mini gets the prompts and gives its own result, so this kind leaves before the orientation
    // and the questions below.
    if (kind == SheetKind::SmallSixteen)
        return outcome(mini(printed, options, surface, prompts));

    surface.setOrientation(sheetFacts(kind).orientation);

    const auto confirmed = [&](const Prompt &prompt) { return isPositive(prompts.ask(prompt)); };
    switch (kind) {
    case SheetKind::A4SixBlend:
        // The || stops at the first answer that is not positive, so a no to the brackets ends the
        // run without the sheet question.
        if (!confirmed(kBracketQuestion) || !confirmed(withLines(kSixLabelQuestion, sheetsLines(options))))
            return outcome(LayoutResult::Cancelled);
        break;
    case SheetKind::A4Ten:
        return outcome(jyuumai(printed, options, surface, prompts));
    case SheetKind::A4Eight:
    case SheetKind::SmallSixteen:
        if (!confirmed(withLines(kEightLabelQuestion, sheetsLines(options))))
            return outcome(LayoutResult::Cancelled);
        break;
    }

    if (!confirmed(options.frameless ? kFramelessQuestion : kFramedQuestion))
        return outcome(LayoutResult::Cancelled);

    // No result is taken from hachimai: a device failure shows only in the outcome's error, which
    // is why printed() tests both.
    hachimai(printed, options, surface);
    return outcome(LayoutResult::Printed);
}

QStringList firstQuestionLines(const LabelContent &label, const QString &printerName)
{
    // The box wraps a long line at its blanks: a value's own half-width blanks ("5 Kg") are kept from breaking,
    // so a line ends between the items, not inside one.
    const auto whole = [](QString value) { return value.trimmed().replace(u' ', QChar(0x00A0)); };
    QStringList varieties;
    for (const RawRiceRow &row : label.rows)
        if (const QString v = row.variety.trimmed(); !v.isEmpty() && !varieties.contains(v))
            varieties << v;
    const QString printer =
        printerName.isEmpty() ? QStringLiteral("（未設定）") : QStringLiteral("「%1」").arg(whole(printerName));
    // One arg() call with all four values fills the places in a single pass, so a name that holds
    // "%2" is shown as typed.
    return {QStringLiteral("プリンター%1　名称「%2」　品種「%3」　内容量「%4」")
                .arg(printer, whole(label.nameText),
                     varieties.isEmpty() ? QStringLiteral("（なし）") : whole(varieties.join(u'・')),
                     whole(label.netContent))};
}

PromptAnswer FirstQuestionLines::ask(const Prompt &prompt)
{
    // A prompt with only an OK button does not use up the lines; they wait for the first one with
    // a choice.
    if (m_added || prompt.buttons == PromptButtons::Ok || m_lines.isEmpty())
        return m_inner.ask(prompt);
    m_added = true;
    return m_inner.ask(withLines(prompt, m_lines));
}

} // namespace kavrel
