// The imported early and late dates carried up the summaries with each
// field looked up once must leave the plan as the run's by-name roll-up.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xer/xer_import_driver.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

const unsigned int kFieldStrings[] = {7490, 7491, 7492, 7493};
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

TEST(XerImportedDatesRollUp, EndsAsTheRunsRollUpByName) {
  const std::vector<std::vector<int>> fieldSets{{0, 1, 2, 3}, {0, 2}, {3}, {}};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (const std::vector<int>& withFields : fieldSets) {
      SCOPED_TRACE(seed);
      ImportTestContext test;
      const auto reference = PlanWithImportedDates(test, seed, withFields);
      CImport run(test.Context(), *reference);
      run.RollUpImportedDates(reference->GetTaskCount() - static_cast<int>(seed % 3));
      const auto plan = PlanWithImportedDates(test, seed, withFields);
      RollUpXerImportedDates(*plan, plan->GetTaskCount() - static_cast<int>(seed % 3));
      EXPECT_EQ(ImportedDates(*plan), ImportedDates(*reference));
      // The summaries did take dates from below.
      if (withFields.size() == 4) {
        EXPECT_NE(ImportedDates(*PlanWithImportedDates(test, seed, withFields)), ImportedDates(*plan));
      }
    }
  }
}

}  // namespace
}  // namespace quel
