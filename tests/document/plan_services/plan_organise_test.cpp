// Organise: a summary hierarchy built from two task fields, the original
// summaries put back, the refusal, and undo of an organisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/organise_undo.h"
#include "document/plan_services/plan_organise.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/plan_file_test_support.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

// The fixture builds small plans and looks tasks up by ID. Organising removes and adds tasks, so
// an index taken before it may mean another task afterwards, while an ID still finds the right
// one.
class PlanOrganiseTest : public ::testing::Test {
 protected:
  PlanOrganiseTest() { test.Context().SetPrompt(prompt); }

  int Add(const std::string& id, const std::string& wbs, const std::string& obs) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.WBS = wbs;
    task.OBS = obs;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  // S (summary of A and B), C on its own.
  void MakeSummaryPlan() {
    // The tasks take the indices 0 to 3 in the order S, A, B, C. Attaching children is what makes
    // S a summary, and the outline levels are worked out once both are attached.
    const int s = Add("S", "", "");
    a = Add("A", "1.2", "ENG");
    b = Add("B", "1", "");
    c = Add("C", "", "ENG");
    ASSERT_TRUE(plan->AttachChildTask(s, a));
    ASSERT_TRUE(plan->AttachChildTask(s, b));
    plan->RecalcOutlineLevels();
  }
  void OrganiseByWbsAndObs() {
    // The order of this list is the order of nesting: WBS forms the outer summaries and OBS the
    // inner ones. Organising reads the list from the plan, so it must be set before the run.
    std::vector<CFieldName>& fields = plan->GetFileCompanion().values.organiseFields;
    fields = {CFieldName(plan->GetTaskFields(), task_field::kWbs), CFieldName(plan->GetTaskFields(), task_field::kObs)};
  }
  const CTask& Task(const std::string& id) {
    const CTask* task = plan->FindTaskById(id);
    EXPECT_NE(task, nullptr) << id;
    // A missing task is reported as a failure and an empty record is returned, so the test goes on
    // without following a null pointer. The record is static because a reference to it is handed
    // out.
    static const CTask kNone;
    return task != nullptr ? *task : kNone;
  }
  std::string ParentId(const std::string& id) {
    int index = -1;
    // The marker keeps a task that does not exist apart from one at the top level, which gives an
    // empty string.
    if (!plan->FindTaskIndexById(id, index)) return "<missing>";
    const int parent = plan->GetParentTaskIndex(index);
    return parent >= 0 ? plan->GetTask(parent)->ID : std::string();
  }
  int SummaryCount() {
    int count = 0;
    for (int t = 0; t < plan->GetTaskCount(); ++t) count += plan->GetTask(t)->TaskType == kTaskSummary ? 1 : 0;
    return count;
  }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  int a = -1;
  int b = -1;
  int c = -1;
};

