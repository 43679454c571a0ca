// The tornado graph window's engine half on a fixture plan with a results
// file written by the run writer: the results check, the bar list against
// the filter rules written out again here, the target task, plans built
// from the risk register, the close question and the chart's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>

#include "document/string_ids.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_painter.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_scroll_buttons.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using Tab = CTornadoTabSettings;
using Adjust = std::function<void(TornadoSettings&)>;

// Tab indexes as they are stored under kSelectedTab.
constexpr int kTornadoDurationTab = 0;
constexpr int kCriticalityTab = 2;

// Tests set up tasks and plan state, write a run, and call Open, which passes the settings to the
// window through plan.stored. The prompt, the stores and the host calls are recorded by the
// fixtures, so a test can check what was asked and saved as well as what was drawn. The plan's
// path comes from dir, so dir must remain the first member.
class TornadoWindowTest : public ::testing::Test {
 protected:
  TornadoWindowTest() : plan(dir.path() / "site.rsk") {}

  // The window on the plan's results, with the settings stored as `adjust`
  // leaves them; tab 0 unless `adjust` says otherwise.
  std::unique_ptr<CTornadoDlgV8> Open(const Adjust& adjust = {}) {
    // Every call starts from default settings and overwrites plan.stored, so nothing saved by an
    // earlier window reaches the next one.
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, kTornadoDurationTab, false);
    if (adjust) adjust(settings);
    plan.stored = settings.Write();
    auto window = std::make_unique<CTornadoDlgV8>(plan, measurer);
    // The constructor itself checks the results and may refuse. Such a window is handed back
    // without Initialise, for the test to look at IsFailed.
    if (window->IsFailed()) return window;
    // The host is attached before Initialise, since the first tab is reported to it during that
    // call.
    window->SetHost(&host);
    window->Initialise();
    return window;
  }

  // The values keep the order of the bars, so the result can be used to check sorting too.
  std::vector<double> Values(const CTornadoDlgV8& window) {
    std::vector<double> values;
    for (const TornadoBar& bar : window.Bars()) values.push_back(bar.value);
    return values;
  }

  // The lookup is dereferenced without a check, so name must be one of the chart's axes.
  const PlotAxis& Axis(const CTornadoDlgV8& window, std::string_view name) {
    return *window.Plot().FindAxis(name);
  }

  TempDir dir;
  FixtureTornadoPlan plan;
  FixedTextMeasurer measurer;
  RecordingTornadoHost host;
};

// ---- The bar list against the rules --------------------------------------------

struct FilterCase {
  // Values are given in plan order. The threshold percentage counts only when threshold is set,
  // and topCount only when top is set.
  const char* name;
  std::vector<double> values;
  bool ignoreNegatives;
  bool threshold;
  int thresholdPercent;
  bool top;
  int topCount;
};

// The rules once more: the filters, then every passing value by descending
// magnitude, the top-N rule and 100 more kept.
struct Expected {
  // The three results differ on purpose: kept is the sorted list including bars outside the view,
  // shown is how many of them are in view, and total sums the magnitudes of all values that pass
  // the filters, including those later cut from kept.
  std::vector<double> kept;
  int shown;
  double total;
};
// Example with the values 1 to 250 and a top count of 10: all 250 pass, the total is 31375, 10 are
// shown and 110 are kept.
Expected ExpectedBars(const FilterCase& c) {
  Expected expected{{}, 0, 0};
  for (const double v : c.values) {
    // Only values below zero are dropped, so a zero stays.
    if (c.ignoreNegatives && v < 0) continue;
    // The comparison is strict: with a threshold of 10, both 10 and -10 stay while 9.99 and -9.99
    // go.
    if (c.threshold && std::fabs(v) < c.thresholdPercent) continue;
    expected.kept.push_back(v);
    // The total is summed before the list is cut, so it does not depend on the top count.
    expected.total += std::fabs(v);
  }
  std::stable_sort(expected.kept.begin(), expected.kept.end(),
                   [](double a, double b) { return std::fabs(a) > std::fabs(b); });
  const int count = static_cast<int>(expected.kept.size());
  // A negative count is taken as 0. Otherwise -5 would leave 95 kept bars where 100 are expected.
  expected.shown = c.top ? std::min(count, std::max(c.topCount, 0)) : count;
  expected.kept.resize(static_cast<std::size_t>(std::min(count, expected.shown + 100)));
  return expected;
}

// Gives 1 to count with the second half reversed; Range(6) is 1, 2, 3, 6, 5, 4. The largest value
// therefore stands neither first nor last, and a window that skipped the sorting would be noticed.
std::vector<double> Range(int count) {
  std::vector<double> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 1.0);
  // A plan order that is not the bar order.
  std::reverse(values.begin() + count / 2, values.end());
  return values;
}

