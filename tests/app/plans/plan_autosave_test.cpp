/*
 * Checks the timed backup of open plans: a pass copies modified plans to numbered files in the
 * backup folder and records them in the profile. The clock is fixed, so time moves only when a
 * test sets it, and a pass weighs it against lastPass and the interval in the options. Results are
 * read from the returned count, the folder, the profile and the prompts. A pass that may not copy
 * either waits for a later one or sets autoSave to 0.
 */
#include "app/plans/plan_autosave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/plans/plan_document_list.h"
#include "app/plans/recent_file_list.h"
#include "app/string_ids.h"
#include "core/app/clock.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quel {
namespace {

class PlanAutoSaveTest : public ::testing::Test {
 protected:
  PlanAutoSaveTest() {
    clock = std::make_shared<FixedClock>(std::chrono::system_clock::now());
    test.Context().SetClock(clock);
    lastPass = clock->Now();
    Options().autoSave = 1;
    Options().autoSaveTime = 10;
    Options().autoSavePath = backups.path().string();
  }
  ApplicationOptions& Options() { return test.Context().options; }
  Profile& GetProfile() { return test.GetProfile(); }
  // The modified flag is set last, so it holds the value asked for whatever the steps before it do
  // to it.
  CBrenmoDoc& NewPlan(bool modified) {
    CBrenmoDoc& plan = plans.Create();
    plan.OnNewDocument();
    plan.MakeUntitled();
    plan.SetModifiedFlag(modified);
    return plan;
  }
  // Waits add up, since each call moves the clock on from where the last one left it.
  int PassAfter(std::chrono::seconds wait, bool barsHidden = false) {
    clock->Set(clock->Now() + wait);
    return saver.Pass(barsHidden);
  }

  DocumentTestContext test;
  TempDir backups;
  std::shared_ptr<FixedClock> clock;
  RecentFileList recent{nullptr};
  PlanDocumentList plans{test.Context(), recent};
  PlanAutoSaver::TimePoint lastPass;
  PlanAutoSaver saver{test.Context(), plans, lastPass};
};

TEST_F(PlanAutoSaveTest, ModifiedPlansAreCopiedInOrderAndRecorded) {
  CBrenmoDoc& first = NewPlan(true);
  NewPlan(false);
  CBrenmoDoc& third = NewPlan(true);
  EXPECT_EQ(PassAfter(10min), 0);  // not later than the interval
  // 601 seconds have now gone by against an interval of 600. The refused pass before did not
  // restart the count, or one more second would not be enough.
  EXPECT_EQ(PassAfter(1s), 2);

  EXPECT_TRUE(fs::exists(backups.path() / "Varendel Risk Analysis Backup 1.plan"));
  // The number counts copies, not list positions: the unmodified second plan takes none, so the
  // third plan becomes Backup 2.
  EXPECT_TRUE(fs::exists(backups.path() / "Varendel Risk Analysis Backup 2.plan"));
  EXPECT_EQ(GetProfile().GetProfileInt("Shutdown", "OK", -1), 2);
  EXPECT_EQ(GetProfile().GetProfileString("AutoSavedPlan1", "OrigTitle", "?"), first.GetTitle());
  EXPECT_EQ(GetProfile().GetProfileString("AutoSavedPlan2", "OrigTitle", "?"), third.GetTitle());
  // A never-saved plan has no path to record.
  EXPECT_EQ(GetProfile().GetProfileString("AutoSavedPlan1", "OrigPath", "?"), "");
  EXPECT_EQ(GetProfile().GetProfileString("AutoSavedPlan2", "BackupPath", "?"),
            (backups.path() / "Varendel Risk Analysis Backup 2.plan").string());
  // The plans keep their own state.
  EXPECT_TRUE(first.IsModified());
  EXPECT_TRUE(first.GetPathName().empty());
  EXPECT_EQ(first.GetTitle(), "Untitled Plan 1");

  // The copy is a plan that opens.
  auto reopened = test.MakeDocument();
  reopened->SetOpenedAsCopy(true);
  EXPECT_TRUE(reopened->OnOpenDocument(backups.path() / "Varendel Risk Analysis Backup 1.plan"));
}

TEST_F(PlanAutoSaveTest, ZeroMinutesCopiesOnEveryTickASecondApart) {
  Options().autoSaveTime = 0;
  NewPlan(true);
  // Even a zero interval must be exceeded: 0 seconds is not later than 0 minutes, 1 second is.
  EXPECT_EQ(PassAfter(0s), 0);
  EXPECT_EQ(PassAfter(1s), 1);
  EXPECT_EQ(PassAfter(1s), 1);
}

TEST_F(PlanAutoSaveTest, NothingIsCopiedWhileBarsAreHiddenOrARiskAnalysisRuns) {
  CBrenmoDoc& plan = NewPlan(true);
  EXPECT_EQ(PassAfter(11min, true), 0);
  plan.SetRiskRunning(true);
  EXPECT_EQ(PassAfter(11min), 0);
  plan.SetRiskRunning(false);
  // The blocked passes did not use up the interval, so 22 minutes and 1 second count here and one
  // second more is enough.
  EXPECT_EQ(PassAfter(1s), 1);
}

TEST_F(PlanAutoSaveTest, AnEmptyBackupFolderTurnsAutosaveOffWithItsMessage) {
  Options().autoSavePath.clear();
  NewPlan(true);
  EXPECT_EQ(PassAfter(11min), 0);
  EXPECT_EQ(Options().autoSave, 0);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, LoadResString(kStrAutoSaveTurnedOff));
  // With autoSave at 0 the pass ends quietly, so the message is not shown a second time.
  EXPECT_EQ(PassAfter(11min), 0);
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

TEST_F(PlanAutoSaveTest, ABackupNameHeldByAnotherRunTurnsAutosaveOffAndKeepsItsCopy) {
  const fs::path copy = backups.path() / "Varendel Risk Analysis Backup 1.plan";
  std::ofstream(copy) << "the other run's copy";
  // A last-pass time of its own keeps the other saver's pass from restarting the interval of the
  // fixture's saver.
  PlanAutoSaver::TimePoint otherLastPass = lastPass;
  PlanAutoSaver other(test.Context(), plans, otherLastPass);
  NewPlan(true);
  clock->Set(clock->Now() + 11min);
  // The other run takes the name first and writes its copy.
  ASSERT_EQ(other.Pass(false), 1);
  // The other pass has written a real plan over the marker text, so the marker is put back to show
  // whether the next pass touches the file.
  std::ofstream(copy) << "the other run's copy";
  EXPECT_EQ(saver.Pass(false), 0);
  EXPECT_EQ(Options().autoSave, 0);
  std::ifstream in(copy);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "the other run's copy");
}

}  // namespace
}  // namespace quel
