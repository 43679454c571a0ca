// The imported early and late dates carried up the summaries: every summary
// ends with the earliest start and latest finish of what lies below it,
// dates of 0 being no date.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/imported_dates_rollup.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

const unsigned int kFieldStrings[] = {kStrImportedEarlyStart, kStrImportedLateStart, kStrImportedEarlyFinish,
                                      kStrImportedLateFinish};
const int kFieldTypes[] = {kFieldTypeStartDate, kFieldTypeStartDate, kFieldTypeFinishDate, kFieldTypeFinishDate};

// Summaries three deep and tasks under and beside them; the fields of
// `withFields` set on random tasks (0 among the values too).
std::unique_ptr<CBrenmoDoc> PlanWithImportedDates(ImportTestContext& test, unsigned seed,
                                                  const std::vector<int>& withFields) {
  std::mt19937 random(seed);
  auto plan = test.MakeNewPlan();
  for (int t = 0; t < 60; ++t) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    EXPECT_TRUE(plan->AppendTask(task, false));
    // A parent among the earlier tasks, now and then none.
    if (t > 0 && random() % 5 != 0) {
      const int parent = static_cast<int>(random() % static_cast<unsigned>(t));
      if (plan->GetParentTaskIndex(parent) < 0 || random() % 2 == 0) plan->AttachChildTask(parent, t);
    }
    for (const int f : withFields)
      if (random() % 3 != 0)
        plan->SetTaskUserFieldIntByName(*plan->GetTask(t), LoadResString(kFieldStrings[f]), kFieldTypes[f],
                                        random() % 4 == 0 ? 0 : static_cast<int>(1000 + random() % 5000));
  }
  return plan;
}

std::vector<std::string> ImportedDates(CBrenmoDoc& plan) {
  std::vector<std::string> dates;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    std::string line = plan.GetTask(t)->ID;
    for (const unsigned int name : kFieldStrings) {
      line += " " + std::to_string(plan.GetTaskUserDateByName(*plan.GetTask(t), LoadResString(name)));
      line += plan.GetTaskUserFieldTextByName(*plan.GetTask(t), LoadResString(name)).empty() ? "-" : "+";
    }
    dates.push_back(line);
  }
  dates.push_back("fields " + std::to_string(plan.GetTaskFields().GetCount()));
  return dates;
}

// What a summary should end with: its own date and those of the tasks
// below it that take part (index below the count), 0 counting as none.
std::vector<std::string> ExpectedDates(CBrenmoDoc& plan, int count) {
  std::vector<std::array<int, 4>> own(static_cast<std::size_t>(plan.GetTaskCount()));
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    for (std::size_t f = 0; f < 4; ++f)
      own[static_cast<std::size_t>(t)][f] = plan.GetTaskUserDateByName(*plan.GetTask(t), LoadResString(kFieldStrings[f]));
  std::vector<std::array<int, 4>> expected = own;
  for (int t = 0; t < count; ++t)
    for (int parent = plan.GetParentTaskIndex(t); parent >= 0; parent = plan.GetParentTaskIndex(parent))
      for (std::size_t f = 0; f < 4; ++f) {
        const int value = own[static_cast<std::size_t>(t)][f];
        int& kept = expected[static_cast<std::size_t>(parent)][f];
        if (value == 0) continue;
        kept = kept == 0 ? value : (kFieldTypes[f] == kFieldTypeStartDate ? std::min(kept, value) : std::max(kept, value));
      }
  std::vector<std::string> lines;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    std::string line = plan.GetTask(t)->ID;
    for (const int value : expected[static_cast<std::size_t>(t)]) line += " " + std::to_string(value);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> RolledUpDates(CBrenmoDoc& plan) {
  std::vector<std::string> lines;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    std::string line = plan.GetTask(t)->ID;
    for (const unsigned int name : kFieldStrings)
      line += " " + std::to_string(plan.GetTaskUserDateByName(*plan.GetTask(t), LoadResString(name)));
    lines.push_back(line);
  }
  return lines;
}