class TornadoFilterTest : public TornadoWindowTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TornadoFilterTest, KeptBarsFollowTheRules) {
  const FilterCase& c = GetParam();
  // The ids are numbered so they stay distinct even when two values are equal.
  for (std::size_t i = 0; i < c.values.size(); ++i) plan.AddTask("T" + std::to_string(i), c.values[i]);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([&](TornadoSettings& settings) {
    Tab& tab = settings.Tab(kTornadoDurationTab);
    tab.SetBool(Tab::kIgnoreNegs, c.ignoreNegatives, false);
    tab.SetBool(Tab::kShowValsHigherThan, c.threshold, false);
    tab.SetInt(Tab::kValTasks, c.thresholdPercent, false);
    tab.SetBool(Tab::kShowTopNumTasks, c.top, false);
    tab.SetInt(Tab::kNumTasks, c.topCount, false);
  });
  ASSERT_FALSE(window->IsFailed());
  const Expected expected = ExpectedBars(c);
  const std::vector<double> kept = Values(*window);
  // The loop below indexes both lists with one counter, so unequal sizes have to end the test
  // here.
  ASSERT_EQ(kept.size(), expected.kept.size());
  // Magnitudes in order; values of one magnitude may come in either order.
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(std::fabs(kept[i]), std::fabs(expected.kept[i])) << i;
  // Sorting copies by signed value compares the lists as sets with repeats. Together with the
  // magnitude check this allows 30 and -30 to swap places but catches a lost sign.
  std::vector<double> sortedKept = kept;
  std::vector<double> sortedExpected = expected.kept;
  std::sort(sortedKept.begin(), sortedKept.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sortedKept, sortedExpected);
  EXPECT_EQ(window->ShownBars(), expected.shown);
  EXPECT_DOUBLE_EQ(window->Total(), expected.total);
  // Extremes of the kept bars with 0 included.
  EXPECT_DOUBLE_EQ(window->MaxValue(), std::max(0.0, kept.empty() ? 0.0 : *std::max_element(kept.begin(), kept.end())));
  EXPECT_DOUBLE_EQ(window->MinValue(), std::min(0.0, kept.empty() ? 0.0 : *std::min_element(kept.begin(), kept.end())));
}

// Several cases sit on a limit: a value equal to the threshold, a zero with negatives ignored, and
// a top count of 0 or below. The two Range(150) cases expect 100 kept bars with none shown, while
// Range(130) without the top rule shows and keeps all 130.
INSTANTIATE_TEST_SUITE_P(
    Cases, TornadoFilterTest,
    ::testing::Values(FilterCase{"ThresholdKeepsItsOwnMagnitude", {-10, 10, 9.99, -9.99, 50}, false, true, 10, false, 10},
                      FilterCase{"IgnoringNegativesKeepsZero", {0, -5, 3}, true, false, 0, false, 10},
                      FilterCase{"LongerNegativeComesFirst", {30, -40}, false, true, 0, true, 10},
                      FilterCase{"EqualMagnitudesInAnyOrder", {-30, 30, 5}, false, true, 0, true, 10},
                      FilterCase{"TopTenOf250KeepsOneHundredMore", Range(250), false, true, 0, true, 10},
                      FilterCase{"TopZeroShowsNoneAndKeepsOneHundred", Range(150), false, true, 0, true, 0},
                      FilterCase{"NegativeTopCountShowsNone", Range(150), false, true, 0, true, -5},
                      FilterCase{"WithoutTopEveryBarIsShown", Range(130), false, false, 0, false, 10}),
    [](const auto& param) { return CaseName(param.param.name); });

TEST_F(TornadoWindowTest, NormalisedTabOfZerosKeepsZeroExtremes) {
  for (int i = 0; i < 3; ++i) plan.AddTask("Z" + std::to_string(i), 0.0);
  ASSERT_TRUE(plan.WriteRun());
  // Normalising takes each value's share of the total, and here the total is 0. The extremes must
  // come out as plain zeros and not as the result of a division by zero.
  const auto window = Open([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetBool(Tab::kNormalizePerc, true, false); });
  EXPECT_EQ(window->Bars().size(), 3u);
  EXPECT_EQ(window->MaxValue(), 0.0);
  EXPECT_EQ(window->MinValue(), 0.0);
  // The value axis still has room: the plot's smallest span.
  EXPECT_GE(Axis(*window, kTornadoValueAxis).span, kPlotMinimumSpan);
}

TEST_F(TornadoWindowTest, NormalisedBarsEndAtTheirShareOfTheTotal) {
  plan.AddTask("A", 30);
  plan.AddTask("B", -10);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetBool(Tab::kNormalizePerc, true, false); });
  const PlotChannel& bars = window->Plot().Channels()[0];
  // The magnitudes add up to 40, so 30 becomes 75 and -10 becomes -25. The sign is kept, and the
  // extremes below are in the same normalised units.
  EXPECT_EQ(bars.y, (std::vector<double>{75, -25}));
  EXPECT_DOUBLE_EQ(window->MaxValue(), 75);
  EXPECT_DOUBLE_EQ(window->MinValue(), -25);
}

// ---- The target task -------------------------------------------------------------

struct TargetCase {
  // targetHasBar says whether the task KEY is expected among the bars, whatever target the case
  // names.
  const char* name;
  int taskSet;
  int measured;
  const char* target;
  bool targetHasBar;
};

