#pragma once
// The @-function library of formulas: the 71-entry table of names, the
// rules a call is checked by, and what each function computes.
#include <cstdint>
#include <span>
#include <string_view>

#include "document/formulas/formula_token.h"

namespace quel {

struct FormulaFrame;

inline constexpr int kFormulaFunctionCount = 71;

// The number of a function name (upper case, '@' included); -1 when none.
int FindFormulaFunction(std::string_view name);
// The table entry's name ("@" for an empty entry); "" outside the table.
std::string_view FormulaFunctionName(int number);

// Checks a call whose arguments have the given types (letters carry their
// letter in `letters`); 0 with the result type, or an error code.
int CheckFormulaFunction(int number, std::span<const FormulaToken> arguments, std::uint8_t& resultType);

// Evaluates a call on reduced arguments; 0 with `result` set, or an error.
int EvaluateFormulaFunction(int number, std::span<FormulaToken> arguments, FormulaFrame& frame,
                            FormulaToken& result);

}  // namespace quel
