// The cash-flow window's model on a plan that a real risk run collected
// the cash flow of.
#include "outputs/cashflow/pcf_dlg.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/cashflow/period_types.h"
#include "model/plan_texts.h"
#include "model/records/assignment_record.h"
#include "outputs/cashflow/document_pcf_plan.h"
#include "document/print/page_setup.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_look.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// T1 (3 to 7 days, one labour unit at 80 a day) then T2 (5 days, two
// units), collected by weeks.
class PcfWindowModel : public RiskRunFixture {
 protected:
  void SetUp() override {
    const int cost = doc->FindResourceById("_COST");
    ASSERT_GE(cost, 0);
    ASSERT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 0.0, -1, false, true, false));
    const int lab = doc->FindResourceById("LAB");
    ASSERT_TRUE(doc->AddSubResource(lab, cost, 80.0, kSubResourceConstant));
    t1 = Add("T1", 5);
    t2 = Add("T2", 5);
    for (const int t : {t1, t2}) Task(t).Calendar = doc->GetSevenDayCalendar();
    Link(t1, t2);
    for (const int t : {t1, t2}) {
      CAssignment assignment;
      assignment.Resource = lab;
      assignment.Amount = t == t1 ? 1.0 : 2.0;
      assignment.Loading = kLoadingNormal;
      ASSERT_TRUE(doc->InsertAssignment(t, assignment, 0));
    }
    UniformRisk(t1, 3, 7);
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    doc->Settings().risk.m_bNPVRiskCashFlow = true;
    doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeWeek;
    doc->Settings().npv.DiscountPeriod = kPeriodTypeWeek;
    doc->Settings().npv.DiscountRate = 0.0;
    doc->RunTimeAnalysis(0, 0);
  }
  void UseDisplayPeriod(int type) {
    doc->GetPlanTexts().SetPlanData("PCFDialogSettings", "<PCFSettings><DisplayPeriod>" + std::to_string(type) +
                                                             "</DisplayPeriod><SelectedFilter>Entire Plan</SelectedFilter></PCFSettings>");
  }

  int t1 = -1;
  int t2 = -1;
  DocumentPcfPlan plan{*doc};
};

// The "_COST" values of the file's "Entire Plan" filter, read with libxml2
// alone: values[p][i].
std::vector<std::vector<double>> ReadCostValuesByHand(const std::filesystem::path& file) {
  std::vector<std::vector<double>> byIteration;
  xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, 0);
  if (document == nullptr) return {};
  const auto named = [](xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
  };
  const auto attribute = [](xmlNodePtr node) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("name"));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  };
  for (xmlNodePtr top = xmlDocGetRootElement(document)->children; top != nullptr; top = top->next) {
    if (!named(top, "Filters")) continue;
    for (xmlNodePtr filter = top->children; filter != nullptr; filter = filter->next) {
      if (!named(filter, "Filter") || attribute(filter) != "Entire Plan") continue;
      for (xmlNodePtr resources = filter->children; resources != nullptr; resources = resources->next) {
        if (!named(resources, "Resources")) continue;
        for (xmlNodePtr resource = resources->children; resource != nullptr; resource = resource->next) {
          if (!named(resource, "Resource") || attribute(resource) != "_COST") continue;
          for (xmlNodePtr iterations = resource->children; iterations != nullptr; iterations = iterations->next) {
            if (!named(iterations, "Iterations")) continue;
            for (xmlNodePtr it = iterations->children; it != nullptr; it = it->next) {
              if (!named(it, "Iteration")) continue;
              xmlChar* content = xmlNodeGetContent(it);
              std::vector<double> series;
              std::stringstream text(reinterpret_cast<const char*>(content));
              std::string part;
              while (std::getline(text, part, '#'))
                if (!part.empty()) series.push_back(std::strtod(part.c_str(), nullptr));
              xmlFree(content);
              byIteration.push_back(series);
            }
          }
        }
      }
    }
  }
  xmlFreeDoc(document);
  std::size_t periods = 0;
  for (const auto& series : byIteration) periods = std::max(periods, series.size());
  std::vector<std::vector<double>> values(periods, std::vector<double>(byIteration.size(), 0.0));
  for (std::size_t i = 0; i < byIteration.size(); ++i)
    for (std::size_t p = 0; p < byIteration[i].size(); ++p) values[p][i] = byIteration[i][p];
  return values;
}

