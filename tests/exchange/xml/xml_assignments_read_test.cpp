// The tasks section's assignments are placed in one pass; the plan's record
// tables must end exactly as adding each "ResourceAssignment" one by one
// leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_records_file.h"
#include "exchange/framework/import.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/std_regex.h"

namespace quel {
namespace {

// Up to four draws from only four resources make repeats within one task common, which is the case
// where placing in one pass and adding one by one could differ.
constexpr int kResources = 4;

// Nested summaries; each task with up to four assignments of random
// resources, a resource named twice now and then.
std::unique_ptr<CBrenmoDoc> PlanWithAssignments(ImportTestContext& test, std::mt19937& random) {
  // The generator comes in by reference, so each call carries on its sequence and builds a
  // different plan.
  auto plan = test.MakeNewPlan();
  // A new plan may already hold resources; the added ones are counted from here.
  const int firstResource = plan->GetRecords().GetResourceCount();
  for (int r = 0; r < kResources; ++r)
    EXPECT_TRUE(plan->AddResource("R" + std::to_string(r), "Resource " + std::to_string(r), 2, 10 + r, -1, false,
                                  true, false));
  int summary = -1;
  for (int t = 0; t < 40; ++t) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = task.OriginalDuration = 1 + t % 4;
    EXPECT_TRUE(plan->AppendTask(task, false));
    const int index = plan->GetTaskCount() - 1;
    // Tasks come in groups of seven. Task 0 is a top-level summary, 1 and 2 are its children, 3 is
    // its child and becomes the summary for 4, 5 and 6, and task 7 starts the next group.
    if (t % 7 == 0) {
      summary = index;
    } else if (t % 7 == 3) {
      EXPECT_TRUE(plan->AttachChildTask(summary, index));
      summary = index;  // a second level
    } else {
      EXPECT_TRUE(plan->AttachChildTask(summary, index));
    }
    // Zero to four, so some tasks have no assignments. Summaries get them as well as their
    // children.
    const int count = static_cast<int>(random() % 5);
    for (int a = 0; a < count; ++a) {
      CAssignment assignment;
      plan->NewAssignmentFromDefaults(assignment, firstResource + static_cast<int>(random() % kResources));
      // The amounts differ by position, so an entry that lands in the wrong place shows. The third
      // one (a = 2) has amount 3, budget 4 and actual 1. Halves are exact in binary, so sums of
      // them carry no rounding.
      assignment.Amount = 1 + a;
      assignment.Budget = 2 * a;
      assignment.Actual = 0.5 * a;
      assignment.Remaining = 3;
      plan->InsertAssignment(index, assignment, kAssignmentGroupResources);
    }
  }
  return plan;
}

// The plan's record tables as the plan file stores them (the whole file
// also holds GUIDs each new plan makes anew).
std::string StoredRecords(CBrenmoDoc& plan) {
  // Writes the four record tables into memory through the native file's own writers. The archive
  // must be attached before the first of them runs, and their order is part of the result, so only
  // texts made by this function can be compared.
  PlanFileParts parts = BindPlanFileParts(plan);
  CArchive archive = CArchive::ForStoring("plan.plan");
  parts.valueArchive.Attach(archive);
  SerializeTasks(parts);
  SerializeLinks(parts);
  SerializeResources(parts);
  SerializeAssignments(parts);
  return archive.GetBuffer();
}

// Resources have to be read before tasks: the tasks section carries the assignments, and one whose
// resource is not in the plan is left out with a warning.
void ReadSections(CImport& run, const CXmlNodeWrapper& root) {
  run.ReadXmlCalendars(root);
  run.ReadXmlResources(root, false);
  run.ReadXmlTasks(root);
}

TEST(XmlAssignmentsRead, PlacedAtOnceTheyEqualTheAssignmentsAddedOneByOne) {
  // The fixed seed gives the same four plans on every run, so a failing trial can be repeated.
  std::mt19937 random(5456);
  ImportTestContext test;
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    // The temporary plan lives until the end of this statement, long enough for SavePlnx to write
    // it.
    std::string text = ReadImportTestFile(SavePlnx(test, *PlanWithAssignments(test, random), "plan.plnx"));
    // One assignment of a resource the plan lacks: warned, left out.
    const std::size_t name = text.find("<Name>R1</Name>");
    ASSERT_NE(name, std::string::npos);
    // 15 is the length of the text being replaced: 6 for the opening tag, 2 for R1 and 7 for the
    // closing tag.
    text.replace(name, 15, "<Name>NOPE</Name>");
    CXmlDocumentWrapper full;
    ASSERT_TRUE(full.LoadXml(text));
    CXmlDocumentWrapper stripped;
    // The lazy match ends at the first closing tag; a greedy one would run on to the last and
    // swallow the tasks between. [\s\S] is used because a plain point does not match line breaks.
    // The second alternative removes empty elements.
    ASSERT_TRUE(stripped.LoadXml(std::regex_replace(
        text, std::regex("<ResourceAssignments>[\\s\\S]*?</ResourceAssignments>|<ResourceAssignments/>"), "")));

    const auto atOnce = test.MakeNewPlan();
    CImport atOnceRun(test.Context(), *atOnce);
    ReadSections(atOnceRun, full.GetRoot());

    // The reference: the same tasks, then each entry added by itself.
    const auto oneByOne = test.MakeNewPlan();
    CImport oneByOneRun(test.Context(), *oneByOne);
    ReadSections(oneByOneRun, stripped.GetRoot());
    const CXmlNodeListWrapper tasks = full.GetRoot().SelectNodes("Tasks//Task");
    // The loop below uses a task's position in the XML as its index in the plan, nested tasks
    // included, so the counts must agree first.
    ASSERT_EQ(tasks.GetCount(), oneByOne->GetTaskCount());
    for (int t = 0; t < tasks.GetCount(); ++t) {
      // The path takes direct children only, so a summary does not pick up the assignments of the
      // tasks nested in it.
      const CXmlNodeListWrapper entries = tasks.GetItem(t).SelectNodes("ResourceAssignments/ResourceAssignment");
      for (int a = 0; a < entries.GetCount(); ++a) oneByOneRun.ReadXmlAssignment(entries.GetItem(a), t);
    }

    // Guards against a comparison of two nearly empty plans, which would prove nothing.
    ASSERT_GT(atOnce->GetRecords().GetAssignmentCount(), 20);
    EXPECT_EQ(atOnce->GetRecords().GetAssignmentCount(), oneByOne->GetRecords().GetAssignmentCount());
    // Compared inside EXPECT_TRUE, so a mismatch does not print two long binary texts.
    EXPECT_TRUE(StoredRecords(*atOnce) == StoredRecords(*oneByOne));
    // The warnings must match in text and order too, including the one for the resource NOPE.
    EXPECT_EQ(atOnceRun.GetWarnings(), oneByOneRun.GetWarnings());
  }
}

