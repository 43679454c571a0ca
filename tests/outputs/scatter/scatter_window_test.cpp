// The scatter plot window's model on results files the run writer makes
// from chosen samples: the points and their hints, titles, deterministic
// point, line placement, colours and corner labels, NPV and IRR items, the
// lock edit and drags, the statistics rows, the copied data and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/clipboard_port.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/dates/number_conversion.h"
#include "platform/drawing/text_measurer.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/string_ids.h"
#include "tests/outputs/scatter/scatter_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using K = CScatterPlotSettings;

// Shared set-up for the window tests. A test calls Write before it builds the model, because the
// constructor already checks the results file; finish and cost keep the written samples for
// comparison.
class ScatterWindowTest : public ::testing::Test {
 protected:
  ScatterWindowTest() : plan(dir.path() / "site.rsk") {}

  void Write(int n, bool withNpv = false) {
    MakeScatterSamples(n, finish, cost);
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(plan.WriteRun(finish, cost, withNpv));
  }
  // Gives a settings text to put in plan.stored before the model is built. It carries the plan's
  // own file name, so it is read as this plan's text.
  std::string StoredWith(int xType, int yType) {
    CScatterPlotSettings record(plan.planFile);
    record.SetInt(K::kXType, xType, false);
    record.SetInt(K::kYType, yType, false);
    return WriteScatterSettings(record, "");
  }

  TempDir dir;
  FixtureScatterPlan plan;
  FixedTextMeasurer measurer;
  std::vector<double> finish;
  std::vector<double> cost;
};

// Point i must be iteration i, with nothing sorted or dropped on the way from the file to the
// chart. The first, the last and one inner index are compared.
TEST_F(ScatterWindowTest, EveryIterationIsOnePointAtItsValues) {
  Write(500);
  CScatterPlotDlg model(plan, measurer);
  ASSERT_FALSE(model.IsFailed());
  model.Initialise();
  const PlotChannel& points = model.Plot().Channels()[0];
  ASSERT_EQ(points.Count(), 500u);
  for (const std::size_t i : {0u, 7u, 499u}) {
    EXPECT_DOUBLE_EQ(points.x[i], finish[i]);
    EXPECT_DOUBLE_EQ(points.y[i], cost[i]);
  }
  // The hint uses the zero-based point index as it stands.
  EXPECT_EQ(model.PointHint(7, "x"), "Iteration:7 x");
  EXPECT_EQ(model.Plot().FindAxis(kScatterXAxis)->title, "Entire Plan: Finish");
  EXPECT_EQ(model.Plot().FindAxis(kScatterYAxis)->title, "Entire Plan: Cost");
  // The deterministic point in yellow, then the two legend entries.
  ASSERT_EQ(model.Plot().Channels().size(), 4u);
  const PlotChannel& deterministic = model.Plot().Channels()[1];
  EXPECT_EQ(deterministic.title, "Deterministic Point");
  EXPECT_EQ(deterministic.PointColour(0), kScatterYellow);
  EXPECT_EQ(model.Plot().Channels()[2].title, "Inside both limits");
  EXPECT_EQ(model.Plot().Channels()[3].title, "Outside both limits");
}

