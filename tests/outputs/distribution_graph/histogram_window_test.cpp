// The distribution graph window's engine half on real results files written
// from chosen samples: the results check, the tab and item rules, the two
// series against plain counts of the samples, the axes and the highlighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/drawing/text_measurer.h"
#include "risk/results/risk_results_file.h"
#include "outputs/distribution_graph/resource_picker_items.h"
#include "outputs/string_ids.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// One percent is ten iterations, so the 80% arrow is expected at exactly 800 hits.
constexpr int kWindowIterations = 1000;
constexpr int kWindowFinishTab = 0;
constexpr int kWindowCostTab = 4;

// 1,000 iterations of a plan with task A10 (absent in 130 of them) and the
// resources ZED and ABE. The plan finish and A10's finish are whole days
// drawn from a seeded generator, with a gap of empty days in the middle.
class HistogramWindowTest : public ::testing::Test {
 protected:
  // Prepares the samples but writes no file, which leaves a test free to change them before
  // `WriteRun`. The fixed seed repeats the samples from run to run, but the standard does not fix
  // how `uniform_int_distribution` maps them, so another library may draw other days. Expected
  // counts are therefore worked out from the vectors instead of being written down as numbers.
  HistogramWindowTest() : plan(dir.path() / "site.rsk") {
    plan.results.AddResource("ZED", "Zed crane");
    plan.results.AddResource("ABE", "Abe fitter");
    plan.results.AddTask("A10", "Foundations");
    plan.results.options.iterations = kWindowIterations;
    std::mt19937 random(47);
    std::uniform_int_distribution<int> day(100, 140);
    for (int i = 0; i < kWindowIterations; ++i) {
      int finish = day(random);
      // A day in the gap moves up by ten, for example 117 to 127, so the samples stay within 100
      // to 140.
      if (finish > 115 && finish < 120) finish += 10;  // days 116-119 stay empty
      planFinish.push_back(finish);
      // The task ends 20 days before the plan in the same iteration, so its days run from 80 to
      // 120 and have their own gap at 96 to 99.
      taskFinish.push_back(finish - 20);
      taskExists.push_back(i % 100 >= 13);  // 870 of 1,000
      // Forty different costs from 1000 to 2462.5 in steps of 37.5, each used 25 times.
      cost.push_back(1000.0 + 37.5 * (i % 40));
    }
  }

  // Must run after any change to the samples and before `Open`, because the file holds the values
  // as they are at this moment. A failed ASSERT here leaves this helper, not the test that called
  // it.
  void WriteRun(bool resources = false) {
    plan.results.options.saveResourceInfo = resources;
    plan.results.options.saveNpv = true;
    ASSERT_TRUE(WriteResultsRun(plan.results, kWindowIterations, [&](int i) {
      const auto k = static_cast<std::size_t>(i);
      plan.results.dates = {1, 1, planFinish[k], 1};
      plan.results.Task(0).Finish = taskFinish[k];
      // `removed` is the opposite of `taskExists`: true where the task is absent from the
      // iteration.
      plan.results.removed[0] = !taskExists[k];
      plan.results.totalCost = cost[k];
      // The totals follow the order in which the resources were added: ZED cycles through 0 to 6
      // and ABE is 2 in each iteration.
      plan.results.resourceTotals = {1.0 * (i % 7), 2.0};
      plan.results.npv = cost[k];
    }));
  }

