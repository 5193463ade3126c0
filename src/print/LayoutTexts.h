#pragma once
// Texts and rules the framed sheet layouts share.

#include <QString>

namespace kavrel {

// The column headings of the raw-rice table: three columns for a single raw rice, four with the share.
inline const QString kHeadingThreeColumns = QStringLiteral("産  地         品  種         　産　年");
inline const QString kHeadingFourColumns = QStringLiteral("産  地       品  種  　  産年   使用割合");

// A row whose origin opens with an ASCII "(" is a bracketed row and prints smaller.
inline bool opensWithBracket(const QString &origin) { return origin.startsWith(u'('); }

} // namespace kavrel