// A resource named twice on one task adds to its first entry.
TEST(XmlAssignmentsRead, AResourceNamedTwiceOnATaskAddsToItsFirstEntry) {
  ImportTestContext test;
  auto source = test.MakeNewPlan();
  const int resource = source->GetRecords().GetResourceCount();
  ASSERT_TRUE(source->AddResource("R0", "Resource", 2, 10, -1, false, true, false));
  ASSERT_TRUE(source->AddResource("R1", "Other", 2, 10, -1, false, true, false));
  CTask task = source->GetRecords().GetDefaultTask();
  task.ID = "A";
  ASSERT_TRUE(source->AppendTask(task, false));
  // R0 is given 2 and then 3 with R1 in between, so the second R0 is not next to the first. The
  // task must end with R0 at 2 + 3 = 5 followed by R1 at its own 5, and no third entry.
  for (const auto& [who, amount] : {std::pair{0, 2.0}, {1, 5.0}, {0, 3.0}}) {
    CAssignment assignment;
    source->NewAssignmentFromDefaults(assignment, resource + who);
    assignment.Amount = amount;
    source->InsertAssignment(0, assignment, kAssignmentGroupResources);
  }
  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, SavePlnx(test, *source, "twice.plnx")), 1);
  const CTask& read = *target->GetTask(target->GetTaskIndexById("A"));
  ASSERT_EQ(read.AssignmentCount, 2);
  // The resource is looked up again in the target, as its index there need not be the one it had
  // in the source.
  EXPECT_EQ(target->GetAssignment(read.FirstAssignment)->Resource, target->FindResourceById("R0"));
  EXPECT_DOUBLE_EQ(target->GetAssignment(read.FirstAssignment)->Amount, 5.0);
  EXPECT_DOUBLE_EQ(target->GetAssignment(read.FirstAssignment + 1)->Amount, 5.0);
}

}  // namespace
}  // namespace quel
