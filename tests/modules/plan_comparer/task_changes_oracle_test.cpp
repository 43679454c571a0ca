// The task changes section against an oracle: the benchmark's two generated
// plans (at a test's size), every row predicted from the values the
// generator recorded for each plan, with the start and finish rows and the
// summaries' durations predicted from both plans' scheduled values.
#include <map>
#include <set>

#include "modules/common/locale_numbers.h"
#include "modules/common/report_texts.h"
#include "tests/modules/plan_comparer/comparer_fixture.h"
#include "tests/modules/plan_comparer/generated_plans.h"

namespace quel::comparer {
namespace {

class TaskChangesOracleTest : public ComparerTest {};

template <typename Pairs>
std::map<std::string, typename Pairs::value_type::second_type> AsMap(const Pairs& pairs) {
  return {pairs.begin(), pairs.end()};
}

TEST_F(TaskChangesOracleTest, EveryRowIsTheOneTheEditsPredict) {
  constexpr int kTasks = 300;
  GeneratedPlan generated[2];
  Ref<Dispatch> plans[2];
  for (int p = 0; p < 2; ++p) {
    plans[p] = GetObjectValue(*Plans(), "Add");
    PutValue(*GetObjectValue(*plans[p], "Information"), "Title", {Variant::Text(p == 0 ? "Alpha" : "Beta")});
    generated[p] = BuildGeneratedPlan(*plans[p], kTasks, p == 1);
    CallMethod(*plans[p], "SaveAs", {Variant::Text(Path(p == 0 ? "a.plan" : "b.plan").string())});
  }
  const std::string a = Path("a.plan").string();
  windows_.onDialog = [a](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(a);
    for (std::size_t i = 0; i < kCategoryCount; ++i) dialog.SetChecked(i, true);
    EXPECT_TRUE(dialog.Compare());
  };
  ASSERT_EQ(Launch().hr, S_OK);

  std::map<std::string, const GeneratedTask*> inB;
  for (const GeneratedTask& task : generated[1].tasks) inB[task.id] = &task;
  const Ref<Dispatch> tasksA = GetObjectValue(*plans[0], "Tasks");
  const Ref<Dispatch> tasksB = GetObjectValue(*plans[1], "Tasks");
  std::vector<std::string> expected = {"Name|Difference|Alpha|Beta"};
  const auto row = [&expected](const std::string& id, const std::string& difference, const std::string& valueA,
                               const std::string& valueB) {
    std::string line = id + "|" + difference + "|" + valueA;
    if (!valueB.empty()) line += "|" + valueB;
    expected.push_back(line);
  };
  for (const GeneratedTask& taskA : generated[0].tasks) {
    const auto found = inB.find(taskA.id);
    if (found == inB.end()) continue;
    const GeneratedTask& taskB = *found->second;
    const std::string& id = taskA.id;
    if (taskA.description != taskB.description) row(id, "Description Changed", taskA.description, taskB.description);
    // Summaries take their durations and every task its dates from the plan.
    const Ref<Dispatch> objectA = GetObjectValue(*tasksA, "Item", {Variant::Text(id)});
    const Ref<Dispatch> objectB = GetObjectValue(*tasksB, "Item", {Variant::Text(id)});
    const std::int32_t durationA = taskA.duration >= 0 ? taskA.duration : GetLong(*objectA, "RemainingDuration");
    const std::int32_t durationB = taskB.duration >= 0 ? taskB.duration : GetLong(*objectB, "RemainingDuration");
    if (durationA != durationB)
      row(id, "Remaining Duration Changed", std::to_string(durationA), std::to_string(durationB));
    if (taskA.calendar != taskB.calendar) row(id, "Calendar Changed", taskA.calendar, taskB.calendar);
    const Ref<Dispatch> datesA = GetObjectValue(*objectA, "Dates");
    const Ref<Dispatch> datesB = GetObjectValue(*objectB, "Dates");
    for (const char* date : {"Start", "Finish"}) {
      const double dateA = GetReal(*datesA, date);
      const double dateB = GetReal(*datesB, date);
      if (dateA != dateB) row(id, std::string(date) + " Different", LocaleDateText(dateA), LocaleDateText(dateB));
    }
    const auto linksB = AsMap(taskB.links);
    for (const auto& [key, lag] : taskA.links) {
      const auto link = linksB.find(key);
      if (link == linksB.end())
        row(id, "Preceding Link Deleted", key, "");
      else if (link->second != lag)
        row(id, "Preceding Link " + key + " Lag Changed", std::to_string(lag), std::to_string(link->second));
    }
    const auto amountsB = AsMap(taskB.amounts);
    for (const auto& [resource, amount] : taskA.amounts)
      if (amountsB.at(resource) != amount)
        row(id, "Resource " + resource + ", Amount Changed", LocaleNumberText(amount), LocaleNumberText(amountsB.at(resource)));
    const auto textsB = AsMap(taskB.texts);
    for (const auto& [field, text] : taskA.texts)
      if (textsB.at(field) != text) row(id, "Text - " + field + " changed", text, textsB.at(field));
  }
  const std::vector<std::string> rows = ReportRows();
  const int at = RowOf("Task Changes in Plan - Beta");
  ASSERT_GE(at, 0);
  std::vector<std::string> section(rows.begin() + at + 1, rows.end());
  if (!section.empty() && section.back().empty()) section.pop_back();
  ASSERT_GT(expected.size(), 100u) << "the edits give rows";
  EXPECT_EQ(section, expected);
}

}  // namespace
}  // namespace quel::comparer