class TornadoTargetTest : public TornadoWindowTest, public ::testing::WithParamInterface<TargetCase> {};

// The target is left out of its own chart unless the task set is 0 and measured is 2. The cases
// differ from that combination in one value at a time, so each condition is tried by itself.
TEST_P(TornadoTargetTest, TheTargetGetsABarOnlyWhenMeasuredAtItsFinishOverAllTasks) {
  const TargetCase& c = GetParam();
  plan.AddTask("A", 20);
  plan.AddTask("KEY", 60);
  plan.AddTask("B", 40);
  ASSERT_TRUE(plan.WriteRun());
  plan.state.durationTarget = c.target;
  plan.state.durationTaskSet = c.taskSet;
  plan.state.durationMeasured = c.measured;
  const auto window = Open();
  // The bar is recognised by its label, which joins the task's id and its name.
  const bool found = std::any_of(window->Bars().begin(), window->Bars().end(),
                                 [](const TornadoBar& bar) { return bar.label == "KEY - Task KEY"; });
  EXPECT_EQ(found, c.targetHasBar);
  EXPECT_EQ(window->Bars().size(), c.targetHasBar ? 3u : 2u);
}

// The target NOPE matches no task, so nothing is skipped and KEY keeps its bar as an ordinary
// task, even with measured at 0.
INSTANTIATE_TEST_SUITE_P(Cases, TornadoTargetTest,
                         ::testing::Values(TargetCase{"AllTasksAtFinish", 0, 2, "KEY", true},
                                           TargetCase{"AllTasksAtStart", 0, 0, "KEY", false},
                                           TargetCase{"AllTasksOverDuration", 0, 1, "KEY", false},
                                           TargetCase{"ChildTasksAtFinish", 2, 2, "KEY", false},
                                           TargetCase{"UnknownTargetSkipsNothing", 0, 0, "NOPE", true}),
                         [](const auto& param) { return CaseName(param.param.name); });

TEST_F(TornadoWindowTest, TasksOutsideTheMeasuredSetGetNoBar) {
  plan.AddTask("A", 20);
  plan.AddTask("B", 40);
  // The marks are sets of task indexes: task 1, B, is outside the duration set and task 0, A,
  // outside the cost set. Each tab must consult its own set, so the two windows show opposite
  // tasks.
  plan.unmarkedDuration = {1};
  plan.unmarkedCost = {0};
  ASSERT_TRUE(plan.WriteRun());
  const auto duration = Open();
  ASSERT_EQ(duration->Bars().size(), 1u);
  EXPECT_EQ(duration->Bars()[0].label, "A - Task A");
  const auto cost = Open([](TornadoSettings& s) { s.Window().SetInt(CTornadoSettings::kSelectedTab, 1, false); });
  ASSERT_EQ(cost->Bars().size(), 1u);
  EXPECT_EQ(cost->Bars()[0].label, "B - Task B");
}

// ---- Plans built from the risk register -------------------------------------------

TEST_F(TornadoWindowTest, RegisterSummaryFollowsTheRiskSummarySwitch) {
  // Both tasks are of the summary type and differ only in their RiskTaskType text, so that text
  // alone decides which switch applies to them.
  const int summary = plan.AddTask("S", 50, kTaskSummary);
  const int plain = plan.AddTask("P", 40, kTaskSummary);
  plan.SetText(summary, "RiskTaskType", "RealTask");
  plan.SetText(plain, "RiskTaskType", "Other");
  plan.MakeBuiltPlan();
  ASSERT_TRUE(plan.WriteRun());
  for (const bool riskSummary : {true, false}) {
    const auto window = Open([&](TornadoSettings& s) {
      // With the ordinary summary switch off, a bar can only come from the risk summary switch.
      s.Tab(kTornadoDurationTab).SetBool(Tab::kShowSummary, false, false);
      s.Tab(kTornadoDurationTab).SetBool(Tab::kShowRiskSummary, riskSummary, false);
    });
    // "Other" falls through to the task type, whose switch is off.
    EXPECT_EQ(window->Bars().size(), riskSummary ? 1u : 0u) << riskSummary;
  }
}

