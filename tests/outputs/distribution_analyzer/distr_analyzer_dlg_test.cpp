// The analyzer window model over data files written by hand: the list and
// its colours, tabs, chart, grid, commands and the close question.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "outputs/distribution_analyzer/analyzer_colours.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/files/atomic_file.h"
#include "platform/outside_program.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "tests/outputs/distribution_analyzer/analyzer_test_data.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(AnalyzerColoursTest, UncolouredEntriesTakeTheFreePlacesThenThePaletteAgain) {
  // The flags passed next, not the zeros, mark an entry as uncoloured. Zero could not do so, as
  // black is itself a palette colour and is what the last entry gets.
  std::vector<ColourRef> four = {MakeRgb(0, 0, 255), 0, 0, 0};
  AssignAnalyzerColours(four, {true, false, false, false});
  EXPECT_EQ(four, (std::vector<ColourRef>{MakeRgb(0, 0, 255), MakeRgb(255, 0, 0), MakeRgb(0, 255, 0), MakeRgb(0, 0, 0)}));

  std::vector<ColourRef> thirteen(13, 0);
  AssignAnalyzerColours(thirteen, std::vector<bool>(13, false));
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(thirteen[i], kAnalyzerPalette[i]) << i;
  EXPECT_EQ(thirteen[8], MakeRgb(0, 0, 255));
  // The palette has eleven places, so entry 11 takes the first one again and entry 12 the second.
  EXPECT_EQ(thirteen[11], MakeRgb(0, 0, 255));
  EXPECT_EQ(thirteen[12], MakeRgb(255, 0, 0));
}

// For the last colour the lightness is the mean of the largest and smallest channel, (255 + 64) /
// 2 / 255 = 0.6255.
TEST(AnalyzerColoursTest, HslRoundTripAndLighterShade) {
  struct Case {
    ColourRef colour;
    double h, s, l;
  };
  // Values of the usual HLS conversion (hue, saturation, lightness in 0..1).
  for (const Case& c : {Case{MakeRgb(255, 0, 0), 0.0, 1.0, 0.5}, Case{MakeRgb(0, 0, 255), 2.0 / 3, 1.0, 0.5},
                        Case{MakeRgb(128, 128, 128), 0.0, 0.0, 128.0 / 255}, Case{MakeRgb(255, 128, 64), 0.0567, 1.0, 0.6255}}) {
    // These lie outside 0..1, so an output that was never written fails the comparison.
    double h = -1, s = -1, l = -1;
    RgbToHsl(c.colour, h, s, l);
    EXPECT_NEAR(h, c.h, 1e-3);
    EXPECT_NEAR(s, c.s, 1e-3);
    EXPECT_NEAR(l, c.l, 1e-3);
  }
  // At lightness 0.75 and full saturation the weak channels are 2 * 0.75 - 1 = 0.5. That is 127.5
  // of 255 and becomes 127, so the fraction is cut off and not rounded.
  EXPECT_EQ(HslToRgb(0.0, 1.0, 0.75), MakeRgb(255, 127, 127));
  EXPECT_EQ(LighterShade(MakeRgb(255, 0, 0)), MakeRgb(255, 127, 127));
  // White is already at full lightness and has nowhere to go.
  EXPECT_EQ(LighterShade(MakeRgb(255, 255, 255)), MakeRgb(255, 255, 255));
}

TEST_F(DistrAnalyzerTest, ListReadsColoursAndAssignsTheRest) {
  Kept blue = kKeptCostA;
  blue.colour = "#0000FF";
  Kept named = kKeptCostB;
  // Only the # form is read as a colour. A name gives white, yet the entry counts as coloured and
  // takes no palette place, so the last entry gets green, the next free one after blue and red.
  named.colour = "red";
  const auto model = Open({blue, kKeptCostB, named, kKeptCostA});
  ASSERT_EQ(model->Entries().size(), 4u);
  EXPECT_EQ(model->Entries()[0].colour, MakeRgb(0, 0, 255));
  EXPECT_EQ(model->Entries()[1].colour, MakeRgb(255, 0, 0));
  EXPECT_EQ(model->Entries()[2].colour, MakeRgb(255, 255, 255));
  EXPECT_EQ(model->Entries()[3].colour, MakeRgb(0, 255, 0));
  // The name joins the plan, the task id and the description.
  EXPECT_EQ(model->Entries()[0].name, "Plan 0 - T1 - Task");
}

