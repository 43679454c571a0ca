// De-merge over a plan merged from real files: the same-file check by list
// position, each chosen sub-plan written back as a plan of its own, a
// changed original asked about, and the summary with its log.
#include "document/merge/demerge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/plan_file_open.h"
#include "document/merge/merge_plans.h"
#include "document/merge/plan_merge_entries.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "tests/document/document_test_context.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Saves small plans to a temporary folder, merges them into a master, runs the de-merge and then
// reads back what was written. MergedMaster has to run before a test uses first or second, as it
// creates those files. Questions are answered from a script queued before RunDemerge, in the order
// they will be asked, and the shell records which files it was told to open, so a test can find
// the log. Two tests work without files and check the list validation and the removal of merge
// texts on their own.
class DemergeTest : public ::testing::Test {
 protected:
  DemergeTest() { test.Context().SetShell(shell); }
  // Both source plans get a resource LAB and, in these tests, a task A, so the merge has to cope
  // with IDs that occur twice.
  fs::path SavePlanOf(const std::string& name, const std::vector<std::string>& ids) {
    std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
    plan->PlanInfo().Title = "Title of " + name;
    CResource lab;
    lab.ID = "LAB";
    EXPECT_TRUE(plan->AppendResource(lab));
    for (const std::string& id : ids) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 2;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    // Chains the tasks in list order, so {A, B} gets the one link from A to B. The tests look for
    // this link again after the round trip.
    for (int t = 1; t < plan->GetTaskCount(); ++t) EXPECT_TRUE(plan->AddLink(t - 1, t, 0, kLinkFinishToStart, false));
    const fs::path file = folder.path() / (name + ".plan");
    EXPECT_TRUE(plan->OnSaveDocument(file));
    return file;
  }
  // The plans {A, B} and {A, C} merged with "P1-" and "P2-" at the start,
  // each under its summary task.
  std::unique_ptr<CBrenmoDoc> MergedMaster() {
    first = SavePlanOf("One", {"A", "B"});
    second = SavePlanOf("Two", {"A", "C"});
    std::vector<CMergeScriptObject> entries;
    for (const auto& [file, text, summary] :
         {std::tuple{first, "P1-", "S1"}, std::tuple{second, "P2-", "S2"}}) {
      CMergeScriptObject entry;
      entry.path = file.string();
      entry.nameText = text;
      entry.namePlacement = kScriptTextAtStart;
      entry.summaryTaskId = summary;
      entries.push_back(entry);
    }
    std::vector<MergeSource> sources;
    EXPECT_TRUE(ReadMergeSources(test.Context(), entries, sources));
    std::unique_ptr<CBrenmoDoc> master = test.MakeNewPlan();
    EXPECT_TRUE(MergeSourcesIntoPlan(*master, sources));
    return master;
  }
  // The texts of all prompts so far, oldest first. Tests read from the end, so prompts raised
  // during the merge do not shift what they look at.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  DocumentTestContext test;
  TempDir folder;
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  fs::path first;
  fs::path second;
};

TEST_F(DemergeTest, APlanWrittenBackReopensWithItsTasksLinksAndTitleAndTheMasterKeepsItsOwn) {
  std::unique_ptr<CBrenmoDoc> master = MergedMaster();
  std::vector<CMergeObject> entries = GetPlanMergeEntries(*master);
  ASSERT_EQ(entries.size(), 2u);
  const fs::path written = folder.path() / "One again.plan";
  // A new path, so the original is not overwritten and no question about it comes up; the single
  // scripted answer is left for the closing summary.
  entries[0].demergePath = written.string();
  entries[1].demerge = false;
  test.Prompt().Script(PromptResult::No);  // no log
  EXPECT_EQ(RunDemerge(*master, entries), 0);
  EXPECT_EQ(Shown().back(), "De-merge completed successfully!.\n\nDo you want to see the report log?");
  EXPECT_TRUE(shell->opened.empty());

  OpenedPlan reopened = OpenPlanFile(test.Context(), written);
  ASSERT_NE(reopened.document, nullptr) << reopened.result.failure;
  const CBrenmoDoc& sub = *reopened.document;
  ASSERT_EQ(sub.GetTaskCount(), 2);
  // "P1-A" has become "A" again: the text added by the merge is taken off on the way out.
  EXPECT_EQ(sub.GetRecords().GetTask(0)->ID, "A");
  EXPECT_EQ(sub.GetRecords().GetTask(1)->ID, "B");
  // Project number and summary level are back at 0, so the tasks no longer sit under S1 or belong
  // to a merged project.
  EXPECT_EQ(sub.GetRecords().GetTask(0)->ProjectNumber, 0);
  EXPECT_EQ(sub.GetRecords().GetTask(0)->SummaryLevel, 0);
  // B starting no earlier than A finishes shows that the link between them was written and takes
  // part in the dates.
  EXPECT_GE(sub.GetRecords().GetTask(1)->EarlyStart, sub.GetRecords().GetTask(0)->EarlyFinish);
  EXPECT_EQ(sub.PlanInfo().Title, "Title of One");
  EXPECT_FALSE(fs::exists(folder.path() / "Two again.plan"));

  // Two plans of two tasks and two summary tasks: the de-merge copies tasks out and takes none
  // away from the master.
  EXPECT_EQ(master->GetTaskCount(), 6);
  const std::vector<CMergeObject> kept = GetPlanMergeEntries(*master);
  ASSERT_EQ(kept.size(), 2u);
  // The chosen path is stored in the master, so the next de-merge can offer it again.
  EXPECT_EQ(kept[0].demergePath, written.string());
  EXPECT_GT(kept[0].originalFileTime, 0);
}

