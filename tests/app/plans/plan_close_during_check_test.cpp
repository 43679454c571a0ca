// A close that comes while a schedule check reads the plan (from its window's
// close box or the program's end, both handled in the check's event pumping)
// leaves the plan open; once the check has ended it closes as any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/plans/plan_document_list.h"
#include "app/plans/recent_file_list.h"
#include "document/brenmo_doc.h"
#include "document/schedule_check/schedule_check_progress.h"
#include "document/schedule_check/schedule_check_start.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The progress window as the run shows it: its showing is where the user's
// close can arrive.
class ClosingProgressView final : public IScheduleCheckProgressView {
 public:
  explicit ClosingProgressView(std::function<void()> onShow) : onShow_(std::move(onShow)) {}
  void ShowProgress(ScheduleCheckProgress&) override { onShow_(); }
  void CloseProgress() override {}

 private:
  std::function<void()> onShow_;
};

TEST(PlanCloseDuringScheduleCheck, APlanIsNotClosedWhileItsCheckRuns) {
  TempDir runtime;
  ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  TempDir folder;
  DocumentTestContext test;
  test.Context().SetShell(std::make_shared<RecordingShell>());
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  CBrenmoDoc& plan = plans.Create();
  CTask task;
  task.ID = "A";
  task.RemainingDuration = 2;
  plan.AppendTask(task, false);
  ASSERT_TRUE(plan.OnSaveDocument(folder.path() / "checked.plan"));

  bool asked = false;
  bool closedDuringRun = true;
  ScheduleCheckHost host;
  host.progressView = std::make_shared<ClosingProgressView>([&] {
    asked = true;
    closedDuringRun = plans.CloseAll();
  });
  RunScheduleCheck(plan, host);
  ASSERT_TRUE(asked);
  EXPECT_FALSE(closedDuringRun);
  ASSERT_EQ(plans.Plans().size(), 1u);
  EXPECT_FALSE(IsScheduleCheckRunning(plan));
  plan.SetModifiedFlag(false);
  EXPECT_TRUE(plans.CloseAll());
}

}  // namespace
}  // namespace quel
