// The type check of compiled formulas, the loop check of column
// references, and the rewriting of formulas when columns move.
#include <string>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "document/formulas/formula_functions.h"
#include "document/formulas/formula_operators.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// Checks bracketed formulas and keeps column references right. CheckTypes reduces a copy of the
// tokens from the innermost brackets outwards, replacing groups and calls with an operand of the
// resulting type, so it needs the output of AddPrecedenceBrackets, not of Compile alone.
// CheckLoops compiles the formulas of referred columns and follows their references in turn,
// sharing one visited list through the recursion. The renumbering functions work on the formula
// text instead, so a formula that does not compile is rewritten too.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Handles a function name with no '(' after it. The callers work on innermost brackets, where a
// function token that is left cannot have an argument list, and swapping it in place for its
// result type keeps their indexes valid.
int CheckCallWithoutArguments(FormulaToken& token) {
  std::uint8_t type = 0;
  const int result = CheckFormulaFunction(token.sub, {}, type);
  if (result == 0) token = FormulaToken::Operand(type, 0.0);
  return result;
}

// Types the tokens between `open` and `close`, which must already be one operand, a unary operator
// with its operand, or two operands around a binary operator. An empty group or a longer run such
// as 1+2+3 without inner brackets is a syntax error.
int CheckGroup(FormulaTokens& v, std::size_t open, std::size_t close, std::uint8_t& type) {
  for (std::size_t k = open + 1; k < close; ++k)
    if (v[k].Is(kTokFunction))
      if (const int result = CheckCallWithoutArguments(v[k]); result != 0) return result;
  const std::size_t n = close - open - 1;
  if (n == 1) {
    if (!v[open + 1].IsOperand()) return kFormulaSyntax;
    type = v[open + 1].sub;
    return 0;
  }
  if (n == 2) {
    const FormulaToken& op = v[open + 1];
    const FormulaToken& operand = v[open + 2];
    if (!(op.IsOperator(kOpNot) || op.IsOperator(kOpNegate)) || !operand.IsOperand()) return kFormulaSyntax;
    // kValAny has to pass, since a column reference carries that type. The result is a number even
    // when the operand is a duration.
    if (operand.sub != kValNumber && operand.sub != kValDuration && operand.sub != kValAny) return kFormulaTypeMismatch;
    type = kValNumber;
    return 0;
  }
  if (n == 3) {
    const FormulaToken& left = v[open + 1];
    const FormulaToken& op = v[open + 2];
    const FormulaToken& right = v[open + 3];
    if (!left.IsOperand() || !right.IsOperand() || !op.Is(kTokOperator) || op.sub == kOpNot || op.sub == kOpNegate)
      return kFormulaSyntax;
    type = OperatorResultType(op.sub, left.sub, right.sub);
    return type == 0 ? kFormulaTypeMismatch : 0;
  }
  return kFormulaSyntax;
}

// Collects the operands of an argument list, where operands and commas must alternate. A compound
// argument is accepted only if its own brackets have already reduced it to one operand; an
// operator still standing here is a syntax error. An empty list reaches CheckFormulaFunction with
// no arguments.
int CheckCall(FormulaTokens& v, std::size_t open, std::size_t close, std::uint8_t function, std::uint8_t& type) {
  std::array<FormulaToken, kMaxFormulaTokens> arguments{};
  std::size_t count = 0;
  bool expectOperand = true;
  for (std::size_t k = open + 1; k < close; ++k) {
    if (v[k].Is(kTokFunction))
      if (const int result = CheckCallWithoutArguments(v[k]); result != 0) return result;
    if (v[k].Is(kTokComma)) {
      if (expectOperand) return kFormulaSyntax;
      expectOperand = true;
    } else if (v[k].IsOperand()) {
      if (!expectOperand) return kFormulaSyntax;
      arguments[count++] = v[k];
      expectOperand = false;
    } else {
      return kFormulaSyntax;
    }
  }
  return CheckFormulaFunction(function, std::span<const FormulaToken>(arguments.data(), count), type);
}

}  // namespace

int CCalc::CheckTypes(std::string_view bytes) const { return CheckTypes(DecodeFormulaTokens(bytes)); }

int CCalc::CheckTypes(const FormulaTokens& tokens) const {
  if (tokens.empty()) return 0;
  FormulaTokens v = tokens;
  if (!v.back().Is(kTokEnd)) return kFormulaSyntax;
  const CTaskFields& fields = document_.GetTaskFields();
  for (FormulaToken& token : v) {
    // Only types matter from here on, so values become 0. What a referred column yields is not
    // looked up, hence kValAny.
    if (token.Is(kTokColumn)) token = FormulaToken::Operand(kValAny, 0.0);
    if (token.Is(kTokField))
      token = FormulaToken::Operand(FormulaFieldValueType(fields.GetField(static_cast<int>(token.value)).Type), 0.0);
  }
  // The first ')' and the nearest '(' to its left enclose an innermost group. For ((1+2)*3) the
  // pass first turns (1+2) into a number, then (number*3), leaving one operand and the end token.
  // The scan has no bounds test and relies on the end token checked above.
  for (;;) {
    std::size_t close = 0;
    while (!v[close].Is(kTokEnd) && !v[close].Is(kTokClose)) ++close;
    if (v[close].Is(kTokEnd)) break;
    std::size_t open = close;
    while (open > 0 && !v[open].Is(kTokOpen)) --open;
    if (!v[open].Is(kTokOpen)) return kFormulaSyntax;
    std::uint8_t type = 0;
    if (open > 0 && v[open - 1].Is(kTokFunction)) {
      if (const int result = CheckCall(v, open, close, v[open - 1].sub, type); result != 0) return result;
      // The result takes the function token's place and the whole argument list goes, brackets
      // included.
      v[open - 1] = FormulaToken::Operand(type, 0.0);
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(open), v.begin() + static_cast<std::ptrdiff_t>(close + 1));
    } else {
      if (const int result = CheckGroup(v, open, close, type); result != 0) return result;
      v[open] = FormulaToken::Operand(type, 0.0);
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(open + 1), v.begin() + static_cast<std::ptrdiff_t>(close + 1));
    }
  }
  // A letter may serve as an argument but not as the value of a whole formula.
  return v.size() == 2 && v[0].IsOperand() && v[0].sub != kValLetter ? 0 : kFormulaSyntax;
}

