#pragma once
// Readable failures: Qt's strings and the prompts as text in GoogleTest's messages.

#include "model/Prompts.h"

#include <QString>
#include <QStringList>
#include <ostream>

namespace kavrel {
inline void PrintTo(const Prompt &p, std::ostream *os)
{
    *os << "{" << p.title.toStdString() << " | " << p.text.toStdString() << " | icon " << int(p.icon)
        << " | buttons " << int(p.buttons) << "}";
}
} // namespace kavrel

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(u'|').toStdString() << ']'; }
QT_END_NAMESPACE
