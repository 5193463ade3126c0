#pragma once
// Boxes whose text is stored stop at a number of characters, and say so: typing or pasting past the limit is
// refused whole (a paste is never cut) and a message tells the user. A longer text the program sets itself
// stays whole and can still be shortened.

#include "model/Prompts.h"

class QLineEdit;

namespace kavrel {

// What a paste or an input method's text past the limit does: refused whole, or cut to what fits (the end of
// what came in goes, as a box's own maximum length cuts it). Either way the user is told.
enum class OverLimit { RefuseWhole, CutToFit };

void limitLength(QLineEdit *box, qsizetype limit, Prompts &prompts, OverLimit over = OverLimit::RefuseWhole);

} // namespace kavrel
