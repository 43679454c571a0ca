// Risk inputs a script enters in the running program: many puts redraw the
// plan's views once the turn of the event loop that served them ends, and
// the Risk Summary and Correlation dialog lists the inputs with the same
// text forms and correlations.
#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

#include "app/automation/qt_automation_host.h"
#include "automation/plans/plan_automation_link.h"
#include "document/risk/summary/ui/risk_all_distribs_dialog.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/app/started_program_test.h"

namespace quel {
namespace {

// Counts every update, whatever its sender, hint or hint object, so a test sees the total number
// of notifications and not only redraws of one kind.
class CountingRiskView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override { ++updates; }
  int updates = 0;
};

class AutomationRiskInputsTest : public StartedProgramTest {
 protected:
  // Gives a plan with the tasks A100 and A200, each with a remaining duration of 10 and a
  // description such as "Step A100". The result is null when the file does not open, so a caller
  // checks it before use.
  CBrenmoDoc* OpenWithTasks(const char* name) {
    const std::filesystem::path path = folder.path() / name;
    WritePlan(path);
    CBrenmoDoc* plan = app->OpenDocumentFile(path);
    if (plan == nullptr) return nullptr;
    for (const char* id : {"A100", "A200"}) {
      // The task starts as a copy of the plan's default task, and only the fields that the tests
      // rely on are changed.
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Description = std::string("Step ") + id;
      task.RemainingDuration = 10;
      plan->AppendTask(task, false);
    }
    // The views are told once, after both tasks are in the plan.
    plan->UpdateViewBases(nullptr, kHintGeneral);
    return plan;
  }
  // It is static, so a lambda that captures nothing can call it too.
  static InvokeResult Member(Dispatch& object, std::string_view name, InvokeKind kind,
                             std::vector<Variant> args = {}) {
    return CallMember(object, name, kind, std::move(args));
  }
  // Walks from the plan object over Tasks and Item to the task's duration risk, the way a script
  // would reach it. The returned reference can be empty, and the tests assert it before the first
  // put.
  Ref<Dispatch> DurationRisk(CBrenmoDoc& plan, const char* id) {
    const Ref<Dispatch> planObject = PlanObjectOf(*app->AutomationHostPort(), &plan);
    const Ref<Dispatch> tasks(Member(*planObject, "Tasks", InvokeKind::PropertyGet).value.ObjectValue());
    const Ref<Dispatch> task(Member(*tasks, "Item", InvokeKind::PropertyGet, {Variant::Text(id)}).value.ObjectValue());
    return Ref<Dispatch>(
        Member(*task, "RiskRemainingDuration", InvokeKind::Method, {Variant::I4(-1)}).value.ObjectValue());
  }
};

// The order matters: the view is added, waiting events are run off, the puts are made without
// returning to the event loop, and only then does one turn of the loop run.
TEST_F(AutomationRiskInputsTest, ManyPutsRedrawThePlanOnceWhenTheTurnEnds) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenWithTasks("puts.plan");
  ASSERT_NE(plan, nullptr);
  const Ref<Dispatch> risk = DurationRisk(*plan, "A100");
  ASSERT_TRUE(risk);
  CountingRiskView view;
  plan->AddView(&view);
  // Opening the plan and reaching the risk object may have left events waiting. They are handled
  // before the count is taken, so that they do not count as a redraw of the puts.
  QCoreApplication::processEvents();
  const int before = view.updates;
  // Fifty different values, 20 to 69, so no put repeats the value before it.
  for (int n = 0; n < 50; ++n)
    ASSERT_EQ(Member(*risk, "Max", InvokeKind::PropertyPut, {Variant::R8(20 + n)}).hr, S_OK);
  EXPECT_LE(view.updates - before, 1) << "at most the modified mark's";
  const int during = view.updates;
  // The redraw is still waiting at this point. One turn of the loop delivers it, and exactly one
  // update must be added, not fifty.
  QCoreApplication::processEvents();
  EXPECT_EQ(view.updates, during + 1) << "one redraw for the turn";
  // The view is a local object and the plan was given its address, so it is taken out before it
  // goes out of scope.
  plan->RemoveView(&view);
}

// Three inputs are made, one for each task and one for the calendar, so the dialog must list three
// rows. Their texts are compared with what the script objects answer.
TEST_F(AutomationRiskInputsTest, TheRiskSummaryListsTheScriptsInputs) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenWithTasks("summary.plan");
  ASSERT_NE(plan, nullptr);
  const Ref<Dispatch> a = DurationRisk(*plan, "A100");
  const Ref<Dispatch> b = DurationRisk(*plan, "A200");
  ASSERT_TRUE(a && b);
  ASSERT_EQ(Member(*a, "RiskFunction", InvokeKind::PropertyPut, {Variant::Text("BetaPert(8;10;15)")}).hr, S_OK);
  // A factor of 0.6 towards A200 must show in the row of A100 as "(60%) duration: A200 - Step
  // A200".
  ASSERT_EQ(Member(*a, "SetCorrelation", InvokeKind::Method, {Variant::Object(b), Variant::R8(0.6)}).hr, S_OK);
  const Ref<Dispatch> planObject = PlanObjectOf(*app->AutomationHostPort(), plan);
  const Ref<Dispatch> calendars(Member(*planObject, "Calendars", InvokeKind::PropertyGet).value.ObjectValue());
  const Ref<Dispatch> calendar(
      Member(*calendars, "Item", InvokeKind::PropertyGet, {Variant::I4(1)}).value.ObjectValue());
  const Ref<Dispatch> calendarRisk(
      Member(*calendar, "Risk", InvokeKind::Method, {Variant::I4(-1)}).value.ObjectValue());
  ASSERT_TRUE(calendarRisk);
  QCoreApplication::processEvents();

  CRiskAllDistribsDlg dialog(*plan, false, nullptr, nullptr);
  // The dialog is shown without a modal loop, so the test can read its list directly and needs no
  // timer.
  dialog.show();
  QCoreApplication::processEvents();
  QTreeWidget& list = *dialog.List();
  ASSERT_EQ(list.topLevelItemCount(), 3);
  // Finds a row by the start of its second column and gives null when none fits. The task searches
  // include the " - " after the ID, so a longer ID with the same beginning would not match.
  const auto row = [&](const std::string& start) -> QTreeWidgetItem* {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      if (list.topLevelItem(i)->text(1).startsWith(QString::fromStdString(start))) return list.topLevelItem(i);
    return nullptr;
  };
  // The text is read back from the script object and not written out here, so the test checks that
  // dialog and script agree, whatever form the program gives the function.
  const auto text = [](const Ref<Dispatch>& object) {
    return QString::fromStdString(Member(*object, "RiskFunction", InvokeKind::PropertyGet).value.TextValue());
  };
  QTreeWidgetItem* rowA = row("A100 - ");
  QTreeWidgetItem* rowB = row("A200 - ");
  ASSERT_TRUE(rowA && rowB);
  EXPECT_EQ(rowA->text(2), text(a));
  EXPECT_EQ(rowB->text(2), text(b));
  EXPECT_EQ(rowA->text(4), QString("(60%) duration: A200 - Step A200"));
  const std::string calendarName =
      Member(*calendar, "Name", InvokeKind::PropertyGet).value.TextValue();
  QTreeWidgetItem* rowCalendar = row(calendarName);
  ASSERT_NE(rowCalendar, nullptr);
  EXPECT_EQ(rowCalendar->text(2), text(calendarRisk));
  dialog.reject();
}

}  // namespace
}  // namespace quel
