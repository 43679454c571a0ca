// Risk > Build Impacted Risk Plan... in the program: the build dialog over
// the plan's register, the built plans in windows of their own, and one
// after-build event for each once the register window has closed.
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "app/brenmo_app.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/commands/command_router.h"
#include "platform/profile/profile.h"
#include "register/build/ui/risk_register_build_dialog.h"
#include "register/risk_impact.h"
#include "register/window/risk_register_dlg.h"
#include "tests/app/started_program_test.h"

namespace quel {
namespace {

class BuiltPlanEvents final : public IApplicationEvents {
 public:
  void PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) override { plans.push_back(plan); }
  std::vector<CBrenmoDoc*> plans;
};

class RegisterBuildProgramTest : public StartedProgramTest {
 protected:
  RegisterBuildProgramTest() { app->Context().events.Join(events_); }
  ~RegisterBuildProgramTest() override { app->Context().events.Leave(events_); }

  // A saved plan with task A and a register risk on it.
  std::filesystem::path WriteRegisterPlan() {
    const std::filesystem::path path = folder.path() / "Bridge.plan";
    app->Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    CBrenmoDoc plan(app->Context());
    plan.OnNewDocument();
    const int task = plan.AppendNewTask(false);
    plan.GetTask(task)->ID = "A";
    plan.GetTask(task)->RemainingDuration = 5 * plan.SubUnitsPerDay();
    plan.GetRecords().InvalidateTaskIdIndex();
    {
      CRiskRegisterDlg dlg(&plan, false);
      dlg.OnInitDialog();
      CQualitativeRisk& risk = dlg.AddRisk("R1");
      risk.Status = kRiskOpen;
      CRiskImpact impact(&risk, *plan.GetTask(task), kShapeTriangle);
      impact.CostShape = kShapeNone;
      impact.DurMin = plan.SubUnitsPerDay();
      impact.DurLikely = 2 * plan.SubUnitsPerDay();
      impact.DurMax = 3 * plan.SubUnitsPerDay();
      risk.PreMitigation.TaskImpacts.push_back(impact);
      risk.PostMitigation.TaskImpacts.push_back(impact);
      EXPECT_TRUE(dlg.SaveRegister());
    }
    EXPECT_TRUE(plan.DoSave(path, true));
    plan.OnCloseDocument();
    return path;
  }
  // Once the build dialog is up: both risk plans checked, then Build.
  void BuildBothWhenShown() {
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<CRiskRegisterBuildDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shown = true;
      for (int i = 0; i < dialog->RiskPlans()->count(); ++i) dialog->RiskPlans()->item(i)->setCheckState(Qt::Checked);
      dialog->BuildButton()->click();
    });
  }

  BuiltPlanEvents events_;
  bool shown = false;
};

TEST_F(RegisterBuildProgramTest, BuildModeOpensBothBuiltPlansAndRaisesEachOneEventOnce) {
  ASSERT_TRUE(started);
  const std::filesystem::path path = WriteRegisterPlan();
  CBrenmoDoc* source = app->OpenDocumentFile(path);
  ASSERT_NE(source, nullptr);
  Area().setActiveSubWindow(app->GetPlanWindows()->WindowOf(*source));
  BuildBothWhenShown();
  ASSERT_TRUE(app->Router().Execute(35804));
  EXPECT_TRUE(shown);
  std::set<std::filesystem::path> built;
  for (const auto& plan : app->Plans()->Plans())
    if (plan.get() != source) built.insert(plan->GetPathName());
  EXPECT_EQ(built, (std::set<std::filesystem::path>{folder.path() / "Bridge-Pre-mitigated.plan",
                                                     folder.path() / "Bridge-Post-mitigated.plan"}));
  ASSERT_EQ(events_.plans.size(), 2u);
  EXPECT_NE(events_.plans[0], events_.plans[1]);
  for (CBrenmoDoc* plan : events_.plans) {
    EXPECT_NE(plan, source);
    EXPECT_NE(app->GetPlanWindows()->WindowOf(*plan), nullptr);
  }
}

}  // namespace
}  // namespace quel
