// The merge step over real plan files: tasks in order under their summary
// tasks, with the merge texts, the project numbers and one merge entry per
// plan; shared calendars and resources once; an ID taken stops it all.
#include "document/merge/merge_plans.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/merge/merge_plan_parts.h"
#include "document/merge/plan_merge_entries.h"
#include "document/plan_settings.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The plans are saved to real files, read back with ReadMergeSources and merged into a new plan,
// so a test covers the reading as well as the merging. Both plans and prompts belong to the one
// context, whose messages add up over a test.
class MergePlansStep : public ::testing::Test {
 protected:
  // A saved plan of the tasks (linked in order, FS), each using resource LAB.
  fs::path SavePlanOf(const std::string& name, const std::vector<std::string>& ids) {
    std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
    // Differs by plan, so the title in a merge entry tells which plan it came from.
    plan->PlanInfo().Title = "Title of " + name;
    CResource lab;
    // The same ID in each saved plan lets a test see whether a shared resource is copied once or
    // once per plan.
    lab.ID = "LAB";
    lab.Description = "Labour";
    EXPECT_TRUE(plan->AppendResource(lab));
    for (const std::string& id : ids) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Description = "Task " + id;
      // A duration above zero is needed for linked tasks to get different early dates.
      task.RemainingDuration = 2;
      // A nonzero value, so that the removal of dates has something to remove.
      task.ActualStart = 3;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    // Links each task to the one before it. Two tasks give one link, from 0 to 1, and a single
    // task gives none.
    for (int t = 1; t < plan->GetTaskCount(); ++t) EXPECT_TRUE(plan->AddLink(t - 1, t, 0, kLinkFinishToStart, false));
    const fs::path file = folder.path() / (name + ".plan");
    EXPECT_TRUE(plan->OnSaveDocument(file));
    return file;
  }
  // An empty summary ID means that no summary task is made, and an empty text leaves the task IDs
  // as they are in the file.
  CMergeScriptObject EntryFor(const fs::path& file, const std::string& text, const std::string& summary) {
    CMergeScriptObject entry;
    entry.path = file.string();
    entry.nameText = text;
    entry.namePlacement = kScriptTextAtStart;
    entry.createSummaryTask = !summary.empty();
    entry.summaryTaskId = summary;
    entry.removeDates = true;
    return entry;
  }
  // Gives the IDs in the plan's own order, so one comparison covers both the order and the absence
  // of extra tasks.
  std::vector<std::string> TaskIds(const CBrenmoDoc& plan) {
    std::vector<std::string> ids;
    for (int t = 0; t < plan.GetTaskCount(); ++t) ids.push_back(plan.GetRecords().GetTask(t)->ID);
    return ids;
  }

  DocumentTestContext test;
  TempDir folder;
};