TEST_F(PcfWindowModel, StatisticsEqualThoseTakenFromTheFileByHand) {
  ASSERT_TRUE(Run(25));
  CPCFDlg window(plan);
  ASSERT_FALSE(window.CloseAtOnce());
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.HasProbabilisticData());
  EXPECT_EQ(window.Percentiles(), (std::vector<int>{20, 80}));
  const auto values = ReadCostValuesByHand(CPCFData::MakeDataFilePath(doc->GetRiskFilePath()));
  ASSERT_FALSE(values.empty());
  ASSERT_EQ(static_cast<int>(values.size()), window.DataPeriods());
  const int n = window.IterationCount();
  ASSERT_EQ(n, 25);
  std::vector<double> running(static_cast<std::size_t>(n), 0.0);
  const PcfStatistics& per = window.Statistics(kPcfPerCollection);
  const PcfStatistics& cum = window.Statistics(kPcfCumCollection);
  for (std::size_t p = 0; p < values.size(); ++p) {
    std::vector<double> sorted = values[p];
    double sum = 0.0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      sum += sorted[i];
      running[i] += sorted[i];
    }
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> sortedRunning = running;
    std::sort(sortedRunning.begin(), sortedRunning.end());
    const int period = static_cast<int>(p);
    EXPECT_DOUBLE_EQ(per.Mean(period), sum / n);
    EXPECT_EQ(per.Percentile(0, period), sorted[static_cast<std::size_t>(20 * (n - 1) / 100)]);
    EXPECT_EQ(per.Percentile(1, period), sorted[static_cast<std::size_t>(80 * (n - 1) / 100)]);
    EXPECT_EQ(cum.Percentile(1, period), sortedRunning[static_cast<std::size_t>(80 * (n - 1) / 100)]);
  }
  // Collected and shown by weeks: the display tables are those of the data.
  EXPECT_EQ(window.Statistics(kPcfPerDisplay).rows, per.rows);
}

TEST_F(PcfWindowModel, TableColumnsFollowThePercentiles) {
  ASSERT_TRUE(Run(10));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.Recalculate("90, 10, 50"));
  const PcfTable& table = window.Table();
  ASSERT_EQ(table.layout.columns, 2 * 3 + 18);
  ASSERT_EQ(table.layout.firstDataRow, 2);
  const std::vector<std::string> headings = {"P10", "P50", "P90", "Mean", "Scheduled", "Early", "Late",
                                             "Actual (ACWP)", "Planned (BCWS)", "Earned (BCWP)", "Estimated"};
  for (std::size_t c = 0; c < headings.size(); ++c) {
    EXPECT_EQ(table.At(1, 2 + static_cast<int>(c)), headings[c]);
    EXPECT_EQ(table.At(1, table.layout.FirstPerPeriodColumn() + static_cast<int>(c)), headings[c]);
  }
  EXPECT_EQ(table.At(0, 2), "Cumulative");
  EXPECT_EQ(table.At(1, 0), "Period");
  EXPECT_EQ(table.At(2, 0), "1");
  // No baseline: the planned and estimated series show "-".
  EXPECT_EQ(table.At(2, table.layout.CumulativeSeriesColumn(kPcfPlanned)), "-");
  EXPECT_EQ(window.Series().ev.bac, 0.0);
  EXPECT_FALSE(window.Series().ev.estimated);
}

TEST_F(PcfWindowModel, ADiscountRateAddsTheTitleRow) {
  doc->Settings().npv.DiscountRate = 0.075;
  doc->Settings().npv.DiscountPeriod = kPeriodTypeMonth;
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  // A monthly discount period cannot be reckoned in weeks of data.
  EXPECT_EQ(window.DiscountPeriod(), kPeriodTypeWeek);
  const PcfTable& table = window.Table();
  EXPECT_EQ(table.layout.firstDataRow, 3);
  EXPECT_EQ(table.At(0, 0), "Discounted at 7.50%, Discount Period: week");
}

TEST_F(PcfWindowModel, AStaleFileAnsweredNoClosesAtOnce) {
  ASSERT_TRUE(Run(5));
  Task(t2).RemainingDuration = 9;
  context.Prompt().Script(PromptResult::No);
  CPCFDlg window(plan);
  EXPECT_TRUE(window.CloseAtOnce());
  EXPECT_FALSE(window.Initialise());
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text,
            "The plan has changed since the probabilistic data was generated.\r\nWould you like to display the "
            "Probabilistic Cash Flow anyway?");
}