// Recomputes each point's colour from the samples and the two line values: green inside both
// limits, red outside both and black inside just one.
TEST_F(ScatterWindowTest, LinesAtFiftyPercentColourTheQuadrants) {
  Write(400);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  // A second reader on the same file gives the expected line value independently of the model.
  CRiskFile x(&plan.results);
  ASSERT_TRUE(x.LoadTaskDistribution(kResultFinish, ""));
  EXPECT_DOUBLE_EQ(model.XLineValue(), x.GetPercentileValue(0.5, false, false));
  const PlotChannel& points = model.Plot().Channels()[0];
  int checked = 0;
  for (std::size_t i = 0; i < points.Count(); ++i) {
    const bool left = finish[i] <= model.XLineValue();
    const bool below = cost[i] <= model.YLineValue();
    const ColourRef want = left && below ? kScatterGreen : (left || below ? kScatterBlack : kScatterRed);
    EXPECT_EQ(points.PointColour(i), want) << i;
    checked += left && below;
  }
  // Makes sure that green points occurred at all; otherwise the loop could pass without testing
  // that colour.
  EXPECT_GT(checked, 0);
  const ScatterShares& s = model.Shares();
  const auto& labels = model.Plot().Annotations();
  EXPECT_EQ(labels[kScatterLowerLeft].text, FormatFixed(s.lowerLeft, 0) + "%");
  // The subtraction comes before the rounding. With shares of 50.4 and 20.6 the label reads 30%,
  // from 29.8, while subtracting the rounded figures would give 29%.
  EXPECT_EQ(labels[kScatterUpperLeft].text, FormatFixed(s.xShare - s.lowerLeft, 0) + "%");
  EXPECT_EQ(labels[kScatterLowerRight].text, FormatFixed(s.yShare - s.lowerLeft, 0) + "%");
  EXPECT_DOUBLE_EQ(s.upperRight, 100 - s.xShare - (s.yShare - s.lowerLeft));
  EXPECT_EQ(labels[kScatterLowerLeft].colour, kScatterGreen);
  EXPECT_EQ(labels[kScatterUpperRight].colour, kScatterRed);
}

TEST_F(ScatterWindowTest, NpvAndIrrLoadAndAreTitledByName) {
  // The file is written with NPV and IRR, and the stored settings select both before the model is
  // built.
  Write(50, true);
  plan.stored = StoredWith(kResultNpv, kResultIrr);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  ASSERT_EQ(model.PointCount(), 50u);
  // The NPV samples are a tenth of the costs, so the cost list serves as the expected value.
  EXPECT_NEAR(model.XValues()[3], cost[3] / 10, 1e-6);
  EXPECT_EQ(model.Plot().FindAxis(kScatterXAxis)->title, "Entire Plan: NPV");
  EXPECT_EQ(model.Plot().FindAxis(kScatterYAxis)->title, "Entire Plan: IRR");
}

// X could load but Y could not. A point needs both, so the model keeps no pairs at all, and the
// correlation shows N/A instead of being computed from lists of unequal length.
TEST_F(ScatterWindowTest, AnItemThatCannotLoadPlotsNoPointsAndReadsNothingPast) {
  Write(20, false);
  plan.stored = StoredWith(kResultFinish, kResultNpv);  // no NPV in the file
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  EXPECT_EQ(model.PointCount(), 0u);
  EXPECT_EQ(model.Plot().Channels()[0].Count(), 0u);
  EXPECT_EQ(model.StatisticsGrid().GetRow(5).value, "N/A");
}

// Each case sets whether a results file exists, whether the plan has changed since, and the answer
// to the question; failed is the expected outcome.
struct ScatterStatusCase {
  const char* name;
  bool write;
  bool stale;
  PromptResult answer;
  bool failed;
};

class ScatterWindowStatus : public ScatterWindowTest, public ::testing::WithParamInterface<ScatterStatusCase> {};

TEST_P(ScatterWindowStatus, ResultsCheckDecidesWhetherTheWindowOpens) {
  const ScatterStatusCase& c = GetParam();
  if (c.write) Write(10);
  // Changing the fingerprint after the run was written makes the file stale without touching it.
  if (c.stale) plan.results.fingerprint += 1;
  // The answer has to be scripted before the model exists, as the question is asked in its
  // constructor.
  plan.prompt.Script(c.answer);
  CScatterPlotDlg model(plan, measurer);
  EXPECT_EQ(model.IsFailed(), c.failed);
  // Current results open without a message. A missing file and stale results show one message
  // each, but only the stale case lets the answer decide: Yes opens the window and No does not.
  ASSERT_EQ(plan.prompt.Shown().size(), c.write && !c.stale ? 0u : 1u);
  if (c.stale) {
    EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrPlanChanged));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScatterWindowStatus,
                         ::testing::Values(ScatterStatusCase{"Current", true, false, PromptResult::Ok, false},
                                           ScatterStatusCase{"NoFile", false, false, PromptResult::Ok, true},
                                           ScatterStatusCase{"StaleYes", true, true, PromptResult::Yes, false},
                                           ScatterStatusCase{"StaleNo", true, true, PromptResult::No, true}),
                         [](const ::testing::TestParamInfo<ScatterStatusCase>& param) {
                           return std::string(param.param.name);
                         });

