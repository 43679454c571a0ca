// What each kind of criterion compares, and the six tests on the result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_ids.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {

namespace {

using Ids = std::vector<std::string>;

// The six tests look only at the sign of a comparison result. Zero passes kEq, kGe and kLe, a
// negative result passes kLt, kLe and kNe, and a positive one passes kGt, kGe and kNe.
constexpr int kEq = kFilterEqual;
constexpr int kGt = kFilterGreater;
constexpr int kGe = kFilterGreaterOrEqual;
constexpr int kLt = kFilterLess;
constexpr int kLe = kFilterLessOrEqual;
constexpr int kNe = kFilterNotEqual;

// Each test gets a fresh plan, so task names such as "A" can be reused between tests. The id lists
// are compared as vectors, so order counts: expected ids must stand in the order in which the
// tasks were added.
class FilterComparisonTest : public ::testing::Test {
 protected:
  FilterTestPlan plan;
};

TEST_F(FilterComparisonTest, TheSixTestsOnANumberDifference) {
  // Priority 40, 50, 60 against the selection 50.
  plan.AddTask("P40").Priority = 40;
  plan.AddTask("P50").Priority = 50;
  plan.AddTask("P60").Priority = 60;
  struct Case {
    int test;
    Ids expected;
  };
  // The differences from 50 are -10, 0 and 10, so each test has one task on either side and one
  // exactly on it. The codes 6 and -1 are none of the six tests and must pass no task, not even
  // the equal one.
  const std::vector<Case> cases = {
      {kEq, {"P50"}}, {kGt, {"P60"}}, {kGe, {"P50", "P60"}}, {kLt, {"P40"}},
      {kLe, {"P40", "P50"}}, {kNe, {"P40", "P60"}}, {6, {}}, {-1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan.Matching(plan.One(task_field::kPriority, c.test, "50")), c.expected) << "test " << c.test;
  }
}

TEST_F(FilterComparisonTest, CompareTextTable) {
  struct Case {
    const char* text;
    const char* selection;
    int position;
    bool caseSensitive;
    int expected;
  };
  // Position 0 searches the whole text. Other positions count from 1, so position 3 in "Pour"
  // starts at the "u" and "ur" matches there. The sign of a miss is not alphabetical order: "xyz"
  // gives 1 against "Pour concrete" although "P" sorts before "x", while "crete!" gives -1. A text
  // too short to reach the position gives 1.
  const std::vector<Case> cases = {
      // Anywhere: contains, with or without case.
      {"Pour concrete", "CONC", 0, false, 0},
      {"Pour concrete", "CONC", 0, true, 1},
      {"Pour concrete", "conc", 0, true, 0},
      {"Pour concrete", "rete", 0, false, 0},
      {"Pour concrete", "crete!", 0, false, -1},
      {"Pour concrete", "xyz", 0, false, 1},
      {"", "a", 0, false, 1},
      {"anything", "", 0, false, 0},
      {"", "", 0, true, 0},
      // At a position.
      {"Pour", "ur", 3, false, 0},
      {"Po", "ur", 3, false, 1},
      {"Pour", "UR", 3, false, 0},
      {"Pour", "UR", 3, true, 1},
      {"Pour", "us", 3, false, -1},
      {"Pour", "P", 1, false, 0},
      {"Pour", "r", 4, false, 0},
      {"Pour", "r", 5, false, 1},
      // An empty selection at a position: the text must end before it.
      {"Po", "", 3, false, 0},
      {"Pou", "", 3, false, 1},
      // Positions count UTF-16 units: "é" is one, "𝄞" two.
      {"caf\xC3\xA9s", "s", 5, false, 0},
      {"\xF0\x9D\x84\x9Ex", "x", 3, false, 0},
      // Letters outside ASCII are found in either case too.
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 0, false, 0},
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 0, true, -1},
  };
  for (const Case& c : cases) {
    FilterCriterion criterion;
    criterion.Selection = c.selection;
    criterion.Position = c.position;
    const int result = CFilterMatcher::CompareText(criterion, c.text, c.caseSensitive);
    // Only the sign is fixed by the table, so the result is reduced to -1, 0 or 1 first: a result
    // of 7 becomes 1 - 0 = 1, and -7 becomes 0 - 1 = -1.
    EXPECT_EQ((result > 0) - (result < 0), c.expected)
        << "'" << c.text << "' '" << c.selection << "' at " << c.position << (c.caseSensitive ? " with case" : "");
  }
}