  // A window opened on the results with the settings adjusted by `adjust`
  // (stored in the plan as the user would have left them).
  template <typename Adjust>
  std::unique_ptr<CHistogramDlg> Open(Adjust&& adjust) {
    {
      CRiskFile file(&plan.results);
      file.CheckStatus();
      DistributionGraphSettings settings(plan.SettingsFacts(file));
      settings.LoadSettings("", plan.DefaultSettingsFile());
      // Cost gets bars 250 wide and the other tabs store 0, with which the finish tab draws bars
      // one day wide. `adjust` runs after this loop, so a test can still replace the widths.
      for (int tab = 0; tab < kHistogramTabCount; ++tab)
        settings.Tab(tab).SetDouble(CHistogramTabSettings::kBarWidth, tab == kWindowCostTab ? 250.0 : 0.0, false);
      adjust(settings);
      plan.stored = settings.BuildSettingsXml();
    }
    auto window = std::make_unique<CHistogramDlg>(plan, measurer);
    // A window that refused its results is handed back as it is, without a host and not
    // initialised, so the caller can check `IsFailed`.
    if (window->IsFailed()) return window;
    window->SetHost(&host);
    // The task has to be named between construction and `Initialise`, so that the first graph and
    // the first host calls already concern it.
    if (!openOn.empty()) {
      EXPECT_TRUE(window->SetItem(openOn));
    }
    EXPECT_TRUE(window->Initialise());
    return window;
  }
  std::unique_ptr<CHistogramDlg> Open() {
    return Open([](DistributionGraphSettings&) {});
  }

  // A hidden curve has the index -1, which becomes a huge `size_t` here and makes `at` throw
  // instead of reading outside the list. The reference belongs to the window's plot, so copy the
  // values before doing anything that builds the graph again.
  static const PlotChannel& Channel(const CHistogramDlg& window, int index) {
    return window.Plot().Channels().at(static_cast<std::size_t>(index));
  }
  // The pointers lead into the window's own annotations and hold only while the window lives and
  // its graph is not rebuilt.
  std::vector<const PlotAnnotation*> Annotations(const CHistogramDlg& window, PlotAnnotationKind kind) {
    std::vector<const PlotAnnotation*> found;
    for (const PlotAnnotation& annotation : window.Plot().Annotations())
      if (annotation.kind == kind) found.push_back(&annotation);
    return found;
  }

  // The task the window is told to show before it opens (empty: none).
  std::string openOn;
  TempDir dir;
  FixtureGraphPlan plan;
  FixedTextMeasurer measurer;
  RecordingHistogramHost host;
  std::vector<int> planFinish;
  std::vector<int> taskFinish;
  std::vector<bool> taskExists;
  std::vector<double> cost;
};

// ---- The results check -------------------------------------------------------

struct StatusCase {
  const char* name;
  // The status that the test sets up and that a separate reader must then report.
  int status;
  PromptResult answer;
  bool opens;
};

class HistogramStatusTest : public HistogramWindowTest, public ::testing::WithParamInterface<StatusCase> {};