// Both plans have a task "A". The texts "P1-" and "P2-" keep the merged IDs apart, which is why
// this merge succeeds while the one without texts further down is refused.
TEST_F(MergePlansStep, TwoPlansMergeUnderTheirSummariesWithTheirTextsAndOneEntryEach) {
  const fs::path first = SavePlanOf("One", {"A", "B"});
  const fs::path second = SavePlanOf("Two", {"A", "C"});
  std::vector<MergeSource> sources;
  // Reading and merging are separate steps. All plans are read before the target is touched.
  ASSERT_TRUE(ReadMergeSources(test.Context(), {EntryFor(first, "P1-", "S1"), EntryFor(second, "P2-", "S2")}, sources));
  std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
  ASSERT_TRUE(MergeSourcesIntoPlan(*target, sources));

  EXPECT_EQ(TaskIds(*target), (std::vector<std::string>{"S1", "P1-A", "P1-B", "S2", "P2-A", "P2-C"}));
  const PlanRecords& records = target->GetRecords();
  // Numbers count from 1 in the order of the sources, and a summary task carries the number of the
  // plan it stands for.
  const int projects[] = {1, 1, 1, 2, 2, 2};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(records.GetTask(t)->ProjectNumber, projects[t]) << t;
  EXPECT_EQ(records.GetTask(0)->TaskType, kTaskSummary);
  EXPECT_EQ(records.GetTask(1)->SummaryLevel, 1);
  int parent = -1;
  // Task 5 is P2-C and its summary S2 is at index 3. Within its own file the task was at index 1,
  // so parent indexes have to be moved to the place where the plan lands.
  ASSERT_TRUE(records.GetTask(5)->GetParentIndex(parent));
  EXPECT_EQ(parent, 3);
  // "Remove ..." took the actual dates; the links came with the tasks.
  EXPECT_EQ(records.GetTask(1)->ActualStart, 0);
  // P1-B follows P1-A by a finish-to-start link, so it may not start before P1-A finishes.
  EXPECT_GE(records.GetTask(2)->EarlyStart, records.GetTask(1)->EarlyFinish);
  EXPECT_GE(records.GetTask(5)->EarlyStart, records.GetTask(4)->EarlyFinish);
  // The two checks above would also hold if all dates were still equal. A strictly later start
  // shows that the merged plan was really scheduled.
  EXPECT_GT(records.GetTask(2)->EarlyStart, records.GetTask(1)->EarlyStart);

  const std::vector<CMergeObject> entries = GetPlanMergeEntries(*target);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_EQ(entries[1].id, 2);
  EXPECT_EQ(entries[1].originalPath, second.string());
  // De-merging is set to write back to the file the plan came from.
  EXPECT_EQ(entries[1].demergePath, second.string());
  EXPECT_EQ(entries[0].nameText, "P1-");
  // Script entries and merge entries have their own placement constants, so the merge has to
  // translate one into the other.
  EXPECT_EQ(entries[0].namePlacement, kMergeTextAtStart);
  EXPECT_EQ(entries[1].title, "Title of Two");
  EXPECT_TRUE(entries[0].summaryTask);
  EXPECT_GT(entries[0].originalFileTime, 0);

  // One "Standard" calendar and one LAB however many plans bring them.
  int labs = 0;
  // The first plan brings LAB and the second finds it by its ID, so the count stays at one. The
  // sum adds 1 for each match.
  for (int r = 0; r < records.GetResourceCount(); ++r) labs += target->GetResource(r)->ID == "LAB" ? 1 : 0;
  EXPECT_EQ(labs, 1);
  int standards = 0;
  for (const std::string& name : target->GetCalendarNames()) standards += name == "Standard" ? 1 : 0;
  EXPECT_EQ(standards, 1);
  EXPECT_TRUE(target->IsModified());
}