// Rows are addressed by position, so inserting one in the grid shifts these checks. The
// correlations are recomputed from the samples, which ties the grid to the values written and not
// just to the model's own lists.
TEST_F(ScatterWindowTest, StatisticsRowsAndCorrelations) {
  Write(300);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  const CGridRiskStat& grid = model.StatisticsGrid();
  ASSERT_EQ(grid.GetRowCount(), 13);
  EXPECT_EQ(grid.GetRow(2).value, "300");
  EXPECT_EQ(grid.GetRow(5).value, Format("%.1f%%", ProductMomentCorrelation(finish, cost, finish.size()) * 100));
  EXPECT_EQ(grid.GetRow(6).value, Format("%.1f%%", RankCorrelation(finish, cost) * 100));
  EXPECT_EQ(grid.GetRow(11).value, FormatFixed(model.Shares().lowerLeft, 0) + "%");
}

// A single pair has no spread, so a correlation would divide zero by zero; both rows must show
// N/A.
TEST_F(ScatterWindowTest, OneIterationShowsNoCorrelation) {
  Write(1);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  EXPECT_EQ(model.StatisticsGrid().GetRow(5).value, "N/A");
  EXPECT_EQ(model.StatisticsGrid().GetRow(6).value, "N/A");
}

TEST_F(ScatterWindowTest, LockEditTakesWholeNumbersFromOneToAHundred) {
  Write(100);
  CScatterPlotSettings record(plan.planFile);
  // A fractional lock can come from a stored text although the edit shows whole numbers. 33.6
  // becomes 34 in the edit and in the settings.
  record.SetDouble(K::kLockXYPercVal, 33.6, false);
  plan.stored = WriteScatterSettings(record, "");
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  // What the edit shows becomes the lock, and counts as a change.
  EXPECT_EQ(model.LockValueText(), "34");
  EXPECT_DOUBLE_EQ(model.Settings().GetDouble(K::kLockXYPercVal), 34);
  EXPECT_EQ(model.Settings().m_bChanged, 1);
  model.Settings().m_bChanged = 0;
  // Above the range, not a number, below the range and empty: each must leave both the lock of 34
  // and the cleared change flag alone.
  for (const char* refused : {"150", "abc", "0", ""}) {
    model.OnLockValueChange(refused);
    EXPECT_DOUBLE_EQ(model.Settings().GetDouble(K::kLockXYPercVal), 34) << refused;
    EXPECT_EQ(model.Settings().m_bChanged, 0) << refused;
  }
}