// Of the four tasks only I0 and I2 give bars. I1 is not marked as a first event, and I3 has
// another task kind, although its 90 would be the longest bar.
TEST_F(TornadoWindowTest, RisksModeGivesOneBarPerRiskEvent) {
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> impacts = {
      {"RiskImpact", "Yes", "R1", "12.5"}, {"RiskImpact", "No", "R1", "12.5"},
      {"RiskImpact", "Yes", "R2", "-30"},  {"RealTask", "Yes", "R3", "90"}};
  for (std::size_t i = 0; i < impacts.size(); ++i) {
    // Every task's own figures are 1.0, so a bar of 12.5 or -30 can only have come from the
    // RiskDurationSens text.
    const int task = plan.AddTask("I" + std::to_string(i), 1.0);
    const auto& [kind, first, risk, value] = impacts[i];
    plan.SetText(task, "RiskTaskType", kind);
    plan.SetText(task, "RiskFirstEvent", first);
    plan.SetText(task, "RiskID", risk);
    plan.SetText(task, "RiskDurationSens", value);
  }
  plan.MakeBuiltPlan();
  // This value marks the risk duration figures as up to date, which is why no recalculation is
  // expected below.
  plan.builtPlan[{"Sensitivity", "RiskDurSensitivityUTD"}] = "1";
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([](TornadoSettings& s) {
    s.Window().SetInt(CTornadoSettings::kSelectedTab, kTornadoRiskDurationTab, false);
    s.Window().SetInt(CTornadoSettings::kTornadoMode, 1, false);
  });
  ASSERT_EQ(window->Bars().size(), 2u);
  // The label pairs the risk's id with the task's name. R2 comes first because -30 is greater in
  // magnitude than 12.5.
  EXPECT_EQ(window->Bars()[0].label, "R2 - Task I2");
  EXPECT_EQ(window->Bars()[0].value, -30);
  EXPECT_EQ(window->Bars()[1].label, "R1 - Task I0");
  // Risk figures current: nothing was recalculated; every bar is a risk bar.
  EXPECT_TRUE(plan.ensured.empty());
  // Task bars are plotted in channel 0 and risk bars in channel 1.
  EXPECT_EQ(window->Plot().Channels()[0].Count(), 0u);
  EXPECT_EQ(window->Plot().Channels()[1].Count(), 2u);
}

TEST_F(TornadoWindowTest, StaleRiskFiguresAreRecalculatedAsRiskEvents) {
  plan.MakeBuiltPlan();
  plan.AddTask("A", 1.0);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([](TornadoSettings& s) {
    s.Window().SetInt(CTornadoSettings::kSelectedTab, kTornadoRiskCostTab, false);
    s.Window().SetInt(CTornadoSettings::kTornadoMode, 1, false);
  });
  // The built plan has no up-to-date value here, so exactly one recalculation is requested, with
  // the flag for risk events set.
  EXPECT_EQ(plan.ensured, std::vector<bool>{true});
}

// ---- Opening and closing ---------------------------------------------------------

TEST_F(TornadoWindowTest, APlanNeverAnalysedShowsTheReadersMessageAndNoWindow) {
  // No run is written, so there is no results file for the window to open.
  plan.AddTask("A", 10);
  const auto window = Open();
  EXPECT_TRUE(window->IsFailed());
  // A second reader on the same plan supplies the expected message, so the test does not repeat
  // its wording. CheckStatus comes first because the text describes the status it finds.
  CRiskFile reader(&plan.results);
  reader.CheckStatus();
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, reader.GetStatusText());
}

TEST_F(TornadoWindowTest, StaleResultsAskAndNoClosesAtOnce) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  // Changing the fingerprint after the run was written makes the results stale without touching
  // the file.
  plan.results.fingerprint += 1.0;
  for (const PromptResult answer : {PromptResult::No, PromptResult::Yes}) {
    // The answer is scripted before Open because the question is asked while the window is being
    // constructed.
    plan.prompt.Script(answer);
    const auto window = Open();
    EXPECT_EQ(window->IsFailed(), answer == PromptResult::No);
    EXPECT_EQ(plan.prompt.Shown().back().text, LoadResString(kStrPlanChanged));
  }
}

TEST_F(TornadoWindowTest, StoredTabOutsideTheSevenOpensTheFirstAndAsksOnClose) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  // The tabs run from 0 to 6, so 9 names none of them.
  const auto window = Open([](TornadoSettings& s) { s.Window().SetInt(CTornadoSettings::kSelectedTab, 9, false); });
  EXPECT_EQ(window->SelectedTab(), 0);
  // The host is told about the tab really opened, and only once.
  EXPECT_EQ(host.tabs, std::vector<int>{0});
  plan.prompt.Script(PromptResult::Yes);
  // The replaced tab number counts as a change, so closing asks although the user did nothing. Yes
  // saves, and OnClose returns true to let the window close.
  EXPECT_TRUE(window->OnClose(false, false));
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrSaveTornadoGraphChanges));
  EXPECT_EQ(plan.prompt.Shown()[0].buttons, PromptButtons::YesNoCancel);
  TornadoSettings saved(nullptr, nullptr);
  ASSERT_TRUE(saved.Read(plan.stored, {}));
  // The store now holds the corrected tab, so opening the plan again would no longer meet the 9.
  EXPECT_EQ(saved.Window().GetValue(CTornadoSettings::kSelectedTab), "0");
}

TEST_F(TornadoWindowTest, CloseAsksOnlyAfterAChange) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open();
  // With nothing changed the window closes without a question and without a store.
  EXPECT_TRUE(window->OnClose(false, false));
  EXPECT_TRUE(plan.prompt.Shown().empty());
  EXPECT_EQ(plan.stores, 0);

  // Choosing another tab alters the stored selection and is enough to make closing ask.
  window->OnTabChanged(kCriticalityTab);
  plan.prompt.Script(PromptResult::Cancel);
  // Cancel keeps the window open with its change still pending, so the next attempt asks again. No
  // then lets it close without storing, which gives two questions and no store in all.
  EXPECT_FALSE(window->OnClose(false, false));
  plan.prompt.Script(PromptResult::No);
  EXPECT_TRUE(window->OnClose(false, false));
  EXPECT_EQ(plan.stores, 0);
  EXPECT_EQ(plan.prompt.Shown().size(), 2u);
}