TEST_F(FilterComparisonTest, DescriptionContainsHonoursTheCaseOption) {
  plan.AddTask("A", "Pour concrete");
  plan.AddTask("B", "Pour foundations");
  // On a description "=" means "contains", so "CONC" finds "Pour concrete" until the case option
  // is set. The option belongs to the filter, not to a criterion, and the same filter object is
  // matched before and after the change.
  CFilter filter = plan.One(task_field::kDescription, kEq, "CONC");
  EXPECT_EQ(plan.Matching(filter), Ids{"A"});
  filter.SetCaseSensitive(true);
  EXPECT_EQ(plan.Matching(filter), Ids{});
  // "<>" means "does not contain".
  EXPECT_EQ(plan.Matching(plan.One(task_field::kDescription, kNe, "conc")), Ids{"B"});
}

TEST_F(FilterComparisonTest, SelectionMeansNoTable) {
  // An empty selection means no, and so does "nope", so more than the exact word "No" is accepted.
  // Leading blanks are not skipped: " no" counts as yes, as does "<Is Blank>", which has no
  // special meaning for a flag.
  for (const char* no : {"", "No", "no", "N", "0", "nope"}) EXPECT_TRUE(CFilterMatcher::SelectionMeansNo(no)) << no;
  for (const char* yes : {"Yes", "1", "true", " no", "<Is Blank>"})
    EXPECT_FALSE(CFilterMatcher::SelectionMeansNo(yes)) << yes;
}

TEST_F(FilterComparisonTest, FlagsPassBySelectionMeaning) {
  // Whatever does not mean no is taken as yes, so "whatever" selects the flagged task. With "<>"
  // the outcome is reversed: "<>" "Yes" lists the same task as "=" "No".
  plan.AddTask("SET").Bookmark = true;
  plan.AddTask("CLEAR");
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBookmarked, kEq, "No")), Ids{"CLEAR"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBookmarked, kEq, "")), Ids{"CLEAR"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBookmarked, kEq, "Yes")), Ids{"SET"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBookmarked, kEq, "whatever")), Ids{"SET"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBookmarked, kNe, "Yes")), Ids{"CLEAR"});
  // Cross-project links: set when the task has link text.
  plan.Task("SET").CrossProjectLinks = "other.plan";
  EXPECT_EQ(plan.Matching(plan.One(task_field::kCrossProjectLinks, kEq, "Yes")), Ids{"SET"});
}

TEST_F(FilterComparisonTest, TypeOfTaskSelectionsSelectExactlyTheirType) {
  const std::vector<std::pair<std::string, int>> types = {
      {"Normal", kTaskNormal},   {"Summary", kTaskSummary},   {"Start Milestone", kTaskStartMilestone},
      {"Monitor", kTaskMonitor}, {"Hammock", kTaskHammock},   {"Finish Milestone", kTaskFinishMilestone}};
  // Each task is named after its own type, so the name serves both as the selection and as the
  // expected id.
  for (const auto& [name, type] : types) plan.AddTask(name, "", type);
  for (const auto& [name, type] : types) {
    EXPECT_EQ(plan.Matching(plan.One(task_field::kTaskType, kEq, name)), Ids{name}) << name;
    EXPECT_EQ(plan.Matching(plan.One(task_field::kTaskType, kEq, MakeLower(name))), Ids{name}) << "lower " << name;
    // The selected type must be the only one left out, which gives 6 - 1 = 5 tasks. Together with
    // the "=" checks this shows that no two type names select the same type.
    EXPECT_EQ(plan.Matching(plan.One(task_field::kTaskType, kNe, name)).size(), types.size() - 1) << name;
  }
  // An empty selection selects Normal tasks.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kTaskType, kEq, "")), Ids{"Normal"});
}

TEST_F(FilterComparisonTest, CalendarByNameNoCalendarAndUnknownName) {
  // Calendar -1 stands for no calendar, which is a choice of its own and differs from a name that
  // is not found. "Missing" therefore matches nothing with "=", not even NONE, and "<>" passes all
  // three tasks.
  plan.AddTask("NONE").Calendar = -1;
  plan.AddTask("STD").Calendar = 0;
  plan.AddTask("SEVEN").Calendar = 1;
  EXPECT_EQ(plan.Matching(plan.One(task_field::kCalendar, kEq, "<No Calendar>")), Ids{"NONE"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kCalendar, kEq, "seven day")), Ids{"SEVEN"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kCalendar, kEq, "Missing")), Ids{});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kCalendar, kNe, "Missing")), (Ids{"NONE", "STD", "SEVEN"}));
  // Calendar names are compared without case by default. With the option set, "seven day" no
  // longer finds the calendar, and an unfound name passes no task with "=".
  CFilter withCase = plan.One(task_field::kCalendar, kEq, "seven day");
  withCase.SetCaseSensitive(true);
  EXPECT_EQ(plan.Matching(withCase), Ids{});
}