// Plays a drag as the chart reports it: mouse down, the limit's value altered directly, then the
// move call, which may correct that value and shift the other line.
TEST_F(ScatterWindowTest, LockedDragsHoldTheLowerLeftShare) {
  Write(200);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  model.OnLockQuadrant(true);
  model.OnLockValueChange("30");
  CRiskFile x(&plan.results);
  ASSERT_TRUE(x.LoadTaskDistribution(kResultFinish, ""));
  // Dragging X below the lock share puts it back at the lock's value.
  model.OnHighlighterMouseDown(kScatterXLine);
  // With only 5 percent to the left of X, no Y line could keep 30 percent in the lower left, so
  // the move puts X back at its 30 percent value.
  model.Plot().Limits()[kScatterXLine].value = x.GetPercentileValue(0.05, false, false);
  model.OnHighlighterMoved(kScatterXLine);
  EXPECT_DOUBLE_EQ(model.XLineValue(), x.GetPercentileValue(0.30, false, false));
  // Dragging it higher moves the Y line to the table's percentage.
  model.Plot().Limits()[kScatterXLine].value = x.GetPercentileValue(0.80, false, false);
  model.OnHighlighterMoved(kScatterXLine);
  CRiskFile y(&plan.results);
  ASSERT_TRUE(y.LoadTaskDistribution(kResultCost, ""));
  ScatterQuadrants sets;
  // A Y line at 1e300 lies above every cost, so this call serves to find the share left of X
  // alone.
  ComputeScatterQuadrants(finish, cost, model.XLineValue(), 1e300, sets);
  // The table is keyed by whole percentages and the share is cut, not rounded, to find its key;
  // with 200 iterations a share of 80.5 looks up 80.
  const int xShare = static_cast<int>(ComputeScatterShares(sets, finish.size()).xShare);
  const int want = model.LockTables().xToY.at(xShare);
  EXPECT_DOUBLE_EQ(model.YLineValue(), y.GetPercentileValue(want / 100.0, false, false));
  // The corner labels followed; the points change on release.
  const std::vector<ColourRef> before = model.Plot().Channels()[0].pointColours;
  // The colours were copied after the moves and before the release, so a difference here can come
  // only from the mouse-up call.
  model.OnHighlighterMouseUp(kScatterXLine);
  EXPECT_NE(model.Plot().Channels()[0].pointColours, before);
}

TEST_F(ScatterWindowTest, TypedPercentagesOutsideTheRangeLeaveTheLines) {
  Write(50);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  const double x = model.XLineValue();
  // Each pair has one good and one bad entry. One bad entry refuses the whole call, even when the
  // X percentage itself is valid, as in 50 and -1.
  for (const auto& [a, b] : {std::pair{"101", "50"}, std::pair{"50", "-1"}, std::pair{"abc", "50"}}) {
    EXPECT_FALSE(model.OnSetTo(a, b));
    EXPECT_DOUBLE_EQ(model.XLineValue(), x);
  }
  // A valid pair shows that the refusals above did not come from a call that never moves anything.
  EXPECT_TRUE(model.OnSetTo("90", "10"));
  EXPECT_NE(model.XLineValue(), x);
}

// Keeps the last text set and ignores the byte formats, which is enough to inspect a text copy.
class ScatterRecordingClipboard final : public ClipboardPort {
 public:
  bool IsOffered(int) const override { return false; }
  std::vector<unsigned char> GetBytes(int) const override { return {}; }
  void SetBytes(int, std::vector<unsigned char>) override {}
  std::string GetText() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

TEST_F(ScatterWindowTest, CopiedGraphDataHasOneLinePerIteration) {
  Write(500);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  ScatterRecordingClipboard clipboard;
  model.CopyGraphData(clipboard);
  std::size_t lines = 0;
  // The search resumes 2 characters on, past the line end just found. It counts line ends, so the
  // last iteration must have one too for the total to reach 500.
  for (std::size_t at = clipboard.text.find("\r\n"); at != std::string::npos; at = clipboard.text.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 500u);
  CRiskFile reader(&plan.results);
  ASSERT_TRUE(reader.LoadTaskDistribution(kResultFinish, ""));
  const std::string first = clipboard.text.substr(0, clipboard.text.find("\r\n"));
  // The first column is the X value in the reader's display format, not the raw number; the tab
  // ends it.
  EXPECT_EQ(first.substr(0, first.find('\t')), reader.FormatValue(finish[0], kResultFinish));
}

// Moving a line is not a settings change, so the first model closes without asking. Switching the
// lock on is one, so the second model asks.
TEST_F(ScatterWindowTest, ClosingAsksOnlyAfterSettingsChanged) {
  Write(60);
  {
    CScatterPlotDlg model(plan, measurer);
    model.Initialise();
    model.OnHighlighterMouseDown(kScatterYLine);
    model.Plot().Limits()[kScatterYLine].value = model.YLineValue() * 1.01;
    model.OnHighlighterMoved(kScatterYLine);
    model.OnHighlighterMouseUp(kScatterYLine);
    EXPECT_TRUE(model.OnClose(false, false));
    EXPECT_TRUE(plan.prompt.Shown().empty());
  }
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  model.OnLockQuadrant(true);
  // The answer must be waiting before OnClose asks its question.
  plan.prompt.Script(PromptResult::Yes);
  EXPECT_TRUE(model.OnClose(true, false));
  // Both models share this prompt, so a count of one also confirms that the first close asked
  // nothing.
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrSaveScatterPlotChanges));
  // The default file holds the plan's text byte for byte.
  std::string file;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(plan.DefaultSettingsFile(), file, error));
  EXPECT_EQ(file, plan.stored);
  EXPECT_NE(plan.stored.find("<LockXYPerc>true</LockXYPerc>"), std::string::npos);
}