TEST_F(TornadoWindowTest, RiskModeIsOfferedOnlyOnAPlanBuiltFromTheRegister) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  const auto plain = Open();
  EXPECT_FALSE(plain->IsRiskModeAvailable());
  // A risk tab chosen anyway is refused and the tab stays.
  plain->OnTabChanged(kTornadoRiskDurationTab);
  EXPECT_EQ(plain->SelectedTab(), kTornadoDurationTab);
  // The plan is marked only now, and a new window is opened to see the effect.
  plan.MakeBuiltPlan();
  EXPECT_TRUE(Open()->IsRiskModeAvailable());
}

TEST_F(TornadoWindowTest, UnreadableStoredSettingsAreReportedAndKeptUntilSaved) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  // The text breaks off inside a closing tag, so it cannot be parsed, although a tab number can
  // still be seen in it.
  plan.stored = "<Tornado><Settings><SelectedTab>2</Sel";
  // The window is made directly, because Open would replace the broken text with valid settings.
  CTornadoDlgV8 window(plan, measurer);
  ASSERT_FALSE(window.IsFailed());
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrSettingsUnreadable));
  window.Initialise();
  // The 2 in the broken text is not salvaged; the default selection, tab 4, applies.
  EXPECT_EQ(window.SelectedTab(), 4);
  EXPECT_TRUE(window.OnClose(false, false));
  // Falling back to defaults must not overwrite the plan's own text. It stays as it was, to the
  // last character, until the user saves.
  EXPECT_EQ(plan.stored, "<Tornado><Settings><SelectedTab>2</Sel");
}

TEST_F(TornadoWindowTest, SavingAsDefaultWritesTheDefaultFileThatSeedsOtherPlans) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([](TornadoSettings& s) { s.Tab(3).SetInt(Tab::kPrecision, 2, false); });
  // Precision 2 on tab 3 differs from the default of 0, so finding it again later proves that it
  // came through the file.
  window->SaveAndClose(true, true);
  // With the plan's own text gone, only the default file can supply the values read next.
  plan.stored.clear();
  TornadoSettings seeded(nullptr, nullptr);
  ASSERT_TRUE(seeded.Read("", plan.DefaultSettingsFile()));
  EXPECT_EQ(seeded.Tab(3).GetInt(Tab::kPrecision), 2);
  EXPECT_TRUE(seeded.Window().GetBool(CTornadoSettings::kMaximiseDialog));
}

TEST_F(TornadoWindowTest, FiguresNotRecalculatedShowNoBarsAndSayWhy) {
  plan.AddTask("A", 10);
  plan.AddTask("B", 20);
  // A run of 0 iterations gives a file the window can open but from which no figures can be
  // calculated, so the refusal comes from the update step and not from opening.
  ASSERT_TRUE(plan.WriteRun(0));
  // Marking the duration figures as out of date is what makes the window ask for the update.
  plan.state.durationCurrent = false;
  plan.prompt.Script(PromptResult::No);
  const auto window = Open();
  // The window itself stays open. It shows an empty chart and explains in the heading what to do.
  ASSERT_FALSE(window->IsFailed());
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrResultsOutOfDate));
  EXPECT_FALSE(window->IsSensitivityValid());
  EXPECT_EQ(window->Plot().Channels()[0].Count(), 0u);
  EXPECT_TRUE(Axis(*window, kTornadoPositionAxis).labels.empty());
  EXPECT_EQ(window->HeadingText(), "Duration Sensitivity: Needs recalculation, click on another tab to recalculate.");
}

// The plan's title and the heading each take a row above the bars, and
// no text of the chart lies over the title's rows. Without the heading only
// the title shows, and with ShowHeading off neither.
TEST_F(TornadoWindowTest, TheHeadingTakesItsOwnRowBelowThePlanTitle) {
  plan.AddTask("A", 10);
  plan.AddTask("B", -20);
  ASSERT_TRUE(plan.WriteRun(2));
  const auto window = Open();
  ASSERT_FALSE(window->IsFailed());
  ASSERT_FALSE(window->HeadingText().empty());
  // The title holds two lines, the plan's title first and the heading second, joined by a line
  // break.
  EXPECT_EQ(window->Plot().Title(), plan.results.title + "\n" + window->HeadingText());
  const PlotLayout layout = LayoutPlot(window->Plot(), CanvasRect{0, 0, 800, 500}, measurer);
  const int row = measurer.Metrics(window->Plot().Look().titleFont).height;
  // Two lines need at least twice the height of the title font, and the area they take must end
  // where the data area starts or above it.
  EXPECT_GE(layout.title.Height(), 2 * row);
  EXPECT_LE(layout.title.bottom, layout.data.top);
  for (const PlotAnnotation& annotation : window->Plot().Annotations()) {
    if (annotation.kind != PlotAnnotationKind::text || !annotation.visible) continue;
    // An empty intersection means that the text box does not touch the title's rows at all.
    EXPECT_TRUE(PlotTextBox(window->Plot(), layout, annotation, measurer).Intersected(layout.title).IsEmpty())
        << annotation.text;
  }

  plan.results.title.clear();
  // The title is composed during Refresh, so the cleared plan title shows up only after this call.
  // The heading must then stand alone, without a leading line break.
  window->Refresh();
  EXPECT_EQ(window->Plot().Title(), window->HeadingText());
  const auto hidden = Open([](TornadoSettings& settings) {
    settings.Window().SetBool(CTornadoSettings::kShowHeading, false, false);
  });
  EXPECT_TRUE(LayoutPlot(hidden->Plot(), CanvasRect{0, 0, 800, 500}, measurer).title.IsEmpty());
}