TEST_F(PlanOrganiseTest, TwoFieldsBuildNestedSummariesAndRestoreBringsTheOriginalBack) {
  MakeSummaryPlan();
  OrganiseByWbsAndObs();
  // Building replaces the plan's own summaries with generated ones, whose IDs join the values on
  // the way down with points.
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));

  EXPECT_EQ(plan->FindTaskById("S"), nullptr) << "the old summary is gone";
  // A: WBS 1.2 gives the nested summaries 1 and 1.2, then OBS ENG below them.
  EXPECT_EQ(ParentId("A"), "1.2.ENG");
  EXPECT_EQ(ParentId("1.2.ENG"), "1.2");
  EXPECT_EQ(ParentId("1.2"), "1");
  // The ID holds the whole path, the description just its last part.
  EXPECT_EQ(Task("1.2").Description, "2");
  // Sorted WBS values: "", "1", "1.2" give 1 and 1.2 the places 0 and 1.
  EXPECT_EQ(Task("1").GroupCode, "000001");
  EXPECT_EQ(Task("1.2").GroupCode, "000001.000002");
  // The task's code is its summary's code with its own place added, here 0 for the first task in
  // the group.
  EXPECT_EQ(Task("A").GroupCode, Task("1.2.ENG").GroupCode + ".0");
  // B has no OBS: "No" and the field's name; C has no WBS.
  const std::string noObs = "No " + CFieldName(plan->GetTaskFields(), task_field::kObs).GetDisplayName(plan->GetTaskFields());
  EXPECT_EQ(Task(ParentId("B")).Description, noObs);
  EXPECT_EQ(ParentId(ParentId("B")), "1");
  // C lies under ENG, which lies under the summary for tasks without a WBS. The empty value sorts
  // first, hence the code of zeros.
  const std::string noWbsId = ParentId(ParentId("C"));
  EXPECT_EQ(Task(noWbsId).GroupCode, "000000");
  // The plan data now carries the mark that it has been organised, and the original summaries are
  // kept beside it so that they can be put back.
  EXPECT_EQ(plan->GetPlanDataValue(kOrganiseDataName, kOrganiseSettingsSection, kBeenOrganisedKey, ""), "1");
  const auto& kept = plan->GetFileCompanion().values.organiseTasks;
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].ID, "S");

  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Restore));
  // The generated summaries are gone and S is back, which gives the four tasks of the start.
  EXPECT_EQ(plan->GetTaskCount(), 4);
  EXPECT_EQ(ParentId("A"), "S");
  EXPECT_EQ(ParentId("B"), "S");
  EXPECT_EQ(ParentId("C"), "");
  EXPECT_EQ(Task("S").TaskType, kTaskSummary);
  // The group codes belong to the organised state, so restoring must clear them from every task.
  for (int t = 0; t < plan->GetTaskCount(); ++t) EXPECT_TRUE(plan->GetTask(t)->GroupCode.empty());
}

TEST_F(PlanOrganiseTest, OrganisingTwiceKeepsTheStructureCapturedFirst) {
  MakeSummaryPlan();
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  // Just WBS is left, so the second run builds one level of fields less.
  plan->GetFileCompanion().values.organiseFields.resize(1);
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  EXPECT_EQ(ParentId("A"), "1.2") << "organised by WBS alone now";
  // The second run finds generated summaries in the plan. Had it captured those, the real original
  // would be lost and the restore below could not bring S back.
  ASSERT_EQ(plan->GetFileCompanion().values.organiseTasks.size(), 1u);
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Restore));
  EXPECT_EQ(ParentId("A"), "S");
  EXPECT_EQ(SummaryCount(), 1);
}

TEST_F(PlanOrganiseTest, ALinkedSummaryIsRefusedAndNothingChanges) {
  MakeSummaryPlan();
  // The link hangs on the summary itself. Building would remove S and the link with it, so the
  // whole command is refused.
  ASSERT_TRUE(plan->AddLink(plan->GetTaskIndexById("S"), c, 0, kLinkFinishToStart, false));
  OrganiseByWbsAndObs();
  EXPECT_FALSE(OrganisePlan(*plan, OrganiseMode::Build));
  ASSERT_FALSE(prompt->Messages().empty());
  EXPECT_EQ(prompt->Messages().back().text,
            "Cannot re-Organize project as 'S' is a summary task and is linked to another task or has a resource "
            "assigned.");
  EXPECT_EQ(plan->GetTaskCount(), 4);
  EXPECT_EQ(ParentId("A"), "S");
  // The refusal comes before the summaries are captured; a list filled here would pass for that of
  // an organised plan.
  EXPECT_TRUE(plan->GetFileCompanion().values.organiseTasks.empty());
}

TEST_F(PlanOrganiseTest, RestoringAPlanThatHadNoSummariesLeavesItFlat) {
  Add("A", "1", "X");
  Add("B", "2", "Y");
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  // This makes sure that summaries were there to be removed; otherwise the zero further down would
  // prove nothing.
  EXPECT_GT(SummaryCount(), 0);
  // A plan without summaries still gets one entry in the kept list, recognised by its description.
  // Without it, the list would look the same as that of a plan never organised.
  EXPECT_EQ(plan->GetFileCompanion().values.organiseTasks.front().Description, kNoSummariesEntry);
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Restore));
  EXPECT_EQ(plan->GetTaskCount(), 2);
  EXPECT_EQ(SummaryCount(), 0);
  EXPECT_EQ(ParentId("A"), "");
  EXPECT_TRUE(Task("A").GroupCode.empty());
}