TEST_F(DistrAnalyzerTest, UnknownTypeIsListedButNeitherDrawnNorInTheGrid) {
  const auto model = Open({{"Foo", {"1", "2"}, {}, {}, {}}, kKeptCostA});
  ASSERT_EQ(model->Entries().size(), 2u);
  // Kind -1 marks a type that is not known, and curve channel -1 says that nothing was added to
  // the plot for it.
  EXPECT_EQ(model->Entries()[0].kind, -1);
  EXPECT_EQ(model->Entries()[0].curveChannel, -1);
  EXPECT_EQ(model->Tabs(), (std::vector<std::string>{"Cost", "All"}));
  model->OnActiveTabChanged(1);
  // One drawn distribution has three channels: its curve, its bars and its trace. Six would mean
  // that the unknown type was drawn as well.
  EXPECT_EQ(model->Plot().Channels().size(), 3u);
  // One distribution row and the switches row.
  ASSERT_EQ(model->Grid().rows.size(), 2u);
  // A grid row refers to its distribution by index in the list, which differs from the row number
  // once an entry is skipped.
  EXPECT_EQ(model->Grid().rows[0].entry, 1);
}

TEST_F(DistrAnalyzerTest, TabsFollowTheFixedTypeOrderThenAll) {
  // The types are given in an order other than that of the tabs, so tabs in order of arrival would
  // fail.
  const auto model = Open({kKeptCostA, kKeptDuration, kKeptFinish});
  EXPECT_EQ(model->Tabs(), (std::vector<std::string>{"Finish Date", "Duration", "Cost", "All"}));
  EXPECT_EQ(model->Grid().headers,
            (std::vector<std::string>{"", "Show", "Deterministic Value", "Deterministic probability", "Minimum",
                                      "Maximum", "Mean", "Selected: 50%"}));
}

TEST_F(DistrAnalyzerTest, SelectedTabStaysWithItsTypeWhenAnotherTypeArrives) {
  {
    const auto model = Open({kKeptCostA, kKeptDuration});
    // The tabs are Duration, Cost, All at this point, so Cost is saved as index 1.
    model->OnActiveTabChanged(ActiveTabOf(*model, "Cost"));
    ASSERT_TRUE(model->SaveToDataFile());
  }
  // A finish date added since comes first among the tabs.
  CXmlDocumentWrapper data;
  ASSERT_TRUE(LoadAnalyzerDocument(file, data));
  CXmlDocumentWrapper extra;
  // Index 7 gives an ObjectId that differs from the two already in the file.
  ASSERT_TRUE(extra.LoadXml(KeptXml(kKeptFinish, 7)));
  data.GetRoot().FindNode("Distributions").InsertCopy(0, extra.GetRoot());
  ASSERT_TRUE(data.Save(file));
  CDistrAnalyzerDlg reopened(nullptr, file, false);
  reopened.Initialise();
  // Index 1 now belongs to Duration and Cost has moved to 2, so the tab has to be found again by
  // its label.
  EXPECT_EQ(reopened.GetActiveTabLabel(), "Cost");
}