// The window is constructed directly, since the check under test takes place in the constructor.
// The setup differs by case: a missing file is never written, one without iterations is written
// with zero of them, and the other two cases get a full run.
TEST_P(HistogramStatusTest, TheResultsDecideWhetherTheWindowOpens) {
  const StatusCase& c = GetParam();
  if (c.status == CRiskFile::kStatusNoIterations) {
    ASSERT_TRUE(WriteResultsRun(plan.results, 0, [](int) {}));
  } else if (c.status != CRiskFile::kStatusNoResults) {
    WriteRun();
  }
  // The change comes after the file was written, so the plan's fingerprint no longer agrees with
  // the one the results were made with.
  if (c.status == CRiskFile::kStatusStale) plan.results.fingerprint += 1.0;
  // Scripted ahead of the constructor, which is where the question is asked. In the "current" case
  // nothing is asked and the answer is left over.
  plan.prompt.Script(c.answer);
  CHistogramDlg window(plan, measurer);
  EXPECT_EQ(window.IsFailed(), !c.opens);

  // Confirms that the setup really produced the intended status; otherwise a window could refuse
  // to open for another reason and the case would still pass.
  CRiskFile reader(&plan.results);
  ASSERT_EQ(reader.CheckStatus(), c.status);
  const auto& shown = plan.prompt.Shown();
  if (c.status == CRiskFile::kStatusCurrent) {
    EXPECT_TRUE(shown.empty());
  } else {
    ASSERT_EQ(shown.size(), 1u);
    // Stale results can still be shown, so the user is asked Yes or No. The other failures leave
    // no choice and show the reader's own status text with OK.
    EXPECT_EQ(shown[0].text,
              c.status == CRiskFile::kStatusStale ? LoadResString(kStrPlanChanged) : reader.GetStatusText());
    EXPECT_EQ(shown[0].buttons, c.status == CRiskFile::kStatusStale ? PromptButtons::YesNo : PromptButtons::Ok);
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, HistogramStatusTest,
                         ::testing::Values(StatusCase{"current", 0, PromptResult::Ok, true},
                                           StatusCase{"missing", 1, PromptResult::Ok, false},
                                           StatusCase{"stale_yes", 2, PromptResult::Yes, true},
                                           StatusCase{"stale_no", 2, PromptResult::No, false},
                                           StatusCase{"no_iterations", 3, PromptResult::Ok, false}),
                         [](const auto& param) { return CaseName(param.param.name); });

// ---- Series -------------------------------------------------------------------

TEST_F(HistogramWindowTest, FinishDateBarsAndCurveFollowPlainCountsOfTheSamples) {
  WriteRun();
  auto window = Open();
  ASSERT_FALSE(window->IsFailed());
  EXPECT_EQ(window->HeaderText(), "Entire Plan : Finish Date");

  // The map keeps the days in ascending order, the order in which the bars are expected, so one
  // running index is enough to compare them.
  std::map<int, int> hits;
  for (int finish : planFinish) ++hits[finish];
  const PlotChannel& bars = Channel(*window, window->HistogramSeries());
  EXPECT_EQ(bars.kind, PlotChannelKind::bars);
  ASSERT_EQ(bars.Count(), hits.size());  // no bar for the empty days
  std::size_t i = 0;
  for (const auto& [day, count] : hits) {
    EXPECT_DOUBLE_EQ(bars.x[i], day + 0.5) << day;  // the middle of a one-day interval
    EXPECT_DOUBLE_EQ(bars.y[i], count) << day;
    ++i;
  }

  // Each point gives the number of samples strictly below its x. At x = 120, for example, these
  // are the finishes up to day 115, because the gap adds nothing.
  const PlotChannel& curve = Channel(*window, window->CumulativeSeries());
  ASSERT_GE(curve.Count(), 2u);
  for (std::size_t j = 0; j + 1 < curve.Count(); ++j) {
    const auto below = std::count_if(planFinish.begin(), planFinish.end(), [&](int f) { return f < curve.x[j]; });
    EXPECT_DOUBLE_EQ(curve.y[j], static_cast<double>(below)) << curve.x[j];
  }
  // The last point lies one interval beyond the one before it at the same height, so the curve
  // ends in a flat step at the total of 1,000. The ASSERT on two points above keeps `last - 1`
  // from wrapping round.
  const std::size_t last = curve.Count() - 1;
  EXPECT_DOUBLE_EQ(curve.x[last], curve.x[last - 1] + 1.0);
  EXPECT_DOUBLE_EQ(curve.y[last], curve.y[last - 1]);
  EXPECT_DOUBLE_EQ(curve.y[last], kWindowIterations);
}

TEST_F(HistogramWindowTest, ReversedCurveRunsFromTheTotalDownToZero) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) {
    s.Window().SetInt(CHistogramSettings::kSelectedPlotTab, kWindowCostTab, false);
    // Reversed, the curve counts what is still to come: it begins at 1,000 and ends at 0. Its last
    // point lies one bar width past the largest cost, at 2462.5 + 250 = 2712.5.
    s.Tab(kWindowCostTab).SetBool(CHistogramTabSettings::kReverseCumulativeCurve, true, false);
  });
  const PlotChannel& curve = Channel(*window, window->CumulativeSeries());
  EXPECT_DOUBLE_EQ(curve.y.front(), kWindowIterations);
  EXPECT_DOUBLE_EQ(curve.y.back(), 0.0);
  EXPECT_DOUBLE_EQ(curve.x.back(), *std::max_element(cost.begin(), cost.end()) + 250.0);
}

