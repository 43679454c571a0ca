#pragma once
// The number forms of the register's files: written as plain point numbers
// ("%f" with trailing zeros and a trailing point dropped), read in that form
// first and in the plan's own form as a fall-back, so that a file reads
// alike in plans with other decimal symbols.
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;

// 30000 gives "30000", 0.25 "0.25", -1.5 "-1.5".
std::string RegisterPointText(double value);
// The whole text (blanks around it aside) as a point number; otherwise the
// plan's lenient reading, or the leading point number without a plan.
double ReadRegisterNumber(std::string_view text, const CBrenmoDoc* document);

}  // namespace quel
