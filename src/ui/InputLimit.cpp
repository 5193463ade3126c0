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
    LengthLimit(QLineEdit *box, qsizetype limit, Prompts &prompts) : QValidator(box), m_box(box), m_limit(limit), m_prompts(prompts)
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_length = characterCount(text); });
    }

    State validate(QString &input, int &) const override
    {
        if (characterCount(input) <= std::max(m_limit, m_length))
            return Acceptable;
        // Told once the edit is over: a refused edit leaves the box without this text, while a text set by
        // the program (also validated) stays in it.
        if (!m_telling) {
            m_telling = true;
            QTimer::singleShot(0, this, [this, refused = input] { tell(refused); });
        }
        return Invalid;
    }

private:
    void tell(const QString &refused) const
    {
        if (m_box && m_box->text() != refused)
            m_prompts.ask({m_box->window()->windowTitle(),
                           QStringLiteral("この欄に入れられるのは %1 文字までです。長すぎるため、入れようとした文字は"
                                          "入れていません。\n短くしてから、もう一度入れて下さい。")
                               .arg(m_limit),
                           PromptIcon::Exclamation, PromptButtons::Ok});
        m_telling = false;
    }

    QPointer<QLineEdit> m_box;
    qsizetype m_limit;
    Prompts &m_prompts;
    qsizetype m_length = 0;
    mutable bool m_telling = false;
};

} // namespace

void limitLength(QLineEdit *box, qsizetype limit, Prompts &prompts)
{
    box->setValidator(new LengthLimit(box, limit, prompts));
}

} // namespace kavrel