// CREW is made of WELD (listed after it) and LAB; the receiving plan has
// LAB only, or nothing. WELD comes along, and the entries name the receiving
// plan's records, also when only CREW was asked for.
TEST_F(MergePlansStep, ACopiedResourceBringsTheSubResourcesTheReceivingPlanLacks) {
  std::unique_ptr<CBrenmoDoc> source = test.MakeNewPlan();
  // This order puts CREW before WELD, so a copy in list order meets CREW before the record it
  // refers to has been copied.
  for (const char* id : {"LAB", "CREW", "WELD"}) {
    CResource resource;
    resource.ID = id;
    ASSERT_TRUE(source->AppendResource(resource));
  }
  int crewIndex = -1;
  CSubResourceEntry weld;
  CSubResourceEntry lab;
  // Sub-resources are held as indexes into the plan's own resource list. They are looked up once
  // all three records are in place.
  ASSERT_TRUE(source->FindResourceIndexById("CREW", crewIndex));
  ASSERT_TRUE(source->FindResourceIndexById("WELD", weld.Resource));
  ASSERT_TRUE(source->FindResourceIndexById("LAB", lab.Resource));
  weld.Amount = 2.0;
  lab.Amount = 0.5;
  // WELD is named before LAB although LAB comes first in the resource list, so the comparison also
  // checks that the order of the parts is kept.
  source->GetResource(crewIndex)->SubResources = {weld, lab};
  // Amounts as pairs, not texts: the test runs under a comma-decimal locale too.
  const auto subsOfCrew = [](const CBrenmoDoc& plan) {
    std::vector<std::pair<std::string, double>> parts;
    int crew = -1;
    // Without CREW the empty result differs from the expected parts, so the comparison fails
    // instead of reading a bad index.
    if (!plan.FindResourceIndexById("CREW", crew)) return parts;
    for (const CSubResourceEntry& sub : plan.GetResource(crew)->SubResources)
      parts.emplace_back(plan.GetResource(sub.Resource)->ID, sub.Amount);
    return parts;
  };
  const std::vector<std::pair<std::string, double>> expected{{"WELD", 2.0}, {"LAB", 0.5}};
  for (const bool targetHasLab : {false, true}) {
    for (const bool onlyCrew : {false, true}) {
      std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
      if (targetHasLab) {
        CResource other;
        other.ID = "OTHER";
        // OTHER goes in ahead of LAB so that LAB need not have the same index as in the source. An
        // index copied over unchanged would then name the wrong record.
        ASSERT_TRUE(target->AppendResource(other));
        CResource held;
        held.ID = "LAB";
        ASSERT_TRUE(target->AppendResource(held));
      }
      // Taken after the target's own resources are in, so that the check below counts only what
      // the copy adds.
      const int before = target->GetRecords().GetResourceCount();
      const std::set<std::string> only{"CREW"};
      // A null set asks for all resources. A set holding CREW alone must still bring what CREW is
      // made of.
      CopyMissingResources(*target, *source, onlyCrew ? &only : nullptr);
      EXPECT_EQ(subsOfCrew(*target), expected) << targetHasLab << onlyCrew;
      int weldIndex = -1;
      EXPECT_TRUE(target->FindResourceIndexById("WELD", weldIndex));
      // With LAB already held only CREW and WELD are added, otherwise all three. The number is the
      // same for both kinds of request, because the parts of CREW cover the rest of the source.
      EXPECT_EQ(target->GetRecords().GetResourceCount(), before + (targetHasLab ? 2 : 3));
    }
  }
}

TEST_F(MergePlansStep, ATakenTaskIdStopsTheMergeBeforeAnythingChanges) {
  const fs::path first = SavePlanOf("One", {"A", "B"});
  const fs::path second = SavePlanOf("Two", {"A", "C"});
  std::vector<MergeSource> sources;
  // With no texts both plans keep their task "A". Reading accepts that, and the clash is found
  // only when the plans are merged.
  ASSERT_TRUE(ReadMergeSources(test.Context(), {EntryFor(first, "", ""), EntryFor(second, "", "")}, sources));
  std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
  const int before = target->GetTaskCount();
  // The target is empty, so the ID is taken by the first source and not by the target. The first
  // plan must not be left behind when the second is refused.
  EXPECT_FALSE(MergeSourcesIntoPlan(*target, sources));
  EXPECT_EQ(target->GetTaskCount(), before);
  EXPECT_TRUE(GetPlanMergeEntries(*target).empty());
  ASSERT_FALSE(test.Prompt().Shown().empty());
  const std::string told = test.Prompt().Shown().back().text;
  // The message must name the ID in quotes and the file that brought it the second time, so the
  // user knows which entry to change.
  EXPECT_NE(told.find("'A'"), std::string::npos) << told;
  EXPECT_NE(told.find(second.string()), std::string::npos) << told;
}

