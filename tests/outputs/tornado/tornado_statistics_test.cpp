// The tornado graph's statistics panel on a fixture plan: the texts by tab
// and sensitivity settings, the chart heading built from them and the rows
// of the grid section by section.
#include <gtest/gtest.h>

#include <functional>

#include "platform/drawing/text_measurer.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using StatsAdjust = std::function<void(TornadoSettings&)>;

// The constructor adds two tasks that all tests share. A test then adjusts plan.state or
// plan.builtPlan, calls Open, which writes the run and brings up the window, and reads the result
// either from Texts and HeadingText or, through Section, from the rows of the grid. Changes to the
// plan belong before Open unless the test is about a later change. The member order matters too,
// because plan takes its path from dir.
class TornadoStatisticsTest : public ::testing::Test {
 protected:
  TornadoStatisticsTest() : plan(dir.path() / "site.rsk") {
    plan.AddTask("A100", 0.8);
    plan.AddTask("B200", 0.4, kTaskStartMilestone);
  }

  std::unique_ptr<CTornadoDlgV8> Open(int tab, const StatsAdjust& adjust = {}) {
    EXPECT_TRUE(plan.WriteRun());
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, tab, false);
    // Tabs from kTornadoRiskDurationTab upwards belong to the risk mode, so the stored mode has to
    // agree with the stored tab.
    if (tab >= kTornadoRiskDurationTab) settings.Window().SetInt(CTornadoSettings::kTornadoMode, 1, false);
    // The caller's adjustment runs last and can override the tab and mode set above.
    if (adjust) adjust(settings);
    plan.stored = settings.Write();
    auto window = std::make_unique<CTornadoDlgV8>(plan, measurer);
    window->Initialise();
    return window;
  }

  // Returns the rows between the named heading and the next one, without the heading itself. A row
  // with a value becomes "label|value", so one with an empty label starts with "|", and a blank
  // row becomes "". A heading that does not occur gives an empty list.
  static std::vector<std::string> Section(const CTornadoDlgV8& window, const std::string& heading) {
    std::vector<std::string> rows;
    bool in = false;
    for (const RiskStatRow& row : window.StatisticsGrid().Rows()) {
      // Each heading decides anew whether the following rows are collected, so the next section's
      // heading ends the wanted one.
      if (row.heading) in = row.label == heading;
      else if (in) rows.push_back(row.value.empty() ? row.label : row.label + "|" + row.value);
    }
    return rows;
  }

  TempDir dir;
  FixtureTornadoPlan plan;
  FixedTextMeasurer measurer;
};

// One row of the table: the tab and sensitivity settings going in, then the four texts expected
// out. In the cases below, taskSet 0 stands for all tasks, 1 for logical predecessors and 2 for
// child tasks, while measured 0, 1 and 2 select the target's start date, duration and end date.
struct TextsCase {
  const char* name;
  int tab;
  std::string durationTarget;
  int taskSet;
  int measured;
  std::string heading;
  std::string correlationOf;
  std::string target;
  std::string correlationWith;
};

class TornadoTextsTest : public TornadoStatisticsTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(TornadoTextsTest, TextsFollowTheTabAndTheTarget) {
  const TextsCase& c = GetParam();
  // The state is complete before the window is made, so whatever Open builds from it already sees
  // the case's values.
  plan.state.durationTarget = c.durationTarget;
  // The cost side gets the same target and task set, so one table serves both duration and cost
  // tabs. There is no cost counterpart to measured, and the cost cases expect an empty
  // correlationOf.
  plan.state.costTarget = c.durationTarget;
  plan.state.durationTaskSet = c.taskSet;
  plan.state.costTaskSet = c.taskSet;
  plan.state.durationMeasured = c.measured;
  const auto window = Open(c.tab);
  EXPECT_EQ(window->HeadingText(), c.heading);
  EXPECT_EQ(window->Texts().correlationOf, c.correlationOf);
  EXPECT_EQ(window->Texts().target, c.target);
  EXPECT_EQ(window->Texts().correlationWith, c.correlationWith);
}

