#pragma once
// CCalc: a sheet's formula compiler, checker and evaluator for its
// calculated columns. It compiles a formula into fixed-width tokens,
// brackets operators by priority, checks types and column loops, rewrites
// column references when columns are inserted or deleted, and evaluates a
// column for one task into the sheet's slots (FormulaColumns).
#include <string>
#include <string_view>
#include <vector>

#include "document/formulas/formula_token.h"

namespace quel {

class CBrenmoDoc;
class CTask;
class FormulaColumns;
struct FormulaColumnDef;
struct FormulaFrame;

class CCalc {
 public:
  CCalc(CBrenmoDoc& document, FormulaColumns& sheet);

  // ---- Compiling (calc_compile.cpp) ----
  // 0 or an error code. On success `tokens` holds the 10-byte tokens ending
  // with the end token (empty for a blank formula) and `pool` the texts of
  // the quoted literals in order; on failure both are empty.
  int Compile(std::string_view formula, std::string& tokens, std::string& pool);
  int CompileTokens(std::string_view formula, FormulaTokens& tokens, std::string& pool);
  // Brackets every operator with its operands by priority. 0, or
  // kFormulaTooLong (tokens emptied) when the result would not fit the
  // evaluator's working copy.
  static int AddPrecedenceBrackets(std::string& tokens);
  static int AddPrecedenceBrackets(FormulaTokens& tokens);
  // A plan time (or an out-of-range sentinel) and 0, else -17.
  int ParseDateLiteral(std::string_view text, double& planTime) const;
  // Sub-units (or the sentinel) and 0, else -12.
  int ParseDurationLiteral(std::string_view text, double& subUnits) const;
  // Compile then bracket: the stored form of a formula.
  int CompileAndBracket(std::string_view formula, FormulaTokens& tokens, std::string& pool);

  // ---- Checks and column references (calc_checks.cpp) ----
  int CheckTypes(std::string_view tokens) const;
  int CheckTypes(const FormulaTokens& tokens) const;
  // Current and referred column are 1-based; `count` is the number of
  // columns. 0, -1, -15 or a code from a referred column's formula.
  int CheckColumnLoops(std::string_view tokens, int current, int referred, int count,
                       const std::vector<FormulaColumnDef>& columns);
  // Rewrite the formulas of calculated columns (1-based column numbers).
  static int RenumberAfterColumnDelete(int deleted, int count, std::vector<FormulaColumnDef>& columns);
  static int RenumberAfterColumnInsert(int inserted, int count, std::vector<FormulaColumnDef>& columns);

  // ---- Evaluation (calc_evaluate.cpp) ----
  // Evaluates column `column` (0-based) for the task; mode 0 takes the
  // column's own summary letter. The result is left in the sheet's slots.
  int Evaluate(int task, int column, char mode);

  CBrenmoDoc& Document() const { return document_; }
  int UnitsPerDay() const { return unitsPerDay_; }

 private:
  void CopyAxis();
  int CheckLoops(const FormulaTokens& tokens, int current, int count, const std::vector<FormulaColumnDef>& columns,
                 std::vector<char>& visited);
  int EvaluateOwn(const CTask& task, int taskIndex, int column, char mode);
  int Reduce(FormulaFrame& frame);
  int EvaluateGroup(FormulaFrame& frame, int open, int close, FormulaToken& result);
  int FetchFieldValue(FormulaFrame& frame, FormulaToken& token);
  void Aggregate(const CTask& task, int taskIndex, int column, char mode, int level);
  double ResultNumber(int column, bool& isNumber) const;

  FormulaColumns& sheet_;
  CBrenmoDoc& document_;
  int unitsPerDay_ = 1;
  int axisLastYear_ = 0;
  int axisFirstYear_ = 0;
  int axisFirstMonth_ = 1;
  int axisLastMonth_ = 12;
  // Aggregates being computed, one within another.
  int aggregateDepth_ = 0;
};

}  // namespace quel