TEST_F(DistrAnalyzerTest, AllWithADateAndADurationHasTwoHorizontalAxes) {
  const auto model = Open({kKeptFinish, kKeptDuration});
  model->OnActiveTabChanged(ActiveTabOf(*model, "All"));
  EXPECT_EQ(model->Plot().XAxes().size(), 2u);
  EXPECT_EQ(model->HorizontalAxisKinds(), (std::vector<int>{kAnalyzerKindDate, kAnalyzerKindDuration}));
  const auto& channels = model->Plot().Channels();
  // Three channels for each distribution, in the order curve, bars, trace. The finish date has 0
  // to 2 and the duration 3 to 5.
  ASSERT_EQ(channels.size(), 6u);
  EXPECT_EQ(channels[0].yAxis, kAnalyzerCumulativeAxis);
  EXPECT_EQ(channels[1].yAxis, kAnalyzerHistogramAxis);
  EXPECT_NE(channels[0].xAxis, channels[3].xAxis);
  // The Duration trace: (min, 0), each value half a day on, (max + 1, 0).
  const PlotChannel& trace = channels[5];
  // Three values and the two end points. For 10, 12 and 15 the x values are 10, 10.5, 12.5, 15.5
  // and 16.
  ASSERT_EQ(trace.Count(), 5u);
  EXPECT_DOUBLE_EQ(trace.x.front(), 10);
  EXPECT_DOUBLE_EQ(trace.y.front(), 0);
  EXPECT_DOUBLE_EQ(trace.x[1], 10.5);
  EXPECT_DOUBLE_EQ(trace.x.back(), 16);
  EXPECT_DOUBLE_EQ(trace.y.back(), 0);
  // The curve ends at every iteration.
  EXPECT_DOUBLE_EQ(channels[3].y.back(), 1.0);
}

TEST_F(DistrAnalyzerTest, TwoCostsShareAnAxisWithAlignedBars) {
  const auto model = Open({kKeptCostA, kKeptCostB});
  // Histograms are off by default. The changed setting reaches the plot through RebuildChart, and
  // the channels are read only after that.
  model->Settings().showHistograms = true;
  model->RebuildChart();
  ASSERT_EQ(model->Plot().XAxes().size(), 1u);
  const auto& channels = model->Plot().Channels();
  const PlotChannel& barsA = channels[1];
  const PlotChannel& barsB = channels[4];
  ASSERT_GT(barsA.Count(), 0u);
  ASSERT_GT(barsB.Count(), 0u);
  EXPECT_DOUBLE_EQ(barsA.barWidth, barsB.barWidth);
  // A bar fills 0.8 of its slot, so dividing gives back the slot's width.
  const double width = barsA.barWidth / 0.8;
  // Every bar of either sits on a slot counted from the smaller first value.
  for (const PlotChannel* bars : {&barsA, &barsB})
    for (const double x : bars->x) {
      // x is the middle of a bar. Half a slot to its left is the slot's edge, which must lie a
      // whole number of slots from 1000, the first value of the first distribution, even for the
      // second one, which starts at 1250.
      const double slots = (x - width / 2 - 1000) / width;
      EXPECT_NEAR(slots, std::round(slots), 1e-9) << x;
    }
  // The bars take the curve's colour, lighter.
  EXPECT_EQ(barsA.fillColour, LighterShade(channels[0].colour));
}

TEST_F(DistrAnalyzerTest, AllNegativeFloatAxisIsNotStretchedToZero) {
  const auto model = Open({{"Float", {"-9", "-6", "-3"}, {}, {}, {}}});
  const PlotAxis& axis = model->Plot().XAxes().front();
  EXPECT_DOUBLE_EQ(axis.min, -9);
  // The curve of a time type ends one step after the largest value.
  EXPECT_DOUBLE_EQ(axis.Max(), -2);
}

TEST_F(DistrAnalyzerTest, AxisLabelsByKind) {
  const auto model = Open({kKeptCostA});
  std::string text;
  // The flag tells the axes apart: false labels the vertical one, where 0.25 is a share, and true
  // the horizontal one, in the units of its kind.
  model->OnAxisLabel(0, false, 0.25, text);
  EXPECT_EQ(text, "25%");
  model->OnAxisLabel(0, true, 1500, text);
  EXPECT_EQ(text, "$1500");
  EXPECT_EQ(model->FormatKindValue(2.5, kAnalyzerKindDuration, false), "2.5 days");
  // Dates are day numbers counted from 30 December 1899, so 45352 is 1 March 2024, written with
  // the day first.
  EXPECT_EQ(model->FormatKindValue(45352, kAnalyzerKindDate, false), "01/03/24");
}