TEST_F(HistogramWindowTest, HiddenCurveHasNoSeriesAndHiddenBarsKeepTheirPoints) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) {
    s.Tab(kWindowFinishTab).SetBool(CHistogramTabSettings::kShowCumulativeCurve, false, false);
    s.Tab(kWindowFinishTab).SetBool(CHistogramTabSettings::kShowHistogram, false, false);
  });
  // Hiding works differently for the two series. The curve is not created at all, its index is -1
  // and its axis stays in the plot unseen, whereas the bars remain as an invisible channel.
  EXPECT_EQ(window->CumulativeSeries(), -1);
  EXPECT_FALSE(window->Plot().FindAxis(kHistogramCumulativeAxis)->visible);
  const PlotChannel& bars = Channel(*window, window->HistogramSeries());
  EXPECT_FALSE(bars.visible);
  EXPECT_GT(bars.Count(), 0u);
  const PlotAxis& hitsAxis = *window->Plot().FindAxis(kHistogramHitsAxis);
  // The hidden bars still set the scale: the axis leaves a tenth above the highest bar, so a
  // highest bar of 40 would give a span of 44.
  EXPECT_DOUBLE_EQ(hitsAxis.span, *std::max_element(bars.y.begin(), bars.y.end()) * 1.1);
  // Arrows need the curve: none of the default arrows is drawn.
  EXPECT_TRUE(window->Plot().Annotations().empty());
}

// ---- Axes -----------------------------------------------------------------------

TEST_F(HistogramWindowTest, PercentLabelsCountTheIterationsTheTaskExistedIn) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) {
    // A10 is missing from 130 iterations, so 100% must mean 870 hits here and not 1,000.
    s.SetSelectedTask("A10");
    CHistogramTabSettings& tab = s.Tab(kWindowFinishTab);
    tab.SetBool(CHistogramTabSettings::kVALUserDefinedIncrement, true, false);
    tab.SetInt(CHistogramTabSettings::kVALDispType, 1, false);
    tab.SetInt(CHistogramTabSettings::kVALUserIncrement, 2, false);
    tab.SetInt(CHistogramTabSettings::kVARIncrement, 5, false);
  });
  EXPECT_EQ(window->HeaderText(), "A10 - Foundations : Finish Date");
  const int existed = static_cast<int>(std::count(taskExists.begin(), taskExists.end(), true));
  ASSERT_EQ(existed, 870);

  const PlotAxis& cumulative = *window->Plot().FindAxis(kHistogramCumulativeAxis);
  // Steps of 5% from 0 to 100 make 21 labels. Label 10 is therefore 50% and sits at 435 hits.
  ASSERT_EQ(cumulative.labels.size(), 21u);
  EXPECT_DOUBLE_EQ(cumulative.labels.back().value, existed);
  EXPECT_DOUBLE_EQ(cumulative.labels[10].value, existed * 50 / 100.0);
  // `rfind` with position 0 can only match at the very start, so this tests for a prefix and
  // leaves the rest of the label open.
  EXPECT_EQ(cumulative.labels[10].text.rfind("  50%  ", 0), 0u) << cumulative.labels[10].text;

  const PlotAxis& hitsAxis = *window->Plot().FindAxis(kHistogramHitsAxis);
  ASSERT_GE(hitsAxis.labels.size(), 2u);
  EXPECT_EQ(hitsAxis.labels[1].text, "2%");
  // The expected value is a whole number of hits: 2 * 870 / 100 is an integer division and gives
  // 17, not 17.4.
  EXPECT_DOUBLE_EQ(hitsAxis.labels[1].value, 2 * existed / 100);
  // The same share as the arrows: the 50% arrow sits at half the 870.
  for (const PlotAnnotation* line : Annotations(*window, PlotAnnotationKind::line))
    EXPECT_LE(line->y[1], existed);
}