int CCalc::CheckColumnLoops(std::string_view bytes, int current, int /*referred*/, int count,
                            const std::vector<FormulaColumnDef>& columns) {
  // Indexed by the 1-based column number, hence one extra place.
  std::vector<char> visited(static_cast<std::size_t>(count) + 1, 0);
  return CheckLoops(DecodeFormulaTokens(bytes), current, count, columns, visited);
}

// Depth-first walk. `current` stays the same at all depths, so with current 3, a formula naming
// COL5 fails when column 5's own formula names COL3. An error met inside a referred formula is
// returned as the result for this one.
int CCalc::CheckLoops(const FormulaTokens& tokens, int current, int count,
                      const std::vector<FormulaColumnDef>& columns, std::vector<char>& visited) {
  for (const FormulaToken& token : tokens) {
    if (token.Is(kTokEnd)) break;
    if (!token.Is(kTokColumn)) continue;
    const int n = token.sub;
    if (n > count) return kFormulaBadColumn;
    if (n == current) return kFormulaColumnLoop;
    const auto index = static_cast<std::size_t>(n - 1);
    // Each column is followed once, so a stored cycle that does not pass
    // through the current column ends too.
    if (index >= columns.size() || visited[static_cast<std::size_t>(n)] ||
        columns[index].fieldId != FormulaColumnDef::kCalculatedField)
      continue;
    visited[static_cast<std::size_t>(n)] = 1;
    FormulaTokens referred;
    std::string pool;
    // A referred formula that no longer compiles holds no references.
    if (CompileAndBracket(columns[index].formula, referred, pool) != 0) continue;
    if (const int result = CheckLoops(referred, current, count, columns, visited); result != 0) return result;
  }
  return 0;
}

namespace {

// Rewrites the column numbers outside quotes; `change` gives the new text
// of a reference ("COL" letters as written, its number).
template <typename Change>
std::string RewriteReferences(const std::string& text, Change change) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string::npos ? text.size() : close + 1;
      out.append(text, i, end - i);
      i = end;
    } else if (IsLetter(c)) {
      // The whole run of letters is compared, so ERRCOL left by an earlier deletion is not taken
      // for COL and stays as it is.
      std::size_t end = i;
      while (end < text.size() && IsLetter(text[end])) ++end;
      const std::string letters = text.substr(i, end - i);
      i = end;
      if (MakeUpper(letters) != "COL") {
        out += letters;
        continue;
      }
      std::size_t digitsEnd = i;
      while (digitsEnd < text.size() && IsDigit(text[digitsEnd])) ++digitsEnd;
      const std::string digits = text.substr(i, digitsEnd - i);
      i = digitsEnd;
      long long n = 0;
      // The cap keeps a long run of digits from overflowing. COL without digits gives 0.
      for (char d : digits) n = std::min(n * 10 + (d - '0'), 1'000'000LL);
      out += change(letters, digits, static_cast<int>(n));
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

int CCalc::RenumberAfterColumnDelete(int deleted, int /*count*/, std::vector<FormulaColumnDef>& columns) {
  for (FormulaColumnDef& column : columns) {
    if (column.fieldId != FormulaColumnDef::kCalculatedField) continue;
    // With column 3 deleted, COL2 stays, COL4 becomes COL3 and COL3 becomes ERRCOL3, which
    // CompileTokens turns into an error token.
    column.formula = RewriteReferences(column.formula, [deleted](const std::string& letters, const std::string& digits, int n) {
      if (n == deleted) return "ERRCOL" + digits;
      if (n > deleted) return letters + std::to_string(n - 1);
      return letters + digits;
    });
  }
  return 0;
}

int CCalc::RenumberAfterColumnInsert(int inserted, int /*count*/, std::vector<FormulaColumnDef>& columns) {
  for (FormulaColumnDef& column : columns) {
    if (column.fieldId != FormulaColumnDef::kCalculatedField) continue;
    // The column at the insert position moves right too: inserting at 3 turns COL3 into COL4 and
    // leaves COL2. A bare COL has no number to shift.
    std::string text = RewriteReferences(column.formula, [inserted](const std::string& letters, const std::string& digits, int n) {
      return n >= inserted && !digits.empty() ? letters + std::to_string(n + 1) : letters + digits;
    });
    column.formula = TrimRight(text, " ");
  }
  return 0;
}

}  // namespace quel