TEST_F(FilterComparisonTest, DateSelections) {
  // Each task reference is used up before the next AddTask call, so nothing here relies on a
  // reference staying valid while the plan grows. Finish 0 means that the task has no finish date.
  // BLANK must therefore stay out of the "<" and ">" results below, although 0 is a smaller number
  // than the other dates.
  CTask& blank = plan.AddTask("BLANK");
  blank.Finish = 0;
  CTask& early = plan.AddTask("EARLY");
  early.Finish = 90;
  early.TargetFinish = 95;
  CTask& late = plan.AddTask("LATE");
  late.Finish = 120;
  late.TargetFinish = 110;
  // "<Is Blank>" passes "=" for a task without the date.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kFinish, kEq, "<Is Blank>")), Ids{"BLANK"});
  // Another date of the same task by its code: finishing before Baseline Finish.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kFinish, kLt, "tf")), Ids{"EARLY"});
  // The plan's data date (100 here).
  EXPECT_EQ(plan.Matching(plan.One(task_field::kFinish, kGt, "<data date>")), Ids{"LATE"});
  // A typed date in the plan's format.
  const int date = plan.dates.ParseDateValue("15/01/1980", false, true);
  // A parse result of 0 would be the same as a blank date and would make the next check
  // meaningless, so the test stops here. Otherwise the parsed number becomes EARLY's finish, and
  // the filter must read the same number from the same text.
  ASSERT_GT(date, 0);
  plan.Task("EARLY").Finish = date;
  EXPECT_EQ(plan.Matching(plan.One(task_field::kFinish, kEq, "15/01/1980")), Ids{"EARLY"});
}

TEST_F(FilterComparisonTest, DurationsAreReadOnEachTasksCalendar) {
  // One week is 5 days on the Standard calendar and 7 on Seven Day and on
  // no calendar (elapsed).
  for (auto [id, calendar] : {std::pair{"STD", 0}, std::pair{"SEVEN", 1}, std::pair{"NONE", -1}}) {
    // All three tasks last 5 days, so only the calendar can make their results differ. "1w"
    // becomes 5 days for STD, a difference of 0, and 7 days for the other two, a difference of -2.
    // A plain "5" has no unit to convert and equals all three.
    CTask& task = plan.AddTask(id);
    task.Calendar = calendar;
    task.OriginalDuration = 5;
  }
  EXPECT_EQ(plan.Matching(plan.One(task_field::kOriginalDuration, kEq, "1w")), Ids{"STD"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kOriginalDuration, kLt, "1w")), (Ids{"SEVEN", "NONE"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kOriginalDuration, kEq, "5")), (Ids{"STD", "SEVEN", "NONE"}));
}

TEST_F(FilterComparisonTest, CostsAndNumbers) {
  CTask& a = plan.AddTask("A");
  a.BudgetCost = 100.0;
  a.ActualCost = 30.0;
  a.RemainingCost = 50.0;
  CTask& b = plan.AddTask("B");
  b.BudgetCost = 100.0;
  b.ActualCost = 60.0;
  b.RemainingCost = 60.0;
  // A totals 30 + 50 = 80 and B totals 60 + 60 = 120. Against the budget of 100 the variances are
  // 20 and -20, so only B is below 0.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kTotalCost, kEq, "80")), Ids{"A"});        // actual + remaining
  EXPECT_EQ(plan.Matching(plan.One(task_field::kTotalCostVariance, kLt, "0")), Ids{"B"});         // budget - total
  EXPECT_EQ(plan.Matching(plan.One(task_field::kBudgetCost, kEq, "$100.00")), (Ids{"A", "B"}));
  // The fraction has to count here. A's 30 - 30.5 is -0.5, which would become 0 and pass ">=" if
  // it were cut to a whole number.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kActualCost, kGe, "30.5")), Ids{"B"});
}