TEST_F(HistogramWindowTest, FixedFinishEndsTheAxisAndTheArrows) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) {
    // With `kHAAutoFinish` true the axis ends at the stored `kHAFinish`, here 160, although the
    // last sample is at 140 or earlier.
    s.Tab(kWindowFinishTab).SetBool(CHistogramTabSettings::kHAAutoFinish, true, false);
    s.Tab(kWindowFinishTab).SetDouble(CHistogramTabSettings::kHAFinish, 160.0, false);
  });
  const PlotAxis& x = *window->Plot().FindAxis(kHistogramXAxis);
  const double firstDay = *std::min_element(planFinish.begin(), planFinish.end());
  // A highlighter may begin left of the first sample, so the axis starts at the smaller of the two
  // values.
  EXPECT_DOUBLE_EQ(x.min, std::min(firstDay, window->GetHighlightersMinimum()));
  EXPECT_DOUBLE_EQ(x.Max(), 160.0);
  const auto lines = Annotations(*window, PlotAnnotationKind::line);
  ASSERT_FALSE(lines.empty());
  // The horizontal line of an arrow runs on to the right edge of the axis, so it has to follow the
  // fixed end.
  EXPECT_DOUBLE_EQ(lines[0]->x[1], 160.0);
}

// ---- Highlighters -----------------------------------------------------------------

TEST_F(HistogramWindowTest, PercentileArrowDrawsTwoLinesAndAFootTriangle) {
  WriteRun();
  auto window = Open();
  const auto lines = Annotations(*window, PlotAnnotationKind::line);
  const auto heads = Annotations(*window, PlotAnnotationKind::polygon);
  // Each percentile arrow adds two lines and one triangle, so there must be twice as many lines as
  // polygons.
  ASSERT_EQ(lines.size() % 2, 0u);
  ASSERT_EQ(heads.size() * 2, lines.size());
  // The default 80% arrow: find its horizontal line at 800 of 1,000 hits.
  const PlotAnnotation* across = nullptr;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k]->y[0] == 800.0 && lines[k]->y[1] == 800.0) across = lines[k];
  ASSERT_NE(across, nullptr);
  // The horizontal line starts at the percentile's value on the x axis. The upright line and the
  // triangle are then looked up by exactly this x, since the three are expected to share it.
  const double x = across->x[0];
  const PlotAnnotation* up = nullptr;
  for (const PlotAnnotation* line : lines)
    if (line->x[0] == x && line->x[1] == x && line->y[0] == 0.0 && line->y[1] == 800.0) up = line;
  ASSERT_NE(up, nullptr);
  const PlotAnnotation* foot = nullptr;
  for (const PlotAnnotation* head : heads)
    if (head->x[0] == x && head->y[0] == 0.0) foot = head;
  ASSERT_NE(foot, nullptr);
  // The first corner is the tip, on the axis at the arrow's value. The other two lie above it at
  // one height and equally far to each side, so the triangle points down at the value.
  ASSERT_EQ(foot->x.size(), 3u);
  EXPECT_NEAR(x - foot->x[1], foot->x[2] - x, 1e-9);
  EXPECT_GT(foot->y[1], 0.0);
  EXPECT_DOUBLE_EQ(foot->y[1], foot->y[2]);
  // 80% of the samples lie at or below the arrow's value.
  const auto atOrBelow = std::count_if(planFinish.begin(), planFinish.end(), [&](int f) { return f <= x; });
  // More than 800 is allowed because samples share whole days: the day that reaches 80% brings its
  // remaining samples with it.
  EXPECT_GE(atOrBelow, 800);
}

TEST_F(HistogramWindowTest, ShadeOfEqualValuesHasNoWidthAndAZeroDifference) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) {
    // Without the curve the default arrows are not drawn, so the one band and the one caption
    // below can only come from the added shade.
    s.Tab(kWindowFinishTab).SetBool(CHistogramTabSettings::kShowCumulativeCurve, false, false);
    CHighlighter& shade = s.Highlighters().AddNew();
    shade.SetInt(CHighlighter::kEHLType, HL_SHADE, false);
    shade.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, false);
    shade.SetInt(CHighlighter::kEHLValue2, HL_PERCENTILE, false);
    shade.SetDouble(CHighlighter::kDPercentile, 60, false);
    shade.SetDouble(CHighlighter::kDPercentile2, 60, false);
  });
  ASSERT_EQ(window->Plot().Bands().size(), 1u);  // drawn without the curve
  const PlotBand& band = window->Plot().Bands()[0];
  EXPECT_DOUBLE_EQ(band.from, band.to);
  const auto captions = Annotations(*window, PlotAnnotationKind::text);
  ASSERT_EQ(captions.size(), 1u);
  // The caption of a shade is the distance between its two ends. Both are the 60th percentile, so
  // it reads as a duration of zero, and its box has no width either.
  EXPECT_EQ(captions[0]->text, plan.results.FormatDuration(0, true, -1));
  EXPECT_EQ(captions[0]->boxWidth, 0);
}