TEST_F(PcfWindowModel, NoFileAnsweredOkShowsTheDeterministicSeries) {
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_FALSE(window.CloseAtOnce());
  ASSERT_TRUE(window.Initialise());
  EXPECT_FALSE(window.HasProbabilisticData());
  EXPECT_EQ(window.Table().layout.columns, 16);
  EXPECT_EQ(window.Table().At(1, 2), "Scheduled");
  EXPECT_FALSE(window.Settings().GetBool(kPcfCumProbMean));
  EXPECT_FALSE(window.Settings().GetBool(kPcfScatter));
  // The series tree shows the switches as they now are.
  for (const PcfCheckTree::Node& node : window.SeriesTree().Nodes()) {
    if (node.key >= 0) {
      EXPECT_EQ(node.state == kPcfChecked, window.Settings().GetBool(node.key)) << node.text;
    }
  }
  EXPECT_FALSE(window.NeedsSaveQuestion());
  EXPECT_EQ(context.Prompt().Shown().at(0).text.rfind("No Probabilistic Cash Flow data exists.", 0), 0u);
  // T1's five days at 80 and T2's five at 160, by days from the start.
  const PcfSeriesValues& scheduled = window.Series().series[kPcfScheduled];
  ASSERT_FALSE(scheduled.cumulative.empty());
  EXPECT_DOUBLE_EQ(scheduled.cumulative.back(), 5 * 80.0 + 5 * 160.0);
  EXPECT_DOUBLE_EQ(scheduled.perPeriod.front(), 80.0);
  EXPECT_EQ(window.Series().series[kPcfEarly].cumulative, scheduled.cumulative);
}

TEST_F(PcfWindowModel, IncompatibleStoredDisplayPeriodIsReplacedSilently) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeMonth);
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeWeek);
  EXPECT_FALSE(window.NeedsSaveQuestion());
}

TEST_F(PcfWindowModel, MonthAfterWeeksAsksAndNoPutsThePeriodBack) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeWeek);
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  context.Prompt().Script(PromptResult::No);
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeMonth), PcfPeriodChange::Refused);
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeWeek);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text.rfind("You have chosen \"month\" as display period.", 0), 0u);
  // Four weeks regroup the weekly data and keep every iteration's total.
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeFourWeeks), PcfPeriodChange::Recalculated);
  const PcfStatistics& weekly = window.Statistics(kPcfCumCollection);
  const PcfStatistics& grouped = window.Statistics(kPcfCumDisplay);
  EXPECT_DOUBLE_EQ(grouped.Mean(grouped.periods - 1), weekly.Mean(weekly.periods - 1));
}

TEST_F(PcfWindowModel, TheSeriesLeaveTheScheduleAsItWas) {
  Task(t2).NudgeDate = Task(t2).Start + 2;
  doc->RunTimeAnalysis(0, 0);
  const auto before = SnapshotSchedule(*doc);
  const int nudge = Task(t2).NudgeDate;
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  EXPECT_EQ(Task(t2).NudgeDate, nudge);
  const auto after = SnapshotSchedule(*doc);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << i;
}

TEST_F(PcfWindowModel, ClickingTheSelectedCombinationDoesNotRecalculate) {
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_GE(window.SelectedCombination(), 0);
  EXPECT_FALSE(window.OnResourceFilterSelected(window.SelectedCombination()));
  EXPECT_EQ(window.Settings().GetValue(kPcfSelectedResource), "_COST");
}

TEST_F(PcfWindowModel, YesRunsANewAnalysisCollectingByTheDisplayPeriod) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeWeek);
  int runs = 0;
  DocumentPcfPlan running(*doc, [&] {
    ++runs;
    EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, kPeriodTypeMonth);
    return doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false);
  });
  CPCFDlg window(running);
  ASSERT_TRUE(window.Initialise());
  ASSERT_EQ(window.CollectionPeriod(), kPeriodTypeWeek);
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeMonth), PcfPeriodChange::Recalculated);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(doc->IsRiskRunning());
  // The window now shows the new data, collected and shown by months.
  EXPECT_EQ(window.CollectionPeriod(), kPeriodTypeMonth);
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeMonth);
  ASSERT_TRUE(window.HasProbabilisticData());
  CPCFData data(doc->GetCashFlow(), doc->GetRiskFilePath());
  EXPECT_EQ(data.CheckFile(), kPcfFileCurrent);
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(data.ReadCombination("Entire Plan", "_COST", values, finishes));
  EXPECT_EQ(data.GetCollectionPeriod(), kPeriodTypeMonth);
  EXPECT_EQ(window.DataPeriods(), data.GetPeriodCount());
  EXPECT_TRUE(window.NeedsSaveQuestion());
}

