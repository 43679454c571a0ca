// Compiling formulas: tokens, literals, refusals with their codes, the
// stored 10-byte form and the bracketing by priority.
#include <gtest/gtest.h>

#include <string>

#include "tests/document/formulas/formula_fixture.h"

namespace quel {
namespace {

using FormulaCompile = FormulaTest;

// Only Compile runs here, without bracketing or type check. That is why ")1+2(" passes: its
// brackets balance in number, and their order is not judged at this step.
TEST_F(FormulaCompile, RefusesBadTextWithItsCode) {
  struct Case {
    std::string formula;
    int code;
  };
  // Column numbers run from 1 to 255, so COL0 and COL256 mark both ends. A name starting with COL
  // is taken as a column reference, which gives COLOUR the column error while NOSUCHFIELD gets the
  // syntax error.
  const Case cases[] = {
      {"1.2.3", kFormulaSyntax},          {".", kFormulaSyntax},
      {".5", 0},                          {"5.", 0},
      {"COL0", kFormulaBadColumn},        {"COL256", kFormulaBadColumn},
      {"COLOUR", kFormulaBadColumn},      {"col12", 0},
      {"(1+2", kFormulaNoCloseBracket},   {"1+2)", kFormulaNoOpenBracket},
      {")1+2(", 0},                       {"\"abc", kFormulaNoQuote},
      {"[1/1/2005", kFormulaNoCloseBracket}, {"[1/1/05 10]", kFormulaSyntax},
      {"@", kFormulaSyntax},              {"@NOSUCH(1)", kFormulaSyntax},
      {"@if(1,2,3)", 0},                  {"@If(1,2,3)", 0},
      {"1 # 2", kFormulaSyntax},          {"NOSUCHFIELD", kFormulaSyntax},
      {"CALC", kFormulaBadField},         {"SPAC", kFormulaBadField},
      {"ES", 0},                          {"es + 1", 0},
      {"", 0},                            {"   ", 0},
      {"ERRCOL3 + 1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CompileCode(c.formula), c.code) << c.formula;
}

TEST_F(FormulaCompile, FailedOrBlankCompilesLeaveNoHalfFormula) {
  // Both outputs start with old content, so the test shows that Compile clears them even when it
  // fails.
  std::string tokens = "stale";
  std::string pool = "stale";
  EXPECT_EQ(Calc().Compile("1 + (2", tokens, pool), kFormulaNoCloseBracket);
  EXPECT_TRUE(tokens.empty());
  EXPECT_TRUE(pool.empty());
  EXPECT_EQ(Calc().Compile("  \r\n ", tokens, pool), 0);
  EXPECT_TRUE(tokens.empty());
  ASSERT_EQ(Calc().Compile("1+2", tokens, pool), 0);
  // Three tokens for "1+2" and the end token. The first byte of a stored token is its kind.
  ASSERT_EQ(tokens.size(), 4u * kFormulaTokenBytes);
  EXPECT_EQ(tokens[3 * kFormulaTokenBytes], kTokEnd);
}

TEST_F(FormulaCompile, StoredTokensKeepTheirByteLayout) {
  std::string tokens;
  std::string pool;
  ASSERT_EQ(Calc().Compile("COL7 - 2.5 + \"h\u00e9\" + @ROUND(x)", tokens, pool), 0);
  // The text itself goes to the pool; its token holds only the length.
  EXPECT_EQ(pool, "h\u00e9");
  const FormulaTokens decoded = DecodeFormulaTokens(tokens);
  // The column, two numbers' worth of operators and operands, the function with its brackets and
  // letter, and the end token add up to 11. That puts @ROUND at index 6 and its argument at index
  // 8.
  ASSERT_EQ(decoded.size(), 11u);
  // Kind, column number, then blanks up to ten bytes. The explicit length matters for the literals
  // further down, which contain zero bytes.
  EXPECT_EQ(tokens.substr(0, 10), std::string("\x01\x07        ", 10));
  EXPECT_EQ(tokens.substr(10, 10), std::string("\x03-        ", 10));
  // 2.5 as a little-endian double.
  EXPECT_EQ(tokens.substr(20, 10), std::string("\x04\x02\x00\x00\x00\x00\x00\x00\x04\x40", 10));
  // The text's length in characters, then blanks.
  EXPECT_EQ(tokens.substr(40, 10), std::string("\x04\x05\x02\x00\x00\x00    ", 10));
  EXPECT_EQ(decoded[6].kind, kTokFunction);
  EXPECT_EQ(decoded[8].sub, kValLetter);
  // The lower-case x of the formula is stored as a capital.
  EXPECT_EQ(static_cast<char>(decoded[8].value), 'X');
  EXPECT_EQ(EncodeFormulaTokens(decoded), tokens);
}

TEST_F(FormulaCompile, TextLiteralsAreCountedAndBounded) {
  // The texts stand side by side with no operator between them. Compile accepts that, so nothing
  // but their number can cause a refusal.
  auto literals = [](int n) {
    std::string formula;
    for (int i = 0; i < n; ++i) formula += "\"a\"";
    return formula;
  };
  EXPECT_EQ(CompileCode(literals(29)), 0);
  // 29 texts are the most a formula may hold.
  EXPECT_EQ(CompileCode(literals(30)), kFormulaInternal);
  EXPECT_EQ(CompileCode("\"" + std::string(255, 'x') + "\""), 0);
  EXPECT_EQ(CompileCode("\"" + std::string(256, 'x') + "\""), kFormulaTooLong);
  // Characters, not bytes: 255 two-byte letters fit.
  std::string wide;
  for (int i = 0; i < 255; ++i) wide += "\u00e9";
  EXPECT_EQ(CompileCode("\"" + wide + "\""), 0);
}

TEST_F(FormulaCompile, FormulasBeyondTheWorkingCopyAreRefused) {
  std::string formula = "1";
  for (int i = 0; i < 99; ++i) formula += "+1";  // 199 tokens
  EXPECT_EQ(CompileCode(formula), 0);
  // One more operator and operand go past the limit that 199 tokens and their end token still
  // meet.
  EXPECT_EQ(CompileCode(formula + "+1"), kFormulaTooLong);
  // Fits when compiled, but not once every operator has its brackets.
  FormulaTokens tokens;
  std::string pool;
  // The same formula compiled just above, but its 99 operators each need a pair of brackets, which
  // adds 198 tokens.
  EXPECT_EQ(Calc().CompileAndBracket(formula, tokens, pool), kFormulaTooLong);
  EXPECT_TRUE(tokens.empty());
}

TEST_F(FormulaCompile, OperatorsAreBracketedByPriority) {
  struct Case {
    std::string formula;
    std::string bracketed;
  };
  // Show writes negation as ~ and a function as @ with its number. The rows fix the order of
  // binding: product before sum, < before =, and NOT before AND before OR. Equal operators group
  // from the left.
  const Case cases[] = {
      {"2*-3", "(2*(~3))"},
      {"-5", "(~5)"},
      {"(-5)", "((~5))"},
      // Subtraction and division are bracketed a second time on their own:
      // the grouping stays.
      {"1 - 2 - 3", "((((1-2))-3))"},
      {"1 + 2 - 3", "(((1+2)-3))"},
      {"1 + 2 * 3", "(1+(2*3))"},
      {"8 / 4 / 2", "((((8/4))/2))"},
      {"1 < 2 = 1", "((1<2)=1)"},
      {"1 = 2 < 3", "(1=(2<3))"},
      {"1 OR 2 AND NOT 3", "(1 OR (2 AND (NOT 3)))"},
      {"@ABS(1) * 2", "(@0(1)*2)"},
      {"2 * @ABS(1)", "(2*@0(1))"},
      {"5 - @TODAY()", "((5-@41()))"},
      // The right operand scan stops at the end token.
      {"5 - @TODAY", "((5-@41))"},
      {"1 +", "(1+)"},
  };
  // Bracketed itself expects code 0, so even the incomplete "1 +" must get through this step; the
  // type check refuses it later.
  for (const Case& c : cases) EXPECT_EQ(Bracketed(c.formula), c.bracketed) << c.formula;
  std::string tokens = "";
  EXPECT_EQ(CCalc::AddPrecedenceBrackets(tokens), 0);
  EXPECT_TRUE(tokens.empty());
}

TEST_F(FormulaCompile, DateAndDurationLiterals) {
  // Durations are counted in sub-units, so the expected values scale with the plan: "5" is five
  // days' worth.
  const int upd = document->SubUnitsPerDay();
  const double jan1 = Day(2005, 1, 1);
  auto day = [this](int y, int m, int d) { return static_cast<double>(Day(y, m, d)); };
  struct Case {
    std::string text;
    int code;
    double value;
  };
  // Day 0 means the last day of the month before, so 0/3/2005 is 28 February. A date outside the
  // plan's range still parses with code 0 and yields a marker value, as does a sub-unit the day
  // does not have.
  const Case dates[] = {
      {"1/1/2005", 0, jan1},
      {"15/3/2005", 0, day(2005, 3, 15)},
      {"15-3-05", 0, day(2005, 3, 15)},
      {"12x03/2005", 0, day(2005, 3, 12)},
      {"1/1/05 9", 0, jan1},
      {"0/3/2005", 0, day(2005, 2, 28)},
      {"29/2/2004", 0, day(2004, 2, 29)},
      {"29/2/2005", kFormulaBadDateFormat, 0},
      {"1/13/2005", kFormulaBadDateFormat, 0},
      {"1/1/05 10", kFormulaBadDateFormat, 0},
      {"1/1/5", kFormulaBadDateFormat, 0},
      {"1/1/1850", 0, kDateOutOfRange},
      {"1/1/2005:2", 0, upd > 1 ? jan1 + 1 : kSubUnitOutOfRange},
  };
  for (const Case& c : dates) {
    double value = 0;
    EXPECT_EQ(Calc().ParseDateLiteral(c.text, value), c.code) << c.text;
    // The value counts only after success; the zeros in the refused rows are placeholders.
    if (c.code == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // Empty text is a duration of zero, but a single blank is an error.
  const Case durations[] = {
      {"5", 0, 5.0 * upd}, {"", 0, 0}, {"2:0", 0, 2.0 * upd}, {" ", kFormulaSyntax, 0},
      {"2:123", kFormulaSyntax, 0}, {"1x", kFormulaSyntax, 0}, {"2:99", 0, kSubUnitOutOfRange},
  };
  for (const Case& c : durations) {
    double value = 0;
    EXPECT_EQ(Calc().ParseDurationLiteral(c.text, value), c.code) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace quel