// ---- No data ----------------------------------------------------------------------

TEST_F(HistogramWindowTest, AnItemWithoutValuesSaysSoInTheHeaderAndGrid) {
  // Has to come before `WriteRun`, which records the task as removed in each iteration. The file
  // itself is valid, so the window opens and merely finds no values for A10.
  for (std::size_t k = 0; k < taskExists.size(); ++k) taskExists[k] = false;
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) { s.SetSelectedTask("A10"); });
  EXPECT_EQ(window->HeaderText(), "A10 - Foundations : Finish Date" + LoadResString(kStrNoDataSuffix));
  EXPECT_FALSE(window->Plot().FindAxis(kHistogramXAxis)->visible);
  EXPECT_TRUE(window->Plot().Annotations().empty());

  // A resource view on results without resource values cannot load at all.
  window->Settings().SetResultType(kResultResources);
  // `WriteRun` saved no resource values, so here the loading itself fails. Unlike the case above,
  // the header drops the item's name and the statistics grid holds a single row with the reader's
  // reason.
  EXPECT_FALSE(window->BuildGraph());
  EXPECT_TRUE(window->HasNoData());
  EXPECT_EQ(window->HeaderText(), LoadResString(kStrNoData));
  ASSERT_EQ(window->StatisticsRows().GetRowCount(), 1);
  EXPECT_EQ(window->StatisticsRows().GetRow(0).label, window->Results().GetStatusText());
  EXPECT_FALSE(window->StatisticsRows().GetRow(0).label.empty());
}

// ---- Tabs and items ----------------------------------------------------------------

TEST_F(HistogramWindowTest, NpvTabWithATaskAsksAndNoKeepsTabAndTask) {
  WriteRun();
  auto window = Open([](DistributionGraphSettings& s) { s.SetSelectedTask("A10"); });
  // NPV exists for the entire plan only, so choosing its tab while a task is selected leads to a
  // question. No must leave the settings alone and also send the host back to the finish tab,
  // which the user's click has already left.
  plan.prompt.Script(PromptResult::No);
  window->OnPlotTabChanged(kHistogramNpvTab);
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrNpvNeedsPlan));
  EXPECT_EQ(window->Settings().Window().GetInt(CHistogramSettings::kSelectedPlotTab), kWindowFinishTab);
  EXPECT_EQ(window->Settings().Window().GetValue(CHistogramSettings::kSelectedTask), "A10");
  EXPECT_EQ(host.plotTabs.back(), kWindowFinishTab);

  plan.prompt.Script(PromptResult::Yes);
  window->OnPlotTabChanged(kHistogramNpvTab);
  EXPECT_EQ(window->Settings().Window().GetInt(CHistogramSettings::kSelectedPlotTab), kHistogramNpvTab);
  // Yes gives up the task: the setting is emptied and the picker is told to select nothing, so the
  // window and the picker agree.
  EXPECT_EQ(window->Settings().Window().GetValue(CHistogramSettings::kSelectedTask), "");
  EXPECT_EQ(host.pickedTasks.back(), "");
  EXPECT_EQ(window->GetResultType(), kResultNpv);
  EXPECT_EQ(window->HeaderText(), "Entire Plan : NPV");
}

