#include "ui/InputLimit.h"

#include "model/TextNumbers.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace kavrel {

namespace {

class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit *box, qsizetype limit, Prompts &prompts, OverLimit over)
        : QValidator(box), m_box(box), m_limit(limit), m_prompts(prompts), m_over(over)
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_text = text;
            m_length = characterCount(text);
        });
    }

    State validate(QString &input, int &pos) const override
    {
        const qsizetype excess = characterCount(input) - std::max(m_limit, m_length);
        if (excess <= 0)
            return Acceptable;
        // Only what the user puts in is cut; a text the program sets is not in focus.
        const QString cut = m_over == OverLimit::CutToFit && m_box->hasFocus() ? cutBeforeCursor(input, pos, excess)
                                                                                : QString();
        const bool cutFits = !cut.isNull() && cut != m_text;
        // Told once the edit is over: a refused edit leaves the box without this text, while a text set by
        // the program (also validated) stays in it.
        if (!m_telling) {
            m_telling = true;
            QTimer::singleShot(0, this, [this, refused = input, cutFits] { tell(refused, cutFits); });
        }
        if (!cutFits)
            return Invalid; // nothing of it fits, as a key typed at the limit
        pos -= int(input.size() - cut.size());
        input = cut;
        return Acceptable;
    }

private:
    // The input with excess characters taken off the end of what came in, which ends at the cursor; a
    // surrogate pair counts as one. Null when what came in is shorter than the excess.
    static QString cutBeforeCursor(const QString &input, int pos, qsizetype excess)
    {
        qsizetype start = pos;
        for (; excess > 0 && start > 0; --excess) {
            --start;
            if (start > 0 && input[start].isLowSurrogate() && input[start - 1].isHighSurrogate())
                --start;
        }
        if (excess > 0)
            return {};
        return QString(input).remove(start, pos - start);
    }

    void tell(const QString &refused, bool cut) const
    {
        if (m_box && m_box->text() != refused)
            m_prompts.ask({m_box->window()->windowTitle(),
                           cut ? QStringLiteral("この欄に入れられるのは %1 文字までです。入れようとした文字のうち、"
                                                "入りきらない分は入れていません。")
                                     .arg(m_limit)
                               : QStringLiteral("この欄に入れられるのは %1 文字までです。長すぎるため、入れようとした文字は"
                                                "入れていません。\n短くしてから、もう一度入れて下さい。")
                                     .arg(m_limit),
                           PromptIcon::Exclamation, PromptButtons::Ok});
        m_telling = false;
    }

    QPointer<QLineEdit> m_box;
    qsizetype m_limit;
    Prompts &m_prompts;
    OverLimit m_over;
    qsizetype m_length = 0;
    QString m_text;
    mutable bool m_telling = false;
};

} // namespace

void limitLength(QLineEdit *box, qsizetype limit, Prompts &prompts, OverLimit over)
{
    box->setValidator(new LengthLimit(box, limit, prompts, over));
}

} // namespace kavrel
