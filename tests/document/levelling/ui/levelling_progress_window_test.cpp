// The levelling progress window in real runs on a plan of 20 levelled
// resources: stepped with Step, Go and Complete, and cancelled while it
// waits for the first cycle.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/levelling/plan_level_commands.h"
#include "document/levelling/plan_level_model.h"
#include "document/levelling/ui/levelling_progress_window.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_settings.h"
#include "document/risk/ui/risk_progress_window.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "platform/ui/message_dialogs.h"
#include "scheduling/levelling/resource_levelling.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Runs real levelling while timers press the progress window's buttons from inside the run. Level
// blocks until the run ends, so a LevellingButtonScript has to be set up before it; the script's
// ticks are delivered while the run handles events, and each press leaves the Go button's caption
// behind for the test to check afterwards. The fixture overloads every resource, so that there is
// levelling work to step through, and turns on step-through, so that the run waits before its
// first cycle.
constexpr int kSteppedPlanResources = 20;

// Presses the window's buttons in turn, one a tick, while a run shows it;
// closes the "Go or Complete?" box the first Go brings.
class LevellingButtonScript {
 public:
  LevellingButtonScript(LevellingProgressWindow& window, std::vector<std::function<QPushButton*(CRiskCancelDlg&)>> presses)
      : window_(window), presses_(std::move(presses)) {
    // Ticks that come before the window exists do nothing, so the timer can start well ahead of
    // the run.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    // A timer of its own: the box opens inside the press of the other.
    closer_.setInterval(5);
    QObject::connect(&closer_, &QTimer::timeout, [] {
      // The cast leaves other modal widgets alone. Without this the box would wait for a user and
      // the run would never end.
      if (auto* box = dynamic_cast<CGoOrComplete*>(QApplication::activeModalWidget())) box->reject();
    });
    closer_.start();
  }
  // The Go button's text after each press, in the order of the presses. Its size also tells how
  // many presses were really made.
  std::vector<std::string> goCaptions;

 private:
  void Tick() {
    CRiskCancelDlg* dialog = window_.Window();
    // The window exists just during a run, and ticks go on after the last press, so both cases are
    // passed over.
    if (dialog == nullptr || next_ >= presses_.size()) return;
    // The index moves on before the click takes effect, so a tick arriving while the click is
    // still being handled could not repeat the same press.
    presses_[next_++](*dialog)->click();
    // Read after click() returns, so the window has to outlive the press, even when the press is
    // Cancel.
    goCaptions.push_back(dialog->GoButton()->text().toStdString());
  }

  LevellingProgressWindow& window_;
  std::vector<std::function<QPushButton*(CRiskCancelDlg&)>> presses_;
  std::size_t next_ = 0;
  QTimer timer_;
  QTimer closer_;
};

class LevellingProgressWindowTest : public PlanComponentsTest {
 protected:
  // Three tasks share each resource and each needs its whole supply of 1, so they cannot overlap.
  // R0, for example, gets T0, T20 and T40, with durations 2, 4 and 3 from 2 + t % 3. No links are
  // added, so nothing but the resources keeps the tasks apart.
  LevellingProgressWindowTest() {
    for (int r = 0; r < kSteppedPlanResources; ++r) {
      const std::string id = "R" + std::to_string(r);
      EXPECT_TRUE(document->AddResource(id, id, kLoadingNormal, 0.0, -1, false, true, false));
      CResource& resource = *document->GetResource(document->FindResourceById(id));
      resource.Level = true;
      resource.SupplyType = kSupplyConstant;
      resource.SupplyAmount = 1.0;
    }
    for (int t = 0; t < 3 * kSteppedPlanResources; ++t) {
      const int task = AddTask("T" + std::to_string(t), 2 + t % 3);
      CAssignment assignment;
      assignment.Resource = document->FindResourceById("R" + std::to_string(t % kSteppedPlanResources));
      assignment.Amount = 1.0;
      assignment.Loading = kLoadingNormal;
      EXPECT_TRUE(document->InsertAssignment(task, assignment, 0));
    }
    // The tasks get their dates from time analysis here, before levelling has to move them.
    document->RunTimeAnalysis(0, 0);
    document->Settings().levelling.LevelStepThrough = true;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    window.SetDispatchInterval(0);
  }
  void Level() {
    // The callback takes the place of the options dialog: it stores the model's values as OK would
    // and returns true to let the run go ahead.
    RunLevelResources(*document, [](PlanLevelModel& model) {
      model.Ok();
      return true;
    }, &window);
  }

  // Declared before the widgets because Qt needs the application object first; main in turn comes
  // before window, which takes it as parent and is destroyed before it.
  QApplication& app = TestApp();
  QMainWindow main;
  LevellingProgressWindow window{context.Context(), &main};
};

// A finished run has scheduled every task and leaves a single undo entry, however many cycles it
// took and whichever buttons were pressed.
void ExpectLevelledToTheEnd(CBrenmoDoc& plan) {
  EXPECT_FALSE(plan.GetLeveller().WasCancelled());
  for (int t = 0; t < plan.GetRecords().GetTaskCount(); ++t) EXPECT_TRUE(plan.GetTask(t)->ResourceScheduled) << t;
  EXPECT_EQ(plan.GetUndoHistory().GetUndoCount(), 1);
}

TEST_F(LevellingProgressWindowTest, StepRunsOneCycleThenGoRunsOnAsPause) {
  LevellingButtonScript script(window, {[](CRiskCancelDlg& d) { return d.StepButton(); },
                                        [](CRiskCancelDlg& d) { return d.GoButton(); }});
  Level();
  ExpectLevelledToTheEnd(*document);
  ASSERT_EQ(script.goCaptions.size(), 2u);
  // One step leaves the run waiting, so the button still offers Go; after Go it runs on and the
  // same button offers Pause.
  EXPECT_EQ(script.goCaptions[0], "&Go");
  EXPECT_EQ(script.goCaptions[1], "&Pause");
  EXPECT_EQ(window.Window(), nullptr);
}

TEST_F(LevellingProgressWindowTest, CompleteRunsToTheEnd) {
  LevellingButtonScript script(window, {[](CRiskCancelDlg& d) { return d.StepButton(); },
                                        [](CRiskCancelDlg& d) { return d.CompleteButton(); }});
  Level();
  ExpectLevelledToTheEnd(*document);
  // Two captions mean that Complete was really pressed. Had the run ended after Step, the checks
  // above would pass without it.
  EXPECT_EQ(script.goCaptions.size(), 2u);
}

TEST_F(LevellingProgressWindowTest, CancelAtTheFirstWaitRunsNoCycle) {
  LevellingButtonScript script(window, {[](CRiskCancelDlg& d) { return d.CancelButton(); }});
  Level();
  EXPECT_TRUE(document->GetLeveller().WasCancelled());
  // Step-through waits before the first cycle, so a cancel at that point leaves the cycle count at
  // zero.
  EXPECT_EQ(document->GetLeveller().GetCycleCount(), 0);
}

}  // namespace
}  // namespace quel
