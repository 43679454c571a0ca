// The @-functions evaluated on a plan row.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/any_date.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/resource_supply.h"
#include "tests/document/formulas/formula_fixture.h"

namespace quel {
namespace {

using FormulaFunctions = FormulaTest;

// Numeric results go through one table so that each row shows a rule and the failure message names
// the formula. The date cases are written day first, so [9/1/2005] is 9 January.
TEST_F(FormulaFunctions, NumbersFromNumbers) {
  struct Case {
    std::string formula;
    double value;
  };
  // Halves round upwards, so -2.5 gives -2, while @INT goes down, so -2.5 gives -3. Nine decimal
  // places yield no more than five here (1.23457), and -3 places act as none. @CHOOSE drops the
  // fraction of its index, so 2.9 picks the second value. @FIND ignores case, counts from 1 and
  // answers 0 when the text is missing or the start position is outside it. 1 January 2005 is a
  // Saturday, so up to the 9th there are four weekend days; with the dates reversed only Sunday
  // the 9th is counted.
  const Case cases[] = {
      {"@ROUND(2.375, 2)", 2.38},   {"@ROUND(-2.5)", -2},       {"@ROUND(1.23456789, 9)", 1.23457},
      {"@ROUND(2.5,-3)", 3},       {"@INT(-2.5)", -3},         {"@INT(2.5)", 2},
      {"@ABS(-4)", 4},              {"@SIGN(0)", 0},            {"@SIGN(-3)", -1},
      {"@CHOOSE(2.9, 10, 20, 30)", 20}, {"@MAX(3, 9, 4)", 9},   {"@MIN(3, 9, 4)", 3},
      {"@SUM(1, 2, 3)", 6},         {"@FIND(\"Alpha\", \"PH\")", 3}, {"@FIND(\"abcabc\", \"b\", 3)", 5},
      {"@FIND(\"abc\", \"z\")", 0}, {"@FIND(\"abc\", \"a\", 0)", 0}, {"@FIND(\"abc\", \"a\", 9)", 0},
      {"@LENGTH(\"h\u00e9llo\")", 5}, {"@VALUE(\"42\")", 42},     {"@IF(0, 1, 2)", 2},
      {"@PSUBUNITS()", 1},          {"@DAY([3:0])", 3},          {"@SUBUNIT([3:0])", 0},
      {"@YEAR([15/3/2005])", 2005}, {"@MONTH([15/3/2005])", 3},  {"@DAY([15/3/2005])", 15},
      {"@NONWORK([1/1/2005], [9/1/2005])", 4}, {"@NONWORK([9/1/2005], [1/1/2005])", 1},
      {"@NONWORK([3/1/2005])", 0},
  };
  // The tolerance is far finer than the gap between 1.23457 and 1.23456789, so the case with nine
  // places still fails if the extra decimals are kept.
  for (const Case& c : cases) EXPECT_NEAR(Number(c.formula), c.value, 1e-9) << c.formula;
}

TEST_F(FormulaFunctions, TextsFromTexts) {
  struct Case {
    std::string formula;
    std::string text;
  };
  // Positions count characters from 1, so the accented letter is one character. A start of 0 reads
  // as 1, a start past the end gives an empty text, and lengths that run over the end are cut to
  // what is there. A negative or zero count gives an empty text. @TRIM removes the outer blanks
  // only and leaves the two between the letters.
  const Case cases[] = {
      {"@MID(\"abcdef\", 3, 10)", "cdef"}, {"@MID(\"abc\", 5, 1)", ""},   {"@MID(\"abc\", 0, 2)", "ab"},
      {"@LEFT(\"abc\",-1)", ""},          {"@LEFT(\"abc\", 2)", "ab"},   {"@RIGHT(\"abc\", 2)", "bc"},
      {"@RIGHT(\"abc\", 9)", "abc"},       {"@REPEAT(\"ab\", 3)", "ababab"}, {"@REPEAT(\"ab\", 0)", ""},
      {"@TRIM(\"  a  b  \")", "a  b"},      {"@MAX(\"b\", \"a\", \"B\")", "b"}, {"@IF(1, \"y\", \"n\")", "y"},
      {"@CHOOSE(3, \"a\", \"b\", \"c\")", "c"}, {"@MID(\"h\u00e9llo\", 2, 2)", "\u00e9l"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.formula), c.text) << c.formula;
}

TEST_F(FormulaFunctions, RefusalsAtEvaluation) {
  struct Case {
    std::string formula;
    int code;
  };
  // The two length cases both reach exactly 256 characters: "ab" 128 times, and 200 + 56 joined by
  // the plus sign. Year 5 is read as 2005, which has no 29 February. The plan field numbers sit
  // just outside their ranges, as @PLANINT(15) and @PLANFLAG(30) are accepted further down.
  const Case cases[] = {
      {"@REPEAT(\"ab\", 128)", kFormulaTooLong},
      {"@DATE(5, 2, 29)", kFormulaBadDateFormat},
      {"@CHOOSE(4, \"a\", \"b\", \"c\")", kFormulaSyntax},
      {"@CHOOSE(0, 1, 2)", kFormulaSyntax},
      {"@PLANTEXT(31)", kFormulaParameterRange},
      {"@PLANINT(16)", kFormulaParameterRange},
      {"@PLANFLAG(0)", kFormulaParameterRange},
      {"@COST(X)", kFormulaBadCode},
      {"@CUSTOMSETTING(3, \"s\", \"k\", \"d\")", kFormulaParameterRange},
      {"@CUSTOMSETTING(1, \"s\", \"k\")", kFormulaArgumentCount},
      {"@TSUP(\"NOPE\", [1/3/2005])", kFormulaSyntax},
      {"@CWS(1, 2)", kFormulaSyntax},
      {"\"" + std::string(200, 'a') + "\" + \"" + std::string(56, 'b') + "\"", kFormulaTooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.formula), c.code) << c.formula;
}

TEST_F(FormulaFunctions, DatesOfThePlan) {
  EXPECT_DOUBLE_EQ(Number("@DATE(2004, 2, 29)"), Day(2004, 2, 29));
  // A year given as 5 means 2005, not the year 5.
  EXPECT_DOUBLE_EQ(Number("@DATE(5, 3, 1)"), Day(2005, 3, 1));
  EXPECT_EQ(Text("@STRDATE([15/3/2005])"), document->FormatDate(Day(2005, 3, 15), false));
  // The context's clock says 15 March 2024.
  EXPECT_DOUBLE_EQ(Number("@TODAY()"), Day(2024, 3, 15));
  // Both names read the same plan value, the data date.
  EXPECT_DOUBLE_EQ(Number("@DATADATE()"), document->PlanInfo().TimeNow);
  EXPECT_DOUBLE_EQ(Number("@TIMENOW()"), document->PlanInfo().TimeNow);
  EXPECT_DOUBLE_EQ(Number("@PSTART()"), document->PlanInfo().StartDate);
  // Plan weeks start on the week's first day on or before the plan start.
  const double first = Number("@PWS(1)");
  // A plan week is seven days and its finish is its own last day, hence 6 days after the start and
  // not 7.
  EXPECT_DOUBLE_EQ(Number("@PWS(2)"), first + 7);
  EXPECT_DOUBLE_EQ(Number("@PWF(1)"), first + 6);
  EXPECT_LE(first, document->PlanInfo().StartDate);
  EXPECT_GT(first + 7, document->PlanInfo().StartDate);
}

TEST_F(FormulaFunctions, PlanFieldsCustomSettingsAndUserFields) {
  // The setters take the value first and then an index from 0, while the functions number the
  // fields from 1: index 14 is read back by @PLANINT(15) and index 29 by @PLANFLAG(30).
  document->SetPlanUserText("plan words", 0);
  document->SetPlanUserInt(12, 14);
  document->SetPlanUserFlag(1, 29);
  EXPECT_EQ(Text("@PLANTEXT(1)"), "plan words");
  EXPECT_DOUBLE_EQ(Number("@PLANINT(15)"), 12);
  EXPECT_DOUBLE_EQ(Number("@PLANFLAG(30)"), 1);

  // The blanks around the value are there on purpose: the setting must come back without them.
  Task(task).Notes3 = "[Part]\r\nkey= value \r\n";
  EXPECT_EQ(Text("@CUSTOMSETTING(1, \"Part\", \"key\", \"none\")"), "value");
  // Source 2 does not see the section written to the task's third notes, so the default given as
  // the last argument is returned.
  EXPECT_EQ(Text("@CUSTOMSETTING(2, \"Part\", \"key\", \"none\")"), "none");

  // An unknown user field gives an empty text and not an evaluation error.
  EXPECT_EQ(Text("@USERFIELD(\"no such field\")"), "");
}

TEST_F(FormulaFunctions, SupplyOfResources) {
  ASSERT_TRUE(document->AddResource("R1", "", kLoadingNormal, 1.0, -1, false, true, false));
  const int index = document->FindResourceById("R1");
  // The calendar is assigned before the rebuild, because the supply totals below depend on its
  // working days.
  document->GetResource(index)->Calendar = document->GetStandardCalendar();
  document->RebuildResourceCalendars();
  CResource& resource = *document->GetResource(index);
  resource.SupplyType = kSupplyInfinite;
  // The resource is found whatever the case of its ID. An infinite supply has no number to add up,
  // so the result is a text.
  EXPECT_EQ(Text("@TSUP(\"r1\", [1/3/2005])"), "Inf");

  resource.SupplyType = kSupplyConstant;
  resource.SupplyAmount = 2;
  const double constant = Number("@TSUP(\"R1\", [3/1/2005], [16/1/2005])");
  // Ten weekdays at 2 a day on the resource's Monday-to-Friday calendar.
  EXPECT_DOUBLE_EQ(constant, 20);
  // One supply point in force all along is the constant supply.
  resource.SupplyType = kSupplyProfiled;
  // The point dates from June 2004, before the range starts, so its amount holds on every working
  // day of the range.
  resource.Supplies = {SupplyPoint{2.0, Day(2004, 6, 1), 0}};
  EXPECT_DOUBLE_EQ(Number("@TSUP(\"R1\", [3/1/2005], [16/1/2005])"), constant);
  // A point within the range switches the amount from its day on; nothing
  // before the first point.
  resource.Supplies = {SupplyPoint{2.0, Day(2005, 1, 3), 0}, SupplyPoint{4.0, Day(2005, 1, 10), 0}};
  const double split = Number("@TSUP(\"R1\", [3/1/2005], [16/1/2005])");
  // Five working days at 2 give 10 and five at 4 give 20, so 30 in all.
  EXPECT_DOUBLE_EQ(split, constant / 2 * 2 / 2 + constant / 2 * 4 / 2);
  resource.Supplies = {SupplyPoint{2.0, Day(2005, 1, 10), 0}};
  // Only the second week has a supply: five days at 2 make 10, half of the constant total.
  EXPECT_DOUBLE_EQ(Number("@TSUP(\"R1\", [3/1/2005], [16/1/2005])"), constant / 2);
  // The end before the start counts as the start.
  EXPECT_DOUBLE_EQ(Number("@TSUP(\"R1\", [12/1/2005], [3/1/2005])"), 2);
}

TEST_F(FormulaFunctions, DemandOfResources) {
  ASSERT_TRUE(document->AddResource("R1", "", kLoadingNormal, 1.0, -1, false, true, false));
  CAssignment assignment;
  document->NewAssignmentFromDefaults(assignment, document->FindResourceById("R1"));
  // Four different amounts, so that a letter reading the wrong field shows up as a wrong number.
  assignment.Amount = 2.0;
  assignment.Budget = 40.0;
  assignment.Actual = 6.0;
  assignment.Earned = 8.0;
  ASSERT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
  struct Case {
    std::string formula;
    double value;
  };
  // The letter picks the assignment's field: U its amount, B the budget, A the actual and E the
  // earned value. R1 has this single assignment, so @TDEM and @SDEM match @DEM. An unknown
  // resource has a demand of 0 here, whereas @TSUP refuses one with an error.
  const Case cases[] = {
      {"@DEM(\"r1\", U)", 2},  {"@DEM(\"R1\", B)", 40}, {"@DEM(\"R1\", A)", 6},
      {"@DEM(\"R1\", E)", 8},  {"@TDEM(\"R1\", U)", 2}, {"@DEM(\"R9\", B)", 0},
      {"@SDEM(\"R1\", B)", 40},
  };
  for (const Case& c : cases) EXPECT_NEAR(Number(c.formula), c.value, 1e-9) << c.formula;
}

}  // namespace
}  // namespace quel
