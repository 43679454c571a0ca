#pragma once
// A new plan on the "Standard" (Monday to Friday) calendar with a few
// tasks, and a sheet column model whose formulas the tests set; helpers
// that compile, check and evaluate one formula and show its tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "document/formulas/formula_token.h"
#include "model/dates/plan_dates.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

class FormulaTest : public PlanComponentsTest {
 protected:
  FormulaTest() : columns(*document) { task = AddTask("T1", 5); }

  CCalc& Calc() { return columns.Calc(); }

  // Compile, bracket and type check: 0 or the first error code.
  int Accept(const std::string& formula) {
    FormulaTokens tokens;
    std::string pool;
    int result = Calc().CompileAndBracket(formula, tokens, pool);
    if (result == 0) result = Calc().CheckTypes(tokens);
    return result;
  }
  int CompileCode(const std::string& formula) {
    std::string tokens;
    std::string pool;
    return Calc().Compile(formula, tokens, pool);
  }

  // One calculated column holding the formula (plus the given columns after it).
  void SetFormula(const std::string& formula, std::vector<FormulaColumnDef> more = {}) {
    more.insert(more.begin(), FormulaColumnDef{formula, FormulaColumnDef::kCalculatedField, 'f', 2});
    columns.SetColumns(more);
  }
  FormulaToken Evaluate(const std::string& formula, int row = -1) {
    SetFormula(formula);
    return columns.EvaluateCell(0, row < 0 ? task : row);
  }
  std::string Text(const std::string& formula, int row = -1) {
    SetFormula(formula);
    return columns.GetCellText(0, row < 0 ? task : row);
  }
  double Number(const std::string& formula, int row = -1) {
    const FormulaToken result = Evaluate(formula, row);
    EXPECT_TRUE(result.IsOperand()) << formula << " gave kind " << int{result.kind} << " code " << result.ErrorCode();
    return result.value;
  }
  int ErrorOf(const std::string& formula, int row = -1) {
    const FormulaToken result = Evaluate(formula, row);
    return result.Is(kTokError) ? result.ErrorCode() : 0;
  }

  // The plan time of a day on the axis.
  int Day(int year, int month, int day) {
    int date = 0;
    EXPECT_TRUE(document->GetDates().PartsToDateChecked(year, month, day, 1, date));
    return date;
  }

  // The bracketed tokens written out: numbers, operators, brackets, names.
  static std::string Show(const FormulaTokens& tokens) {
    std::string out;
    for (const FormulaToken& t : tokens) {
      switch (t.kind) {
        case kTokOperand:
          if (t.sub == kValNumber) out += std::to_string(static_cast<long long>(t.value));
          else if (t.sub == kValLetter) out += static_cast<char>(t.value);
          else out += "v" + std::to_string(int{t.sub});
          break;
        case kTokOperator:
          out += t.sub == kOpNegate ? std::string("~")
                 : t.sub == kOpNot  ? std::string("NOT ")
                 : t.sub == kOpAnd  ? std::string(" AND ")
                 : t.sub == kOpOr   ? std::string(" OR ")
                                    : std::string(1, static_cast<char>(t.sub));
          break;
        case kTokColumn: out += "C" + std::to_string(int{t.sub}); break;
        case kTokFunction: out += "@" + std::to_string(int{t.sub}); break;
        case kTokOpen: out += "("; break;
        case kTokClose: out += ")"; break;
        case kTokComma: out += ","; break;
        case kTokEnd: break;
        default: out += "?"; break;
      }
    }
    return out;
  }
  std::string Bracketed(const std::string& formula) {
    FormulaTokens tokens;
    std::string pool;
    EXPECT_EQ(Calc().CompileAndBracket(formula, tokens, pool), 0) << formula;
    return Show(tokens);
  }

  FormulaColumns columns;
  int task = -1;
};

}  // namespace quel