TEST_F(HistogramWindowTest, ResourcesTabWithoutResourceResultsAsksAndReturnsToTasks) {
  WriteRun(false);
  auto window = Open();
  // Both answers end in the same place, on the tasks tab with the finish result. They differ only
  // in the rerun, which is why the count after the loop is one.
  for (PromptResult answer : {PromptResult::No, PromptResult::Yes}) {
    plan.prompt.Script(answer);
    window->OnTreeTabChanged(kHistogramTreeTabResources);
    EXPECT_EQ(plan.prompt.Shown().back().text, LoadResString(kStrNoResourceData));
    EXPECT_EQ(window->Settings().Window().GetInt(CHistogramSettings::kSelectedTreeTab), kHistogramTreeTabTasks);
    EXPECT_EQ(host.treeTabs.back(), kHistogramTreeTabTasks);
    EXPECT_EQ(window->GetResultType(), kResultFinish);
  }
  // Yes ran the analysis again; it saved no resources, so nothing could be picked.
  EXPECT_EQ(plan.reruns, 1);
}

TEST_F(HistogramWindowTest, StoredResourcesTabOpensWithThePlotTabsHidden) {
  WriteRun(true);
  auto window = Open([](DistributionGraphSettings& s) {
    s.Window().SetInt(CHistogramSettings::kSelectedTreeTab, kHistogramTreeTabResources, false);
    s.Window().SetInt(CHistogramSettings::kSelectedPlotTab, kHistogramResourcesTab, false);
    s.SetSelectedResource("ZED");
  });
  // The host starts with the plot tabs shown, so false here proves that the window asked for them
  // to be hidden.
  EXPECT_FALSE(host.plotTabsShown);
  EXPECT_EQ(host.treeTabs.front(), kHistogramTreeTabResources);
  EXPECT_EQ(window->GetResultType(), kResultResources);
  EXPECT_EQ(window->HeaderText(), "ZED - Zed crane : Resource");

  // The picker's items are sorted, and a pick names the plan's resource.
  const auto items = ResourcePickerItems(plan.results.records);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "ABE - Abe fitter");
  // The pick passes the plan's index, not the place in the sorted list. ABE was added second, so
  // its index is 1 although it is listed first; passing 0 would pick ZED.
  window->OnItemSelected(items[0].resource);
  EXPECT_EQ(window->Settings().Window().GetValue(CHistogramSettings::kSelectedResource), "ABE");
  EXPECT_EQ(window->HeaderText(), "ABE - Abe fitter : Resource");
}

// A window told to show a task opens on it, on a plot tab that can show a
// task: a stored task tab stays, the resources and the whole-plan cash flows
// give way to the last task tab (the first when that was a cash flow).
struct SetItemCase {
  const char* name;
  int treeTab;
  int plotTab;
  // The task tab remembered from before. It matters when `plotTab` cannot show a task, and the
  // first tab replaces it when it cannot show one either.
  int taskPlotTab;
  int shownTab;
  const char* header;
};

class HistogramSetItemTest : public HistogramWindowTest, public ::testing::WithParamInterface<SetItemCase> {};

TEST_P(HistogramSetItemTest, TheWindowOpensOnTheTask) {
  const SetItemCase& c = GetParam();
  WriteRun(true);
  openOn = "A10";
  auto window = Open([&c](DistributionGraphSettings& s) {
    s.Window().SetInt(CHistogramSettings::kSelectedTreeTab, c.treeTab, false);
    s.Window().SetInt(CHistogramSettings::kSelectedPlotTab, c.plotTab, false);
    s.Window().SetInt(CHistogramSettings::kSelectedTaskPlotTab, c.taskPlotTab, false);
    // A stored resource is present in each case, so the task named by `openOn` has to win over it.
    s.SetSelectedResource("ZED");
  });
  EXPECT_EQ(host.pickedTasks.front(), "A10");
  EXPECT_EQ(host.treeTabs.front(), kHistogramTreeTabTasks);
  EXPECT_TRUE(host.plotTabsShown);
  EXPECT_EQ(host.plotTabs.front(), c.shownTab);
  EXPECT_EQ(window->Settings().Window().GetInt(CHistogramSettings::kSelectedPlotTab), c.shownTab);
  EXPECT_EQ(window->HeaderText(), c.header);
  // Opening on a task moves away from the NPV tab without a question, unlike a click on that tab
  // while a task is selected.
  EXPECT_TRUE(plan.prompt.Shown().empty());
}

