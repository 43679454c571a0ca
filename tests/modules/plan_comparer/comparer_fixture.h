#pragma once
// The plan comparer as the program runs it: the module loaded from the
// build's registration file, the live Application of a headless program
// with plans saved to a temporary folder and opened through the object
// model, a scripted prompt, a file dialog that answers a set path, and a
// window port that runs a script on the dialog and writes the report into
// a grid the test reads back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "companions/quelgrid/quel_grid.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/plan_comparer/compare_dialog.h"
#include "modules/plan_comparer/report_form.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/module_program_fixture.h"

namespace quel::comparer {

class ScriptedComparerWindows final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    if (window.FormName() == kCompareDialogFormName) {
      ++dialogs;
      auto& dialog = static_cast<ComparePlansDialog&>(window);
      if (onDialog) onDialog(dialog);
      return true;
    }
    if (window.FormName() == kReportFormName) {
      grid = std::make_unique<QuelGrid>(host);
      grid->SetCols(4);
      visibleDuringBuild.clear();
      auto& form = static_cast<ComparePlansReportForm&>(window);
      form.Build(*grid, [this](bool on) { visibleDuringBuild.push_back(on); });
      ++reports;
      if (afterReport) afterReport(form, *grid);
      return true;
    }
    return false;
  }

  // What the user does in the dialog; with none the dialog is closed.
  std::function<void(ComparePlansDialog&)> onDialog;
  // What the user does in the filled report window.
  std::function<void(ComparePlansReportForm&, QuelGrid&)> afterReport;
  int dialogs = 0;
  int reports = 0;
  RecordingGridHost host;
  std::unique_ptr<QuelGrid> grid;
  std::vector<bool> visibleDuringBuild;
};

// A task of a test plan.
struct PlanTask {
  std::string id;
  std::string description;
};

class ComparerTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_comparer_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    moduleHost_.windows = &windows_;
    moduleHost_.chooseOpenFile = [this](const ModuleFileRequest& request) {
      fileRequests_.push_back(request);
      return chosenFile_;
    };
    app_ = Ref<Dispatch>(CCOMApplication::Create(host_));
  }
  void TearDown() override {
    app_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  Dispatch& App() { return *app_; }
  Ref<Dispatch> Plans() { return GetObjectValue(*app_, "Plans"); }

  // A new plan with the title and tasks, saved as `name` in the folder and
  // left open; returns the plan object.
  Ref<Dispatch> MakeSavedPlan(const std::string& name, const std::string& title, const std::vector<PlanTask>& tasks) {
    const Ref<Dispatch> plan = GetObjectValue(*Plans(), "Add");
    PutValue(*GetObjectValue(*plan, "Information"), "Title", {Variant::Text(title)});
    const Ref<Dispatch> planTasks = GetObjectValue(*plan, "Tasks");
    for (const PlanTask& task : tasks) {
      const Ref<Dispatch> added = GetObjectValue(*planTasks, "Add");
      PutValue(*added, "ID", {Variant::Text(task.id)});
      PutValue(*added, "Description", {Variant::Text(task.description)});
    }
    CallMethod(*plan, "SaveAs", {Variant::Text(Path(name).string())});
    return plan;
  }
  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

  // Creates the module's class and calls Launch, as the program's command.
  InvokeResult Launch() {
    Ref<Dispatch> comparer;
    std::string problem;
    const HRESULT created = CreateObject("PlanComparer.clsPlanComparer", comparer, &problem);
    EXPECT_EQ(created, S_OK) << problem;
    if (Failed(created)) return InvokeResult{created, {}, {}};
    return CallMember(*comparer, "Launch", InvokeKind::Method);
  }

  // The dialog ticks these categories and compares.
  void CompareWith(std::vector<CompareCategory> categories) {
    windows_.onDialog = [categories](ComparePlansDialog& dialog) {
      for (CompareCategory category : categories) dialog.SetChecked(IndexOf(category), true);
      EXPECT_TRUE(dialog.Compare());
    };
  }

  // The report's rows as "col0|col1|col2|col3", trailing empty cells dropped.
  std::vector<std::string> ReportRows() const {
    std::vector<std::string> rows;
    if (!windows_.grid) return rows;
    const QuelGrid& grid = *windows_.grid;
    for (std::int16_t row = 0; row < grid.Rows(); ++row) {
      std::string line;
      int last = -1;
      for (std::int16_t col = 0; col < 4; ++col)
        if (!grid.Text(row, col).empty()) last = col;
      for (std::int16_t col = 0; col <= last; ++col) line += (col > 0 ? "|" : "") + grid.Text(row, col);
      rows.push_back(line);
    }
    return rows;
  }
  // Where a row with this text in column 0 stands; -1 when none.
  int RowOf(const std::string& text) const {
    const std::vector<std::string> rows = ReportRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == text || rows[i].rfind(text + "|", 0) == 0) return static_cast<int>(i);
    return -1;
  }

  std::filesystem::path folder_;
  ScriptedComparerWindows windows_;
  std::vector<ModuleFileRequest> fileRequests_;
  std::string chosenFile_;
  Ref<Dispatch> app_;
};

}  // namespace quel::comparer
