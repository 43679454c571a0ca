// The tornado wrapper on the sample plan with risks after a real seeded
// run: the tornado type and task types kept between calls, the settings
// document, and pictures through a recording picture port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/graphs/ghost_graphs.h"
#include "automation/graphs/tornado_graph_wrapper.h"
#include "outputs/tornado/tornado_window.h"
#include "tests/automation/risk/risk_plan_fixture.h"
#include "tests/reports/summary/recording_pictures.h"

namespace quel {
namespace {

// Exercises CTornadoGraphWrapper on a plan for which SetUp has just produced risk results. The
// selected tornado type is the state that links the tests: it must survive later calls, it goes
// through the settings text, and it decides whether SetShowTaskType is accepted. Out-of-range
// tornado types set an error number, while refused task types only return false. The last test
// reaches the wrapper through a ghost object, to see what happens once its plan has closed.
class TornadoGraphWrapperTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    RiskPlanWrapperTest::SetUp();
    ASSERT_TRUE(RunSeeded());
  }
  PlanDocumentRef PlanRef() { return PlanAutomationLink::Of(host_, *plan_).DocumentRef(); }
};

TEST_F(TornadoGraphWrapperTest, TornadoTypeIsCheckedAndKept) {
  CTornadoGraphWrapper wrapper(PlanRef());
  // These are the neighbours of the accepted range 0 to 6, which the next loop walks in full.
  for (int refused : {7, -1}) {
    EXPECT_FALSE(wrapper.SetSelectViewType(refused));
    EXPECT_EQ(wrapper.GetErrorNumber(), 5001);
    EXPECT_EQ(wrapper.GetErrorText(), "Value is out of range.");
  }
  for (int type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(wrapper.SetSelectViewType(type));
    // Starts at a value no accepted type has, so a getter that returned true without writing would
    // be noticed.
    int shown = -1;
    ASSERT_TRUE(wrapper.GetSelectViewType(shown));
    EXPECT_EQ(shown, type);
  }
  // The loop above ended on 6, so this is a real change. Saving the picture must then leave the
  // type at 3.
  ASSERT_TRUE(wrapper.SetSelectViewType(3));
  auto pictures = std::make_shared<RecordingPicturePort>();
  context_.SetPictures(pictures);
  ASSERT_TRUE(wrapper.SavePictureAs((folder_ / "crit").string(), 3, 800, 600, true)) << wrapper.GetErrorText();
  int after = -1;
  ASSERT_TRUE(wrapper.GetSelectViewType(after));
  EXPECT_EQ(after, 3);
  ASSERT_EQ(pictures->pictures.size(), 1u);
  EXPECT_EQ(pictures->pictures[0].request.file, folder_ / "crit.PNG");
  EXPECT_EQ(pictures->pictures[0].request.width, 800);
  // More than 20 recorded commands shows that bars or text were drawn, without fixing an exact
  // layout.
  EXPECT_GT(pictures->pictures[0].commands, 20u);
}

TEST_F(TornadoGraphWrapperTest, TaskTypesAreRefusedOnRiskSensitivityTypesAndOutsideTheRange) {
  CTornadoGraphWrapper wrapper(PlanRef());
  // Type 2 allows task types to be switched, which gives the accepted case to set against types 5
  // and 6 below.
  ASSERT_TRUE(wrapper.SetSelectViewType(2));
  EXPECT_TRUE(wrapper.SetShowTaskType(2, false));
  // Starts as the opposite of the value expected first, so an output left untouched fails the
  // check.
  bool shown = true;
  ASSERT_TRUE(wrapper.GetShowTaskType(2, shown));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(wrapper.SetShowTaskType(2, true));
  ASSERT_TRUE(wrapper.GetShowTaskType(2, shown));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(wrapper.SetShowTaskType(8, true));
  EXPECT_FALSE(wrapper.SetShowTaskType(-1, true));
  for (int type : {5, 6}) {
    // The selection itself must succeed; only the task type call that follows is refused while
    // type 5 or 6 is selected.
    ASSERT_TRUE(wrapper.SetSelectViewType(type));
    EXPECT_FALSE(wrapper.SetShowTaskType(0, false));
  }
  EXPECT_EQ(wrapper.GetErrorNumber(), 0);  // refusals here set no number
}

TEST_F(TornadoGraphWrapperTest, SettingsRoundTripAndBrokenTextChangesNothing) {
  CTornadoGraphWrapper wrapper(PlanRef());
  // The type is read back as 4 at the end, so neither the refused text nor the reloaded settings
  // may disturb it.
  ASSERT_TRUE(wrapper.SetSelectViewType(4));
  std::string settings;
  ASSERT_TRUE(wrapper.GetSettings(settings));
  EXPECT_FALSE(wrapper.SetSettings("<Tornado"));
  std::string after;
  ASSERT_TRUE(wrapper.GetSettings(after));
  EXPECT_EQ(after, settings);
  ASSERT_TRUE(wrapper.SetSettings(settings));
  ASSERT_TRUE(wrapper.GetSettings(after));
  EXPECT_EQ(after, settings);
  int type = -1;
  ASSERT_TRUE(wrapper.GetSelectViewType(type));
  EXPECT_EQ(type, 4);
}

TEST_F(TornadoGraphWrapperTest, GhostFailsOnceThePlanClosed) {
  CGhostTornadoGraph ghost;
  ghost.Init(PlanRef());
  ASSERT_TRUE(ghost.GetWrapper().SetSelectViewType(1));
  // The wrapper held by the fixture goes first, then the plan, and the pointer to the closed
  // document is cleared last.
  wrapper_.reset();
  host_.ClosePlanDocument(*plan_);
  plan_ = nullptr;
  EXPECT_FALSE(ghost.IsValid());
  int type = -1;
  EXPECT_FALSE(ghost.GetWrapper().GetSelectViewType(type));
  // The getter must report the closed plan as 6880, not hand back the type 1 chosen earlier.
  EXPECT_EQ(ghost.GetWrapper().GetErrorNumber(), 6880);
}

}  // namespace
}  // namespace quel