TEST_F(PcfWindowModel, ARunThatDoesNotCompleteKeepsThePreviousPeriod) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeWeek);
  DocumentPcfPlan stopped(*doc, [] { return false; });
  CPCFDlg window(stopped);
  ASSERT_TRUE(window.Initialise());
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeMonth), PcfPeriodChange::Refused);
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeWeek);
  EXPECT_EQ(window.CollectionPeriod(), kPeriodTypeWeek);
  EXPECT_TRUE(window.HasProbabilisticData());
}

TEST_F(PcfWindowModel, TheAxisRangeStartsAtTheFirstBoundaryAndIsStoredAsGiven) {
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  const CPCFDlg::AxisRange range = window.GetAxisRange();
  EXPECT_FALSE(range.customStart);
  EXPECT_EQ(range.start, window.PeriodTables().collectionBounds.front());
  EXPECT_EQ(range.finish, window.PeriodTables().collectionBounds.back());
  CPCFDlg::AxisRange chosen;
  chosen.customStart = true;
  chosen.start = range.start + 3;
  chosen.finish = 0;
  window.OnAxisRange(chosen);
  EXPECT_EQ(window.Settings().GetDouble(kPcfXAxisStart), range.start + 3);
  EXPECT_EQ(window.Settings().GetDouble(kPcfXAxisFinish), 0.0);
  EXPECT_TRUE(window.Settings().GetBool(kPcfXAxisCustomStart));
  EXPECT_EQ(window.Chart().Plot().XAxes()[0].min, range.start + 3);
  // A stored 0 is shown as it is, not as the first boundary.
  EXPECT_EQ(window.GetAxisRange().finish, 0.0);
}

TEST_F(PcfWindowModel, FormatGraphRecalculatesAlsoOnCancel) {
  ASSERT_TRUE(Run(10));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  const PcfStatistics before = window.Statistics(kPcfCumCollection);
  window.Settings().SetValue(kPcfPercentiles, "10, 90", true);
  window.OnFormatGraph(false, true);
  EXPECT_EQ(window.Percentiles(), (std::vector<int>{10, 90}));
  EXPECT_FALSE(window.Settings().GetBool(kPcfShowPercentilesInReverse));
  // OK with the box ticked: the P10 column shows the 90th values.
  const PcfStatistics forward = window.Statistics(kPcfCumCollection);
  window.OnFormatGraph(true, true);
  EXPECT_TRUE(window.Settings().GetBool(kPcfShowPercentilesInReverse));
  const PcfStatistics& reversed = window.Statistics(kPcfCumCollection);
  EXPECT_EQ(reversed.rows[1], forward.rows[2]);
  EXPECT_EQ(reversed.rows[2], forward.rows[1]);
  EXPECT_EQ(reversed.rows[0], before.rows[0]);
}

TEST_F(PcfWindowModel, ThePlotLookIsKeptWithThePlanAndABadTextGivesTheDefault) {
  ASSERT_TRUE(Run(5));
  doc->GetPlanTexts().SetPlanData("PCFIOPlotFormatting", "not a look");
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  EXPECT_TRUE(window.Chart().Plot().Look() == PlotLook());
  window.Chart().Plot().Look().gridShown = !PlotLook().gridShown;
  window.OnPlotLookChanged();
  EXPECT_TRUE(window.NeedsSaveQuestion());
  ASSERT_TRUE(window.OnOK(false));
  CPCFDlg again(plan);
  EXPECT_EQ(again.Chart().Plot().Look().gridShown, !PlotLook().gridShown);
}

TEST_F(PcfWindowModel, ThePrintedPageIsTheChartInsideAFrame) {
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  EXPECT_EQ(window.PageSetup().pageSetupKind, kPageSetupCashFlow);
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  const CanvasRect body{100, 200, 1900, 1400};
  window.RenderPrintPage(canvas, body, measurer);
  // The frame is the last shape drawn.
  const auto& commands = canvas.Commands();
  const auto last = std::find_if(commands.rbegin(), commands.rend(), [](const CanvasCommand& command) {
    return command.kind != CanvasCommandKind::popClip && command.kind != CanvasCommandKind::pushClip;
  });
  ASSERT_NE(last, commands.rend());
  const CanvasCommand& frame = *last;
  EXPECT_EQ(frame.kind, CanvasCommandKind::rectangle);
  EXPECT_TRUE(frame.rect == body);
  EXPECT_EQ(canvas.PenOf(frame).width, 2);
  // The chart's curves are drawn inside the body.
  bool curve = false;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::polyline) {
      curve = true;
      for (const CanvasPoint& p : command.points) {
        EXPECT_GE(p.x, body.left);
        EXPECT_LE(p.x, body.right);
      }
    }
  EXPECT_TRUE(curve);
}

