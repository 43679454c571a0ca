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

namespace f = tornado_format;
using T = CTornadoTabSettings;

class TornadoFormatTest : public ::testing::Test {
 protected:
  TornadoFormatTest() : plan(dir.path() / "site.rsk") {}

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
  for (int tab = 0; tab < kTornadoTabCount; ++tab) window->Settings().Tab(tab).SetBool(T::kShowYAxis, tab == 3, true);
  CTornadoFormatDlg format(*window);
  format.SetScope(1);
  EXPECT_EQ(format.Controls().State(f::kShowYAxis).check, CheckState::third);
  format.Ok();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) EXPECT_EQ(window->Settings().Tab(tab).GetBool(T::kShowYAxis), tab == 3);
  format.Controls().State(f::kShowYAxis).check = CheckState::ticked;
  format.Ok();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) EXPECT_EQ(window->Settings().Tab(tab).GetValue(T::kShowYAxis), "true");
}

TEST_F(TornadoFormatTest, AnEmptiedShowTopStoresAnEmptyCountReadAsNought) {
  auto window = Open(0, false);
  CTornadoFormatDlg format(*window);
  format.Controls().State(f::kNumTasks).text.clear();
  format.Ok();
  EXPECT_EQ(window->Settings().Tab(0).GetValue(T::kNumTasks), "");
  EXPECT_EQ(window->Settings().Tab(0).GetInt(T::kNumTasks), 0);
}

TEST_F(TornadoFormatTest, WithoutTheRegisterTheRiskControlsAreDisabledInBothScopes) {
  auto window = Open(0, false);
  CTornadoFormatDlg format(*window);
  for (const int scope : {0, 1}) {
    format.SetScope(scope);
    for (const int id : {f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact, f::kRiskBarsFillColour})
      EXPECT_FALSE(format.Controls().State(id).enabled) << id << " scope " << scope;
    EXPECT_TRUE(format.Controls().State(f::kShowNormal).enabled);
  }
  auto built = Open(0, true);
  CTornadoFormatDlg builtFormat(*built);
  EXPECT_TRUE(builtFormat.Controls().State(f::kShowRiskSummary).enabled);
  EXPECT_TRUE(builtFormat.Controls().State(f::kRiskBarsFillColour).enabled);
}

TEST_F(TornadoFormatTest, OnARiskModeTabTheTaskKindsAreDisabledAndTheDrawingOptionsNot) {
  auto window = Open(kTornadoRiskDurationTab, true);
  CTornadoFormatDlg format(*window);
  for (const int id : {f::kShowNormal, f::kShowSummary, f::kShowMilestone, f::kShowMonitor, f::kShowHammock,
                       f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact})
    EXPECT_FALSE(format.Controls().State(id).enabled) << id;
  for (const int id : {f::kBarFillColour, f::kBorderWidth, f::kBarHeight, f::kPrecision, f::kShowYAxis})
    EXPECT_TRUE(format.Controls().State(id).enabled) << id;
  format.SetScope(1);
  EXPECT_FALSE(format.Controls().State(f::kShowNormal).enabled);
}

TEST_F(TornadoFormatTest, LayoutStoresItsBoxesInTheWindowRecord) {
  auto window = Open(0, false);
  CTornadoFormatLayoutDlg layout(*window);
  window->Settings().Window().m_bChanged = 0;
  layout.Ok();
  EXPECT_EQ(window->Settings().Window().m_bChanged, 0);
  layout.Controls().State(2066).check = CheckState::unticked;
  layout.Ok();
  EXPECT_FALSE(window->Settings().Window().GetBool(CTornadoSettings::kShowStats));
}

}  // namespace
}  // namespace quel