// ---- View and format ----

TEST_F(ScatterWindowTest, TotalAddsTheActualCostToEveryPointAndTheDeterministicPoint) {
  // The actual cost is set before the run is written, so the plan already holds it when the model
  // loads.
  const int task = plan.results.AddTask("A1", "Foundations");
  plan.results.Task(task).ActualCost = 250;
  Write(80);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  ASSERT_FALSE(model.ShowsTotals());
  // A copy, because the model's list changes with the switch and is compared again at the end.
  const std::vector<double> remaining = model.YValues();
  ASSERT_EQ(remaining, cost);
  const double deterministic = model.YDeterministic();

  // Adds 250 to the cost values, the deterministic cost and the points already on the chart. The
  // switch sets the plan's own option, so it lasts beyond this window.
  model.OnViewTotals(true);
  EXPECT_TRUE(model.ShowsTotals());
  EXPECT_TRUE(plan.results.options.addActuals);
  ASSERT_EQ(model.YValues().size(), cost.size());
  for (std::size_t i = 0; i < cost.size(); ++i) EXPECT_DOUBLE_EQ(model.YValues()[i], cost[i] + 250) << i;
  // A finish date has no actual part.
  EXPECT_EQ(model.XValues(), finish);
  EXPECT_DOUBLE_EQ(model.YDeterministic(), deterministic + 250);
  const PlotChannel& point = model.Plot().Channels()[1];
  ASSERT_EQ(point.Count(), 1u);
  EXPECT_DOUBLE_EQ(point.y[0], deterministic + 250);
  EXPECT_DOUBLE_EQ(model.Plot().Channels()[0].y[3], cost[3] + 250);
  // The flag is the plan's, not one of the window's settings.
  EXPECT_EQ(model.Settings().m_bChanged, 0);

  model.OnViewTotals(false);
  EXPECT_FALSE(plan.results.options.addActuals);
  // Exact equality: switching back must restore the original values with no remainder of the 250.
  EXPECT_EQ(model.YValues(), remaining);
}

