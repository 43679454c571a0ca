// The tornado graph's format dialogs on the key-to-control model: the
// all-tabs scope over the seven tabs, an emptied "Show top", the register
// plan's risk controls, the risk-mode tabs and the layout record.
#include <gtest/gtest.h>

#include <memory>

#include "platform/drawing/text_measurer.h"
#include "outputs/common/format_controls.h"
#include "outputs/tornado/tornado_format.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace tf = tornado_format;
using TornadoTab = CTornadoTabSettings;

// Tests share one path: Open stores settings in the plan and brings up a window, a format dialog
// is built on that window, its control states are edited by key, and Ok carries them into
// window->Settings(), where the assertions look. The member order matters: plan takes its file
// path from dir, and members are initialised in the order they are declared, so dir has to stay
// first.
class TornadoFormatTest : public ::testing::Test {
 protected:
  TornadoFormatTest() : plan(dir.path() / "site.rsk") {}

  // The wanted tab travels as stored settings text, the way a saved plan would supply it, so the
  // window has to read it back. MakeBuiltPlan changes the shared plan, so it also holds for
  // windows opened later in the same test.
  std::unique_ptr<CTornadoDlgV8> Open(int tab, bool builtFromRegister) {
    if (builtFromRegister) plan.MakeBuiltPlan();
    EXPECT_TRUE(plan.WriteRun());
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, tab, false);
    plan.stored = settings.Write();
    auto window = std::make_unique<CTornadoDlgV8>(plan, measurer);
    window->SetHost(&host);
    window->Initialise();
    return window;
  }

  TempDir dir;
  FixtureTornadoPlan plan;
  FixedTextMeasurer measurer;
  RecordingTornadoHost host;
};

TEST_F(TornadoFormatTest, AKeyMixedOverTheSevenTabsIsIndeterminateUntilTicked) {
  auto window = Open(0, false);
  // Only tab 3 gets true, so the seven tabs disagree on this key.
  for (int tab = 0; tab < kTornadoTabCount; ++tab) window->Settings().Tab(tab).SetBool(TornadoTab::kShowYAxis, tab == 3, true);
  CTornadoFormatDlg format(*window);
  format.SetScope(1);
  EXPECT_EQ(format.Controls().State(tf::kShowYAxis).check, CheckState::third);
  // Ok with the box still in its third state must leave each tab's own value alone: tab 3 true,
  // the other six false.
  format.Ok();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) EXPECT_EQ(window->Settings().Tab(tab).GetBool(TornadoTab::kShowYAxis), tab == 3);
  // Once ticked, the same Ok writes the key to all seven tabs, including those that held false.
  format.Controls().State(tf::kShowYAxis).check = CheckState::ticked;
  format.Ok();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) EXPECT_EQ(window->Settings().Tab(tab).GetValue(TornadoTab::kShowYAxis), "true");
}

TEST_F(TornadoFormatTest, AnEmptiedShowTopStoresAnEmptyCountReadAsNought) {
  auto window = Open(0, false);
  CTornadoFormatDlg format(*window);
  // The emptied text is stored as it is. GetInt then reads "" as 0 and does not fall back to the
  // default count of 10.
  format.Controls().State(tf::kNumTasks).text.clear();
  format.Ok();
  EXPECT_EQ(window->Settings().Tab(0).GetValue(TornadoTab::kNumTasks), "");
  EXPECT_EQ(window->Settings().Tab(0).GetInt(TornadoTab::kNumTasks), 0);
}

TEST_F(TornadoFormatTest, WithoutTheRegisterTheRiskControlsAreDisabledInBothScopes) {
  auto window = Open(0, false);
  CTornadoFormatDlg format(*window);
  for (const int scope : {0, 1}) {
    format.SetScope(scope);
    for (const int id : {tf::kShowRiskSummary, tf::kShowBaseTask, tf::kShowRiskImpact, tf::kRiskBarsFillColour})
      EXPECT_FALSE(format.Controls().State(id).enabled) << id << " scope " << scope;
    EXPECT_TRUE(format.Controls().State(tf::kShowNormal).enabled);
  }
  // The plain plan's checks are finished before this call, because it turns the shared plan into a
  // built one.
  auto built = Open(0, true);
  CTornadoFormatDlg builtFormat(*built);
  EXPECT_TRUE(builtFormat.Controls().State(tf::kShowRiskSummary).enabled);
  EXPECT_TRUE(builtFormat.Controls().State(tf::kRiskBarsFillColour).enabled);
}

TEST_F(TornadoFormatTest, OnARiskModeTabTheTaskKindsAreDisabledAndTheDrawingOptionsNot) {
  auto window = Open(kTornadoRiskDurationTab, true);
  CTornadoFormatDlg format(*window);
  for (const int id : {tf::kShowNormal, tf::kShowSummary, tf::kShowMilestone, tf::kShowMonitor, tf::kShowHammock,
                       tf::kShowRiskSummary, tf::kShowBaseTask, tf::kShowRiskImpact})
    EXPECT_FALSE(format.Controls().State(id).enabled) << id;
  for (const int id : {tf::kBarFillColour, tf::kBorderWidth, tf::kBarHeight, tf::kPrecision, tf::kShowYAxis})
    EXPECT_TRUE(format.Controls().State(id).enabled) << id;
  // Switching to all tabs must not bring the task kinds back while a risk tab is selected.
  format.SetScope(1);
  EXPECT_FALSE(format.Controls().State(tf::kShowNormal).enabled);
}

TEST_F(TornadoFormatTest, LayoutStoresItsBoxesInTheWindowRecord) {
  auto window = Open(0, false);
  CTornadoFormatLayoutDlg layout(*window);
  // The flag is cleared first, so an Ok with untouched boxes can be seen to leave it at 0.
  window->Settings().Window().m_bChanged = 0;
  layout.Ok();
  EXPECT_EQ(window->Settings().Window().m_bChanged, 0);
  layout.Controls().State(2066).check = CheckState::unticked;
  layout.Ok();
  EXPECT_FALSE(window->Settings().Window().GetBool(CTornadoSettings::kShowStats));
}

}  // namespace
}  // namespace quel
