#include "document/formulas/formula_operators.h"

#include <array>

#include "document/formulas/formula_token.h"
#include "model/fields/task_field.h"

namespace quel {

namespace {

using Table = std::array<std::array<std::uint8_t, 5>, 5>;
constexpr std::uint8_t D = kValDuration, T = kValDate, N = kValNumber, X = kValText, A = kValAny, _ = 0;

// Rows: left operand, columns: right operand; in the order duration, date,
// number, text, any.
constexpr Table kAdd{{{D, _, N, _, A}, {T, _, T, _, T}, {N, _, N, _, N}, {_, _, _, X, X}, {A, _, A, X, A}}};
constexpr Table kSubtract{{{D, _, N, _, A}, {T, D, T, _, A}, {N, _, N, _, N}, {_, _, _, _, _}, {A, D, A, _, A}}};
constexpr Table kArithmetic{{{N, _, N, _, N}, {_, _, _, _, _}, {N, _, N, _, N}, {_, _, _, _, _}, {N, _, N, _, N}}};
constexpr Table kCompare{{{N, _, N, _, N}, {_, N, N, _, N}, {N, N, N, _, N}, {_, _, _, N, N}, {N, N, N, N, N}}};

int Order(std::uint8_t type) {
  switch (type) {
    case kValDuration: return 0;
    case kValDate: return 1;
    case kValNumber: return 2;
    case kValText: return 3;
    case kValAny: return 4;
    default: return -1;
  }
}

}  // namespace

std::uint8_t OperatorResultType(std::uint8_t op, std::uint8_t left, std::uint8_t right) {
  const int row = Order(left);
  const int column = Order(right);
  if (row < 0 || column < 0) return 0;
  const Table* table = nullptr;
  switch (op) {
    case kOpAdd: table = &kAdd; break;
    case kOpSubtract: table = &kSubtract; break;
    case kOpAnd:
    case kOpOr:
    case kOpMultiply:
    case kOpDivide: table = &kArithmetic; break;
    case kOpLess:
    case kOpLessEqual:
    case kOpEqual:
    case kOpNotEqual:
    case kOpGreaterEqual:
    case kOpGreater: table = &kCompare; break;
    default: return 0;
  }
  return (*table)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::uint8_t FormulaFieldValueType(int fieldType) {
  switch (fieldType) {
    case kFieldTypeText:
    case kFieldTypeCode: return kValText;
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate: return kValDate;
    case kFieldTypeDuration: return kValDuration;
    default: return kValNumber;
  }
}

}  // namespace quel