TEST_F(PlanOrganiseTest, ValuesOfPointsOnlyGoUnderNone) {
  // Split at the points, neither value has any part left to name a summary by. They are not empty
  // either, so they go under "None" and not under "No" with the field's name.
  Add("A", ".", "..");
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  EXPECT_EQ(Task(ParentId("A")).Description, "None");
}

TEST_F(PlanOrganiseTest, UndoBringsBackTheSummaryWithItsNotesAndBookmarksStay) {
  MakeSummaryPlan();
  // The notes exist on S alone, and S is removed by organising. They can come back only if undo
  // keeps the whole record and not just the ID and the structure.
  plan->FindTaskById("S")->Notes1 = "kept notes";
  plan->GetTask(c)->Bookmark = true;
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  EXPECT_TRUE(Task("C").Bookmark) << "a bookmarked task is not removed";
  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), 4);
  // The summary returns to its old position, not to the end of the list.
  EXPECT_EQ(plan->GetTask(0)->ID, "S");
  EXPECT_EQ(Task("S").Notes1, "kept notes");
  EXPECT_EQ(ParentId("A"), "S");
  EXPECT_EQ(ParentId("B"), "S");
  EXPECT_TRUE(Task("A").GroupCode.empty());
  // The kept summaries and the mark in the plan data are undone too, so the plan no longer counts
  // as organised.
  EXPECT_TRUE(plan->GetFileCompanion().values.organiseTasks.empty());
  EXPECT_EQ(plan->GetPlanDataValue(kOrganiseDataName, kOrganiseSettingsSection, kBeenOrganisedKey, ""), "");
  plan->OnRedo();
  EXPECT_EQ(ParentId("A"), "1.2.ENG");
}

// Undo takes the generated summaries out by marking them, as bookmarks mark
// tasks to purge: the user's own bookmarks come back as they were, both on
// tasks that stayed and on the summary that was removed.
TEST_F(PlanOrganiseTest, UndoKeepsEveryBookmarkAsItWasBefore) {
  MakeSummaryPlan();
  // One bookmark sits on the summary that will be removed and one on a task that stays, since the
  // two are brought back in different ways. A and B stay unmarked to show that no mark is left
  // over.
  plan->FindTaskById("S")->Bookmark = true;
  plan->GetTask(c)->Bookmark = true;
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  plan->OnUndo();
  ASSERT_EQ(plan->GetTaskCount(), 4);
  EXPECT_TRUE(Task("S").Bookmark);
  EXPECT_FALSE(Task("A").Bookmark);
  EXPECT_FALSE(Task("B").Bookmark);
  EXPECT_TRUE(Task("C").Bookmark);
  // A redo followed by a second undo shows that the bookmarks survive repeated passes, not just
  // the first.
  plan->OnRedo();
  EXPECT_TRUE(Task("C").Bookmark);
  EXPECT_FALSE(Task("A").Bookmark);
  plan->OnUndo();
  EXPECT_TRUE(Task("S").Bookmark);
  EXPECT_TRUE(Task("C").Bookmark);
  EXPECT_FALSE(Task("A").Bookmark);
}

TEST_F(PlanOrganiseTest, UndoGivesBackTheSummaryResourcesOfARemovedSummary) {
  MakeSummaryPlan();
  ASSERT_TRUE(plan->AddResource("R1", "First", kLoadingNormal, 10.0, 0, false, true, false));
  ASSERT_TRUE(plan->AddResource("R2", "Second", kLoadingNormal, 10.0, 0, false, true, false));
  // The resources are assigned in the order 1, 0, so a restore that sorted them by index would
  // give a different text.
  for (const int resource : {1, 0}) {
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, resource);
    ASSERT_TRUE(plan->InsertAssignment(plan->GetTaskIndexById("S"), assignment, kAssignmentGroupSummary));
  }
  const std::string resources = plan->GetTaskFieldText(task_field::kSummaryResourceId, Task("S"));
  // An empty text would make the comparison after the undo pass without proving anything.
  ASSERT_FALSE(resources.empty());
  OrganiseByWbsAndObs();
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  ASSERT_EQ(plan->FindTaskById("S"), nullptr);
  plan->OnUndo();
  // Both the number of summary assignments and their order, seen through the field's text, must
  // return with S.
  EXPECT_EQ(Task("S").SummaryAssignmentCount, 2);
  EXPECT_EQ(plan->GetTaskFieldText(task_field::kSummaryResourceId, Task("S")), resources);
}