TEST_F(FilterComparisonTest, OtherFieldsCompareTruncatedDifferences) {
  plan.AddTask("A");
  // The number is stored for task A under field 60, where the criterion below reads it.
  plan.values.SetNumber(60, "A", 10.4);
  // 10.4 against 10 truncates to 0: "=" passes, ">" does not.
  CFilter equal = plan.One(task_field::kSummaryResourceBudget, kEq, "");
  // The number to compare with is set directly, since the selection text is empty. If SelDouble
  // were still 0, the difference 10.4 would truncate to 10 and "=" would fail.
  equal.GetCriterion(0).SelDouble = 10.0;
  EXPECT_EQ(plan.Matching(equal), Ids{"A"});
  equal.GetCriterion(0).Test = kGt;
  EXPECT_EQ(plan.Matching(equal), Ids{});
}

TEST_F(FilterComparisonTest, CodedMembers) {
  CTask& a = plan.AddTask("A");
  a.Critical = 1;
  a.SchedulingWarnings = 1;
  a.ConstraintType = kConstraintStartOnOrAfter;
  a.CanStretch = 0;
  CTask& b = plan.AddTask("B");
  b.Critical = 2;
  b.SchedulingWarnings = 3;
  b.CanStretch = 2;
  // C sets only Critical and leaves its other members as AddTask made them. That is why it appears
  // under "None", "None (ASAP)" and "Default" in the table.
  CTask& c = plan.AddTask("C");
  c.Critical = 0;
  struct Case {
    int field;
    const char* selection;
    Ids expected;
  };
  // One selection can cover several stored numbers, and one number can match several selections.
  // "All Critical" takes both 1 and 2. Warnings act as bits: B's 3 is 1 + 2 and passes both
  // "Overflow" and "Underflow", while A's 1 passes only "Overflow".
  const std::vector<Case> cases = {
      {178, "Critical", {"A"}},
      {178, "Very Critical", {"B"}},
      {178, "Not Critical", {"C"}},
      {178, "All Critical", {"A", "B"}},
      {182, "Overflow", {"A", "B"}},
      {182, "Underflow", {"B"}},
      {182, "None", {"C"}},
      {183, "Start on or after (SNET)", {"A"}},
      {183, "None (ASAP)", {"B", "C"}},
      {199, "Yes", {"A"}},
      {199, "No", {"B"}},
      {199, "Default", {"C"}},
  };
  for (const Case& item : cases)
    EXPECT_EQ(plan.Matching(plan.One(item.field, kEq, item.selection)), item.expected)
        << item.field << " " << item.selection;
}

TEST_F(FilterComparisonTest, ResourcesExactAndWithSubResources) {
  // TOP holds MID, MID holds R1.
  const int top = plan.AddResource("TOP");
  const int mid = plan.AddResource("MID");
  const int r1 = plan.AddResource("R1");
  const int other = plan.AddResource("OTHER");
  // The hierarchy is asserted, not merely expected, because the lists below have no meaning
  // without both links.
  ASSERT_TRUE(plan.resources.AddSubResource(top, mid, 1.0, -1));
  ASSERT_TRUE(plan.resources.AddSubResource(mid, r1, 1.0, -1));
  plan.AddTask("ON_R1");
  plan.AddTask("ON_TOP");
  plan.AddTask("ON_OTHER");
  plan.AddTask("NOTHING");
  plan.Assign("ON_R1", r1);
  plan.Assign("ON_TOP", top);
  plan.Assign("ON_OTHER", other);
  // ON_TOP passes although only TOP is assigned to it, since R1 lies two levels below TOP. The
  // search goes from the assigned resource down to its sub-resources.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceWithSubResources, kEq, "R1")), (Ids{"ON_R1", "ON_TOP"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceWithSubResources, kEq, "r1")), (Ids{"ON_R1", "ON_TOP"}));
  // A leading "^" limits the match to resources assigned directly, which drops ON_TOP and gives
  // the same result as kResourceAssigned. With "<>" the list therefore includes ON_TOP, and also
  // NOTHING, which has no resource at all.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceWithSubResources, kEq, "^R1")), Ids{"ON_R1"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceAssigned, kEq, "R1")), Ids{"ON_R1"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceWithSubResources, kNe, "^R1")),
            (Ids{"ON_TOP", "ON_OTHER", "NOTHING"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kResourceWithSubResources, kEq, "NOBODY")), Ids{});
  CFilter withCase = plan.One(task_field::kResourceWithSubResources, kEq, "r1");
  withCase.SetCaseSensitive(true);
  EXPECT_EQ(plan.Matching(withCase), Ids{});
}

