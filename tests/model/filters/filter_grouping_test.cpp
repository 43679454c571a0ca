// How criteria combine: AND-separated groups of OR-joined criteria.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {

namespace {

// The field number given to plan.Add in Build, so that each criterion searches the task
// descriptions.
constexpr int kDescription = 2;

// Eight tasks T0..T7 whose descriptions hold the letters a, b and c as the
// bits of their number say; criterion "a" passes the tasks holding "a".
class FilterGroupingTest : public ::testing::Test {
 protected:
  FilterGroupingTest() {
    // A missing letter leaves a dash, so each letter keeps its place: T5 has bits 1 and 4 and
    // reads "a-c", T6 reads "-bc". The eight tasks cover every combination of three criteria
    // passing or failing.
    for (int bits = 0; bits < 8; ++bits) {
      std::string description;
      description += (bits & 1) != 0 ? 'a' : '-';
      description += (bits & 2) != 0 ? 'b' : '-';
      description += (bits & 4) != 0 ? 'c' : '-';
      plan.AddTask("T" + std::to_string(bits), description);
    }
  }

  // Criteria on the letters in order, the i-th joined by joins[i].
  CFilter Build(const std::string& letters, const std::vector<int>& joins) {
    // joins needs at least as many entries as letters, since joins[i] is read without a check. The
    // first entry has to be there too, although it does not affect the result.
    CFilter filter(&plan.fields);
    for (std::size_t i = 0; i < letters.size(); ++i)
      plan.Add(filter, joins[i], kDescription, kFilterEqual, std::string(1, letters[i]));
    return filter;
  }

  // Works out the ids from the bits alone, without the matcher, in the order in which the
  // constructor adds the tasks. For "a and b" it gives T3 and T7.
  std::vector<std::string> Expected(const std::function<bool(bool, bool, bool)>& rule) {
    std::vector<std::string> ids;
    for (int bits = 0; bits < 8; ++bits)
      if (rule((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0)) ids.push_back("T" + std::to_string(bits));
    return ids;
  }

  FilterTestPlan plan;
};

struct GroupingCase {
  const char* name;
  std::string letters;
  std::vector<int> joins;
  std::function<bool(bool, bool, bool)> rule;
};

TEST_F(FilterGroupingTest, CriteriaFormAndSeparatedOrGroups) {
  constexpr int A = kFilterAnd;
  constexpr int O = kFilterOr;
  // The mixed rows tell the grouping apart from the usual precedence of AND over OR. "a OR b AND
  // c" must give T5, T6, T7, where the usual reading would add T1 and T3. "a AND b OR c" must give
  // T3, T5, T7, without T4 and T6.
  const std::vector<GroupingCase> cases = {
      {"a AND b: intersection", "ab", {A, A}, [](bool a, bool b, bool) { return a && b; }},
      {"a OR b: union", "ab", {A, O}, [](bool a, bool b, bool) { return a || b; }},
      {"a OR b AND c", "abc", {A, O, A}, [](bool a, bool b, bool c) { return (a || b) && c; }},
      {"a AND b OR c", "abc", {A, A, O}, [](bool a, bool b, bool c) { return a && (b || c); }},
      {"a OR b OR c", "abc", {A, O, O}, [](bool a, bool b, bool c) { return a || b || c; }},
      {"a AND b AND c", "abc", {A, A, A}, [](bool a, bool b, bool c) { return a && b && c; }},
      {"first join OR is ignored", "ab", {O, A}, [](bool a, bool b, bool) { return a && b; }},
      {"first join AND is ignored", "ab", {A, O}, [](bool a, bool b, bool) { return a || b; }},
      {"one criterion", "c", {O}, [](bool, bool, bool c) { return c; }},
  };
  for (const GroupingCase& c : cases)
    EXPECT_EQ(plan.Matching(Build(c.letters, c.joins)), Expected(c.rule)) << c.name;
}

TEST_F(FilterGroupingTest, OrBindsTighterThanAnd) {
  // A OR B AND C: A fails, B and C pass -> passes; A and B pass, C fails -> fails.
  const CFilter orAnd = Build("abc", {kFilterAnd, kFilterOr, kFilterAnd});
  const CFilterMatcher matcher(plan.Access(), orAnd, false);
  EXPECT_TRUE(matcher.MatchTask(plan.Task("T6")));   // -bc
  // T3 is the telling case: if AND bound tighter, its "a" alone would be enough to pass.
  EXPECT_FALSE(matcher.MatchTask(plan.Task("T3")));  // ab-
  // A AND B OR C fails whenever A fails.
  const CFilter andOr = Build("abc", {kFilterAnd, kFilterAnd, kFilterOr});
  const CFilterMatcher second(plan.Access(), andOr, false);
  for (const char* id : {"T0", "T2", "T4", "T6"}) EXPECT_FALSE(second.MatchTask(plan.Task(id))) << id;
}

TEST_F(FilterGroupingTest, EmptyOrIgnoredFilterPassesEveryTask) {
  const std::vector<std::string> all = Expected([](bool, bool, bool) { return true; });
  EXPECT_EQ(plan.Matching(CFilter(&plan.fields)), all);
  // Left active, this filter would pass only T1, T3, T5 and T7, so the full list shows that the
  // switch overrides the criteria.
  CFilter ignored = Build("a", {kFilterAnd});
  ignored.SetIgnoreFilter(true);
  EXPECT_EQ(plan.Matching(ignored), all);
}

TEST_F(FilterGroupingTest, IgnoredTasksAreExcludedOnlyWhenAsked) {
  plan.Task("T1").IgnoreTask = true;
  CFilter filter = Build("a", {kFilterAnd});
  // The second argument asks for tasks marked IgnoreTask to be left out. Without it the mark has
  // no effect, and T1 passes on its "a" like any other task.
  EXPECT_EQ(plan.Matching(filter, false), (std::vector<std::string>{"T1", "T3", "T5", "T7"}));
  EXPECT_EQ(plan.Matching(filter, true), (std::vector<std::string>{"T3", "T5", "T7"}));
  // Even a filter that is switched off leaves them out.
  filter.SetIgnoreFilter(true);
  const std::vector<std::string> matched = plan.Matching(filter, true);
  // The two checks belong together: T1 is missing, and with 7 of 8 tasks left it is the only one
  // missing.
  EXPECT_EQ(std::count(matched.begin(), matched.end(), "T1"), 0);
  EXPECT_EQ(matched.size(), 7U);
}

TEST_F(FilterGroupingTest, PreparationLeavesTheCallersFilterAlone) {
  CFilter filter(&plan.fields);
  plan.Add(filter, kFilterAnd, task_field::kTaskType, kFilterEqual, "monitor");
  plan.Add(filter, kFilterAnd, task_field::kResourceWithSubResources, kFilterEqual, "^r1");
  // The copy is taken before the matcher is built, because building it prepares the criteria. Any
  // change to the caller's filter would then show up as a difference from this copy.
  const CFilter before = filter;
  const CFilterMatcher matcher(plan.Access(), filter, false);
  EXPECT_EQ(filter, before);
  EXPECT_EQ(matcher.GetPreparedFilter().GetCriterion(0).Selection, "RONITOR");
  // Preparation can replace even the field of a criterion, so code that reads the prepared filter
  // cannot expect the field ids the caller put in.
  EXPECT_EQ(matcher.GetPreparedFilter().GetCriterion(1).FieldName.GetFieldId(), task_field::kEmptySpace);
}

}  // namespace

}  // namespace quel
