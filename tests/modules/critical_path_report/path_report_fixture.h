#pragma once
// The criticality path report as the program runs it: the module loaded
// from the build's registration file, the live Application of a headless
// program whose plan is built through the object model, and a window port
// that answers the options dialog by script, writes the report into a grid
// the test reads back and runs the bookmarking loop as its window would.
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "companions/quelgrid/quel_grid.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/critical_path_report/bookmark_tasks.h"
#include "modules/critical_path_report/crit_paths_dialog.h"
#include "modules/critical_path_report/path_report_form.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/module_program_fixture.h"

namespace quel::critpath {

class ScriptedPathReportWindows final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    if (window.FormName() == kOptionsFormName) {
      auto& dialog = static_cast<CritPathsReportDialog&>(window);
      ++dialogs;
      if (onDialog) onDialog(dialog);
      return true;
    }
    if (window.FormName() == kPathReportFormName) {
      auto& form = static_cast<PathReportForm&>(window);
      grid = std::make_unique<QuelGrid>(gridHost);
      visibleDuringBuild.clear();
      form.Build(*grid, [this](bool on) { visibleDuringBuild.push_back(on); });
      pathTaskIds = form.PathTaskIDs();
      bookmarkEnabled = form.BookmarkEnabled();
      ++reports;
      if (onReport) onReport(form, *grid);
      return true;
    }
    if (window.FormName() == kBookmarkFormName && bookmarkWindow) {
      auto& form = static_cast<BookmarkTasksForm&>(window);
      form.BookMarkTasks([&] {
        captions.push_back(form.TaskCaption());
        if (onBookmarkStep) onBookmarkStep(form);
      });
      return true;
    }
    return false;
  }

  std::function<void(CritPathsReportDialog&)> onDialog;
  std::function<void(PathReportForm&, QuelGrid&)> onReport;
  // With a bookmarking window: each step's caption, and what the user does
  // meanwhile.
  bool bookmarkWindow = true;
  std::function<void(BookmarkTasksForm&)> onBookmarkStep;
  std::vector<std::string> captions;
  int dialogs = 0;
  int reports = 0;
  RecordingGridHost gridHost;
  std::unique_ptr<QuelGrid> grid;
  std::vector<bool> visibleDuringBuild;
  std::vector<std::string> pathTaskIds;
  bool bookmarkEnabled = false;
};

// A link from a predecessor: finish-to-start without lag unless given; a
// percentage lag (lag type 1) gives its percentage as the lag.
struct PathLink {
  PathLink(const char* from, std::int32_t linkType = 2, std::int32_t linkLag = 0, std::int32_t linkLagType = 0)
      : predecessor(from), type(linkType), lag(linkLag), lagType(linkLagType) {}
  std::string predecessor;
  std::int32_t type;
  std::int32_t lag;
  std::int32_t lagType;
};

// A task of a test plan, described "Task <ID>".
struct PathTask {
  PathTask(const char* taskId, double index, std::vector<PathLink> links = {}, std::int32_t days = 5,
           bool isStarted = false, bool isFinished = false, std::int32_t taskType = 0)
      : id(taskId), criticality(index), predecessors(std::move(links)), duration(days), started(isStarted),
        finished(isFinished), type(taskType) {}
  std::string id;
  double criticality;
  std::vector<PathLink> predecessors;
  std::int32_t duration;
  bool started;
  bool finished;
  std::int32_t type;
};

class PathReportTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    moduleHost_.windows = &windows_;
    app_ = Ref<Dispatch>(CCOMApplication::Create(host_));
  }
  void TearDown() override {
    app_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  // A new active plan holding the tasks in order, linked, scheduled, with
  // their criticality indexes and progress set.
  Ref<Dispatch> MakePlan(const std::vector<PathTask>& tasks) {
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    const Ref<Dispatch> planTasks = GetObjectValue(*plan, "Tasks");
    for (const PathTask& task : tasks) {
      const Ref<Dispatch> added = GetObjectValue(*planTasks, "Add");
      PutValue(*added, "ID", {Variant::Text(task.id)});
      PutValue(*added, "Description", {Variant::Text("Task " + task.id)});
      PutValue(*added, "RemainingDuration", {Variant::I4(task.duration)});
      if (task.type != 0) PutValue(*added, "TaskType", {Variant::I4(task.type)});
    }
    for (const PathTask& task : tasks) {
      const Ref<Dispatch> item = GetObjectValue(*planTasks, "Item", {Variant::Text(task.id)});
      const Ref<Dispatch> preceding = GetObjectValue(*GetObjectValue(*item, "Links"), "Preceding");
      for (const PathLink& link : task.predecessors) {
        const bool percent = link.lagType == 1;
        const Ref<Dispatch> added = GetObjectValue(*preceding, "Add", {Variant::Text(link.predecessor), Variant::I4(link.type),
                                                   Variant::I4(percent ? 0 : link.lag), Variant::I4(link.lagType)});
        if (percent) PutValue(*added, "LagPercent", {Variant::R8(link.lag)});
      }
    }
    CallMethod(*plan, "TimeAnalyse");
    // Progress is recorded at the scheduled dates, before a later data date.
    std::vector<std::pair<double, double>> scheduled;
    for (const PathTask& task : tasks) {
      const Ref<Dispatch> dates = GetObjectValue(*GetObjectValue(*planTasks, "Item", {Variant::Text(task.id)}), "Dates");
      scheduled.emplace_back(GetReal(*dates, "Start"), GetReal(*dates, "Finish"));
    }
    const Ref<Dispatch> information = GetObjectValue(*plan, "Information");
    PutValue(*information, "DataDate", {Variant::Date(GetReal(*information, "StartDate") + 60)});
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const PathTask& task = tasks[i];
      const Ref<Dispatch> item = GetObjectValue(*planTasks, "Item", {Variant::Text(task.id)});
      const Ref<Dispatch> dates = GetObjectValue(*item, "Dates");
      if (task.started || task.finished) PutValue(*dates, "ActualStart", {Variant::Date(scheduled[i].first)});
      if (task.finished) PutValue(*dates, "ActualFinish", {Variant::Date(scheduled[i].second)});
      PutValue(*GetObjectValue(*item, "RiskStatistics"), "CriticalityIndex", {Variant::R8(task.criticality)});
    }
    return plan;
  }
  Ref<Dispatch> Task(Dispatch& plan, const std::string& id) {
    return GetObjectValue(*GetObjectValue(plan, "Tasks"), "Item", {Variant::Text(id)});
  }

  // Creates the module's class and calls Launch, as the program's command.
  InvokeResult Launch() {
    Ref<Dispatch> report;
    std::string problem;
    const HRESULT created = CreateObject("CriticalPathReport.clsCritPathRpt", report, &problem);
    EXPECT_EQ(created, S_OK) << problem;
    if (Failed(created)) return InvokeResult{created, {}, {}};
    return CallMember(*report, "Launch", InvokeKind::Method);
  }
  // Launch with the dialog answered: the task, then Show Report.
  void ReportFor(const std::string& id, bool successors = false, bool onlyCritical = false, bool coloured = true) {
    windows_.onDialog = [=](CritPathsReportDialog& dialog) {
      dialog.ChooseTask(id);
      dialog.SetShowSuccessors(successors);
      dialog.SetOnlyCriticalLinks(onlyCritical);
      dialog.SetColouredFields(coloured);
      dialog.ShowReport();
    };
    const InvokeResult result = Launch();
    ASSERT_EQ(result.hr, S_OK) << (result.error ? result.error->description : std::string());
    ASSERT_EQ(windows_.reports, 1);
  }

  // The report's rows from `first` (-2 the title row) as texts joined by
  // "|", trailing empty cells dropped.
  std::vector<std::string> Rows(int first = 0) const {
    std::vector<std::string> rows;
    const QuelGrid& grid = *windows_.grid;
    for (int row = first; row < grid.Rows(); ++row) {
      std::string line;
      int last = -1;
      for (std::int16_t col = 0; col < grid.Cols(); ++col)
        if (!grid.Text(static_cast<std::int16_t>(row), col).empty()) last = col;
      for (std::int16_t col = 0; col <= last; ++col)
        line += (col > 0 ? "|" : "") + grid.Text(static_cast<std::int16_t>(row), col);
      rows.push_back(line);
    }
    return rows;
  }
  const QuelGrid& Grid() const { return *windows_.grid; }

  ScriptedPathReportWindows windows_;
  Ref<Dispatch> app_;
};

}  // namespace quel::critpath