TEST_F(DemergeTest, AChangedOriginalIsAskedAboutAndNoCountsAnErrorWithTheLogOffered) {
  std::unique_ptr<CBrenmoDoc> master = MergedMaster();
  std::vector<CMergeObject> entries = GetPlanMergeEntries(*master);
  entries[1].demerge = false;
  // The original was saved again after the merge.
  fs::last_write_time(first, fs::last_write_time(first) + std::chrono::hours(1));
  // Read after the time was moved, so the comparison below shows whether the de-merge touched the
  // file and not the change made here.
  const auto before = fs::last_write_time(first);
  test.Prompt().Script(PromptResult::No);   // do not overwrite
  test.Prompt().Script(PromptResult::Yes);  // show the log
  // The refused overwrite is the one error counted; the unchecked second entry adds none.
  EXPECT_EQ(RunDemerge(*master, entries), 1);
  EXPECT_EQ(fs::last_write_time(first), before);
  const std::vector<std::string> shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  // The last but one prompt, since the closing summary always follows it in this run.
  EXPECT_EQ(shown[shown.size() - 2], first.string() +
                                          " \n\nhas been modified since the plan was merged.\n\nAre you sure you "
                                          "want to overwrite this plan?");
  EXPECT_EQ(shown.back(), "De-merge complete!\n\nThere were 1 errors.\n\nDo you want to see the report log?");
  ASSERT_EQ(shell->OpenedFiles().size(), 1u);
  const fs::path log = shell->OpenedFiles()[0];
  EXPECT_EQ(log.filename(), "Demerge Report Log.txt");
  // The log must not end up in whatever folder the program happens to run in.
  EXPECT_NE(log.parent_path(), fs::current_path());
  std::ifstream in(log, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string text;
  // The log has two bytes for a character with the low byte first, so every second byte, starting
  // at 0, gives the plain text: the bytes 'D', 0, 'e', 0 become "De". This is enough for the ASCII
  // text looked for here.
  for (std::size_t i = 0; i + 1 < bytes.str().size(); i += 2) text += bytes.str()[i];
  EXPECT_NE(text.find(first.string() + " has been modified since it was merged.. File not written.\r\n"),
            std::string::npos)
      << text;
  // Position 0 also means that no byte order mark stands in front of the text.
  EXPECT_EQ(text.rfind("Demerging ", 0), 0u);
}

// A logic link between two tasks, either way round.
bool HasDemergeLink(CBrenmoDoc& plan, const std::string& from, const std::string& to) {
  PlanRecords& records = plan.GetRecords();
  int a = -1;
  int b = -1;
  // An ID missing from the plan gives false, so a wrongly renamed task shows up as a missing link.
  if (!records.LookupTaskIndex(from, a) || !records.LookupTaskIndex(to, b)) return false;
  const CTask& task = *records.GetTask(a);
  // A task's links lie together, predecessors first and successors after them. With FirstLink 10,
  // one predecessor and two successors, this reads links 11 and 12. Since just the successors of
  // the first task are searched, the predecessor has to be passed first. Entries from
  // kLinkParentEntry upwards are not logic links and are left out.
  for (int l = task.FirstLink + task.PredecessorCount; l < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++l)
    if (records.GetLink(l)->Task == b && records.GetLink(l)->Kind < kLinkParentEntry) return true;
  return false;
}

// A link added in the master between two merged plans is kept by the
// de-merge and comes back when both written plans are merged again with
// "Re-create cross project links", not without.
TEST_F(DemergeTest, ALinkBetweenTwoMergedPlansComesBackWhenBothAreMergedAgain) {
  std::unique_ptr<CBrenmoDoc> master = MergedMaster();
  int from = -1;
  int to = -1;
  ASSERT_TRUE(master->GetRecords().LookupTaskIndex("P1-B", from));
  ASSERT_TRUE(master->GetRecords().LookupTaskIndex("P2-C", to));
  ASSERT_TRUE(master->AddLink(from, to, 0, kLinkFinishToStart, false));
  std::vector<CMergeObject> entries = GetPlanMergeEntries(*master);
  // Both plans go to new files, so neither original has to be asked about and one scripted answer
  // covers the run.
  entries[0].demergePath = (folder.path() / "One out.plan").string();
  entries[1].demergePath = (folder.path() / "Two out.plan").string();
  test.Prompt().Script(PromptResult::No);
  ASSERT_EQ(RunDemerge(*master, entries), 0);

  // Both rounds read the same two written files, so the recreate flag is all that differs between
  // them.
  for (const bool recreate : {true, false}) {
    SCOPED_TRACE(recreate);
    std::vector<CMergeScriptObject> again;
    for (const CMergeObject& written : entries) {
      CMergeScriptObject entry;
      entry.path = written.demergePath;
      // The same texts as in the first merge, so the tasks are called P1-B and P2-C again and can
      // be looked up under those names.
      entry.nameText = written.nameText;
      entry.namePlacement = kScriptTextAtStart;
      entry.createSummaryTask = false;
      again.push_back(entry);
    }
    std::vector<MergeSource> sources;
    ASSERT_TRUE(ReadMergeSources(test.Context(), again, sources));
    std::unique_ptr<CBrenmoDoc> merged = test.MakeNewPlan();
    ASSERT_TRUE(MergeSourcesIntoPlan(*merged, sources, recreate));
    // The link inside the first plan is expected in both rounds. It shows that a missing cross
    // link comes from the flag and not from a failed merge.
    EXPECT_TRUE(HasDemergeLink(*merged, "P1-A", "P1-B"));
    EXPECT_EQ(HasDemergeLink(*merged, "P1-B", "P2-C"), recreate);
  }
}

TEST_F(DemergeTest, EntriesWritingToOneFileAreToldByListPositionEvenUnchecked) {
  CMergeObject two;
  two.id = 2;
  two.demergePath = "/plans/a.plan";
  // A copy, so it has the same target file as two; this is the clash the validation has to find.
  CMergeObject ten = two;
  ten.id = 10;
  CMergeObject other = two;
  other.id = 3;
  other.demergePath = "/plans/b.plan";
  // The list sorts by item text: id 10 before id 2.
  EXPECT_LT(DemergeItemText(ten, "T"), DemergeItemText(two, "T"));
  EXPECT_EQ(DemergeItemText(ten, "Title  "), " 10   Title  /plans/a.plan");
  std::vector<CMergeObject*> listed{&ten, &other, &two};
  // The flags belong to the list positions, so just the second entry is checked. The clash lies
  // between positions 1 and 3, both unchecked, and is still refused.
  EXPECT_FALSE(ValidateAndStore(test.Context(), listed, {false, true, false}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Plans 1 and 3 de-merge to the same file"}));
  // The check marks are stored even though the validation fails, so the user's choice is not lost
  // while the paths are put right.
  EXPECT_TRUE(other.demerge);
  EXPECT_FALSE(ten.demerge);
  // With three different targets the same list passes.
  two.demergePath = "/plans/c.plan";
  EXPECT_TRUE(ValidateAndStore(test.Context(), listed, {true, true, true}));
  EXPECT_TRUE(two.demerge);
}

TEST(DemergeTexts, AMergeTextIsTakenOffOnlyWhereTheMergePutIt) {
  // A number as placement is the position, counted from 1, where the text begins: at 3, "TAP1-SK"
  // loses "P1-" after "TA" and gives "TASK". When the text is not found at its place, as in
  // "TAXSK", when the ID is shorter than the text, as in "P1", or when the text is empty, the ID
  // comes back unchanged.
  const struct {
    const char* text;
    const char* added;
    int placement;
    const char* expected;
  } cases[] = {{"P1-TASK", "P1-", kMergeTextAtStart, "TASK"}, {"TASKP1-", "P1-", kMergeTextAtEnd, "TASK"},
               {"TAP1-SK", "P1-", 3, "TASK"},                 {"TASK", "P1-", kMergeTextAtStart, "TASK"},
               {"TAXSK", "P1-", 3, "TAXSK"},                  {"P1", "P1-", kMergeTextAtEnd, "P1"},
               {"ANY", "", kMergeTextAtStart, "ANY"}};
  for (const auto& c : cases) EXPECT_EQ(RemoveMergeText(c.text, c.added, c.placement), c.expected) << c.text;
}

}  // namespace
}  // namespace quel