TEST_F(FilterComparisonTest, ChainsOfLinkedTasks) {
  // A -> B -> D, C -> D, D -> E; H is a hammock between B and F.
  for (const char* id : {"A", "B", "C", "D", "E", "F"}) plan.AddTask(id);
  plan.AddTask("H", "", kTaskHammock);
  plan.Link("A", "B");
  plan.Link("B", "D");
  plan.Link("C", "D");
  plan.Link("D", "E");
  plan.Link("B", "H");
  plan.Link("H", "F");
  // A chain includes the task it starts from. It does not run through a hammock: H follows B, yet
  // neither H nor F, which is reached only through H, is in B's successor chain.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kPredecessorChain, kEq, "D")), (Ids{"A", "B", "C", "D"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kSuccessorChain, kEq, "B")), (Ids{"B", "D", "E"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kSuccessorChain, kEq, "NOSUCH")), Ids{});
  // The predecessor chain of B is A and B, so "<>" lists all other tasks, including C, which is
  // not linked to B directly.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kPredecessorChain, kNe, "B")), (Ids{"C", "D", "E", "F", "H"}));

  // Two chains joined by OR give the union, by AND the intersection.
  CFilter either = plan.One(task_field::kPredecessorChain, kEq, "B");
  plan.Add(either, kFilterOr, 111, kEq, "C");
  EXPECT_EQ(plan.Matching(either), (Ids{"A", "B", "C"}));
  CFilter both = plan.One(task_field::kSuccessorChain, kEq, "A");
  // A's successor chain is A, B, D, E and C's is C, D, E, so both hold only D and E. Each
  // criterion needs a chain of its own for this to work.
  plan.Add(both, kFilterAnd, 112, kEq, "C");
  EXPECT_EQ(plan.Matching(both), (Ids{"D", "E"}));

  // Two matchers at once do not disturb each other.
  const CFilterMatcher first(plan.Access(), plan.One(task_field::kPredecessorChain, kEq, "B"), false);
  // Both matchers exist before either is asked. If the chains were marked in a place that both
  // use, building the second would replace the marks of the first, and A would no longer pass it.
  const CFilterMatcher second(plan.Access(), plan.One(task_field::kSuccessorChain, kEq, "C"), false);
  EXPECT_TRUE(first.MatchTask(plan.Task("A")));
  EXPECT_FALSE(second.MatchTask(plan.Task("A")));
}

TEST_F(FilterComparisonTest, ParentTaskAndSubtasksUnderSummary) {
  plan.AddTask("TOP");
  plan.AddTask("SUB");
  plan.AddTask("LEAF");
  plan.AddTask("ALONE");
  // The parent comes first, then the child. LEAF ends up two levels below TOP, which separates
  // Parent Task, where only the direct parent counts, from the field that looks at all levels.
  plan.Child("TOP", "SUB");
  plan.Child("SUB", "LEAF");
  // Parent Task: whole text, always with case.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kParentTask, kEq, "SUB")), Ids{"LEAF"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kParentTask, kEq, "sub")), Ids{});
  // Subtasks under a summary at any depth; a task without parent stays -1.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kSubtasksUnder, kEq, "TOP")), (Ids{"SUB", "LEAF"}));
  EXPECT_EQ(plan.Matching(plan.One(task_field::kSubtasksUnder, kEq, "sub")), Ids{"LEAF"});
  // A task under the summary compares as 0 and any other as -1, so "<" lists those outside. TOP is
  // among them, because a summary is not its own subtask.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kSubtasksUnder, kLt, "TOP")), (Ids{"TOP", "ALONE"}));
}

TEST_F(FilterComparisonTest, DurationDistributionByName) {
  // DurationRisk -1 means no risk input, 0 is the triangular distribution and 2 the uniform one.
  plan.AddTask("NONE").DurationRisk = -1;
  plan.AddTask("TRI").DurationRisk = 0;
  plan.AddTask("UNI").DurationRisk = 2;
  EXPECT_EQ(plan.Matching(plan.One(task_field::kDurationDistribution, kEq, "triangular")), Ids{"TRI"});
  // The selection is the first operand; a task without risk input gives 1.
  EXPECT_EQ(plan.Matching(plan.One(task_field::kDurationDistribution, kGt, "Triangular")), Ids{"NONE"});
  // With the selection as first operand, "<" asks whether Triangular comes before the task's
  // distribution. It does for UNI, so UNI passes here and not under ">".
  EXPECT_EQ(plan.Matching(plan.One(task_field::kDurationDistribution, kLt, "Triangular")), Ids{"UNI"});
  EXPECT_EQ(plan.Matching(plan.One(task_field::kDurationDistribution, kNe, "Uniform")), (Ids{"NONE", "TRI"}));
}