TEST_F(DistrAnalyzerTest, UntickingShowHidesTheChannelsAndTheUnusedAxis) {
  const auto model = Open({kKeptFinish, kKeptCostA});
  model->OnActiveTabChanged(ActiveTabOf(*model, "All"));
  model->Settings().showHistograms = true;
  // Puts the changed switch into effect on the existing channels, without building the chart anew.
  model->ApplyVisibility();
  model->OnDistributionShownChanged(0, false);
  const auto& channels = model->Plot().Channels();
  EXPECT_FALSE(channels[0].visible);
  EXPECT_FALSE(channels[1].visible);
  // The finish date was the only user of the date axis, so the axis goes with it. The cost axis
  // still has a visible distribution.
  EXPECT_FALSE(model->Plot().XAxes()[0].visible);
  EXPECT_TRUE(model->Plot().XAxes()[1].visible);
  EXPECT_FALSE(channels[0].inLegend);
  // Channel 3 is the curve of the second distribution, which stays in the legend.
  EXPECT_TRUE(channels[3].inLegend);
}

TEST_F(DistrAnalyzerTest, DeterministicProbabilityCells) {
  struct Case {
    const char* deterministic;
    const char* text;
  };
  // 500 lies below every value and shows as <1%, not as 0%. 2500 lies above them all. For 1500,
  // two of the three values are not larger, and 2 / 3 rounds to 67%.
  for (const Case& c : {Case{"500", "<1%"}, Case{"2500", "100%"}, Case{"1500", "67%"}}) {
    Kept kept = kKeptCostA;
    kept.deterministic = c.deterministic;
    const auto model = Open({kept});
    ASSERT_EQ(model->Grid().rows.size(), 2u);
    // Cells follow the grid's headers: 3 is the deterministic probability and 4 the minimum.
    EXPECT_EQ(model->Grid().rows[0].cells[3], c.text) << c.deterministic;
    EXPECT_EQ(model->Grid().rows[0].cells[4], "$1000");
  }
}

TEST_F(DistrAnalyzerTest, CloseAsksOnlyAfterAChange) {
  const auto unchanged = Open({kKeptCostA, kKeptDuration});
  // The file held no colours and opening assigned some, yet that alone does not count as a change.
  EXPECT_FALSE(unchanged->HasChanges());
  const auto tabSwitched = Open({kKeptCostA, kKeptDuration});
  // Switching the tab is enough, because the selected tab is among the properties that get saved.
  tabSwitched->OnActiveTabChanged(1);
  EXPECT_TRUE(tabSwitched->HasChanges());
  const auto remembered = Open({kKeptCostA});
  remembered->SetRememberData(true);
  EXPECT_TRUE(remembered->HasChanges());
}

TEST_F(DistrAnalyzerTest, OpenOfABrokenFileKeepsEverything) {
  const auto model = Open({kKeptCostA, kKeptCostB});
  const std::filesystem::path broken = dir.path() / "broken.disx";
  // The elements are never closed, so this does not parse as XML.
  std::ofstream(broken) << "<Distribution_Analyzer><Distributions>";
  EXPECT_FALSE(model->Open(broken));
  EXPECT_FALSE(model->Open(dir.path() / "missing.disx"));
  EXPECT_EQ(model->Entries().size(), 2u);
  // Saving and counting in the file shows that the data behind the list survived too, and not just
  // the entries on display.
  ASSERT_TRUE(model->SaveToDataFile());
  CXmlDocumentWrapper written;
  ASSERT_TRUE(LoadAnalyzerDocument(file, written));
  EXPECT_EQ(written.AsNode().SelectNodes("Distribution_Analyzer/Distributions/Distribution").GetCount(), 2);
}

TEST_F(DistrAnalyzerTest, SaveAsThenSaveAndOpenAgain) {
  const auto model = Open({kKeptCostA, kKeptCostB});
  EXPECT_FALSE(model->Save());  // no file yet: the window runs Save As
  const std::filesystem::path saved = dir.path() / "two.disx";
  ASSERT_TRUE(model->SaveAs(saved));
  model->RemoveDistribution(0);
  EXPECT_EQ(model->Entries().size(), 1u);
  // Goes to the path given to SaveAs, now with one distribution.
  ASSERT_TRUE(model->Save());
  // Empties the list and the grid but not the saved file, from which the remaining distribution
  // comes back below.
  model->ClearReport();
  EXPECT_TRUE(model->Entries().empty());
  EXPECT_TRUE(model->Grid().rows.empty());
  ASSERT_TRUE(model->Open(saved));
  EXPECT_EQ(model->Entries().size(), 1u);
}

