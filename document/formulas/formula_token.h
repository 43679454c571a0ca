#pragma once
// The fixed-width tokens of a compiled formula, the value types, and the
// formula error codes. A stored compiled form is a byte string of 10-byte
// tokens (kind, sub-code, eight value bytes); the checker and the evaluator
// work on decoded copies.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// Token kinds.
inline constexpr std::uint8_t kTokColumn = 1;
inline constexpr std::uint8_t kTokFunction = 2;
inline constexpr std::uint8_t kTokOperator = 3;
inline constexpr std::uint8_t kTokOperand = 4;
inline constexpr std::uint8_t kTokField = 6;
inline constexpr std::uint8_t kTokEnd = 7;
inline constexpr std::uint8_t kTokConsumed = 8;
inline constexpr std::uint8_t kTokError = 9;
inline constexpr std::uint8_t kTokPending = 10;
inline constexpr std::uint8_t kTokBlankSummary = 11;
inline constexpr std::uint8_t kTokOpen = '(';
inline constexpr std::uint8_t kTokClose = ')';
inline constexpr std::uint8_t kTokComma = ',';

// Value types of operands.
inline constexpr std::uint8_t kValAny = 1;
inline constexpr std::uint8_t kValNumber = 2;
inline constexpr std::uint8_t kValDuration = 3;
inline constexpr std::uint8_t kValDate = 4;
inline constexpr std::uint8_t kValText = 5;
inline constexpr std::uint8_t kValLetter = 6;
inline constexpr std::uint8_t kValBlank = 7;

// Operator codes.
inline constexpr std::uint8_t kOpLessEqual = 1;
inline constexpr std::uint8_t kOpGreaterEqual = 2;
inline constexpr std::uint8_t kOpNotEqual = 3;
inline constexpr std::uint8_t kOpOr = 4;
inline constexpr std::uint8_t kOpAnd = 5;
inline constexpr std::uint8_t kOpNot = 6;
inline constexpr std::uint8_t kOpNegate = 7;
inline constexpr std::uint8_t kOpMultiply = '*';
inline constexpr std::uint8_t kOpAdd = '+';
inline constexpr std::uint8_t kOpSubtract = '-';
inline constexpr std::uint8_t kOpDivide = '/';
inline constexpr std::uint8_t kOpLess = '<';
inline constexpr std::uint8_t kOpEqual = '=';
inline constexpr std::uint8_t kOpGreater = '>';

// Formula error codes (messages through ShowEditError).
inline constexpr int kFormulaBadColumn = -1;
inline constexpr int kFormulaBadCode = -2;
inline constexpr int kFormulaInternal = -4;
inline constexpr int kFormulaNoCloseBracket = -6;
inline constexpr int kFormulaNoOpenBracket = -7;
inline constexpr int kFormulaNoQuote = -8;
inline constexpr int kFormulaSyntax = -12;
inline constexpr int kFormulaTypeMismatch = -14;
inline constexpr int kFormulaColumnLoop = -15;
inline constexpr int kFormulaTooLong = -16;
inline constexpr int kFormulaBadDateFormat = -17;
inline constexpr int kFormulaDateRange = -18;
inline constexpr int kFormulaBadField = -19;
inline constexpr int kFormulaArgumentCount = -20;
inline constexpr int kFormulaParameterRange = -22;

// Tokens a formula may hold, the end token included; the evaluator's
// working copy has room for exactly this many.
inline constexpr int kMaxFormulaTokens = 200;
inline constexpr int kFormulaTokenBytes = 10;
// Characters of a text operand; longer texts are refused or cut.
inline constexpr int kMaxFormulaText = 255;
// Literal values below this are out-of-range sentinels.
inline constexpr double kSubUnitOutOfRange = -50000.0;
inline constexpr double kDateOutOfRange = -50001.0;

struct FormulaToken {
  std::uint8_t kind = 0;
  // Column number, function number, operator code, value type or error code.
  std::uint8_t sub = 0;
  // Brackets: true when written by the user (sub-code '0'), false when added
  // by priority (a space).
  bool written = true;
  // Number, duration, date, field id, letter (its character code), text
  // length in characters (compiled) or text slot (evaluating).
  double value = 0.0;
  // Evaluation of a text literal: where its text lies in the literal pool.
  std::uint32_t poolOffset = 0;
  std::uint32_t poolBytes = 0;

  bool Is(std::uint8_t k) const { return kind == k; }
  bool IsOperand() const { return kind == kTokOperand; }
  bool IsOperator(std::uint8_t code) const { return kind == kTokOperator && sub == code; }

  static FormulaToken Operand(std::uint8_t type, double v) { return FormulaToken{kTokOperand, type, true, v, 0, 0}; }
  static FormulaToken Error(int code) {
    return FormulaToken{kTokError, static_cast<std::uint8_t>(static_cast<std::int8_t>(code)), true, 0.0, 0, 0};
  }
  // The error code an error token holds.
  int ErrorCode() const { return static_cast<std::int8_t>(sub); }
};

using FormulaTokens = std::vector<FormulaToken>;

// The stored 10-byte form of the tokens, and back. Decoding stops after
// the end token; a trailing part shorter than a token is dropped.
void AppendEncodedToken(std::string& bytes, const FormulaToken& token);
std::string EncodeFormulaTokens(const FormulaTokens& tokens);
FormulaTokens DecodeFormulaTokens(std::string_view bytes);
// Fills in the pool position of each text literal (the pool holds the
// literals' texts one after another; lengths count UTF-16 code units).
void LocateTextLiterals(FormulaTokens& tokens, std::string_view pool);

}  // namespace quel