TEST_F(PlanOrganiseTest, TheCommandAsksForFieldsAndTheChoice) {
  MakeSummaryPlan();
  // In the prompt option 0 is the blank one, so a field's option is its id plus one.
  const int wbs = task_field::kWbs + 1;
  const int obs = task_field::kObs + 1;
  // The first number is the mode, 0 for building by fields, and the others are the field rows in
  // order.
  prompt->ScriptChoice({0, wbs, obs});
  ASSERT_TRUE(OnOrganise(*plan));
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices().back().groups.front().optionEnabled, (std::vector<bool>{true, false}))
      << "no restore before an organisation";
  EXPECT_EQ(ParentId("A"), "1.2.ENG");
  EXPECT_EQ(plan->GetFileCompanion().values.organiseFields.size(), 2u);

  // Mode 1 restores the original structure. The last 0 answers the empty row, which the prompt now
  // shows because the two fields of the first run are already filled in.
  prompt->ScriptChoice({1, wbs, obs, 0});
  ASSERT_TRUE(OnOrganise(*plan));
  EXPECT_EQ(prompt->Choices().back().groups.front().optionEnabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(prompt->Choices().back().groups.size(), 4u) << "the choice, two fields and one empty row";
  EXPECT_EQ(prompt->Choices().back().groups[1].selected, wbs);
  EXPECT_EQ(ParentId("A"), "S");

  // A cancelled prompt makes the command report false.
  prompt->ScriptCancel();
  EXPECT_FALSE(OnOrganise(*plan));
}

// The command's new field list belongs to the organisation: Undo gives the
// list of before back, Redo the one chosen.
TEST_F(PlanOrganiseTest, UndoOfTheCommandGivesBackTheFieldListOfBefore) {
  MakeSummaryPlan();
  const int wbs = task_field::kWbs + 1;
  const int obs = task_field::kObs + 1;
  // The stored fields are turned into ids through the plan's field table, so the lists can be
  // compared as plain numbers.
  const auto fieldIds = [this] {
    std::vector<int> ids;
    for (CFieldName field : plan->GetFileCompanion().values.organiseFields)
      ids.push_back(field.Resolve(plan->GetTaskFields()));
    return ids;
  };
  prompt->ScriptChoice({0, wbs});
  ASSERT_TRUE(OnOrganise(*plan));
  // The second command adds OBS and puts it first, which turns the nesting round: A moves from 1.2
  // to ENG.1.2.
  prompt->ScriptChoice({0, obs, wbs});
  ASSERT_TRUE(OnOrganise(*plan));
  ASSERT_EQ(fieldIds(), (std::vector<int>{task_field::kObs, task_field::kWbs}));
  EXPECT_EQ(ParentId("A"), "ENG.1.2");

  plan->OnUndo();
  EXPECT_EQ(fieldIds(), (std::vector<int>{task_field::kWbs}));
  EXPECT_EQ(ParentId("A"), "1.2");
  plan->OnRedo();
  EXPECT_EQ(fieldIds(), (std::vector<int>{task_field::kObs, task_field::kWbs}));
  EXPECT_EQ(ParentId("A"), "ENG.1.2");
  // The first undo returns to the list with WBS alone, the second to the state before any command,
  // when the list was empty and S was the parent.
  plan->OnUndo();
  plan->OnUndo();
  EXPECT_TRUE(fieldIds().empty());
  EXPECT_EQ(ParentId("A"), "S");
}

TEST_F(PlanOrganiseTest, ARefusedRedoKeepsTheFieldListOfBefore) {
  MakeSummaryPlan();
  prompt->ScriptChoice({0, task_field::kWbs + 1});
  ASSERT_TRUE(OnOrganise(*plan));
  plan->OnUndo();
  ASSERT_TRUE(plan->GetFileCompanion().values.organiseFields.empty());
  // A link on the summary makes organising refuse.
  ASSERT_TRUE(plan->AddLink(plan->GetTaskIndexById("S"), c, 0, kLinkFinishToStart, false));
  // The refused redo must not leave WBS in the list. The plan is still unorganised, and a filled
  // list would no longer match it.
  plan->OnRedo();
  EXPECT_TRUE(plan->GetFileCompanion().values.organiseFields.empty());
  EXPECT_EQ(ParentId("A"), "S");
}