TEST_F(MergePlansStep, APlanWhoseTasksCannotBeTakenStopsTheMergeBeforeAnythingChanges) {
  const fs::path first = SavePlanOf("One", {"A", "B"});
  const fs::path second = SavePlanOf("Two", {"C", "D"});
  std::vector<MergeSource> sources;
  // All four task IDs differ, so the outline made below is the only reason to refuse the merge.
  ASSERT_TRUE(ReadMergeSources(test.Context(), {EntryFor(first, "", ""), EntryFor(second, "", "")}, sources));
  // D made the parent of C, which comes before it: no outline a paste can
  // take in task order.
  ASSERT_TRUE(sources[1].plan->AddParentChildLinks(1, 0));
  std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
  const int tasks = target->GetTaskCount();
  const int resources = target->GetRecords().GetResourceCount();
  const std::vector<std::string> calendars = target->GetCalendarNames();
  // Counted after the reading, so only messages from the merge itself are compared.
  const std::size_t shown = test.Prompt().Shown().size();

  EXPECT_FALSE(MergeSourcesIntoPlan(*target, sources));
  EXPECT_EQ(target->GetTaskCount(), tasks);
  // The first plan is sound and could have been copied before the second was looked at. An
  // unchanged count shows that all plans are checked before anything is copied.
  EXPECT_EQ(target->GetRecords().GetResourceCount(), resources) << "LAB of the first plan stays out";
  EXPECT_EQ(target->GetCalendarNames(), calendars);
  EXPECT_TRUE(GetPlanMergeEntries(*target).empty());
  // A refused merge must not leave the plan asking to be saved.
  EXPECT_FALSE(target->IsModified());
  ASSERT_EQ(test.Prompt().Shown().size(), shown + 1);
  const std::string told = test.Prompt().Shown().back().text;
  EXPECT_NE(told.find(second.string()), std::string::npos) << told;
  // The message names only the plan that cannot be taken, and the first one must not appear in it.
  EXPECT_EQ(told.find(first.string()), std::string::npos) << told;
}

TEST_F(MergePlansStep, ASummaryTaskKeepsTheCalendarOfTheTargetsDefaultTask) {
  // The target's new tasks use a calendar the sub-plan does not have.
  const fs::path file = SavePlanOf("One", {"A", "B"});
  std::vector<MergeSource> sources;
  ASSERT_TRUE(ReadMergeSources(test.Context(), {EntryFor(file, "", "S1")}, sources));
  std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
  ASSERT_TRUE(target->AddCalendar("Night shift"));
  const int night = target->FindCalendar("Night shift");
  // Makes sure the test is a real one. The index lies beyond the sub-plan's calendar list, so
  // treating it as one of the sub-plan's calendars would find nothing.
  ASSERT_GE(night, static_cast<int>(sources[0].plan->GetCalendarNames().size()));
  // Summary tasks are made from the target's default task. The calendar index they get already
  // belongs to the target and must not be translated like that of a copied task.
  target->GetRecords().GetDefaultTask().Calendar = night;
  const std::size_t shown = test.Prompt().Shown().size();
  ASSERT_TRUE(MergeSourcesIntoPlan(*target, sources));
  ASSERT_EQ(target->GetTask(0)->ID, "S1");
  EXPECT_EQ(target->GetTask(0)->Calendar, night);
  EXPECT_EQ(test.Prompt().Shown().size(), shown) << "no calendar was unknown";
}

