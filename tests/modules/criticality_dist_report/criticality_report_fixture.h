#pragma once
// The criticality distribution report as the program runs it: the module
// loaded from the build's registration file, the live Application of a
// headless program, plans built through the document, the report's message
// boxes on a scripted prompt and its window on a recording port that keeps
// the filled chart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/headless/headless_host.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_number_format.h"
#include "model/records/task_record.h"
#include "modules/common/module_window.h"
#include "modules/criticality_dist_report/criticality_profile_form.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/plot/plot_model.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {

// The report window as a test sees it: the chart as filled when it opened,
// and what the program looked like then.
class RecordingModuleWindows final : public IModuleWindowPort {
 public:
  explicit RecordingModuleWindows(HeadlessHost& host) : host_(host) {}
  bool ShowModal(ModuleWindow& window) override {
    if (window.FormName() != kCriticalityProfileFormName) return false;
    auto& form = static_cast<CriticalityProfileForm&>(window);
    shown.push_back(form.Chart());
    waitPointerWhileOpen = host_.WaitPointer();
    if (whileOpen) whileOpen(form);
    return true;
  }

  std::vector<PlotModel> shown;
  bool waitPointerWhileOpen = false;
  // Runs while the window is open (the user acting meanwhile).
  std::function<void(CriticalityProfileForm&)> whileOpen;

 private:
  HeadlessHost& host_;
};

// A task of a test plan: its type, its actual finish (0: none) and its
// stored criticality index.
struct ReportTask {
  std::int32_t type = kTaskNormal;
  double criticality = 0;
  std::int32_t actualFinish = 0;
};

class CriticalityReportTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    moduleHost_.windows = &windows_;
  }

  // A new active plan holding the tasks, in order, with IDs T1, T2, ...
  CBrenmoDoc& MakePlan(const std::vector<ReportTask>& tasks) {
    host_.RunNewPlanCommand();
    CBrenmoDoc& plan = *host_.ActivePlanDocument();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const int index = plan.AppendNewTask(false);
      CTask& task = *plan.GetTask(index);
      task.ID = "T" + std::to_string(i + 1);
      task.TaskType = tasks[i].type;
      task.ActualFinish = tasks[i].actualFinish;
      task.CriticalityIndex = tasks[i].criticality;
    }
    return plan;
  }
  // The plan writes its numbers with `symbol` (and a blank between thousands).
  static void SetPlanDecimalSymbol(CBrenmoDoc& plan, const std::string& symbol) {
    plan.GetNumberFormat().SetThousandsSeparator(" ");
    plan.GetNumberFormat().SetDecimalSymbol(symbol);
  }

  // Creates the module's class by its ProgID and calls Launch, as the
  // program's command does.
  HRESULT Launch() {
    Ref<Dispatch> report;
    std::string problem;
    const HRESULT created = CreateObject("CriticalityDistReport.clsCritDistRpt", report, &problem);
    EXPECT_EQ(created, S_OK) << problem;
    if (Failed(created)) return created;
    return CallMember(*report, "Launch", InvokeKind::Method).hr;
  }

  // The one chart shown; fails the test when none or more were shown.
  const PlotModel& Shown() const {
    EXPECT_EQ(windows_.shown.size(), 1u);
    static const PlotModel kNone;
    return windows_.shown.empty() ? kNone : windows_.shown.front();
  }
  // Table 0 ranges, 1 title, 2 summary, 3 totals, as the window adds them.
  static const PlotTable& Table(const PlotModel& chart, std::size_t index) { return chart.Tables().at(index); }

  RecordingModuleWindows windows_{host_};
};

}  // namespace quel
