// The analyzer's properties element in full, its highlighters on the chart
// and in the grid, the click marker, annotations, copies and imports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/tokens.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "platform/widgets/progress_window.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/outputs/distribution_analyzer/analyzer_test_data.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"

namespace quel {
namespace {

// Ten iterations 1000..1900 in steps of 100.
const Kept kKeptTenCosts{"Cost", {"1000", "1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900"},
                         {}, {}, {}};
const Kept kKeptTenCostsLater{"Cost", {"2000", "2100", "2200", "2300", "2400", "2500", "2600", "2700", "2800", "2900"},
                              {}, {}, {}};

CHighlighter& HighlighterAt(CDistrAnalyzerDlg& model, double percentile, int type = HL_ARROW) {
  CHighlighter& h = model.Highlighters().AddNew();
  h.SetInt(CHighlighter::kEHLType, type, true);
  h.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, true);
  h.SetDouble(CHighlighter::kDPercentile, percentile, true);
  return h;
}

// Removes every highlighter but the one given.
void KeepOnly(CDistrAnalyzerDlg& model, const std::string& id) {
  std::vector<std::string> others;
  CHighlighterCollection& all = model.Highlighters();
  for (int i = 0; i < all.GetCount(); ++i)
    if (all.GetAt(i).GetId() != id) others.push_back(all.GetAt(i).GetId());
  for (const std::string& other : others) all.RemoveById(other);
}

std::vector<const PlotAnnotation*> AnnotationsOf(const CDistrAnalyzerDlg& model, PlotAnnotationKind kind) {
  std::vector<const PlotAnnotation*> found;
  for (const PlotAnnotation& a : model.Plot().Annotations())
    if (a.kind == kind) found.push_back(&a);
  return found;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

TEST_F(DistrAnalyzerTest, DefaultPropertiesWithoutElementOrCustomFile) {
  const auto model = Open({kKeptCostA});
  const CDistrAnalyzerSettings& settings = model->Settings();
  EXPECT_EQ(settings.title, "Distribution Analyzer");
  EXPECT_TRUE(settings.showSCurves);
  EXPECT_FALSE(settings.showHistograms);
  EXPECT_FALSE(settings.histogramAsTrace);
  EXPECT_DOUBLE_EQ(settings.plotVertProportion, 0.7);
  EXPECT_EQ(model->Highlighters().GetCount(), 4);
  ASSERT_EQ(model->Columns().size(), 6u);
  EXPECT_TRUE(model->Columns()[1].IsHighlighter());
  EXPECT_EQ(model->Highlighters().FindById(model->Columns()[1].highlighterId)->GetColour(CHighlighter::kRgbLineColour),
            MakeRgb(255, 255, 0));
  EXPECT_EQ(model->Columns()[5].highlighterId, model->Highlighters().FindDynamic()->GetId());
  EXPECT_TRUE(model->Annotations().empty());
  // The default dynamic arrow stays hidden until a click places it.
  for (std::size_t t = 0; t < model->Tabs().size(); ++t)
    EXPECT_FALSE(model->Highlighters().FindDynamic()->IsShownInTab(static_cast<int>(t))) << t;
  EXPECT_FALSE(model->Grid().rows.back().switches.back().second);
}

TEST_F(DistrAnalyzerTest, CustomPropertiesFileServesWhenTheDocumentHasNone) {
  std::ofstream(dir.path() / "DistrAnalyzerCustomProperties.xml")
      << "<Anything><Settings><Title>House look</Title><ShowHistograms>true</ShowHistograms></Settings></Anything>";
  const auto model = Open({kKeptCostA});
  EXPECT_EQ(model->Settings().title, "House look");
  EXPECT_TRUE(model->Settings().showHistograms);
  // The document's own element wins over the file.
  const auto own = Open({kKeptCostA}, "<Dialog_Properties><Settings><Title>Mine</Title></Settings></Dialog_Properties>");
  EXPECT_EQ(own->Settings().title, "Mine");
}

TEST_F(DistrAnalyzerTest, HighlightersWithoutColumnsGetTheDefaultColumnsWithoutTheYellowOne) {
  const std::string properties =
      "<Dialog_Properties><Highlighters><Highlighter><EHLType>0</EHLType><EHLValue>2</EHLValue>"
      "<DPercentile>90.000000</DPercentile><StrUniqueId>{A}</StrUniqueId></Highlighter></Highlighters>"
      "</Dialog_Properties>";
  const auto model = Open({kKeptCostA}, properties);
  // The dynamic arrow is added, unnamed.
  ASSERT_EQ(model->Highlighters().GetCount(), 2);
  const CHighlighter* dynamic = model->Highlighters().FindDynamic();
  ASSERT_NE(dynamic, nullptr);
  EXPECT_EQ(dynamic->GetValue(CHighlighter::kStrName), "");
  ASSERT_EQ(model->Columns().size(), 5u);
  EXPECT_EQ(model->Columns()[0], DistrAnalyzerColumn::Statistic(kAnalyzerStatDeterministicValue));
  EXPECT_EQ(model->Columns()[3], DistrAnalyzerColumn::Statistic(kAnalyzerStatMean));
  EXPECT_EQ(model->Columns()[4].highlighterId, dynamic->GetId());
}

TEST_F(DistrAnalyzerTest, PropertiesSurviveASaveAndReload) {
  std::vector<std::string> headers;
  {
    const auto model = Open({kKeptCostA, kKeptDuration});
    model->Columns() = {DistrAnalyzerColumn::Statistic(3), DistrAnalyzerColumn::Statistic(3),
                        DistrAnalyzerColumn::Highlighter(model->Highlighters().FindDynamic()->GetId())};
    model->AddAnnotation("first line\r\nsecond <CRLF> line");
    model->Settings().title = "Compared";
    model->RebuildChart();
    headers = model->Grid().headers;
    ASSERT_TRUE(model->SaveToDataFile());
  }
  CDistrAnalyzerDlg reopened(nullptr, file, false);
  reopened.Initialise();
  EXPECT_EQ(reopened.Settings().title, "Compared");
  EXPECT_EQ(reopened.Grid().headers, headers);
  EXPECT_EQ(headers[2], "Median");
  EXPECT_EQ(headers[3], "Median");
  ASSERT_EQ(reopened.Annotations().size(), 1u);
  // Line breaks come back, and so does a literal marker, as a break.
  EXPECT_EQ(reopened.Annotations()[0].text, "first line\r\nsecond \r\n line");
  EXPECT_EQ(reopened.Annotations()[0].tab, reopened.Tabs()[0]);
}

TEST_F(DistrAnalyzerTest, AnOpenNamingOnlyCostKeepsTheOtherWidths) {
  const auto model = Open({kKeptCostA, kKeptDuration});
  double duration = -5;
  ASSERT_TRUE(model->Settings().FindBarWidth("Duration", duration));
  const std::filesystem::path other = dir.path() / "other.disx";
  std::ofstream(other) << "<Distribution_Analyzer><Dialog_Properties><DistrTypes><DistrType><Type>Cost</Type>"
                          "<BarWidth>250.000000</BarWidth></DistrType></DistrTypes></Dialog_Properties>"
                          "</Distribution_Analyzer>";
  ASSERT_TRUE(model->Open(other));
  double width = 0;
  ASSERT_TRUE(model->Settings().FindBarWidth("Cost", width));
  EXPECT_DOUBLE_EQ(width, 250);
  ASSERT_TRUE(model->Settings().FindBarWidth("Duration", width));
  EXPECT_DOUBLE_EQ(width, duration);
}

TEST_F(DistrAnalyzerTest, HighlighterFlagsStayWithTheirTabWhenANewTypeArrives) {
  std::string hiddenOnCost;
  {
    const auto model = Open({kKeptCostA, kKeptDuration});
    const int cost = ActiveTabOf(*model, "Cost");
    model->OnActiveTabChanged(cost);
    CHighlighter& h = HighlighterAt(*model, 80);
    hiddenOnCost = h.GetId();
    model->OnHighlighterShownChanged(hiddenOnCost, false);
    ASSERT_TRUE(model->SaveToDataFile());
  }
  CXmlDocumentWrapper data;
  ASSERT_TRUE(LoadAnalyzerDocument(file, data));
  CXmlDocumentWrapper extra;
  ASSERT_TRUE(extra.LoadXml(KeptXml(kKeptFinish, 7)));
  data.GetRoot().FindNode("Distributions").InsertCopy(0, extra.GetRoot());
  ASSERT_TRUE(data.Save(file));
  CDistrAnalyzerDlg reopened(nullptr, file, false);
  reopened.Initialise();
  // Finish Date now stands first: Cost moved from tab 1 to tab 2.
  ASSERT_EQ(reopened.Tabs(), (std::vector<std::string>{"Finish Date", "Duration", "Cost", "All"}));
  const CHighlighter* h = reopened.Highlighters().FindById(hiddenOnCost);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->IsShownInTab(2));
  EXPECT_TRUE(h->IsShownInTab(0));
  EXPECT_TRUE(h->IsShownInTab(1));
}

TEST_F(DistrAnalyzerTest, AxisClickMovesHidesAndShowsTheDynamicArrow) {
  const auto model = Open({kKeptTenCosts});
  const std::size_t axis = model->Plot().AxisIndex(*model->Plot().FindAxis(kAnalyzerCumulativeAxis));
  CHighlighter* dynamic = model->Highlighters().FindDynamic();
  const int tab = model->ActiveTab();
  struct Step {
    double value;
    double percentile;
    bool shown;
  };
  for (const Step& step : {Step{0.62, 60, true}, Step{0.61, 60, false}, Step{0.6, 60, true}, Step{1.3, 100, true}}) {
    EXPECT_TRUE(model->OnChartAxisClick(axis, true, step.value)) << step.value;
    EXPECT_DOUBLE_EQ(dynamic->GetDouble(CHighlighter::kDPercentile), step.percentile) << step.value;
    EXPECT_EQ(dynamic->IsShownInTab(tab), step.shown) << step.value;
  }
  // The right button, another axis, or no dynamic arrow change nothing.
  EXPECT_FALSE(model->OnChartAxisClick(axis, false, 0.3));
  EXPECT_FALSE(model->OnChartAxisClick(0, true, 0.3));
  model->Highlighters().RemoveById(dynamic->GetId());
  EXPECT_FALSE(model->OnChartAxisClick(axis, true, 0.3));
}

TEST_F(DistrAnalyzerTest, ArrowsDrawOnTheCurvesOnly) {
  const auto model = Open({kKeptTenCosts});
  CHighlighter& h = HighlighterAt(*model, 80);
  KeepOnly(*model, h.GetId());
  model->RedrawHighlighters();
  const auto lines = AnnotationsOf(*model, PlotAnnotationKind::line);
  ASSERT_EQ(lines.size(), 2u);
  const double x = model->GetPercentileValue(model->Entries()[0], 0.8);
  const double left = model->Plot().FindAxis(model->Plot().Channels()[0].xAxis)->min;
  EXPECT_EQ(lines[0]->x, (std::vector<double>{x, left}));
  EXPECT_EQ(lines[0]->y, (std::vector<double>{0.8, 0.8}));
  EXPECT_EQ(lines[1]->x, (std::vector<double>{x, x}));
  EXPECT_EQ(lines[1]->y, (std::vector<double>{0.0, 0.8}));
  EXPECT_EQ(AnnotationsOf(*model, PlotAnnotationKind::polygon).size(), 1u);

  model->Settings().showSCurves = false;
  model->RedrawHighlighters();
  EXPECT_TRUE(model->Plot().Annotations().empty());

  // Unticking the only distribution takes its arrows away at once.
  model->Settings().showSCurves = true;
  model->RedrawHighlighters();
  model->OnDistributionShownChanged(0, false);
  EXPECT_TRUE(model->Plot().Annotations().empty());
}

TEST_F(DistrAnalyzerTest, AllJoinsTwoDistributionsWithOneVariationConnector) {
  const auto model = Open({kKeptTenCosts, kKeptTenCostsLater});
  CHighlighter& h = HighlighterAt(*model, 80);
  KeepOnly(*model, h.GetId());
  model->OnActiveTabChanged(ActiveTabOf(*model, "All"));
  const auto texts = AnnotationsOf(*model, PlotAnnotationKind::text);
  ASSERT_EQ(texts.size(), 1u);
  const double a = model->GetPercentileValue(model->Entries()[0], 0.8);
  const double b = model->GetPercentileValue(model->Entries()[1], 0.8);
  EXPECT_EQ(texts[0]->text, " Variation: " + model->FormatKindValue(b - a, kAnalyzerKindMoney, true) + " ");
  // Four arrow lines and the connector.
  const auto lines = AnnotationsOf(*model, PlotAnnotationKind::line);
  ASSERT_EQ(lines.size(), 5u);
  const double above = lines.back()->y[0] - 0.8;
  EXPECT_GT(above, 0);

  // Near the top the connector runs twice as far below the points.
  h.SetDouble(CHighlighter::kDPercentile, 95, true);
  model->RedrawHighlighters();
  const auto low = AnnotationsOf(*model, PlotAnnotationKind::line);
  EXPECT_NEAR(low.back()->y[0] - 0.95, -2 * above, 1e-9);

  model->OnActiveTabChanged(ActiveTabOf(*model, "Cost"));
  EXPECT_TRUE(AnnotationsOf(*model, PlotAnnotationKind::text).empty());
}

TEST_F(DistrAnalyzerTest, NoVariationBetweenValuesOfDifferentKinds) {
  const auto model = Open({kKeptTenCosts, kKeptFinish, kKeptTenCostsLater});
  CHighlighter& h = HighlighterAt(*model, 80);
  KeepOnly(*model, h.GetId());
  model->OnActiveTabChanged(ActiveTabOf(*model, "All"));
  // The two costs are joined; the finish date is not.
  const auto texts = AnnotationsOf(*model, PlotAnnotationKind::text);
  ASSERT_EQ(texts.size(), 1u);
  const double a = model->GetPercentileValue(model->Entries()[0], 0.8);
  const double b = model->GetPercentileValue(model->Entries()[2], 0.8);
  EXPECT_EQ(texts[0]->text, " Variation: " + model->FormatKindValue(b - a, kAnalyzerKindMoney, true) + " ");
}

TEST_F(DistrAnalyzerTest, RangeShowsABandAndItsDifferenceAtTheTop) {
  Kept kept = kKeptTenCosts;
  kept.deterministic = "1250";
  const auto model = Open({kept});
  CHighlighter& h = HighlighterAt(*model, 80, HL_SHADE);
  h.SetInt(CHighlighter::kEHLValue, HL_DETERMINISTIC, true);
  h.SetInt(CHighlighter::kEHLValue2, HL_PERCENTILE, true);
  h.SetDouble(CHighlighter::kDPercentile2, 80, true);
  KeepOnly(*model, h.GetId());
  model->RedrawHighlighters();
  ASSERT_EQ(model->Plot().Bands().size(), 1u);
  const double p80 = model->GetPercentileValue(model->Entries()[0], 0.8);
  EXPECT_DOUBLE_EQ(model->Plot().Bands()[0].from, 1250);
  EXPECT_DOUBLE_EQ(model->Plot().Bands()[0].to, p80);
  const auto texts = AnnotationsOf(*model, PlotAnnotationKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->reference, PlotReference::percent);
  EXPECT_DOUBLE_EQ(texts[0]->y[0], 97);
  EXPECT_EQ(texts[0]->text, model->FormatKindValue(1250 - p80, kAnalyzerKindMoney, true));
}

TEST_F(DistrAnalyzerTest, HighlighterCellsAndHeaders) {
  struct Case {
    const char* deterministic;
    const char* text;
  };
  for (const Case& c : {Case{"500", "<1%"}, Case{"5000", "100%"}}) {
    Kept kept = kKeptTenCosts;
    kept.deterministic = c.deterministic;
    const auto model = Open({kept});
    // The default yellow arrow's column.
    EXPECT_EQ(model->Grid().headers[3], "Deterministic probability");
    EXPECT_EQ(model->Grid().rows[0].cells[3], c.text) << c.deterministic;
  }
  const auto model = Open({kKeptTenCosts});
  CHighlighter* dynamic = model->Highlighters().FindDynamic();
  dynamic->SetDouble(CHighlighter::kDPercentile, 80, true);
  model->FillGrid();
  EXPECT_EQ(model->Grid().headers.back(), "Selected: 80%");
  EXPECT_EQ(model->Grid().rows[0].cells.back(),
            model->FormatKindValue(model->GetPercentileValue(model->Entries()[0], 0.8), kAnalyzerKindMoney, false));
  // A percentage above 100 reads as 100.
  dynamic->SetDouble(CHighlighter::kDPercentile, 120, true);
  EXPECT_EQ(model->GetHighlighterCellText(*dynamic, model->Entries()[0]), model->FormatKindValue(1900, kAnalyzerKindMoney, false));
  // The last row holds the switches of the highlighter columns.
  ASSERT_EQ(model->Grid().rows.back().switches.size(), 2u);
  EXPECT_EQ(model->Grid().rows.back().switches[0].first, 3u);
}

TEST_F(DistrAnalyzerTest, BaselineRangeOnAFinishDateWithoutBaselineIsADash) {
  const auto model = Open({kKeptFinish});
  CHighlighter& h = HighlighterAt(*model, 80, HL_SHADE);
  h.SetInt(CHighlighter::kEHLValue, HL_BASELINE, true);
  EXPECT_EQ(model->GetHighlighterCellText(h, model->Entries()[0]), "-");
}

TEST_F(DistrAnalyzerTest, CopiesOfPercentilesAndTable) {
  const auto model = Open({kKeptTenCosts, kKeptFinish});
  const std::string percentiles = model->PercentilesText();
  EXPECT_EQ(LineCount(percentiles), 22);
  EXPECT_EQ(GetToken(percentiles, 0, '\n'), "\tPlan 0 - T1 - Task - Cost\tPlan 1 - T1 - Task - Finish Date\r");
  EXPECT_EQ(GetToken(percentiles, 1, '\n'), "0.00\t1000.00\t01/03/24\r");
  EXPECT_EQ(GetToken(percentiles, 21, '\n').substr(0, 5), "1.00\t");

  model->OnActiveTabChanged(ActiveTabOf(*model, "Cost"));
  const std::string table = model->TableDataText();
  ASSERT_EQ(LineCount(table), 2);
  EXPECT_EQ(GetToken(table, 0, '\n').rfind("\tDeterministic Value\t", 0), 0u);
  EXPECT_EQ(GetToken(table, 1, '\n').rfind("Plan 0 - T1 - Task - Cost\t", 0), 0u);

  const auto empty = Open({});
  const std::string none = empty->PercentilesText();
  EXPECT_EQ(LineCount(none), 22);
  EXPECT_EQ(GetToken(none, 0, '\n'), "\r");
  EXPECT_EQ(GetToken(none, 21, '\n'), "1.00");
}

TEST_F(DistrAnalyzerTest, ResetKeepsColumnsHighlightersAndAnnotations) {
  const auto model = Open({kKeptCostA});
  model->Settings().title = "Mine";
  model->Settings().showHistograms = true;
  model->Columns() = {DistrAnalyzerColumn::Statistic(4)};
  model->AddAnnotation("note");
  const int highlighters = model->Highlighters().GetCount();
  model->ResetFormatting();
  EXPECT_EQ(model->Settings().title, "Distribution Analyzer");
  EXPECT_FALSE(model->Settings().showHistograms);
  EXPECT_EQ(model->Columns(), (std::vector<DistrAnalyzerColumn>{DistrAnalyzerColumn::Statistic(4)}));
  EXPECT_EQ(model->Annotations().size(), 1u);
  EXPECT_EQ(model->Highlighters().GetCount(), highlighters);
}

TEST_F(DistrAnalyzerTest, AnnotationsAreAddedEditedAndRemovedOnTheirTab) {
  const auto model = Open({kKeptCostA});
  for (const char* text : {"one", "two", "three"}) model->AddAnnotation(text);
  model->RedrawHighlighters();
  EXPECT_EQ(AnnotationsOf(*model, PlotAnnotationKind::text).size(), 3u);
  // A drag on the chart is kept.
  for (PlotAnnotation& shown : model->Plot().Annotations())
    if (shown.text == "two") shown.x[0] = 20;
  model->RebuildChart();
  EXPECT_DOUBLE_EQ(model->Annotations()[1].xPos, 20);

  model->EditAnnotation(0, "first");
  EXPECT_EQ(model->Annotations()[0].text, "first");
  model->RemoveAnnotation(0);
  ASSERT_EQ(model->Annotations().size(), 2u);
  EXPECT_EQ(model->Annotations()[0].text, "three");
  EXPECT_EQ(model->Annotations()[1].text, "two");
  EXPECT_EQ(AnnotationsOf(*model, PlotAnnotationKind::text).size(), 2u);
  // Another tab shows none of them.
  model->OnActiveTabChanged(ActiveTabOf(*model, "All"));
  EXPECT_TRUE(AnnotationsOf(*model, PlotAnnotationKind::text).empty());
}

TEST_F(DistrAnalyzerTest, DimensionLineHasAHeadAtEachEnd) {
  const auto model = Open({kKeptTenCosts});
  model->Plot().Annotations().clear();
  const std::string channel = model->Plot().Channels()[0].name;
  model->AddDimensionLine(1200, 0.5, 1600, 0.5, channel);
  const auto heads = AnnotationsOf(*model, PlotAnnotationKind::polygon);
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_DOUBLE_EQ(heads[0]->x[0], 1200);
  EXPECT_GT(heads[0]->x[1], 1200);
  EXPECT_DOUBLE_EQ(heads[1]->x[0], 1600);
  EXPECT_LT(heads[1]->x[1], 1600);
  EXPECT_EQ(heads[0]->colour, MakeRgb(128, 128, 128));
}

class AnalyzerImportTest : public DistrAnalyzerTest {
 protected:
  AnalyzerImportTest() : plan(dir.path() / "plan.rsk") {
    plan.AddTask("T1", "Design");
    plan.options.iterations = 20;
    EXPECT_TRUE(WriteResultsRun(plan, 20, [this](int i) {
      CTask& design = plan.Task(0);
      design.RemainingDuration = 3 + i % 4;
      design.Start = 2;
      design.Finish = design.Start + design.RemainingDuration;
      design.RemainingCost = 100.0 + i;
    }));
  }
  FixtureResultsPlan plan;
};

TEST_F(AnalyzerImportTest, ImportAddsTheResultAndSkipsWhatThePlanLacks) {
  const auto model = Open({kKeptCostA});
  EXPECT_TRUE(model->ImportDistribution(plan, kResultCost, "T1"));
  EXPECT_FALSE(model->ImportDistribution(plan, kResultCost, "T9"));
  EXPECT_FALSE(model->ImportDistribution(plan, kResultResources, "T1"));
  model->ReloadAfterImport();
  ASSERT_EQ(model->Entries().size(), 2u);
  EXPECT_EQ(model->Entries()[0].type, "Cost");
  EXPECT_EQ(model->Entries()[0].results->GetIterationTotal(), 20);
  EXPECT_DOUBLE_EQ(model->Entries()[0].results->GetMinimum(), 100);
}

TEST_F(AnalyzerImportTest, ImportDataTakesNpvAndIrrOncePerPlanWhateverTheTasks) {
  const auto model = Open({});
  AnalyzerImportChoice choice;
  choice.plans = {&plan};
  choice.types = {kResultNpv, kResultCost, kResultIrr};
  choice.taskIds = {"T1", "", "T9"};
  EXPECT_EQ(AnalyzerImportCount(choice), 5);
  RecordingProgressWindow progress;
  // The plan keeps no NPV or IRR values: only the task's and the whole
  // plan's costs are added.
  EXPECT_EQ(model->ImportData(choice, &progress), 2);
  EXPECT_EQ(progress.Texts().size(), 5u);
  ASSERT_EQ(model->Entries().size(), 2u);
  choice.plans = {&plan, &plan};
  EXPECT_EQ(AnalyzerImportCount(choice), 10);
  choice.taskIds.clear();
  EXPECT_EQ(AnalyzerImportCount(choice), 4);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(DistrAnalyzerTest, FirstOpeningWithoutAFileStoresNoProperties) {
  CDistrAnalyzerDlg model(nullptr, file, false);
  model.Initialise();
  model.Columns() = {DistrAnalyzerColumn::Statistic(4)};
  EXPECT_TRUE(model.SaveToDataFile());
  CXmlDocumentWrapper written;
  // Nothing was ever added: the file holds no analyzer root to keep them.
  if (LoadAnalyzerDocument(file, written)) {
    const CXmlNodeWrapper root = written.GetRoot();
    EXPECT_FALSE(root.IsValid() && root.FindNode("Dialog_Properties").IsValid());
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(DistrAnalyzerTest, PrintedChartHasAFrameOfTwoUnits) {
  const auto model = Open({kKeptTenCosts});
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  const CanvasRect area{100, 50, 900, 650};
  model->RenderForPrint(canvas, area);
  ASSERT_FALSE(canvas.Commands().empty());
  const CanvasCommand& last = canvas.Commands().back().kind == CanvasCommandKind::popClip
                                  ? canvas.Commands()[canvas.Commands().size() - 2]
                                  : canvas.Commands().back();
  ASSERT_EQ(last.kind, CanvasCommandKind::rectangle);
  EXPECT_EQ(last.rect, area);
  EXPECT_EQ(canvas.PenOf(last).width, 2);
  EXPECT_EQ(canvas.PenOf(last).colour, 0u);
  EXPECT_EQ(canvas.BrushOf(last).kind, BrushKind::null);
  // The window's plot is back in its screen mode afterwards.
  EXPECT_FALSE(model->Plot().PrintMode());
}

}  // namespace
}  // namespace quel