class FilterUserFieldTest : public FilterComparisonTest {
 protected:
  // Returns the id under which the plan now knows the field. That id is what SetValue and the
  // criteria take, so a field has to be added before either can use it.
  int AddUserField(const std::string& name, int type, const std::vector<std::string>& codes = {}) {
    CTaskField field;
    field.LongName = name;
    field.SetTypeAttributes(type);
    field.Type = type;
    for (const std::string& code : codes) field.AddCodeValue(code, "");
    return plan.fields.AddUserField(field);
  }
  // Values of all types are handed over as text, with dates as day numbers such as "150". The
  // field must still exist when this runs, because it is looked up by id, and the task takes
  // ownership of the new value.
  void SetValue(const std::string& task, int fieldId, const std::string& value) {
    plan.Task(task).SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(plan.fields.GetField(fieldId), value));
  }
};

TEST_F(FilterUserFieldTest, EachTypeComparesItsOwnWay) {
  const int text = AddUserField("Trade", kFieldTypeText);
  const int integer = AddUserField("Crew", kFieldTypeInteger);
  const int number = AddUserField("Rate", kFieldTypeNumber);
  const int code = AddUserField("Zone", kFieldTypeCode, {"N", "S", "E"});
  const int date = AddUserField("Permit", kFieldTypeStartDate);
  // B gets no Trade, Rate or Permit value, so the checks below also cover tasks without a value.
  plan.AddTask("A");
  plan.AddTask("B");
  SetValue("A", text, "Electrical");
  SetValue("A", integer, "4");
  SetValue("B", integer, "12");
  SetValue("A", number, "2.5");
  SetValue("A", code, "s");
  SetValue("B", code, "Q");
  SetValue("A", date, "150");

  EXPECT_EQ(plan.Matching(plan.One(text, kEq, "elec")), Ids{"A"});
  // An empty text is contained in any text, so B passes although it has no Trade value.
  EXPECT_EQ(plan.Matching(plan.One(text, kEq, "")), (Ids{"A", "B"}));
  // The numbers are compared as numbers: 12 is greater than 5, although the text "12" sorts before
  // "5".
  EXPECT_EQ(plan.Matching(plan.One(integer, kGt, "5")), Ids{"B"});
  EXPECT_EQ(plan.Matching(plan.One(number, kEq, "2.5")), Ids{"A"});
  EXPECT_EQ(plan.Matching(plan.One(code, kEq, "S")), Ids{"A"});
  // A value that is not a code of the list counts as no value.
  EXPECT_EQ(plan.Matching(plan.One(code, kEq, "<Is Blank>")), Ids{"B"});
  EXPECT_EQ(plan.Matching(plan.One(date, kEq, "<Is Blank>")), Ids{"B"});
  EXPECT_EQ(plan.Matching(plan.One(date, kGt, "<Data Date>")), Ids{"A"});
}

TEST_F(FilterUserFieldTest, ADeletedUserFieldFallsToTheNumberRow) {
  const int field = AddUserField("Gone", kFieldTypeText);
  plan.AddTask("A");
  SetValue("A", field, "x");
  // The filter is built while the field still exists and is kept across the removal, so its
  // criterion goes on naming an id that the plan no longer knows.
  CFilter filter = plan.One(field, kEq, "x");
  EXPECT_EQ(plan.Matching(filter), Ids{"A"});
  plan.fields.RemoveField(field);
  // The reference now resolves to no field: the number reader's value (0)
  // minus SelDouble decides.
  filter.GetCriterion(0).SelDouble = 0.4;
  // 0 - 0.4 is -0.4, which truncates to 0 and passes "=". With 1.0 the difference stays -1 and the
  // task fails. The "x" stored on the task no longer matters.
  EXPECT_EQ(plan.Matching(filter), Ids{"A"});
  filter.GetCriterion(0).SelDouble = 1.0;
  EXPECT_EQ(plan.Matching(filter), Ids{});
}

}  // namespace

}  // namespace quel