// The second case keeps the cost tab although the remembered tab is 0, so the stored tab goes
// first. The third falls back to the remembered cost tab, and the last, with NPV in both places,
// ends on the first tab.
INSTANTIATE_TEST_SUITE_P(
    Tabs, HistogramSetItemTest,
    ::testing::Values(
        SetItemCase{"FinishTab", kHistogramTreeTabTasks, kWindowFinishTab, 0, kWindowFinishTab,
                    "A10 - Foundations : Finish Date"},
        SetItemCase{"CostTab", kHistogramTreeTabTasks, kWindowCostTab, 0, kWindowCostTab, "A10 - Foundations : Cost"},
        SetItemCase{"Resources", kHistogramTreeTabResources, kHistogramResourcesTab, kWindowCostTab, kWindowCostTab,
                    "A10 - Foundations : Cost"},
        SetItemCase{"NpvAfterNpv", kHistogramTreeTabTasks, kHistogramNpvTab, kHistogramNpvTab, kWindowFinishTab,
                    "A10 - Foundations : Finish Date"}),
    [](const auto& param) { return CaseName(param.param.name); });

TEST_F(HistogramWindowTest, CloseAsksOnlyAfterAChangeAndYesStoresTheSettings) {
  WriteRun();
  auto window = Open();
  // `Open` has already put a settings text here. Emptied, it can only contain the settings again
  // if closing stores them.
  plan.stored.clear();
  EXPECT_TRUE(window->OnClose());
  EXPECT_TRUE(plan.prompt.Shown().empty());

  window->Settings().Tab(kWindowFinishTab).SetBool(CHistogramTabSettings::kShowHistogram, false, false);
  plan.prompt.Script(PromptResult::Cancel);
  // Cancel keeps the window open and the change pending, so the next `OnClose` asks once more.
  EXPECT_FALSE(window->OnClose());
  plan.prompt.Script(PromptResult::Yes);
  EXPECT_TRUE(window->OnClose());
  EXPECT_EQ(plan.prompt.Shown().back().text, LoadResString(kStrSaveDistributionGraphChanges));
  EXPECT_NE(plan.stored.find("HistogramSettings"), std::string::npos);
}

TEST_F(HistogramWindowTest, StoredPlotLookIsAppliedFromItsTextAndForeignTextIsIgnored) {
  WriteRun();
  PlotLook look;
  look.gridShown = false;
  look.gridColour = MakeRgb(1, 2, 3);
  // The look travels as text inside the settings, so this covers both writing and reading it. The
  // grid is switched off because it is on by default, as the second window shows.
  auto window = Open([&](DistributionGraphSettings& s) { s.SetPlotProperties(SavePlotLook(look)); });
  EXPECT_FALSE(window->Plot().Look().gridShown);
  EXPECT_EQ(window->Plot().Look().gridColour, MakeRgb(1, 2, 3));

  auto foreign = Open([](DistributionGraphSettings& s) { s.SetPlotProperties("<iPlotX version=\"4\"/>"); });
  EXPECT_TRUE(foreign->Plot().Look().gridShown);
}

TEST_F(HistogramWindowTest, ReturningToAResultTypeShowsItsItemWithoutReadingTheFileAgain) {
  WriteRun();
  auto window = Open();
  // Copied by value, because the next selection builds the series anew.
  const std::vector<double> planBars = Channel(*window, window->HistogramSeries()).y;
  window->OnItemSelected(0);
  const std::vector<double> taskBars = Channel(*window, window->HistogramSeries()).y;
  // The two items must give different bars, or the last comparison could not tell whether the task
  // or the entire plan came back.
  ASSERT_NE(taskBars, planBars);
  window->OnPlotTabChanged(kWindowCostTab);
  ASSERT_FALSE(window->HasNoData());
  // The records are gone: only what the window kept can still be shown.
  std::filesystem::resize_file(plan.results.file, 0);
  window->OnPlotTabChanged(kWindowFinishTab);
  EXPECT_FALSE(window->HasNoData());
  EXPECT_EQ(Channel(*window, window->HistogramSeries()).y, taskBars);
}

}  // namespace
}  // namespace quel
