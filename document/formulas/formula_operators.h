#pragma once
// The result types of the two-operand operators by the types of their
// operands, shared by the type check and the evaluation.
#include <cstdint>

namespace quel {

// The result type, or 0 when the operator refuses the pair (letters and
// blanks included).
std::uint8_t OperatorResultType(std::uint8_t op, std::uint8_t left, std::uint8_t right);

// The operand type of a task field by its field type: texts and codes are
// texts, start and finish dates dates, durations durations, the rest numbers.
std::uint8_t FormulaFieldValueType(int fieldType);

}  // namespace quel