// The statistics format stores all four values: handed back as it was, it
// changes nothing; a grid font that differs counts as a change and reaches
// the grid.
TEST_F(TornadoWindowTest, TheStatisticsFormatCountsAsAChangeOnlyWhenAValueDiffers) {
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun(2));
  const auto window = Open();
  ASSERT_FALSE(window->IsFailed());
  // Clearing the flag makes sure that a change seen below comes from the format calls alone.
  window->Settings().ClearChanged();
  CRiskStatFormatState format = window->StatisticsFormat();
  // Storing a format equal to the present one must not raise the flag, otherwise opening and
  // confirming the dialog would lead to a question on closing.
  window->SetStatisticsFormat(format);
  EXPECT_FALSE(window->Settings().IsChanged());

  // The grid's own font is used once the automatic one is off, so both values are changed
  // together.
  format.autoGridFont = false;
  format.gridFont.lfHeight = -21;
  window->SetStatisticsFormat(format);
  EXPECT_TRUE(window->Settings().IsChanged());
  EXPECT_EQ(window->StatisticsGrid().GetFont().lfHeight, -21);
  // Only the grid's font was altered, so the plot font has to come back untouched.
  EXPECT_EQ(window->StatisticsFormat().plotFont, format.plotFont);
}

// ---- The chart -------------------------------------------------------------------

class TornadoChartTest : public TornadoWindowTest {
 protected:
  // Ten bars 10, -20, 30, ... with a summary at 30; five shown.
  std::unique_ptr<CTornadoDlgV8> OpenTen(const Adjust& more = {}) {
    // Even numbers are negative: 10, -20, 30 and so on to 90, -100. All magnitudes differ, so the
    // bar order is fixed: T10 comes first and T1 last.
    for (int i = 1; i <= 10; ++i)
      plan.AddTask("T" + std::to_string(i), (i % 2 == 0 ? -10.0 : 10.0) * i, i == 3 ? kTaskSummary : kTaskNormal);
    EXPECT_TRUE(plan.WriteRun());
    return Open([&](TornadoSettings& s) {
      s.Tab(kTornadoDurationTab).SetInt(Tab::kNumTasks, 5, false);
      s.Tab(kTornadoDurationTab).SetBool(Tab::kShowSummary, true, false);
      // The extra adjustment runs after the defaults of this helper, so a test can replace the
      // count of five.
      if (more) more(s);
    });
  }
  PlotLayout LayoutOf(const CTornadoDlgV8& window) {
    return LayoutPlot(window.Plot(), CanvasRect{0, 0, 800, 500}, measurer);
  }
  // Collects the texts attached to the bars channel, in the order of the bars. The pointers refer
  // into the window's own annotation list, so they should be used before the plot is built again.
  std::vector<const PlotAnnotation*> ValueLabels(const CTornadoDlgV8& window) {
    std::vector<const PlotAnnotation*> labels;
    for (const PlotAnnotation& a : window.Plot().Annotations())
      if (a.kind == PlotAnnotationKind::text && a.channel == kTornadoBarsChannel) labels.push_back(&a);
    return labels;
  }
};

TEST_F(TornadoChartTest, BarsStandFromTheTopWithTheShownOnesInView) {
  const auto window = OpenTen();
  const int n = static_cast<int>(window->Bars().size());
  ASSERT_EQ(n, 10);
  const PlotChannel& bars = window->Plot().Channels()[0];
  ASSERT_EQ(bars.Count(), 10u);
  for (int i = 0; i < n; ++i) {
    // The first bar gets the highest position, 10, and the last one gets 1, so the longest bar
    // stands at the top of the chart.
    EXPECT_EQ(bars.x[static_cast<std::size_t>(i)], n - i);
    EXPECT_EQ(std::fabs(bars.y[static_cast<std::size_t>(i)]), 10.0 * (10 - i));
  }
  const PlotAxis& position = Axis(*window, kTornadoPositionAxis);
  const double h = 50 / 200.0;
  // With ten bars, five in view and h at 0.25, the axis runs from 5.75 over a span of 4.5 to
  // 10.25. That covers positions 6 to 10 with a quarter of a row to spare at either end.
  EXPECT_DOUBLE_EQ(position.min, n + 1 - 5 - h);
  EXPECT_DOUBLE_EQ(position.span, 5 - 1 + 2 * h);
  // Labels exist for all ten bars and not just for the five in view, so scrolling needs no new
  // ones.
  ASSERT_EQ(position.labels.size(), 10u);
  EXPECT_EQ(position.labels[0].value, 10);
  EXPECT_EQ(position.labels[0].text, "T10 - Task T10");
  // Five of ten shown: the two buttons as normally shown appear.
  const auto& buttons = window->ScrollButtons();
  const auto& annotations = window->Plot().Annotations();
  EXPECT_TRUE(annotations[static_cast<std::size_t>(buttons[0])].visible);
  EXPECT_TRUE(annotations[static_cast<std::size_t>(buttons[2])].visible);
}

