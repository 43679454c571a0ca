/*
 * Checks which autosaved copies are offered for recovery and what a restored copy looks like as an
 * open plan. Record writes a plan file, its backup and the matching AutoSavedPlan section;
 * ReadRecoveryList then turns the sections into entries by comparing file times. RestoreBackup
 * takes one such entry and opens it through a PlanOpener.
 */
#include "app/plans/plan_recovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_opener.h"
#include "app/plans/recent_file_list.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quel {
namespace {

class PlanRecoveryTest : public ::testing::Test {
 protected:
  // Record `number` for a plan file and its backup; the backup is `age`
  // older than the plan (negative: newer). Empty names leave a file out.
  void Record(int number, const std::string& plan, const std::string& backup, std::chrono::seconds age) {
    const fs::path planPath = plan.empty() ? fs::path() : folder.path() / plan;
    const fs::path backupPath = folder.path() / backup;
    if (!plan.empty()) std::ofstream(planPath) << "plan";
    std::ofstream(backupPath) << "backup";
    // One reading of the clock serves both files, so their distance is exactly `age`: 60s puts the
    // backup a minute before the plan, -60s a minute after it.
    const auto now = fs::file_time_type::clock::now();
    if (!plan.empty()) fs::last_write_time(planPath, now);
    fs::last_write_time(backupPath, now - age);
    const std::string section = "AutoSavedPlan" + std::to_string(number);
    test.GetProfile().WriteProfileString(section, "OrigPath", planPath.string());
    test.GetProfile().WriteProfileString(section, "OrigTitle", "T" + std::to_string(number));
    test.GetProfile().WriteProfileString(section, "BackupPath", backupPath.string());
  }
  std::vector<std::string> Titles(int count, bool autoSaveOn = true) {
    std::vector<std::string> titles;
    for (const RecoveryEntry& entry : ReadRecoveryList(test.GetProfile(), count, autoSaveOn))
      titles.push_back(entry.title);
    return titles;
  }

  DocumentTestContext test;
  TempDir folder;
};

TEST_F(PlanRecoveryTest, ListsBackupsNotOlderThanTheirPlanLastRecordFirst) {
  Record(1, "a.plan", "b1.plan", -60s);
  Record(2, "b.plan", "b2.plan", 60s);  // the plan was saved after its copy
  Record(3, "", "b3.plan", 0s);          // never saved
  // Record 2 drops out because its backup is a minute older than the plan. Record 3 has no plan to
  // compare with and stays; the higher number comes first.
  EXPECT_EQ(Titles(3), (std::vector<std::string>{"T3", "T1"}));
  // With a count of 2, record 3 is not read, and record 2 is still outdated.
  EXPECT_EQ(Titles(2), (std::vector<std::string>{"T1"}));
  EXPECT_TRUE(Titles(3, false).empty());
}

TEST_F(PlanRecoveryTest, NothingIsListedUnlessSomeBackupIsNewerThanItsPlan) {
  Record(1, "a.plan", "b1.plan", 60s);
  EXPECT_TRUE(Titles(1).empty());
  fs::remove(folder.path() / "b1.plan");
  Record(2, "c.plan", "b2.plan", -60s);
  // This backup would be new enough, but a record whose backup file is gone is not offered.
  fs::remove(folder.path() / "b2.plan");
  EXPECT_TRUE(Titles(2).empty());
}

TEST_F(PlanRecoveryTest, ARestoredPlanIsModifiedUntitledAndFreesItsBackup) {
  RecentFileList recent(&test.GetProfile());
  PlanDocumentList plans(test.Context(), recent);
  PlanOpener opener(test.Context(), plans);
  const fs::path backup = folder.path() / "Varendel Risk Analysis Backup 1.plan";
  ASSERT_TRUE(test.MakeNewPlan()->OnSaveDocument(backup));

  CBrenmoDoc* plan = RestoreBackup(opener, {"Bridge.plan", "/p/Bridge.plan", backup.string()});
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTitle(), "Restored Bridge.plan");
  EXPECT_TRUE(plan->IsModified());
  EXPECT_TRUE(plan->GetPathName().empty());
  // The restored plan must not go on holding the backup file, nor take its path or enter it in the
  // recent files.
  EXPECT_FALSE(plan->IsFileLocked());
  EXPECT_TRUE(recent.Entries().empty());

  // A backup that no longer exists gives null.
  EXPECT_EQ(RestoreBackup(opener, {"Gone", "", (folder.path() / "gone.plan").string()}), nullptr);
}

}  // namespace
}  // namespace quel