TEST(ImportedDatesRollUp, SummariesEndWithTheEarliestStartAndLatestFinishBelowThem) {
  const std::vector<std::vector<int>> fieldSets{{0, 1, 2, 3}, {0, 2}, {3}, {}};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (const std::vector<int>& withFields : fieldSets) {
      SCOPED_TRACE(seed);
      ImportTestContext test;
      const auto plan = PlanWithImportedDates(test, seed, withFields);
      const int count = plan->GetTaskCount() - static_cast<int>(seed % 3);
      const std::vector<std::string> expected = ExpectedDates(*plan, count);
      const std::vector<std::string> before = ImportedDates(*plan);
      RollUpImportedDates(*plan, count);
      EXPECT_EQ(RolledUpDates(*plan), expected);
      // The run's own entry does the same.
      const auto again = PlanWithImportedDates(test, seed, withFields);
      CImport run(test.Context(), *again);
      run.RollUpImportedDates(count);
      EXPECT_EQ(ImportedDates(*again), ImportedDates(*plan));
      if (withFields.size() == 4) {
        EXPECT_NE(ImportedDates(*plan), before);
      }
    }
  }
}

// Summaries listed after the tasks below them as well as before: a task's
// parent is any task of a lower rank, the ranks a shuffle of the indexes,
// so a walk up meets summaries not yet walked from.
std::unique_ptr<CBrenmoDoc> PlanWithSummariesAnywhere(ImportTestContext& test, unsigned seed, bool parentsLast) {
  std::mt19937 random(seed);
  constexpr int kTasks = 50;
  std::vector<int> rank(kTasks);
  for (int t = 0; t < kTasks; ++t) rank[static_cast<std::size_t>(t)] = parentsLast ? kTasks - 1 - t : t;
  if (!parentsLast) std::shuffle(rank.begin(), rank.end(), random);
  auto plan = test.MakeNewPlan();
  for (int t = 0; t < kTasks; ++t) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "S" + std::to_string(t);
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  for (int t = 0; t < kTasks; ++t) {
    std::vector<int> higher;
    for (int p = 0; p < kTasks; ++p)
      if (rank[static_cast<std::size_t>(p)] < rank[static_cast<std::size_t>(t)]) higher.push_back(p);
    if (!higher.empty() && random() % 6 != 0)
      plan->AttachChildTask(higher[random() % higher.size()], t);
    for (std::size_t f = 0; f < 4; ++f)
      if (random() % 3 != 0)
        plan->SetTaskUserFieldIntByName(*plan->GetTask(t), LoadResString(kFieldStrings[f]), kFieldTypes[f],
                                        random() % 5 == 0 ? 0 : static_cast<int>(1000 + random() % 5000));
  }
  return plan;
}

TEST(ImportedDatesRollUp, SummariesListedAfterTheTasksBelowThemEndTheSame) {
  for (const bool parentsLast : {true, false}) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(::testing::Message() << (parentsLast ? "parents last" : "shuffled") << " seed " << seed);
      ImportTestContext test;
      const auto plan = PlanWithSummariesAnywhere(test, seed, parentsLast);
      const int count = plan->GetTaskCount() - static_cast<int>(seed % 4);
      const std::vector<std::string> expected = ExpectedDates(*plan, count);
      RollUpImportedDates(*plan, count);
      EXPECT_EQ(RolledUpDates(*plan), expected);
    }
  }
}

// Tasks holding other user fields in varying numbers, so that an imported
// date sits at another place among a task's values from task to task, and
// dates held as decimal texts (as an older plan file may hold them): each
// is read as the plan reads it.
TEST(ImportedDatesRollUp, DatesAmongOtherFieldsAndInOtherFormsAreReadAsThePlanReadsThem) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    ImportTestContext test;
    auto plan = PlanWithImportedDates(test, seed, {0, 1, 2, 3});
    std::mt19937 random(seed * 7919);
    std::vector<int> extras;
    for (int k = 0; k < 6; ++k)
      extras.push_back(plan->GetTaskFields().FindOrAddUserField("Extra " + std::to_string(k), kFieldTypeText));
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      CTask& task = *plan->GetTask(t);
      for (const int extra : extras)
        if (random() % 2 == 0) plan->SetTaskUserFieldText(task, extra, "x" + std::to_string(t), false);
      int field = -1;
      const std::string name = LoadResString(kFieldStrings[random() % 4]);
      if (random() % 4 == 0 && plan->GetTaskFields().FindUserFieldByName(field, name))
        task.SetUserFieldValue(
            CTaskFieldAssigned(plan->GetTaskFields().GetField(field), std::to_string(1000 + random() % 5000) + ".75"));
    }
    const std::vector<std::string> expected = ExpectedDates(*plan, plan->GetTaskCount());
    RollUpImportedDates(*plan, plan->GetTaskCount());
    EXPECT_EQ(RolledUpDates(*plan), expected);
  }
}

}  // namespace
}  // namespace quel