// The buttons stand just below the top centre of the data area, however the
// chart's size when they were placed differs from the size it is drawn at
// (a window drawn before it had its final size).
TEST_F(TornadoChartTest, ScrollButtonsStayAtTheTopOfTheChartAtAnySize) {
  const auto window = OpenTen();
  // The buttons are placed for a picture 120 pixels high and then laid out at 120 and at 900. A
  // position fixed for the first height would drift away from the top in the second.
  window->SetPlotSize(800, 120);
  for (const CanvasRect& area : {CanvasRect{0, 0, 800, 120}, CanvasRect{0, 0, 800, 900}}) {
    const PlotLayout layout = LayoutPlot(window->Plot(), area, measurer);
    for (const int button : {window->ScrollButtons()[0], window->ScrollButtons()[2]}) {
      const CanvasRect rect =
          PlotPictureRect(window->Plot(), layout, window->Plot().Annotations()[static_cast<std::size_t>(button)]);
      ASSERT_FALSE(rect.IsEmpty());
      EXPECT_GE(rect.top, layout.data.top - kTornadoScrollButtonSize) << area.bottom;
      EXPECT_LE(rect.bottom, layout.data.top + 2 * kTornadoScrollButtonSize) << area.bottom;
      // The tolerance of 20 pixels leaves room for the buttons to stand to either side of the
      // centre.
      EXPECT_LE(std::abs((rect.left + rect.right) / 2 - (layout.data.left + layout.data.right) / 2), 20) << area.bottom;
    }
  }
}

TEST_F(TornadoChartTest, ScrollButtonsHideWhenEveryKeptBarIsShown) {
  // All ten kept bars fit the top count of 10, so there is nothing to scroll to and every button
  // is hidden.
  const auto window = OpenTen([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetInt(Tab::kNumTasks, 10, false); });
  for (const int button : window->ScrollButtons())
    EXPECT_FALSE(window->Plot().Annotations()[static_cast<std::size_t>(button)].visible);
}

TEST_F(TornadoChartTest, ValueAxisLeavesRoomForTheLabels) {
  const auto window = OpenTen();
  window->SetPlotSize(800, 500);
  const PlotAxis& value = Axis(*window, kTornadoValueAxis);
  const double lo = -100;  // the lowest plotted value
  const double span = 90 - lo;
  const PlotLayout layout = LayoutOf(*window);
  const double length = layout.Axis(window->Plot(), std::string(kTornadoValueAxis))->mapping.length;
  // Two demands are made and the larger wins: 90 pixels of the axis free for labels, or the values
  // filling at most 70 percent of it. The span of 190 needs about 271.4 for the second demand,
  // which decides once the axis is 300 pixels or longer.
  const double wider = std::max(span * length / (length - 90), span / 0.7);
  EXPECT_NEAR(value.span, wider, 1e-9);
  // A third of the added room goes below the lowest value and the other two thirds above the
  // highest. With a span of 271.4 the axis would start near -127.1.
  EXPECT_NEAR(value.min, lo - (wider - span) / 3, 1e-9);
}

TEST_F(TornadoChartTest, ValueLabelsStandFivePixelsBeyondTheBarEnds) {
  const auto window = OpenTen();
  window->SetPlotSize(800, 500);
  const PlotLayout layout = LayoutOf(*window);
  const PlotChannelMapping map =
      layout.Mapping(window->Plot(), std::string(kTornadoPositionAxis), std::string(kTornadoValueAxis));
  const auto labels = ValueLabels(*window);
  ASSERT_EQ(labels.size(), 10u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Labels and bars share their index, so each label is measured against the end of its own bar.
    const double end = window->Bars()[i].value;
    const double labelPixel = map.y->ToPixelExact(labels[i]->y[0]);
    const double barPixel = map.y->ToPixelExact(end);
    // The gap is measured in pixels and not in axis units, so it stays 5 at any scale. It points
    // away from zero: to the right of positive bars and to the left of negative ones.
    EXPECT_NEAR(labelPixel - barPixel, end >= 0 ? 5.0 : -5.0, 1e-6) << i;
    // The mask leaves only the horizontal alignment. The text is anchored on the side facing the
    // bar, so it grows outwards and not back over it.
    EXPECT_EQ(labels[i]->alignment & (kTextLeft | kTextCentre | kTextRight), end >= 0 ? kTextLeft : kTextRight);
  }
  EXPECT_EQ(labels[0]->text, "-100%");
  // T3 is a summary task: its label is bold italic, the others plain.
  EXPECT_EQ(labels[7]->font.lfWeight, 700);
  EXPECT_EQ(labels[7]->font.lfItalic, 1);
  EXPECT_EQ(labels[6]->font.lfWeight, 400);
  EXPECT_EQ(labels[6]->font.lfItalic, 0);
}

