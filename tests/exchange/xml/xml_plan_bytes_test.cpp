// The whole XML plan file of a generated plan (field keys aside), byte for
// byte against the file the writer gave before its node building was made
// leaner: IDs and texts with control characters, broken UTF-8 and markup
// characters, texts long and short, summaries, links of every kind with
// lags and lag calendars, assignments, splits and duration risks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"

namespace quel {
namespace {

const char* const kAwkward[] = {"A'b", "x|y<&>", "t\tab", "\xC3\xBC\xE6\x97\xA5", "c\x01\x1F", "bad\xFF\xC3",
                                "q\"--", "end-"};

// The file with every field key ("{8-4-4-4-12}" hexadecimal, new in each
// plan) written as "{GUID}".
std::string WithKeysMasked(std::string text) {
  static const std::regex key("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  return std::regex_replace(text, key, "{GUID}");
}

// Puts a lag on both halves of the link as stored, whatever its percentage
// gives: a plan read from a file may hold such a lag.
void StoreGeneratedLinkLag(CBrenmoDoc& plan, int from, int to, int kind, int lag) {
  PlanRecords& records = plan.GetRecords();
  const CTask& predecessor = *records.GetTask(from);
  for (int i = 0; i < predecessor.SuccessorCount; ++i) {
    CLink& half = *records.GetLink(predecessor.FirstLink + predecessor.PredecessorCount + i);
    if (half.Task == to && half.Kind == kind) half.Lag = lag;
  }
  const CTask& successor = *records.GetTask(to);
  for (int i = 0; i < successor.PredecessorCount; ++i) {
    CLink& half = *records.GetLink(successor.FirstLink + i);
    if (half.Task == from && half.Kind == kind) half.Lag = lag;
  }
}

void GenerateBytesPlan(CBrenmoDoc& plan) {
  ASSERT_TRUE(plan.AddCalendar("Night's #1"));
  const int night = plan.FindCalendar("Night's #1");
  ASSERT_TRUE(plan.AddResource("R1", "Crew <one>", 2, 12.5, -1, false, true, false));
  ASSERT_TRUE(plan.AddResource("R\xC3\xA9", "Crane", 2, 40, night, false, true, false));
  const int day = plan.GetSubUnitsPerDay();
  const int start = plan.PlanInfo().StartDate;
  int summary = -1;
  int subSummary = -1;
  for (int t = 0; t < 36; ++t) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = std::string(kAwkward[t % 8]) + std::to_string(t);
    // Every fifth description is far longer than the usual values.
    task.Description = t % 5 == 0 ? std::string(300, 'w') + kAwkward[(t + 3) % 8] : "d " + task.ID;
    task.Comment = t % 4 == 0 ? "note -- " + std::string(kAwkward[(t + 1) % 8]) : "";
    task.OriginalDuration = task.RemainingDuration = t % 12 == 0 ? 0 : (1 + t % 6) * day;
    task.Calendar = t % 3 == 0 ? night : -1;
    task.PercentComplete = t % 7 == 0 ? 12.5 * (t % 5) : 0.0;
    ASSERT_TRUE(plan.AppendTask(task, false));
    const int index = plan.GetTaskCount() - 1;
    if (t % 12 == 0) {
      summary = index;
      continue;
    }
    if (t % 12 == 1) {
      ASSERT_TRUE(plan.AttachChildTask(summary, index));
      subSummary = index;
      plan.GetTask(index)->OriginalDuration = plan.GetTask(index)->RemainingDuration = 0;
      continue;
    }
    ASSERT_TRUE(plan.AttachChildTask(t % 2 == 0 ? summary : subSummary, index));
    CAssignment assignment;
    plan.NewAssignmentFromDefaults(assignment, t % 3 == 0 ? 0 : 1);
    assignment.Amount = 0.5 * (t % 4 + 1);
    assignment.Budget = 10.0 * t;
    ASSERT_TRUE(plan.InsertAssignment(index, assignment, kAssignmentGroupResources));
    if (t % 4 == 1) plan.SetTaskDurationRisk(day, 2 * day, 4 * day, index, true);
    if (t % 9 == 4) plan.InsertTaskSplit(index, start + day, start + 2 * day);
    if (index >= 3 && t % 12 > 2 &&
        plan.AddLink(index - 1, index, (t % 3) * day, t % 4, false, t % 5 == 0 ? 1 : 0, t % 5 == 0 ? 25.0 : 0.0,
                     t % 2 == 0 ? night + 1 : -(t % 4), t * 7 % 256, t % 11 == 0 ? 1 : 0))
      StoreGeneratedLinkLag(plan, index - 1, index, t % 4, (t % 3) * day);
  }
}

TEST(XmlPlanBytes, AGeneratedPlanIsWrittenByteForByteAsBefore) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  GenerateBytesPlan(*plan);
  const std::string written = WithKeysMasked(ReadImportTestFile(SavePlnx(test, *plan, "generated.plnx")));
  const std::filesystem::path golden = SourceTreePath("tests/data") / "xml_plan" / "generated_golden.plnx";
  const std::string expected = ReadImportTestFile(golden);
  ASSERT_FALSE(expected.empty()) << golden;
  ASSERT_EQ(written.size(), expected.size());
  // The first byte that differs, with its neighbourhood, tells more than a
  // comparison of two whole files.
  std::size_t at = 0;
  while (at < written.size() && written[at] == expected[at]) ++at;
  EXPECT_EQ(at, written.size()) << "first difference at byte " << at << ":\n"
                                << written.substr(at > 80 ? at - 80 : 0, 200) << "\nexpected:\n"
                                << expected.substr(at > 80 ? at - 80 : 0, 200);
}

}  // namespace
}  // namespace quel