TEST_F(DistrAnalyzerTest, CancelLeavesTheDataFileAsItWas) {
  Write({kKeptCostA});
  std::string original, error;
  ASSERT_TRUE(ReadWholeFile(file, original, error));
  {
    // The block ends the model's life before the file is read again, so a write on destruction
    // would be noticed too.
    CDistrAnalyzerDlg model(nullptr, file, false);
    model.Initialise();
    model.ClearReport();
  }
  std::string after;
  ASSERT_TRUE(ReadWholeFile(file, after, error));
  // Compares the whole text, so even the same data written in another layout would fail.
  EXPECT_EQ(after, original);
}

TEST_F(DistrAnalyzerTest, MissingAndForeignFilesOpenEmpty) {
  CDistrAnalyzerDlg missing(nullptr, dir.path() / "none.xml", false);
  missing.Initialise();
  EXPECT_TRUE(missing.Entries().empty());
  // The All tab is there even without a distribution.
  EXPECT_EQ(missing.Tabs(), std::vector<std::string>{"All"});
  // The same structure below another root element. A reader that looked only for Distributions
  // would list this entry.
  std::ofstream(file) << "<Plan><Distributions><Distribution><Type>Cost</Type></Distribution></Distributions></Plan>";
  CDistrAnalyzerDlg foreign(nullptr, file, false);
  foreign.Initialise();
  EXPECT_TRUE(foreign.Entries().empty());
}

TEST_F(DistrAnalyzerTest, FingerprintComparesTheWholeDigest) {
  const auto model = Open({kKeptCostA});
  // Held by value, so the later call has something independent to be compared with.
  const auto first = model->GetDataFingerprint();
  EXPECT_EQ(first, model->GetDataFingerprint());
  model->Settings().title = "Other";
  // Moves the new title from the settings into the data the fingerprint is taken from.
  model->StorePropertiesInData();
  EXPECT_NE(first, model->GetDataFingerprint());
}

TEST_F(DistrAnalyzerTest, PropertiesDefaultsAndStoredValues) {
  const auto defaults = Open({kKeptCostA});
  EXPECT_EQ(defaults->Settings().title, "Distribution Analyzer");
  EXPECT_TRUE(defaults->Settings().showSCurves);
  EXPECT_FALSE(defaults->Settings().showHistograms);
  EXPECT_FALSE(defaults->Settings().histogramAsTrace);
  EXPECT_DOUBLE_EQ(defaults->Settings().plotVertProportion, 0.7);
  EXPECT_EQ(defaults->Settings().selectedTab, 0);

  // Numbers take the point only; a width no period stands for is automatic.
  const auto stored = Open({kKeptCostA}, "<Dialog_Properties><DistrTypes>"
                                     "<DistrType><Type>Finish Date</Type><BarWidth>4</BarWidth></DistrType>"
                                     "<DistrType><Type>Duration</Type><BarWidth>9</BarWidth></DistrType>"
                                     "<DistrType><Type>Start Date</Type><BarWidth>1</BarWidth></DistrType>"
                                     "<DistrType><Type>Cost</Type><BarWidth>250.5</BarWidth></DistrType>"
                                     "</DistrTypes><Settings><Title>Mine</Title><PlotVertProportion>0,5"
                                     "</PlotVertProportion><ShowHistograms>true</ShowHistograms></Settings>"
                                     "</Dialog_Properties>");
  // Used again for each lookup. Every lookup is asserted, so a type that is not found cannot pass
  // on the value left by the one before.
  double width = 0;
  ASSERT_TRUE(stored->Settings().FindBarWidth("Finish Date", width));
  // -1 stands for automatic. Month is code 3 for a date, and the stored 4 names no period. The 9
  // stored for Duration fares the same.
  EXPECT_EQ(width, -1);
  ASSERT_TRUE(stored->Settings().FindBarWidth("Duration", width));
  EXPECT_EQ(width, -1);
  ASSERT_TRUE(stored->Settings().FindBarWidth("Start Date", width));
  EXPECT_EQ(width, 1);
  ASSERT_TRUE(stored->Settings().FindBarWidth("Cost", width));
  // An amount's width is no period code, so a number with a fraction is kept as it stands.
  EXPECT_EQ(width, 250.5);
  EXPECT_EQ(stored->Settings().title, "Mine");
  // The stored text 0,5 has a comma, so it is refused as a whole and the default stays.
  EXPECT_DOUBLE_EQ(stored->Settings().plotVertProportion, 0.7);
  EXPECT_TRUE(stored->Settings().showHistograms);
}