TEST_F(ScatterWindowTest, ResetReturnsToTheBuiltInSettingsAndLookWithoutStoring) {
  Write(60);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  // Swaps the two values, turns the lock on and changes a colour, so the reset has settings as
  // well as chart look to undo.
  ScatterDataChoice choice = model.DataChoice();
  choice.x.type = kResultCost;
  choice.y.type = kResultFinish;
  choice.lock = true;
  choice.lockValue = 30;
  model.OnScatterPlotData(choice);
  model.Plot().Look().gridColour = MakeRgb(1, 2, 3);
  ASSERT_EQ(model.Settings().m_bChanged, 1);
  ASSERT_EQ(model.Plot().FindAxis(kScatterXAxis)->title, "Entire Plan: Cost");

  model.OnResetFormatting();
  // The reset clears the flag that the choices above had set, so closing afterwards has nothing to
  // ask about.
  EXPECT_EQ(model.Settings().m_bChanged, 0);
  EXPECT_EQ(model.Settings().GetInt(K::kXType), kResultFinish);
  EXPECT_EQ(model.Settings().GetInt(K::kYType), kResultCost);
  EXPECT_FALSE(model.IsLocked());
  EXPECT_EQ(model.Plot().FindAxis(kScatterXAxis)->title, "Entire Plan: Finish");
  EXPECT_EQ(model.Plot().FindAxis(kScatterYAxis)->title, "Entire Plan: Cost");
  EXPECT_EQ(model.Plot().Look().gridColour, MakeRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(model.XValues(), finish);
  // Both lines are back and draggable, and the corners carry their labels.
  ASSERT_EQ(model.Plot().Limits().size(), 2u);
  EXPECT_TRUE(model.Plot().Limits()[kScatterXLine].draggable);
  EXPECT_EQ(model.Plot().Annotations().size(), 4u);
  // The reset works on the window's copy; the plan's stored text is not written.
  EXPECT_EQ(plan.stores, 0);
  // Nothing changed since the reset: the close box does not ask.
  EXPECT_TRUE(model.OnClose(false, false));
  EXPECT_TRUE(plan.prompt.Shown().empty());
}

TEST_F(ScatterWindowTest, StatisticsFontIsStoredAndUsedByTheGrid) {
  Write(40);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  CRiskStatFormatState format = model.StatisticsFormat();
  EXPECT_TRUE(format.autoGridFont);
  // Giving back what it shows changes nothing.
  model.SetStatisticsFormat(format);
  EXPECT_EQ(model.Settings().m_bChanged, 0);

  format.autoGridFont = false;
  format.gridFont.lfFaceName = "Courier New";
  // A negative lfHeight asks for a character height of 17 pixels rather than a cell height.
  format.gridFont.lfHeight = -17;
  model.SetStatisticsFormat(format);
  EXPECT_EQ(model.Settings().m_bChanged, 1);
  EXPECT_EQ(model.StatisticsGrid().GetFont().lfFaceName, "Courier New");
  EXPECT_EQ(model.StatisticsGrid().GetFont().lfHeight, -17);
  EXPECT_FALSE(model.StatisticsFormat().autoGridFont);
  EXPECT_EQ(model.StatisticsFormat().gridFont.lfFaceName, "Courier New");
  EXPECT_NE(model.BuildSettingsXml().find("<AutoGridFont>false</AutoGridFont>"), std::string::npos);
}

// Labels are placed in percent of the data area, so the fixed pixel distances must be converted
// for the current size: 30 of 600 is 5 percent across and 10 of 400 is 2.5 percent up. The
// opposite edges give 95 and 97.5.
TEST_F(ScatterWindowTest, CornerLabelsStandThirtyAndTenPixelsInFromTheDataAreasEdges) {
  Write(40);
  CScatterPlotDlg model(plan, measurer);
  model.Initialise();
  model.SetDataAreaSize(600, 400);
  const auto& labels = model.Plot().Annotations();
  ASSERT_EQ(labels.size(), 4u);
  const struct {
    ScatterCorner corner;
    double x, y;
  } kPlaces[] = {{kScatterLowerLeft, 5, 2.5},
                 {kScatterUpperRight, 95, 97.5},
                 {kScatterUpperLeft, 5, 97.5},
                 {kScatterLowerRight, 95, 2.5}};
  for (const auto& place : kPlaces) {
    // Annotations are indexed by corner, so their order in the chart must match the values of
    // ScatterCorner.
    const PlotAnnotation& label = labels[static_cast<std::size_t>(place.corner)];
    EXPECT_DOUBLE_EQ(label.x[0], place.x) << place.corner;
    EXPECT_DOUBLE_EQ(label.y[0], place.y) << place.corner;
  }
  // Reloading the items keeps the places.
  model.LoadPlotData();
  // LoadPlotData has to use the last size it was given, as no new size call follows it here.
  EXPECT_DOUBLE_EQ(model.Plot().Annotations()[kScatterUpperRight].x[0], 95);
}

}  // namespace
}  // namespace quel