TEST_F(MergePlansStep, UserFieldsOfTheSameNameBecomeOneFieldOfTheMergedPlan) {
  // Each plan makes its own "Cost code" (its own GUID) and an "Unused"
  // field no task has a value for.
  const auto saveCoded = [this](const std::string& name, const std::string& id, const std::string& code) {
    std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
    CTaskFields& fields = plan->GetTaskFields();
    // Added first in each plan, so a merge that takes over all fields would be noticed.
    fields.FindOrAddUserField("Unused", kFieldTypeText);
    // The two plans write the name in different case, so the fields match only when case is
    // ignored.
    const int field = fields.FindOrAddUserField(name == "One" ? "Cost code" : "COST CODE", kFieldTypeText);
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    // The value is tied to the field of this plan. The merge has to move it to the field of the
    // merged plan.
    task.SetUserFieldValue(CTaskFieldAssigned(fields.GetField(field), code));
    EXPECT_TRUE(plan->AppendTask(task, false));
    const fs::path file = folder.path() / (name + ".plan");
    EXPECT_TRUE(plan->OnSaveDocument(file));
    return file;
  };
  const fs::path first = saveCoded("One", "A", "CC-1");
  const fs::path second = saveCoded("Two", "B", "CC-2");
  std::vector<MergeSource> sources;
  ASSERT_TRUE(ReadMergeSources(test.Context(), {EntryFor(first, "", ""), EntryFor(second, "", "")}, sources));
  std::unique_ptr<CBrenmoDoc> target = test.MakeNewPlan();
  ASSERT_TRUE(MergeSourcesIntoPlan(*target, sources));

  const CTaskFields& fields = target->GetTaskFields();
  int codes = 0;
  int code = -1;
  // User fields come after the built-in ones, so the search starts at kBuiltInFieldCount.
  for (int f = kBuiltInFieldCount; f < fields.GetCount(); ++f) {
    EXPECT_NE(fields.GetField(f).LongName, "Unused");
    if (EqualsNoCase(fields.GetField(f).LongName, "Cost code")) {
      ++codes;
      code = f;
    }
  }
  // Must hold before the next line, since code is still -1 when no such field was found.
  ASSERT_EQ(codes, 1);
  // Values are found by the GUID of their field. Looking up both tasks with this one GUID shows
  // that they share a single field, although each file had its own.
  const std::string& guid = fields.GetField(code).Guid;
  const char* values[] = {"CC-1", "CC-2"};
  for (int t = 0; t < 2; ++t) {
    const CTaskFieldAssigned* value = target->GetTask(t)->FindUserFieldValue(guid);
    ASSERT_NE(value, nullptr) << t;
    EXPECT_EQ(value->Value, values[t]);
    // Exactly one value means that none was left behind under the GUID of the file's own field.
    EXPECT_EQ(target->GetTask(t)->UserFieldValues.size(), 1u);
  }
}

TEST_F(MergePlansStep, APlanNotFoundOrDamagedStopsTheReadingNamingTheFile) {
  const fs::path good = SavePlanOf("One", {"A"});
  const fs::path damaged = folder.path() / "Damaged.plan";
  std::ofstream(damaged, std::ios::binary) << "not a plan";
  // The sound plan is listed first and can be read, so the empty result below shows that a later
  // failure also discards the plans already read.
  for (const fs::path& bad : {folder.path() / "Missing.plan", damaged}) {
    SCOPED_TRACE(bad.string());
    std::vector<MergeSource> sources;
    // The messages of the first round are still in the record, so each round counts from where it
    // starts.
    const std::size_t shown = test.Prompt().Shown().size();
    EXPECT_FALSE(ReadMergeSources(test.Context(), {EntryFor(good, "", ""), EntryFor(bad, "", "")}, sources));
    EXPECT_TRUE(sources.empty());
    ASSERT_GT(test.Prompt().Shown().size(), shown);
    // Looks at the last message only, which has to name the file at fault and not the sound one.
    EXPECT_NE(test.Prompt().Shown().back().text.find(bad.string()), std::string::npos)
        << test.Prompt().Shown().back().text;
  }
}

TEST(MergeTextPlacement, TextsGoAtTheStartTheEndOrTheirPosition) {
  const struct {
    int placement;
    int position;
    // Positions count from 1 and name the character the text goes before. In "TASK", 3 gives "TA",
    // the text and then "SK", and 1 is the same as the start. A position past the end, such as 40
    // in four characters, puts the text at the end.
    const char* expected;
  } cases[] = {{kScriptTextAtStart, 1, "P1-TASK"}, {kScriptTextAtEnd, 1, "TASKP1-"},
               {kScriptTextAtPosition, 3, "TAP1-SK"}, {kScriptTextAtPosition, 1, "P1-TASK"},
               {kScriptTextAtPosition, 40, "TASKP1-"}};
  for (const auto& c : cases) EXPECT_EQ(PlaceMergeText("TASK", "P1-", c.placement, c.position), c.expected);
  // An empty text changes nothing, whatever the placement.
  EXPECT_EQ(PlaceMergeText("TASK", "", kScriptTextAtStart, 1), "TASK");
}

}  // namespace
}  // namespace quel