TEST_F(DistrAnalyzerTest, EmptyValueMeansTheItemDidNotExist) {
  const auto model = Open({{"Start Date", {"2024-03-01", "", "2024-03-04"}, {}, {}, {}}});
  const CRiskFile& results = *model->Entries()[0].results;
  // Only two iterations count, but the empty one keeps its place with the value -1, so the later
  // values still match their iteration numbers.
  EXPECT_EQ(results.GetIterationsCounted(), 2);
  EXPECT_EQ(results.GetIterationValues()[1], -1);
}

// An outside reader finds what OK writes: the display state in each
// distribution and the properties last, with the active tab by its label.
TEST_F(DistrAnalyzerTest, TheWrittenFileReadsBackWithAnOutsideChecker) {
  const auto model = Open({kKeptCostA, kKeptDuration});
  model->OnActiveTabChanged(ActiveTabOf(*model, "Cost"));
  model->OnDistributionShownChanged(1, false);
  ASSERT_TRUE(model->SaveToDataFile());
  // With --xpath, xmllint exits with 0 only when the path finds something. A run that did not
  // start or did not finish in time counts as not found.
  const auto holds = [this](const std::string& path) {
    const OutsideProgramResult run = RunOutsideProgram("xmllint", {"--xpath", path, file.string()}, std::chrono::seconds{30});
    return run.started && run.exited && run.exitCode == 0;
  };
  const OutsideProgramResult probe = RunOutsideProgram("xmllint", {"--version"}, std::chrono::seconds{30});
  // Checked before the first path, because without the program every path would count as not found
  // and the test would fail for the wrong reason.
  if (!probe.started) GTEST_SKIP() << "xmllint is not installed";
  // The first path asks that the last child of the root be the properties. SelectedTab is 1
  // because the tabs are Duration, Cost, All.
  for (const char* path :
       {"/Distribution_Analyzer/*[last()][self::Dialog_Properties]",
        "/Distribution_Analyzer/Distributions/Distribution[1][Visible='true'][Color='#0000FF'][LineStyle='0']",
        "/Distribution_Analyzer/Distributions/Distribution[2][Visible='false'][Color='#FF0000']",
        "/Distribution_Analyzer/Distributions/Distribution[1][CustomName='Plan 0 - T1 - Task']",
        "/Distribution_Analyzer/Dialog_Properties/Settings[SelectedTab='1'][SelectedTabLabel='Cost']",
        "/Distribution_Analyzer/Dialog_Properties/Settings[Title='Distribution Analyzer'][PlotVertProportion='0.700000']"})
    EXPECT_TRUE(holds(path)) << path;
  // Rules out a third distribution, and shows that the check can also say no.
  EXPECT_FALSE(holds("/Distribution_Analyzer/Distributions/Distribution[3]"));
}

TEST_F(DistrAnalyzerTest, DropAtStartKeepsTheProperties) {
  const auto model = Open({kKeptCostA});
  ASSERT_TRUE(model->SaveToDataFile());
  // Takes out the whole Distributions element, not just its entries, and leaves the properties
  // saved above.
  ASSERT_TRUE(DropAnalyzerDistributions(file));
  CXmlDocumentWrapper data;
  ASSERT_TRUE(LoadAnalyzerDocument(file, data));
  EXPECT_FALSE(data.GetRoot().FindNode("Distributions").IsValid());
  EXPECT_TRUE(data.GetRoot().FindNode("Dialog_Properties").IsValid());
  // A file that does not exist is reported as a failure.
  EXPECT_FALSE(DropAnalyzerDistributions(dir.path() / "none.xml"));
}

}  // namespace
}  // namespace quel