// "Use as default for new projects" and the close box, with the per-user
// data folder in a temporary place.
class PcfWindowDefaults : public PcfWindowModel {
 protected:
  void SetUp() override {
    PcfWindowModel::SetUp();
    ASSERT_TRUE(Run(5));
  }
  std::string DefaultFileText() {
    std::string text, error;
    EXPECT_TRUE(ReadWholeFile(plan.DefaultSettingsFile(), text, error)) << error;
    return text;
  }

  TempDir data;
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path().c_str()};
  ScopedConfigHome configHome;
};

TEST_F(PcfWindowDefaults, OkWritesTheDefaultFileOnlyWhenTicked) {
  for (const bool ticked : {false, true}) {
    CPCFDlg window(plan);
    ASSERT_TRUE(window.Initialise());
    ASSERT_TRUE(window.Recalculate(ticked ? "10, 90" : "30, 70"));
    EXPECT_TRUE(window.OnOK(ticked));
    const std::string stored = doc->GetPlanTexts().GetPlanData("PCFDialogSettings");
    EXPECT_NE(stored.find(ticked ? "10, 90" : "30, 70"), std::string::npos);
    // The data folder did not exist before the first default.
    EXPECT_EQ(std::filesystem::exists(plan.DefaultSettingsFile()), ticked);
    if (ticked) {
      EXPECT_EQ(DefaultFileText(), stored);
    }
    EXPECT_FALSE(window.NeedsSaveQuestion());
  }
}

TEST_F(PcfWindowDefaults, AnUnwritableDefaultIsToldAndThePlanKeepsTheSettings) {
  // A file where the data folder should be.
  std::filesystem::create_directories(plan.DefaultSettingsFile().parent_path().parent_path());
  std::ofstream(plan.DefaultSettingsFile().parent_path()) << "not a folder";
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.Recalculate("10, 90"));
  const std::size_t shown = context.Prompt().Shown().size();
  EXPECT_FALSE(window.OnOK(true));
  ASSERT_EQ(context.Prompt().Shown().size(), shown + 1);
  EXPECT_NE(context.Prompt().Shown().back().text.find("PCFDefaultSettings.xml"), std::string::npos);
  EXPECT_NE(doc->GetPlanTexts().GetPlanData("PCFDialogSettings").find("10, 90"), std::string::npos);
}

TEST_F(PcfWindowDefaults, TheCloseBoxAsksAfterAChange) {
  struct Case {
    const char* name;
    bool change;
    PromptResult answer;
    PcfClose expected;
    bool stored;
  };
  const Case cases[] = {
      {"unchanged", false, PromptResult::Cancel, PcfClose::Discarded, false},
      {"Cancel", true, PromptResult::Cancel, PcfClose::Stay, false},
      {"No", true, PromptResult::No, PcfClose::Discarded, false},
      {"Yes", true, PromptResult::Yes, PcfClose::Stored, true},
  };
  for (const Case& c : cases) {
    UseDisplayPeriod(kPeriodTypeWeek);
    std::filesystem::remove(plan.DefaultSettingsFile());
    CPCFDlg window(plan);
    ASSERT_TRUE(window.Initialise());
    if (c.change) {
      ASSERT_TRUE(window.Recalculate("5, 95"));
    }
    const std::size_t shown = context.Prompt().Shown().size();
    if (c.change) context.Prompt().Script(c.answer);
    EXPECT_EQ(window.OnClose(true), c.expected) << c.name;
    ASSERT_EQ(context.Prompt().Shown().size(), shown + (c.change ? 1u : 0u)) << c.name;
    if (c.change) {
      EXPECT_EQ(context.Prompt().Shown().back().text, "Do you wish to save changes made to the Probabilistic Cash Flow?");
      EXPECT_EQ(context.Prompt().Shown().back().buttons, PromptButtons::YesNoCancel);
    }
    EXPECT_EQ(doc->GetPlanTexts().GetPlanData("PCFDialogSettings").find("5, 95") != std::string::npos, c.stored)
        << c.name;
    EXPECT_EQ(std::filesystem::exists(plan.DefaultSettingsFile()), c.stored) << c.name;
    // Only storing clears the change.
    EXPECT_EQ(window.NeedsSaveQuestion(), c.change && !c.stored) << c.name;
  }
}

}  // namespace
}  // namespace quel