// Nine of ten bars in view, in a picture low enough that the tenth bar's
// place falls in the margin of the value axis below the bars: its label
// lies wholly outside the clip it is drawn under (it stood there, under the
// axis), those in view inside it.
TEST_F(TornadoChartTest, ValueLabelsOfBarsOutOfViewAreNotDrawn) {
  const auto window = OpenTen([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetInt(Tab::kNumTasks, 9, false); });
  ASSERT_EQ(window->ShownBars(), 9);
  const CanvasRect area{0, 0, 800, 300};
  window->SetPlotSize(area.Width(), area.Height());
  RecordingCanvas canvas(measurer);
  window->PaintGraph(canvas, area);
  std::vector<std::string> shown;
  std::vector<std::string> labels;
  for (const PlotAnnotation* label : ValueLabels(*window)) labels.push_back(label->text);
  ASSERT_EQ(labels.size(), 10u);
  std::vector<CanvasRect> clips;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::pushClip) {
      // Clips nest, so the effective one is the intersection of all those still open. The stack
      // holds that running result, and a pop returns to the one before.
      clips.push_back(clips.empty() ? command.rect : clips.back().Intersected(command.rect));
    } else if (command.kind == CanvasCommandKind::popClip) {
      if (!clips.empty()) clips.pop_back();
    } else if (command.kind == CanvasCommandKind::text && command.text.ends_with('%')) {
      // Without an open clip a text counts as visible. Otherwise a part of it has to lie inside
      // the current clip.
      const bool visible = clips.empty() || !clips.back().Intersected(command.rect).IsEmpty();
      if (visible) shown.push_back(command.text);
    }
  }
  // The labels in bar order: the first nine are the bars in view.
  const std::vector<std::string> expected(labels.begin(), labels.begin() + 9);
  // Comparing whole lists also catches a label drawn twice or out of order, besides one that
  // should not be there.
  EXPECT_EQ(shown, expected);
}

TEST_F(TornadoWindowTest, PlainValueLabelsAreFractions) {
  plan.AddTask("A", 45);
  ASSERT_TRUE(plan.WriteRun());
  // A sensitivity of 45 percent is 0.45 as a fraction; with no decimals it is rounded down to "0".
  for (const auto& [precision, text] : {std::pair{2, "0.45"}, std::pair{0, "0"}}) {
    // The init capture copies precision into the lambda under its own name, which avoids capturing
    // a structured binding directly.
    const auto window = Open([precision = precision](TornadoSettings& s) {
      s.Tab(kTornadoDurationTab).SetBool(Tab::kShowValuesAsPercentages, false, false);
      s.Tab(kTornadoDurationTab).SetInt(Tab::kPrecision, precision, false);
    });
    const auto& annotations = window->Plot().Annotations();
    // There is a single bar, so the first annotation on the bars channel is its value label.
    const auto label = std::find_if(annotations.begin(), annotations.end(),
                                    [](const PlotAnnotation& a) { return a.channel == kTornadoBarsChannel; });
    ASSERT_NE(label, annotations.end());
    EXPECT_EQ(label->text, text);
  }
}

TEST_F(TornadoChartTest, BarsAreNeverThickerThanFortyPixels) {
  // One bar at full height in a picture 900 pixels high would fill far more than 40 pixels, so the
  // limit has to take effect. That is why the ten-bar helper is not used here.
  plan.AddTask("A", 10);
  ASSERT_TRUE(plan.WriteRun());
  const auto window = Open([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetInt(Tab::kBarHeight, 100, false); });
  window->SetPlotSize(800, 900);
  const PlotLayout layout = LayoutPlot(window->Plot(), CanvasRect{0, 0, 800, 900}, measurer);
  // Bar widths are held in axis units; dividing by the value of one pixel turns them into pixels.
  const double perPixel = layout.Axis(window->Plot(), std::string(kTornadoPositionAxis))->mapping.ValuePerPixel();
  for (const PlotChannel& channel : window->Plot().Channels()) EXPECT_LE(channel.barWidth / perPixel, 40.0 + 1e-9);
}

TEST_F(TornadoChartTest, NoShownBarsGiveTheSmallestSpan) {
  const auto window = OpenTen([](TornadoSettings& s) { s.Tab(kTornadoDurationTab).SetInt(Tab::kNumTasks, 0, false); });
  EXPECT_EQ(window->ShownBars(), 0);
  // A count of 0 empties the view but not the list: all ten bars are within the 100 kept beyond
  // it.
  EXPECT_EQ(window->Bars().size(), 10u);
  // The usual formula would give 0 - 1 + 0.5, a negative span, so the plot's smallest span is used
  // in its place.
  EXPECT_EQ(Axis(*window, kTornadoPositionAxis).span, kPlotMinimumSpan);
}

}  // namespace
}  // namespace quel
