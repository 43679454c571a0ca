// The type check, the loop check of column references, and the rewriting of
// formulas when sheet columns are deleted or inserted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/document/formulas/formula_fixture.h"

namespace quel {
namespace {

using FormulaChecks = FormulaTest;

// Accept compiles, brackets and then checks types, and stops at the first error, so a code may
// come from any of the three steps. "1 +" and ")1+2(" both compile; their syntax errors come from
// a later step.
TEST_F(FormulaChecks, TypesOfOperatorsAndFunctions) {
  struct Case {
    std::string formula;
    int code;
  };
  // Several rows work as pairs that mark a border: a minus may touch the operator before it but
  // not follow a blank, two dates may be subtracted but not added, and an empty argument passes at
  // the end of @MAX but not at its start.
  const Case cases[] = {
      {"2* -3", kFormulaSyntax},
      {"2*-3", 0},
      {"--5", kFormulaSyntax},
      {"NOT NOT 1", kFormulaSyntax},
      {"[1/1/2005] + [2/1/2005]", kFormulaTypeMismatch},
      {"[2/1/2005] - [1/1/2005]", 0},
      {"\"a\" - \"b\"", kFormulaTypeMismatch},
      {"\"a\" + \"b\"", 0},
      {"\"a\" < \"b\"", 0},
      {"NOT \"a\"", kFormulaTypeMismatch},
      {"-[5]", 0},
      {"()", kFormulaSyntax},
      {"(1 2)", kFormulaSyntax},
      {"1 2", kFormulaSyntax},
      {")1+2(", kFormulaSyntax},
      {"@MAX(1,)", 0},
      {"@MAX(,1)", kFormulaSyntax},
      {"@TODAY", kFormulaSyntax},
      {"@TODAY()", 0},
      {"@TODAY(1)", kFormulaSyntax},
      {"5 - @TODAY", kFormulaTypeMismatch},
      {"@IF(1, 5, \"x\")", kFormulaTypeMismatch},
      {"@IF(COL2, 5, 6)", 0},
      {"@COST(X)", kFormulaBadCode},
      {"@COST(5)", kFormulaTypeMismatch},
      {"@COST(R)", 0},
      {"@TDCOST()", kFormulaSyntax},
      {"@CALCDUR() * 2", 0},
      {"@LENGTH(@RESRISKNOTES(\"R1\"))", 0},
      {"@FIND(\"a\", \"b\", 3)", 0},
      {"@ABS(1, 2)", kFormulaArgumentCount},
      {"@CUSTOMSETTING(1, \"s\", \"k\")", kFormulaArgumentCount},
      {"@CUSTOMSETTING(1, \"s\", \"k\", \"d\", 99)", 0},
      {"@DEM(\"R\", Q)", kFormulaBadCode},
      {"@SUM([1], [2])", 0},
      {"COL3 + 1", 0},
      {"ERRCOL3 + 1", kFormulaSyntax},
      {"1 +", kFormulaSyntax},
      {"X", kFormulaSyntax},
      {"ES - [1/1/2005]", 0},
      {"DESC + \"!\"", 0},
      {"DESC * 2", kFormulaTypeMismatch},
  };
  for (const Case& c : cases) EXPECT_EQ(Accept(c.formula), c.code) << c.formula;
}

TEST_F(FormulaChecks, ColumnLoopsAreFoundAtAnyDepthAndStoredCyclesEnd) {
  auto calculated = [](const std::string& formula) {
    return FormulaColumnDef{formula, FormulaColumnDef::kCalculatedField, 'f', 2};
  };
  // References count columns from 1. Columns 2, 3 and 4 form the ring 2 to 3 to 4 to 2, and column
  // 1 stands outside it.
  std::vector<FormulaColumnDef> defs{calculated("1"), calculated("COL3"), calculated("COL4"), calculated("COL2")};
  // Captures defs by reference, so the edits between the checks below take effect. Only the
  // checked column is compiled here; the formulas it refers to are looked up in defs.
  auto check = [&](int column) {
    FormulaTokens tokens;
    std::string pool;
    EXPECT_EQ(Calc().CompileAndBracket(defs[static_cast<std::size_t>(column - 1)].formula, tokens, pool), 0);
    return Calc().CheckColumnLoops(EncodeFormulaTokens(tokens), column, column, 4, defs);
  };
  for (int column : {2, 3, 4}) EXPECT_EQ(check(column), kFormulaColumnLoop) << column;
  // A stored cycle that avoids the column being checked ends the check.
  defs[0].formula = "COL2 + 1";
  // The path runs 1, 2, 3, 4 and back to 2 without meeting column 1, so column 1 is not reported.
  EXPECT_EQ(check(1), 0);
  defs[0].formula = "COL9";
  // COL9 is a valid number to the compiler, but only four columns exist, so the loop check is what
  // refuses it.
  EXPECT_EQ(check(1), kFormulaBadColumn);
  // A referred formula that no longer compiles holds no references.
  defs[0].formula = "COL2";
  defs[1].formula = "(COL1";
  // If "(COL1" compiled, columns 1 and 2 would form a loop.
  EXPECT_EQ(check(1), 0);
}

TEST_F(FormulaChecks, FormulasFollowDeletedAndInsertedColumns) {
  // The third column shows field 16 and is not calculated, so its text must survive although it
  // looks like a reference.
  std::vector<FormulaColumnDef> defs{
      {"COL3+COL5", FormulaColumnDef::kCalculatedField, 'f', 2},
      {"col3 + \"COL3\" + XCOL3 + COL2 + ERRCOL4", FormulaColumnDef::kCalculatedField, 'f', 2},
      {"COL3", 16, 'f', 2},
  };
  std::vector<FormulaColumnDef> deleted = defs;
  CCalc::RenumberAfterColumnDelete(3, 5, deleted);
  // With column 3 gone, a reference to it is marked with ERR and COL5 moves down to COL4.
  EXPECT_EQ(deleted[0].formula, "ERRCOL3+COL4");
  // Only whole references change: quoted text, XCOL3, the lower COL2 and the already marked
  // ERRCOL4 stay.
  EXPECT_EQ(deleted[1].formula, "ERRCOL3 + \"COL3\" + XCOL3 + COL2 + ERRCOL4");
  EXPECT_EQ(deleted[2].formula, "COL3");

  defs[0].formula = "COL3+COL2   ";
  CCalc::RenumberAfterColumnInsert(3, 5, defs);
  // References from the insert position on move up by one, lower ones stay, and the blanks at the
  // end are dropped.
  EXPECT_EQ(defs[0].formula, "COL4+COL2");
  EXPECT_EQ(defs[1].formula, "col4 + \"COL3\" + XCOL3 + COL2 + ERRCOL4");
}

}  // namespace
}  // namespace quel