// The heading names the target by id and name in quotes, while the target text is the id alone.
// For the unknown id Z9 the heading says the task was not found but the target text still shows
// Z9. The criticality tab has no correlation, so its three other texts stay empty.
INSTANTIATE_TEST_SUITE_P(
    Tabs, TornadoTextsTest,
    ::testing::Values(
        TextsCase{"NoTarget", 0, "", 0, 1, "Duration Sensitivity: Entire Plan - All tasks", "Duration of ",
                  "Entire Plan", "Duration of each task in the plan"},
        TextsCase{"FinishOfPredecessors", 0, "A100", 1, 2,
                  "Duration Sensitivity: \"A100 - Task A100\" - Logical predecessors", "End date of ", "A100",
                  "Duration of its logical predecessors"},
        TextsCase{"StartOfChildren", 3, "A100", 2, 0, "Duration Cruciality: \"A100 - Task A100\" - Child tasks",
                  "Start date of ", "A100", "Duration of its child tasks"},
        TextsCase{"UnknownTarget", 4, "Z9", 0, 1, "Schedule Sensitivity Index: \"Task not found\" - All tasks",
                  "Duration of ", "Z9", "Duration of each task in the plan"},
        TextsCase{"CostPredecessors", 1, "A100", 1, 1, "Cost Sensitivity: \"A100 - Task A100\" - Logical predecessors",
                  "", "A100", "Cost of its logical predecessors"},
        TextsCase{"CostNoTarget", 1, "", 0, 1, "Cost Sensitivity: Entire Plan - All tasks", "", "Entire Plan",
                  "Cost of each task in the plan"},
        TextsCase{"CriticalityAllTasks", 2, "A100", 0, 1, "Criticality Index", "", "", ""},
        TextsCase{"CriticalityChildren", 2, "A100", 2, 1, "Criticality Index: Child tasks of \"A100 - Task A100\"",
                  "", "", ""},
        TextsCase{"CriticalityNoTarget", 2, "", 0, 1, "Criticality Index: All tasks", "", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TornadoStatisticsTest, CalculationRowsWithoutATargetNameTheEntirePlan) {
  const auto window = Open(0);
  // The last expected entry is the blank row that closes the section.
  EXPECT_EQ(Section(*window, "Sensitivity calculation"),
            (std::vector<std::string>{"Correlation between:", "Duration of Entire Plan", "And:",
                                      "Duration of each task in the plan", "Using: Pearson's product moment.", ""}));
}

TEST_F(TornadoStatisticsTest, CalculationRowsFollowTheTargetAndMethod) {
  plan.state.durationTarget = "A100";
  plan.state.durationTaskSet = 1;
  plan.state.durationMeasured = 2;
  // Method 1 selects Spearman's rank correlation; the fixture state left as it was, as in the test
  // above, gives Pearson's product moment.
  plan.state.durationMethod = 1;
  const auto window = Open(0);
  EXPECT_EQ(Section(*window, "Sensitivity calculation"),
            (std::vector<std::string>{"Correlation between:", "End date of A100", "And:",
                                      "Duration of its logical predecessors", "Using: Spearman's rank correlation.",
                                      ""}));
}

TEST_F(TornadoStatisticsTest, CriticalityWithATargetCalculatesForEachTaskOfIt) {
  plan.state.durationTarget = "A100";
  const auto window = Open(2);
  EXPECT_EQ(Section(*window, "Calculation"),
            (std::vector<std::string>{"Values are calculated for:", "each task in the plan of A100 - Task A100", ""}));
}

TEST_F(TornadoStatisticsTest, RiskTabsTakeTheirTargetFromTheBuiltPlan) {
  plan.MakeBuiltPlan();
  // On the risk tabs the target comes from the built plan's Sensitivity section and not from
  // plan.state, which stays without a target here. StartDurFin "2" selects the end date, just as
  // measured 2 does for tasks.
  plan.builtPlan[{"Sensitivity", "DurTask"}] = "A100";
  plan.builtPlan[{"Sensitivity", "StartDurFin"}] = "2";
  const auto duration = Open(kTornadoRiskDurationTab);
  EXPECT_EQ(Section(*duration, "Sensitivity calculation"),
            (std::vector<std::string>{"Correlation between:", "End date of A100", "And:", "Existence of each risk.",
                                      "Using: Pearson's product moment.", ""}));
  // No cost target was set in the built plan, so the cost tab falls back to the entire plan.
  const auto cost = Open(kTornadoRiskCostTab);
  EXPECT_EQ(cost->Texts().correlationOf, "Cost of ");
  EXPECT_EQ(cost->Texts().target, "Entire Plan");
}

TEST_F(TornadoStatisticsTest, AllSectionsOffLeaveNoRows) {
  const auto window = Open(0, [](TornadoSettings& s) {
    for (const int key : {CTornadoSettings::kShowDefinitionInStats, CTornadoSettings::kShowAnalysisInStats,
                          CTornadoSettings::kShowCalculationInStats, CTornadoSettings::kShowDisplayInStats})
      s.Window().SetBool(key, false, false);
  });
  // Nothing may be left over from a section that is switched off: no heading and no closing blank
  // row.
  EXPECT_EQ(window->StatisticsGrid().GetRowCount(), 0);
}

TEST_F(TornadoStatisticsTest, DefinitionHeadsThePanelWithAWrappedRow) {
  const auto window = Open(2);
  const CGridRiskStat& grid = window->StatisticsGrid();
  // Rows 0 and 1 are read below, so a shorter grid has to stop the test here.
  ASSERT_GE(grid.GetRowCount(), 2);
  EXPECT_EQ(grid.GetRow(0).label, "Definition of Criticality Index");
  EXPECT_TRUE(grid.GetRow(0).heading);
  EXPECT_EQ(grid.GetRow(1).label,
            "The criticality index of a task is the proportion of the iterations in which it was critical.");
  EXPECT_TRUE(grid.GetRow(1).wrap);
}

TEST_F(TornadoStatisticsTest, IterationsAreTheRunsNotTheCurrentSetting) {
  plan.results.documentSettings.useLatinHypercube = true;
  auto window = Open(0);
  // The planner changes the setting without a new run.
  plan.results.options.iterations = 500;
  // The rows are built again with the setting at 500. They must still show the 10 iterations of
  // the results on file.
  window->FillStatistics();
  EXPECT_EQ(Section(*window, "Analysis"),
            (std::vector<std::string>{"Simulation|Latin Hypercube", "Iterations|10", ""}));
}

// The three flags are the switches of the task kinds, and rows holds only the start of the Display
// section. The two filter rows at its end are the same for every case, so the test appends them.
struct DisplayCase {
  const char* name;
  bool normal, summary, milestone;
  bool riskMode;
  std::vector<std::string> rows;
};

class TornadoDisplayRowsTest : public TornadoStatisticsTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TornadoDisplayRowsTest, DisplayRowsNameTheShownKinds) {
  const DisplayCase& c = GetParam();
  if (c.riskMode) plan.MakeBuiltPlan();
  const auto window = Open(c.riskMode ? kTornadoRiskDurationTab : 0, [&c](TornadoSettings& s) {
    // The switches must go to the tab that Open selects, so both places use the same condition.
    CTornadoTabSettings& tab = s.Tab(c.riskMode ? kTornadoRiskDurationTab : 0);
    tab.SetBool(CTornadoTabSettings::kShowNormal, c.normal, false);
    tab.SetBool(CTornadoTabSettings::kShowSummary, c.summary, false);
    tab.SetBool(CTornadoTabSettings::kShowMilestone, c.milestone, false);
    // Monitor and hammock tasks are turned off explicitly, so only the three kinds in the case can
    // appear among the rows.
    tab.SetBool(CTornadoTabSettings::kShowMonitor, false, false);
    tab.SetBool(CTornadoTabSettings::kShowHammock, false, false);
    tab.SetBool(CTornadoTabSettings::kShowTopNumTasks, true, false);
    tab.SetInt(CTornadoTabSettings::kNumTasks, 7, false);
    tab.SetBool(CTornadoTabSettings::kShowValsHigherThan, true, false);
    tab.SetInt(CTornadoTabSettings::kValTasks, 5, false);
  });
  std::vector<std::string> expected = c.rows;
  // These rows follow from the count of 7 and the threshold of 5 set above.
  expected.insert(expected.end(), {"Showing 7 highest values", "Values greater than:|5"});
  EXPECT_EQ(Section(*window, "Display"), expected);
}

// A single kind is told in one row ending in "only". Several kinds get an introducing row and then
// one row each with an empty label, hence the leading "|". In risk mode the task switches have no
// say: all three are on and the panel still reports risks only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TornadoDisplayRowsTest,
    ::testing::Values(DisplayCase{"NormalOnly", true, false, false, false, {"Normal tasks only"}},
                      DisplayCase{"SummaryOnly", false, true, false, false, {"Summary tasks only"}},
                      DisplayCase{"NormalAndMilestone", true, false, true, false,
                                  {"Tasks Displayed:", "|Normal tasks", "|Milestone tasks"}},
                      DisplayCase{"RiskMode", true, true, true, true, {"Risks only"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