// A plan of 60 tasks with logic links between tasks, two summaries (one
// inside the other) and WBS and OBS values, as its native file holds it.
std::string FixturePlan() {
  // The plan is made in a context of its own and leaves this function as bytes, so each user can
  // load an identical copy.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  for (int t = 0; t < 60; ++t) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    // The remainders spread the values unevenly and leave some blank. T7, for instance, gets WBS
    // 3.1, OBS O1 and a duration of 4, while T45 has neither value.
    task.WBS = t % 9 == 0 ? "" : std::to_string(t % 4) + "." + std::to_string(t % 3);
    task.OBS = t % 5 == 0 ? "" : "O" + std::to_string(t % 6);
    task.RemainingDuration = 1 + t % 4;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  for (int t = 0; t + 7 < 60; t += 2) {
    // Tasks with numbers ending in 0 or 1 stay out of the links. T10 and T20 become summaries
    // below, and a linked summary would make organising refuse. T2 is linked to T9, but T4 is
    // skipped because its partner would be T11.
    if (t % 10 == 0 || (t + 7) % 10 == 0 || t % 10 == 1 || (t + 7) % 10 == 1) continue;
    EXPECT_TRUE(plan->AddLink(t, t + 7, 0, kLinkFinishToStart, false));
  }
  // T2, T12 and so on up to T52 go under T10, and T10 then goes under T20 together with T31.
  for (int t = 2; t < 60; t += 10) EXPECT_TRUE(plan->AttachChildTask(10, t));
  EXPECT_TRUE(plan->AttachChildTask(20, 10));
  EXPECT_TRUE(plan->AttachChildTask(20, 31));
  plan->RecalcOutlineLevels();
  CArchive archive = CArchive::ForStoring("fixture.plan");
  EXPECT_TRUE(plan->StorePlan(archive));
  return archive.TakeBuffer();
}

// The fixture organised by WBS and OBS and then restored, with the
// hierarchy links written as the placement says: both stored plans.
std::string OrganisedStream(const std::string& fixture, LinkPlacement placement) {
  // Every call loads the fixture afresh, so runs with different placements start from the same
  // state and share nothing.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CArchive loading = CArchive::ForLoading(fixture, "fixture.plan");
  EXPECT_TRUE(plan->LoadPlan(loading));
  plan->GetFileCompanion().values.organiseFields = {CFieldName(plan->GetTaskFields(), task_field::kWbs),
                                                    CFieldName(plan->GetTaskFields(), task_field::kObs)};
  std::string stream;
  for (const OrganiseMode mode : {OrganiseMode::Build, OrganiseMode::Restore}) {
    EXPECT_TRUE(RunOrganise(*plan, mode, placement));
    // This field is set to zero in all links before storing, so its content cannot make two
    // otherwise equal plans differ.
    for (int i = 0; i < plan->GetRecords().GetLinkCount(); ++i) plan->GetLink(i)->Reserved28 = 0;
    CArchive archive = CArchive::ForStoring("organised.plan");
    EXPECT_TRUE(plan->StorePlan(archive));
    // The GUIDs are left out of the comparison. The organised plan and the restored one are
    // joined, so a difference in either shows.
    stream += PlanBytesWithoutGuids(archive.TakeBuffer());
  }
  return stream;
}

TEST(PlanOrganiseLinksTest, HierarchyLinksWrittenInOnePassGiveTheSamePlanBytes) {
  const std::string fixture = FixturePlan();
  const std::string onePass = OrganisedStream(fixture, LinkPlacement::OnePass);
  // A lower bound on the size guards against two empty or cut-off streams that would count as
  // equal.
  EXPECT_GT(onePass.size(), 2 * fixture.size() / 3);
  // The comparison is made inside the macro's argument, so a failure prints the short message and
  // not the binary content of both plans.
  EXPECT_TRUE(onePass == OrganisedStream(fixture, LinkPlacement::OneByOne)) << "the stored plans differ";
}

