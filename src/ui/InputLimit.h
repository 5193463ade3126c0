#pragma once
// Boxes whose text is stored stop at a number of characters, and say so: typing or pasting past the limit is
// refused whole (a paste is never cut) and a message tells the user. A longer text the program sets itself
// stays whole and can still be shortened.

#include "model/Prompts.h"

class QLineEdit;

namespace kavrel {

void limitLength(QLineEdit *box, qsizetype limit, Prompts &prompts);

} // namespace kavrel