// Each task as a line: its ID, its parent's and its link entries (the other
// task's ID, kind and lag) in their order. The restored links may lie
// elsewhere in the link table than before, so the stored bytes of a plan
// undone are not compared with the original's.
std::string TaskLines(CBrenmoDoc& plan) {
  // With T2 linked to T9, the line of T9 shows an empty parent and one entry for T2 with the kind
  // and a lag of 0. Predecessors come before successors, as they are stored. The indices are
  // turned into IDs, so the text does not depend on where a link lies in the table.
  std::string lines;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    const int parent = plan.GetParentTaskIndex(t);
    lines += task.ID + " <" + (parent >= 0 ? plan.GetTask(parent)->ID : std::string()) + ">";
    for (int l = 0; l < task.PredecessorCount + task.SuccessorCount; ++l) {
      const CLink& link = *plan.GetLink(task.FirstLink + l);
      lines += " " + plan.GetTask(link.Task)->ID + "/" + std::to_string(link.Kind) + "/" + std::to_string(link.Lag);
    }
    lines += "\n";
  }
  return lines;
}

// The fixture organised by WBS and OBS and undone, the generated summaries
// taken out as the placement says: the stored plan, and its tasks before and
// after.
struct UndoneStreams {
  // The bytes are compared between the two placements, and the task lines between the states
  // before and after within one run.
  std::string undone;
  std::string beforeTasks;
  std::string undoneTasks;
};

UndoneStreams UndoneOrganisation(const std::string& fixture, LinkPlacement placement) {
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CArchive loading = CArchive::ForLoading(fixture, "fixture.plan");
  EXPECT_TRUE(plan->LoadPlan(loading));
  plan->GetFileCompanion().values.organiseFields = {CFieldName(plan->GetTaskFields(), task_field::kWbs),
                                                    CFieldName(plan->GetTaskFields(), task_field::kObs)};
  // Storing through this function first evens out the values that carry no meaning. It changes the
  // plan itself, but nothing that the task lines show, so those can still be taken afterwards.
  const auto store = [&plan] {
    for (int i = 0; i < plan->GetRecords().GetLinkCount(); ++i) plan->GetLink(i)->Reserved28 = 0;
    // Left as it was when a task's last link went; it means nothing then.
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      CTask& task = *plan->GetTask(t);
      if (task.PredecessorCount + task.SuccessorCount == 0) task.FirstLink = 0;
    }
    CArchive archive = CArchive::ForStoring("organised.plan");
    EXPECT_TRUE(plan->StorePlan(archive));
    return PlanBytesWithoutGuids(archive.TakeBuffer());
  };
  UndoneStreams streams;
  streams.beforeTasks = TaskLines(*plan);
  // The undo step is made before the organisation because it has to capture the state to return
  // to. The placement goes to the undo alone; the build below runs the same way in both cases, so
  // any difference comes from taking the summaries out.
  CUndoOrganise undo(*plan, OrganiseMode::Build, placement);
  EXPECT_TRUE(RunOrganise(*plan, OrganiseMode::Build));
  // There were 60 tasks, two of them summaries that building removes, so a larger count means that
  // generated ones came in.
  EXPECT_GT(plan->GetTaskCount(), 60) << "summaries were generated";
  EXPECT_TRUE(undo.Undo());
  streams.undone = store();
  streams.undoneTasks = TaskLines(*plan);
  return streams;
}

TEST(PlanOrganiseLinksTest, UndoTakingTheSummariesOutInOnePassGivesThePlanBack) {
  const std::string fixture = FixturePlan();
  const UndoneStreams onePass = UndoneOrganisation(fixture, LinkPlacement::OnePass);
  const UndoneStreams oneByOne = UndoneOrganisation(fixture, LinkPlacement::OneByOne);
  // The byte comparison ties the two placements together, and the task lines tie the result to the
  // plan before organising. With the bytes equal, the lines need checking for one placement only.
  EXPECT_TRUE(onePass.undone == oneByOne.undone) << "the stored plans differ";
  EXPECT_EQ(onePass.undoneTasks, onePass.beforeTasks) << "undo did not give the plan back";
}

}  // namespace
}  // namespace quel
