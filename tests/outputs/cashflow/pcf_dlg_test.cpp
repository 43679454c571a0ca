// The cash-flow window's model on a plan that a real risk run collected
// the cash flow of.
#include "outputs/cashflow/pcf_dlg.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/tokens.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/period_types.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "model/records/assignment_record.h"
#include "outputs/cashflow/document_pcf_plan.h"
#include "outputs/cashflow/pcf_earned_value.h"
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
  // The cost comes about in two steps: a task uses units of LAB, and each unit of LAB carries 80
  // of _COST. The resources must therefore exist before the assignments, and the time analysis
  // runs last, when links, calendars and assignments are in place.
  void SetUp() override {
    const int cost = doc->FindResourceById("_COST");
    ASSERT_GE(cost, 0);
    ASSERT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 0.0, -1, false, true, false));
    const int lab = doc->FindResourceById("LAB");
    ASSERT_TRUE(doc->AddSubResource(lab, cost, 80.0, kSubResourceConstant));
    t1 = Add("T1", 5);
    t2 = Add("T2", 5);
    // With a seven-day calendar five days of duration are five days in a row, so expected costs
    // can be reckoned without weekends.
    for (const int t : {t1, t2}) Task(t).Calendar = doc->GetSevenDayCalendar();
    Link(t1, t2);
    for (const int t : {t1, t2}) {
      CAssignment assignment;
      assignment.Resource = lab;
      // One unit on T1 costs 80 a day and two on T2 cost 160, which makes 400 + 800 = 1200 for the
      // whole plan.
      assignment.Amount = t == t1 ? 1.0 : 2.0;
      assignment.Loading = kLoadingNormal;
      ASSERT_TRUE(doc->InsertAssignment(t, assignment, 0));
    }
    // Only T1 is uncertain, but T2 follows it, so T2's dates and the plan's finish move from one
    // iteration to the next and the percentiles have something to tell apart.
    UniformRisk(t1, 3, 7);
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    doc->Settings().risk.m_bNPVRiskCashFlow = true;
    doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeWeek;
    doc->Settings().npv.DiscountPeriod = kPeriodTypeWeek;
    // No discounting by default, so the tests can compare plain sums; a rate above zero also adds
    // a title row to the table.
    doc->Settings().npv.DiscountRate = 0.0;
    doc->RunTimeAnalysis(0, 0);
  }
  // Replaces the whole stored settings text, not just the period. The tests call it before they
  // create the window that is to find it.
  void UseDisplayPeriod(int type) {
    doc->GetPlanTexts().SetPlanData("PCFDialogSettings", "<PCFSettings><DisplayPeriod>" + std::to_string(type) +
                                                             "</DisplayPeriod><SelectedFilter>Entire Plan</SelectedFilter></PCFSettings>");
  }

  int t1 = -1;
  int t2 = -1;
  // Initialised when the fixture is constructed, before SetUp, so it relies on the base class
  // having created doc by then. It refers to the document the tests go on to change.
  DocumentPcfPlan plan{*doc};
};

// The "_COST" values of the file's "Entire Plan" filter, read with libxml2
// alone: values[p][i].
std::vector<std::vector<double>> ReadCostValuesByHand(const std::filesystem::path& file) {
  std::vector<std::vector<double>> byIteration;
  xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, 0);
  if (document == nullptr) return {};
  // The node type is compared first, which passes over the text nodes that white space between
  // elements produces.
  const auto named = [](xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
  };
  const auto attribute = [](xmlNodePtr node) {
    // xmlGetProp returns a copy that the caller owns, or null when the attribute is absent. The
    // text is copied into a string before xmlFree releases it.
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
              // The stream takes its own copy of the text, so the content can be freed once the
              // numbers are read.
              std::stringstream text(reinterpret_cast<const char*>(content));
              std::string part;
              // Numbers are separated by '#', and empty parts are skipped, so "80#160#" gives two
              // values and not three.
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
  // Iterations can have different lengths. With series of two and three periods the result has
  // three rows, and the shorter iteration counts as 0.0 in the last one.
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
  // Declared outside the loop because it carries each iteration's total from one period to the
  // next.
  std::vector<double> running(static_cast<std::size_t>(n), 0.0);
  const PcfStatistics& per = window.Statistics(kPcfPerCollection);
  const PcfStatistics& cum = window.Statistics(kPcfCumCollection);
  for (std::size_t p = 0; p < values.size(); ++p) {
    std::vector<double> sorted = values[p];
    double sum = 0.0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      // Still in iteration order at this point. Sorting first would add one iteration's cost to
      // another's running total.
      sum += sorted[i];
      running[i] += sorted[i];
    }
    std::sort(sorted.begin(), sorted.end());
    // A copy is sorted, because running must keep its iteration order for the next period.
    std::vector<double> sortedRunning = running;
    std::sort(sortedRunning.begin(), sortedRunning.end());
    const int period = static_cast<int>(p);
    EXPECT_DOUBLE_EQ(per.Mean(period), sum / n);
    // The index is cut to a whole number: with 25 iterations 20 * 24 / 100 gives 4 and 80 * 24 /
    // 100 gives 19, the fifth and the twentieth smallest values.
    EXPECT_EQ(per.Percentile(0, period), sorted[static_cast<std::size_t>(20 * (n - 1) / 100)]);
    EXPECT_EQ(per.Percentile(1, period), sorted[static_cast<std::size_t>(80 * (n - 1) / 100)]);
    // The cumulative percentile is taken from the sorted running totals. Adding up the percentiles
    // of the single periods would in general give another number.
    EXPECT_EQ(cum.Percentile(1, period), sortedRunning[static_cast<std::size_t>(80 * (n - 1) / 100)]);
  }
  // Collected and shown by weeks: the display tables are those of the data.
  EXPECT_EQ(window.Statistics(kPcfPerDisplay).rows, per.rows);
}

TEST_F(PcfWindowModel, TableColumnsFollowThePercentiles) {
  ASSERT_TRUE(Run(10));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  // Given out of order on purpose; the columns below come in rising order.
  ASSERT_TRUE(window.Recalculate("90, 10, 50"));
  const PcfTable& table = window.Table();
  // Two leading columns and two blocks of eleven: three percentiles, the mean and seven series.
  // That is 2 + 2 * 11 = 24.
  ASSERT_EQ(table.layout.columns, 2 * 3 + 18);
  ASSERT_EQ(table.layout.firstDataRow, 2);
  const std::vector<std::string> headings = {"P10", "P50", "P90", "Mean", "Scheduled", "Early", "Late",
                                             "Actual (ACWP)", "Planned (BCWS)", "Earned (BCWP)", "Estimated"};
  for (std::size_t c = 0; c < headings.size(); ++c) {
    EXPECT_EQ(table.At(1, 2 + static_cast<int>(c)), headings[c]);
    // The cumulative block starts at column 2, and the per-period block repeats the same headings
    // in the same order.
    EXPECT_EQ(table.At(1, table.layout.FirstPerPeriodColumn() + static_cast<int>(c)), headings[c]);
  }
  EXPECT_EQ(table.At(0, 2), "Cumulative");
  EXPECT_EQ(table.At(1, 0), "Period");
  // Row 2 is the first row of data, and periods are numbered from 1.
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
  // The discount title takes row 0 and moves the headings and the data down by one, so the data
  // starts at row 3 instead of 2. The rate is stored as the fraction 0.075 and shown as a
  // percentage.
  EXPECT_EQ(table.layout.firstDataRow, 3);
  EXPECT_EQ(table.At(0, 0), "Discounted at 7.50%, Discount Period: week");
}

TEST_F(PcfWindowModel, AStaleFileAnsweredNoClosesAtOnce) {
  ASSERT_TRUE(Run(5));
  // Changing a duration after the run is enough to make the data out of date; no new time analysis
  // is needed for that.
  Task(t2).RemainingDuration = 9;
  // The answer must be ready before the window is created, because its constructor already asks.
  context.Prompt().Script(PromptResult::No);
  CPCFDlg window(plan);
  EXPECT_TRUE(window.CloseAtOnce());
  // After the refusal Initialise fails too, and the count below shows that it does not ask a
  // second time.
  EXPECT_FALSE(window.Initialise());
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text,
            "The plan has changed since the probabilistic data was generated.\r\nWould you like to display the "
            "Probabilistic Cash Flow anyway?");
}

TEST_F(PcfWindowModel, NoFileAnsweredOkShowsTheDeterministicSeries) {
  // There was no run, so the constructor reports the missing data, and OK carries on with the
  // deterministic series.
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_FALSE(window.CloseAtOnce());
  ASSERT_TRUE(window.Initialise());
  EXPECT_FALSE(window.HasProbabilisticData());
  // Without percentiles and mean there remain the two leading columns and seven series in each
  // block: 2 + 2 * 7 = 16.
  EXPECT_EQ(window.Table().layout.columns, 16);
  EXPECT_EQ(window.Table().At(1, 2), "Scheduled");
  // Switches for curves that cannot be drawn are turned off. This is the window's own doing and
  // not the user's, so it must not lead to a question about saving.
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
  // T1 and T2 form a single chain without a delay between them, so the early dates and the
  // scheduled dates give the same costs.
  EXPECT_EQ(window.Series().series[kPcfEarly].cumulative, scheduled.cumulative);
}

TEST_F(PcfWindowModel, IncompatibleStoredDisplayPeriodIsReplacedSilently) {
  ASSERT_TRUE(Run(5));
  // Weeks cannot be grouped into calendar months, so the stored choice does not fit the data of
  // this run. The window takes week instead, and the replacement does not count as a change to
  // save.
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
  // Months would need a new risk run, which the answer No declines, so the display period goes
  // back to week.
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeMonth), PcfPeriodChange::Refused);
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeWeek);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text.rfind("You have chosen \"month\" as display period.", 0), 0u);
  // Four weeks regroup the weekly data and keep every iteration's total.
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeFourWeeks), PcfPeriodChange::Recalculated);
  const PcfStatistics& weekly = window.Statistics(kPcfCumCollection);
  const PcfStatistics& grouped = window.Statistics(kPcfCumDisplay);
  // The last cumulative mean is the mean total cost, which grouping must leave alone however many
  // periods there are.
  EXPECT_DOUBLE_EQ(grouped.Mean(grouped.periods - 1), weekly.Mean(weekly.periods - 1));
}

TEST_F(PcfWindowModel, TheSeriesLeaveTheScheduleAsItWas) {
  // The nudge sets T2 later than its link alone would, so a series calculation that changed the
  // schedule and did not put it back would show in the comparison.
  Task(t2).NudgeDate = Task(t2).Start + 2;
  doc->RunTimeAnalysis(0, 0);
  // Taken after the time analysis, so that any difference found later stems from the window alone.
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
  // False means that nothing was recalculated, since the chosen combination is the one already
  // shown.
  EXPECT_FALSE(window.OnResourceFilterSelected(window.SelectedCombination()));
  EXPECT_EQ(window.Settings().GetValue(kPcfSelectedResource), "_COST");
}

TEST_F(PcfWindowModel, YesRunsANewAnalysisCollectingByTheDisplayPeriod) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeWeek);
  int runs = 0;
  // The function is called by the window when it wants a new run. The new collection period must
  // already be in the settings by then, because the run reads it from there.
  DocumentPcfPlan running(*doc, [&] {
    ++runs;
    EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, kPeriodTypeMonth);
    return doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false);
  });
  CPCFDlg window(running);
  ASSERT_TRUE(window.Initialise());
  // The first run collected by weeks; this fixes the state from which the change to months starts.
  ASSERT_EQ(window.CollectionPeriod(), kPeriodTypeWeek);
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(window.OnDisplayPeriodChanged(kPeriodTypeMonth), PcfPeriodChange::Recalculated);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(doc->IsRiskRunning());
  // The window now shows the new data, collected and shown by months.
  EXPECT_EQ(window.CollectionPeriod(), kPeriodTypeMonth);
  EXPECT_EQ(window.DisplayPeriod(), kPeriodTypeMonth);
  ASSERT_TRUE(window.HasProbabilisticData());
  // A separate reader opens the file to show that the run wrote monthly data and that the window's
  // period count comes from it.
  CPCFData data(doc->GetCashFlow(), doc->GetRiskFilePath());
  EXPECT_EQ(data.CheckFile(), kPcfFileCurrent);
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(data.ReadCombination("Entire Plan", "_COST", values, finishes));
  EXPECT_EQ(data.GetCollectionPeriod(), kPeriodTypeMonth);
  EXPECT_EQ(window.DataPeriods(), data.GetPeriodCount());
  // Unlike a replacement made on opening, a period chosen here is a change that closing must ask
  // about.
  EXPECT_TRUE(window.NeedsSaveQuestion());
}

TEST_F(PcfWindowModel, ARunThatDoesNotCompleteKeepsThePreviousPeriod) {
  ASSERT_TRUE(Run(5));
  UseDisplayPeriod(kPeriodTypeWeek);
  // Returning false stands for a run that was stopped before its end.
  DocumentPcfPlan stopped(*doc, [] { return false; });
  CPCFDlg window(stopped);
  ASSERT_TRUE(window.Initialise());
  context.Prompt().Script(PromptResult::Yes);
  // Although the user agreed, the change is refused, and both periods and the data of the first
  // run stay in use.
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
  // With no custom start the range shown is that of the collection periods, from their first to
  // their last bound.
  EXPECT_FALSE(range.customStart);
  EXPECT_EQ(range.start, window.PeriodTables().collectionBounds.front());
  EXPECT_EQ(range.finish, window.PeriodTables().collectionBounds.back());
  CPCFDlg::AxisRange chosen;
  chosen.customStart = true;
  chosen.start = range.start + 3;
  // Zero is a value like any other here. If it were taken to mean "not set", the last check would
  // find a period bound instead.
  chosen.finish = 0;
  window.OnAxisRange(chosen);
  EXPECT_EQ(window.Settings().GetDouble(kPcfXAxisStart), range.start + 3);
  EXPECT_EQ(window.Settings().GetDouble(kPcfXAxisFinish), 0.0);
  EXPECT_TRUE(window.Settings().GetBool(kPcfXAxisCustomStart));
  // The chart follows at once, without a separate recalculation by the test.
  EXPECT_EQ(window.Chart().Plot().XAxes()[0].min, range.start + 3);
  // A stored 0 is shown as it is, not as the first boundary.
  EXPECT_EQ(window.GetAxisRange().finish, 0.0);
}

// A plan whose cash flow is collected by months from the 31st. The time
// analysis schedules from the data date: with the data date left at the
// old start, a short second task ends the plan before the 31st, so no
// collection period holds a cost and the window says so and closes. With
// the data date moved to the 31st the plan runs from there, and the
// periods start on the last day of each shorter month and on the 31st of
// the longer ones, whatever the length.
struct MonthlyFrom31stCase {
  int secondTaskDays;
  bool dataDateOnThe31st;
  // Holds both for the window's Initialise and for whether T2's finish reaches the 31st.
  bool opens;
};

// Adds the parameter to the same plan fixture, so its SetUp runs anew for each case.
class PcfMonthlyFromThe31st : public PcfWindowModel, public ::testing::WithParamInterface<MonthlyFrom31stCase> {};

TEST_P(PcfMonthlyFromThe31st, OpensWithMonthsFromThe31stOnlyWhenCostsReachIt) {
  const MonthlyFrom31stCase& c = GetParam();
  const PlanDates& dates = doc->GetDates();
  // The year is taken from the plan, so the test does not depend on a fixed date.
  const std::string year = dates.FormatDateXml(doc->PlanInfo().StartDate, false, false).substr(0, 4);
  const int start = dates.ParseDateXml(year + "-05-31", false, false);
  // The 31st must lie after the plan's start; otherwise the cases that are to end before it would
  // prove nothing.
  ASSERT_GT(start, doc->PlanInfo().StartDate);
  doc->PlanInfo().StartDate = start;
  doc->PlanInfo().DCFStartDate = start;
  if (c.dataDateOnThe31st) doc->PlanInfo().TimeNow = start;
  // The accounting start is also part of the analysis settings and has to be moved together with
  // the dates in the plan's data.
  doc->GetPlanTexts().SetPlanData("PCFAnalysisSettings", MakeDefaultPcfSettingsText(year + "-05-31", "_COST"));
  Task(t2).RemainingDuration = c.secondTaskDays;
  doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeMonth;
  doc->Settings().npv.DiscountPeriod = kPeriodTypeMonth;
  UseDisplayPeriod(kPeriodTypeMonth);
  doc->RunTimeAnalysis(0, 0);
  ASSERT_TRUE(Run(5));
  // Checks the case itself: the window's result means something only if the plan really reaches,
  // or misses, the 31st.
  EXPECT_EQ(Task(t2).Finish >= start, c.opens);
  // Answers the message in the cases that do not open.
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_EQ(window.Initialise(), c.opens);
  if (!c.opens) {
    ASSERT_FALSE(context.Prompt().Shown().empty());
    EXPECT_EQ(context.Prompt().Shown().back().text,
              "There is no data in the choosen interval!\r\n\r\nThe accounting start date may need to be moved.");
    return;
  }
  ASSERT_TRUE(window.HasProbabilisticData());
  const std::vector<int>& bounds = window.PeriodTables().collectionBounds;
  ASSERT_GE(bounds.size(), 3u);
  std::vector<std::string> starts;
  // Drops the year and its hyphen, which leaves "05-31". The start returns to the 31st in July and
  // does not stay on the 30th after June.
  for (std::size_t k = 0; k < 3; ++k) starts.push_back(dates.FormatDateXml(bounds[k], false, false).substr(5));
  EXPECT_EQ(starts, (std::vector<std::string>{"05-31", "06-30", "07-31"}));
}

// With the old data date 120 days reach the 31st, while 60 and 40 end before it. With the data
// date moved all three lengths open.
INSTANTIATE_TEST_SUITE_P(SecondTaskDays, PcfMonthlyFromThe31st,
                         ::testing::Values(MonthlyFrom31stCase{120, false, true}, MonthlyFrom31stCase{60, false, false},
                                           MonthlyFrom31stCase{40, false, false}, MonthlyFrom31stCase{120, true, true},
                                           MonthlyFrom31stCase{60, true, true}, MonthlyFrom31stCase{40, true, true}));

TEST_F(PcfWindowModel, FormatGraphRecalculatesAlsoOnCancel) {
  ASSERT_TRUE(Run(10));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  // A copy and not a reference, since the window recalculates its statistics in the calls that
  // follow.
  const PcfStatistics before = window.Statistics(kPcfCumCollection);
  window.Settings().SetValue(kPcfPercentiles, "10, 90", true);
  // The first argument says whether OK was pressed. On Cancel the percentiles already set are
  // still recalculated, but the ticked box for the reverse order is not taken over.
  window.OnFormatGraph(false, true);
  EXPECT_EQ(window.Percentiles(), (std::vector<int>{10, 90}));
  EXPECT_FALSE(window.Settings().GetBool(kPcfShowPercentilesInReverse));
  // OK with the box ticked: the P10 column shows the 90th values.
  const PcfStatistics forward = window.Statistics(kPcfCumCollection);
  window.OnFormatGraph(true, true);
  EXPECT_TRUE(window.Settings().GetBool(kPcfShowPercentilesInReverse));
  const PcfStatistics& reversed = window.Statistics(kPcfCumCollection);
  // Row 0 is the mean, row 1 is P10 and row 2 is P90. Reversing swaps the two percentile rows and
  // leaves the mean alone.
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
  // The opposite of the default, so that finding it again cannot be the default at work.
  window.Chart().Plot().Look().gridShown = !PlotLook().gridShown;
  // The look is edited directly on the plot, so the window has to be told before it can count the
  // edit as a change.
  window.OnPlotLookChanged();
  EXPECT_TRUE(window.NeedsSaveQuestion());
  ASSERT_TRUE(window.OnOK(false));
  CPCFDlg again(plan);
  // The second window has not been initialised, so the stored look is already in place after
  // construction.
  EXPECT_EQ(again.Chart().Plot().Look().gridShown, !PlotLook().gridShown);
}

TEST_F(PcfWindowModel, ThePrintedPageIsTheChartInsideAFrame) {
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  EXPECT_EQ(window.PageSetup().pageSetupKind, kPageSetupCashFlow);
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  // The body does not start at the origin, so a chart drawn at 0, 0 would fail the check on its
  // curves.
  const CanvasRect body{100, 200, 1900, 1400};
  window.RenderPrintPage(canvas, body, measurer);
  // The frame is the last shape drawn.
  const auto& commands = canvas.Commands();
  // Searched from the back past the clipping commands, which draw nothing themselves.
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
  // Without this flag the loop would also pass if no curve had been drawn at all.
  EXPECT_TRUE(curve);
}

// "Use as default for new projects" and the close box, with the per-user
// data folder in a temporary place.
class PcfWindowDefaults : public PcfWindowModel {
 protected:
  void SetUp() override {
    // The base class must build the plan before the run can collect its cash flow.
    PcfWindowModel::SetUp();
    ASSERT_TRUE(Run(5));
  }
  std::string DefaultFileText() {
    std::string text, error;
    // A function that returns a value cannot use ASSERT, so a failed read is reported and the text
    // returned as it is.
    EXPECT_TRUE(ReadWholeFile(plan.DefaultSettingsFile(), text, error)) << error;
    return text;
  }

  TempDir data;
  // Declared after data, whose path it needs, and destroyed before it, so the variable never
  // points to a folder that is already gone.
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path().c_str()};
  ScopedConfigHome configHome;
};

TEST_F(PcfWindowDefaults, OkWritesTheDefaultFileOnlyWhenTicked) {
  // The unticked round comes first. After a ticked one the default file would exist and the check
  // that none was written would fail.
  for (const bool ticked : {false, true}) {
    CPCFDlg window(plan);
    ASSERT_TRUE(window.Initialise());
    // Different percentiles in each round show that the stored text comes from that round and not
    // from the one before.
    ASSERT_TRUE(window.Recalculate(ticked ? "10, 90" : "30, 70"));
    EXPECT_TRUE(window.OnOK(ticked));
    const std::string stored = doc->GetPlanTexts().GetPlanData("PCFDialogSettings");
    EXPECT_NE(stored.find(ticked ? "10, 90" : "30, 70"), std::string::npos);
    // The data folder did not exist before the first default.
    EXPECT_EQ(std::filesystem::exists(plan.DefaultSettingsFile()), ticked);
    if (ticked) {
      // The default file holds the same text as the plan, so a new project starts from exactly
      // these settings.
      EXPECT_EQ(DefaultFileText(), stored);
    }
    EXPECT_FALSE(window.NeedsSaveQuestion());
  }
}

TEST_F(PcfWindowDefaults, AnUnwritableDefaultIsToldAndThePlanKeepsTheSettings) {
  // A file where the data folder should be.
  std::filesystem::create_directories(plan.DefaultSettingsFile().parent_path().parent_path());
  // An ordinary file now has the folder's name, so neither the folder nor the settings file in it
  // can be created.
  std::ofstream(plan.DefaultSettingsFile().parent_path()) << "not a folder";
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.Recalculate("10, 90"));
  // Counted before OK, so that messages shown earlier do not enter the check.
  const std::size_t shown = context.Prompt().Shown().size();
  // False reports that the default could not be written. The plan's own copy is stored all the
  // same, as the last check shows.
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
  // The case that stores comes last. For the unchanged window the answer is never scripted, as no
  // question is expected.
  const Case cases[] = {
      {"unchanged", false, PromptResult::Cancel, PcfClose::Discarded, false},
      {"Cancel", true, PromptResult::Cancel, PcfClose::Stay, false},
      {"No", true, PromptResult::No, PcfClose::Discarded, false},
      {"Yes", true, PromptResult::Yes, PcfClose::Stored, true},
  };
  for (const Case& c : cases) {
    // The plan and the default file are shared by all cases, so both are put back before each
    // window is created.
    UseDisplayPeriod(kPeriodTypeWeek);
    std::filesystem::remove(plan.DefaultSettingsFile());
    CPCFDlg window(plan);
    ASSERT_TRUE(window.Initialise());
    if (c.change) {
      ASSERT_TRUE(window.Recalculate("5, 95"));
    }
    const std::size_t shown = context.Prompt().Shown().size();
    if (c.change) context.Prompt().Script(c.answer);
    // The argument is the tick for using the settings as default. Only the answer Yes leads to a
    // file here, even though the box is ticked in all cases.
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

// ---- Copied data ----

std::vector<std::string> SplitPcfCopiedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    // Steps over both characters of the line break.
    from = at + 2;
  }
  lines.push_back(text.substr(from));
  return lines;
}

std::vector<std::string> SplitPcfCopiedFields(const std::string& line) {
  StringArray fields;
  // A tab is added so that the last field is ended like the others; the tests rely on the exact
  // number of fields.
  SplitTokens(fields, line + "\t", U'\t');
  return fields;
}

TEST_F(PcfWindowModel, CopiedDataLeadsWithThePlanThenTheEarnedValueLines) {
  doc->Settings().npv.DiscountRate = 0.075;
  doc->PlanInfo().Title = "Bridge";
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  const std::vector<std::string> lines = SplitPcfCopiedLines(window.CopyDataText());
  // Eighteen lines come before the table: six about the plan, eleven of earned value and an empty
  // one.
  ASSERT_GT(lines.size(), 18u);
  const std::vector<std::string> block = {"Probabilistic cash flow",
                                          "Plan Title\tBridge",
                                          "File Name\t" + doc->GetPathName().string(),
                                          "Cost Units\t$",
                                          "Discount Rate\t7.500000",
                                          "Discount Period\tweek"};
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(lines[i], block[i]) << i;
  const std::vector<std::string> labels = {"BCWP", "BCWS", "ACWP", "CV", "SV", "BAC", "EAC", "CPI", "SPI",
                                           "Forecast Schedule Slippage", "Forecast Cost Slippage"};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::vector<std::string> fields = SplitPcfCopiedFields(lines[6 + i]);
    ASSERT_EQ(fields.size(), 2u) << lines[6 + i];
    EXPECT_EQ(fields[0], labels[i]);
  }
  // No baseline: the estimate and the plan finish together.
  EXPECT_EQ(lines[15], "Forecast Schedule Slippage\t0 days");
  EXPECT_EQ(lines[17], "");
  const PcfTable& table = window.Table();
  ASSERT_EQ(lines.size(), 18u + static_cast<std::size_t>(table.layout.rows));
  // The title row has text in its first cell and nothing after it. Its tabs are still written, one
  // fewer than there are columns, so that it is as wide as the other rows.
  EXPECT_EQ(lines[18], table.At(0, 0) + std::string(static_cast<std::size_t>(table.layout.columns - 1), '\t'));
  // The last row ends the text.
  EXPECT_FALSE(lines.back().empty());
}

// LAB's table shows "approx. 15.00 h"-like texts; the copy holds numbers in
// the plan's cost decimals.
TEST_F(PcfWindowModel, CopiedTableHoldsTheValuesNotTheirShownTexts) {
  const int lab = doc->FindResourceById("LAB");
  // Prefix and unit belong to the shown text only and must not get into the copied numbers.
  doc->GetResource(lab)->PrefixDescriptor = "approx.";
  doc->GetResource(lab)->UnitOfMeasure = "h";
  doc->GetNumberFormat().SetCostDecimals(3);
  doc->GetPlanTexts().SetPlanData("PCFAnalysisSettings", MakeDefaultPcfSettingsText("", "LAB"));
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.HasProbabilisticData());
  ASSERT_EQ(window.Settings().GetValue(kPcfSelectedResource), "LAB");
  const PcfTable& table = window.Table();
  const PcfTableLayout& l = table.layout;
  const std::vector<std::string> lines = SplitPcfCopiedLines(window.CopyDataText());
  const int last = l.rows - 1;
  const std::vector<std::string> fields = SplitPcfCopiedFields(lines.back());
  ASSERT_EQ(static_cast<int>(fields.size()), l.columns);
  const std::string shown = table.At(last, l.CumulativeSeriesColumn(kPcfScheduled));
  EXPECT_EQ(shown.rfind("approx. ", 0), 0u) << shown;
  // One labour unit over T1's five days, two over T2's five.
  EXPECT_EQ(fields[static_cast<std::size_t>(l.CumulativeSeriesColumn(kPcfScheduled))], "15.000");
  // The first two columns describe the period and are copied as they are shown.
  EXPECT_EQ(fields[0], table.At(last, 0));
  EXPECT_EQ(fields[1], table.At(last, 1));
  for (int column = 2; column < l.columns; ++column) {
    const std::string& copied = fields[static_cast<std::size_t>(column)];
    // A series without a value there shows, and copies, "-".
    if (std::isnan(table.NumberAt(last, column))) {
      EXPECT_EQ(copied, "-") << column;
      continue;
    }
    double value = 0.0;
    std::from_chars(copied.data(), copied.data() + copied.size(), value);
    // Half a unit of the third decimal is the most that rounding can take away or add.
    EXPECT_NEAR(value, table.NumberAt(last, column), 0.0005) << column;
    // Digits, a minus sign and a decimal point are all that may occur, which rules out currency
    // signs, units and thousands separators.
    EXPECT_EQ(copied.find_first_not_of("-0123456789."), std::string::npos) << copied;
  }
}

TEST_F(PcfWindowModel, CopiedDataWithoutProbabilisticDataKeepsTheDeterministicColumns) {
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_FALSE(window.HasProbabilisticData());
  const std::vector<std::string> lines = SplitPcfCopiedLines(window.CopyDataText());
  EXPECT_EQ(lines.front(), "Probabilistic cash flow");
  ASSERT_EQ(lines.size(), 18u + static_cast<std::size_t>(window.Table().layout.rows));
  const std::vector<std::string> heading = SplitPcfCopiedFields(lines[19]);
  ASSERT_EQ(heading.size(), 16u);
  EXPECT_EQ(heading[2], "Scheduled");
  // The plan writes costs without decimals.
  EXPECT_EQ(SplitPcfCopiedFields(lines.back())[2], "1200");
}

// T1 of five days and T2 of six, their schedule the baseline (planned
// finish on day 10), the data date on day 5 with T1 under way since the
// start and three days left: 160 earned (2 of its 5 units) against the 320
// planned before the data date, so the eleven planned days take 11 / 0.5 =
// 22 days from the start: twelve days after the planned finish. The copied
// data and the earned value table say so.
TEST_F(PcfWindowModel, APlanTwelveDaysBehindShowsTwelveDaysOfSlippage) {
  Task(t2).RemainingDuration = 6;
  doc->RunTimeAnalysis(0, 0);
  const int start = Task(t1).Start;
  // Every task's dates, durations, budget costs and units.
  ASSERT_TRUE(doc->SetBaseline(-1, 0, true, 0, true, true, true, nullptr, {}));
  // Eleven days counted from the start end on start + 10, because the finish is the last day of
  // work.
  ASSERT_EQ(Task(t2).TargetFinish, start + 10);
  doc->PlanInfo().TimeNow = start + 5;
  Task(t1).ActualStart = start;
  Task(t1).ActualDuration = 5;
  Task(t1).RemainingDuration = 3;
  // The progress of the assignments is brought up to date with the durations just set, and then
  // the time analysis works out the remaining dates.
  doc->UpdateAssignmentProgress(true);
  doc->RunTimeAnalysis(0, 0);
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  const PcfEarnedValue& ev = window.EarnedValue();
  EXPECT_DOUBLE_EQ(ev.bcws, 320.0);
  EXPECT_DOUBLE_EQ(ev.bcwp, 160.0);
  ASSERT_TRUE(ev.estimated);
  EXPECT_EQ(ev.estimatedFinish, start + 22);
  // The estimated finish at start + 22 less the planned one at start + 10 gives 12.
  EXPECT_DOUBLE_EQ(window.ScheduleSlippageDays(), 12.0);
  const std::vector<std::string> lines = SplitPcfCopiedLines(window.CopyDataText());
  ASSERT_GT(lines.size(), 15u);
  EXPECT_EQ(lines[15], "Forecast Schedule Slippage\t12 days");
  const std::vector<PcfMeasureRow> rows = PcfEarnedValueRows(ev, window.ScheduleSlippageDays(), plan);
  // Eleven measures and a heading row, which puts the schedule slippage at index 10.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[10].label, "Forecast Schedule Slippage");
  // The table shows the bare number, while the copied line adds the word "days".
  EXPECT_EQ(rows[10].value, "12");
}

// The plan planned in hours: after converting it to 24 sub-units a day the
// cash flow collected and shown by hours starts a period every sub-unit
// from the start, and costs reach them.
TEST_F(PcfWindowModel, AnHourPlanCollectsByHoursFromItsStart) {
  std::string error;
  // The conversion changes the unit in which the plan counts time, so the period settings and the
  // time analysis come after it.
  ASSERT_TRUE(doc->RestructureSubUnits(24, nullptr, error)) << error;
  ASSERT_EQ(doc->GetSubUnitsPerDay(), 24);
  doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeHour;
  UseDisplayPeriod(kPeriodTypeHour);
  doc->RunTimeAnalysis(0, 0);
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  ASSERT_TRUE(window.HasProbabilisticData());
  EXPECT_EQ(window.CollectionPeriod(), kPeriodTypeHour);
  const std::vector<int>& bounds = window.PeriodTables().collectionBounds;
  ASSERT_GE(bounds.size(), 3u);
  // Hour k of the accounting start's day begins sub-unit k of it.
  const int dayStart = doc->PlanInfo().StartDate / 24 * 24;
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(bounds[k], dayStart + static_cast<int>(k)) << k;
  // More than 48 hourly periods show that the data goes past the second day and is not counted in
  // days.
  EXPECT_GT(window.DataPeriods(), 2 * 24);
  // The whole cost reaches the hours: 400 for T1, 800 for T2.
  EXPECT_NEAR(window.Series().series[kPcfScheduled].cumulative.back(), 1200.0, 1e-6);
  std::vector<double> values;
  std::vector<int> finishes;
  CPCFData data(doc->GetCashFlow(), doc->GetRiskFilePath());
  ASSERT_TRUE(data.ReadCombination("Entire Plan", "_COST", values, finishes));
  EXPECT_EQ(data.GetCollectionPeriod(), kPeriodTypeHour);
  // At least one value must be above zero, as a file of nothing but zeros would also be read
  // without complaint.
  EXPECT_GT(std::count_if(values.begin(), values.end(), [](double v) { return v > 0.0; }), 0);
}

// ---- Discount settings ----

struct PcfDiscountCase {
  const char* name;
  int collection;
  std::vector<int> accepted;  // of day, week, 4 weeks, month, quarter, year
};

class PcfDiscountRule : public PcfWindowModel, public ::testing::WithParamInterface<PcfDiscountCase> {};

TEST_P(PcfDiscountRule, TheDialogAcceptsWhatTheWindowKeeps) {
  doc->Settings().risk.m_nPCFCollPeriod = GetParam().collection;
  // No run precedes this, so OK answers the message about missing data. The rule can be asked
  // without calling Initialise.
  context.Prompt().Script(PromptResult::Ok);
  CPCFDlg window(plan);
  const std::vector<int> offered = {kPeriodTypeDay,   kPeriodTypeWeek,    kPeriodTypeFourWeeks,
                                    kPeriodTypeMonth, kPeriodTypeQuarter, kPeriodTypeYear};
  std::vector<int> accepted;
  for (const int period : offered)
    if (window.IsDiscountPeriodAccepted(period)) accepted.push_back(period);
  EXPECT_EQ(accepted, GetParam().accepted);
  // An accepted period is never replaced when the data are read.
  for (const int period : accepted) EXPECT_TRUE(IsPeriodCompatible(GetParam().collection, period));
}

// A year is accepted for weekly data although a month and a quarter are not. Twelve weeks fit none
// of the six periods offered, and hours fit all of them. The names become part of the test names,
// so they contain letters only.
INSTANTIATE_TEST_SUITE_P(
    Collections, PcfDiscountRule,
    ::testing::Values(
        PcfDiscountCase{"Month", kPeriodTypeMonth, {kPeriodTypeMonth, kPeriodTypeQuarter, kPeriodTypeYear}},
        PcfDiscountCase{"Week", kPeriodTypeWeek, {kPeriodTypeWeek, kPeriodTypeFourWeeks, kPeriodTypeYear}},
        PcfDiscountCase{"TwelveWeeks", kPeriodTypeTwelveWeeks, {}},
        PcfDiscountCase{"Hour",
                        kPeriodTypeHour,
                        {kPeriodTypeDay, kPeriodTypeWeek, kPeriodTypeFourWeeks, kPeriodTypeMonth, kPeriodTypeQuarter,
                         kPeriodTypeYear}}),
    [](const ::testing::TestParamInfo<PcfDiscountCase>& shown) { return std::string(shown.param.name); });

TEST_F(PcfWindowModel, ARefusedDiscountPeriodAsksAndYesCollectsByItEvenWhenStopped) {
  ASSERT_TRUE(Run(5));
  int runs = 0;
  DocumentPcfPlan stopping(*doc, [&] {
    ++runs;
    return false;
  });
  CPCFDlg window(stopping);
  ASSERT_TRUE(window.Initialise());
  context.Prompt().Script(PromptResult::No);
  // False keeps the dialog open. The answer No neither starts a run nor changes the collection
  // period.
  EXPECT_FALSE(window.ConfirmDiscountSettings(kPeriodTypeQuarter, "8"));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, kPeriodTypeWeek);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "You have chosen \"quarter\" as discount period.\r\nThis is not possible since the collection\r\n"
            "period during the risk analys was \"week\".\r\nWould you like to run a new risk analysis\r\n"
            "with \"quarter\" as collection period?");
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(window.ConfirmDiscountSettings(kPeriodTypeQuarter, "8"));
  EXPECT_EQ(runs, 1);
  // The new collection period stays in the settings although the run was stopped, which is what
  // lets the second OK pass.
  EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, kPeriodTypeQuarter);
  EXPECT_FALSE(doc->IsRiskRunning());
  // The second OK passes.
  const std::size_t asked = context.Prompt().Shown().size();
  EXPECT_TRUE(window.ConfirmDiscountSettings(kPeriodTypeQuarter, "8"));
  // The same count as before shows that no further question was asked.
  EXPECT_EQ(context.Prompt().Shown().size(), asked);
}

TEST_F(PcfWindowModel, DiscountOkTakesTheRateAndADateThePlanReads) {
  ASSERT_TRUE(Run(5));
  CPCFDlg window(plan);
  ASSERT_TRUE(window.Initialise());
  const int start = window.DiscountStart();
  // Written in the plan's own date format so that the plan can read it back.
  const std::string later = doc->FormatDate(start + 14, false);
  ASSERT_TRUE(window.OnDiscountSettings(kPeriodTypeYear, "7.5", later));
  EXPECT_EQ(window.DiscountRatePercent(), 7.5);
  EXPECT_EQ(window.DiscountPeriod(), kPeriodTypeYear);
  EXPECT_EQ(window.DiscountStart(), start + 14);
  // The rate is above zero, so a title row moves the headings down by one.
  EXPECT_EQ(window.Table().layout.headingOffset, 1);
  // A date the plan cannot read leaves the start as it was.
  ASSERT_TRUE(window.OnDiscountSettings(kPeriodTypeYear, "7.5", "no date"));
  // The call still succeeds, because an unreadable date is ignored and does not stop the rate and
  // period from being taken.
  EXPECT_EQ(window.DiscountStart(), start + 14);
  // A rate that is no number is told at OK and changes nothing.
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_FALSE(window.ConfirmDiscountSettings(kPeriodTypeYear, "7,5x"));
  EXPECT_EQ(context.Prompt().Shown().back().text, "The discount rate \"7,5x\" is not a number.");
  // A bad rate rejects the whole call: the period stays at year although week came with it.
  EXPECT_FALSE(window.OnDiscountSettings(kPeriodTypeWeek, "7,5x", later));
  EXPECT_EQ(window.DiscountRatePercent(), 7.5);
  EXPECT_EQ(window.DiscountPeriod(), kPeriodTypeYear);
  window.OnOK(false);
  // The window holds the rate as a percentage and the plan as a fraction, so 7.5 is stored as
  // 0.075.
  EXPECT_EQ(doc->Settings().npv.DiscountRate, 0.075);
  EXPECT_EQ(doc->PlanInfo().DCFStartDate, start + 14);
}

// ---- Earned value rows ----

struct PcfMeasureCase {
  const char* name;
  PcfEarnedValue ev;
  // In days, as shown in the row, and not in sub-units.
  double slippage;
  std::vector<std::string> values;  // ACWP ... cost slippage
};

class PcfMeasureRows : public PcfWindowModel, public ::testing::WithParamInterface<PcfMeasureCase> {};

TEST_P(PcfMeasureRows, ShowTheMeasuresInThePlansForms) {
  doc->GetNumberFormat().SetCostDecimals(2);
  const std::vector<PcfMeasureRow> rows = PcfEarnedValueRows(GetParam().ev, GetParam().slippage, plan);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].label, "E.V. Index");
  EXPECT_EQ(rows[0].value, "Value");
  EXPECT_EQ(rows[1].tip, "Actual Cost of Work Performed");
  EXPECT_TRUE(rows[10].tip.empty());
  std::vector<std::string> values;
  // Starts at 1 to leave out the heading row, so eleven values remain.
  for (std::size_t r = 1; r < rows.size(); ++r) values.push_back(rows[r].value);
  EXPECT_EQ(values, GetParam().values);
  const std::vector<std::string> lines = SplitPcfCopiedLines(PcfEarnedValueCopyText(rows));
  // Twelve rows, each ended by CR LF.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.back(), "");
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(SplitPcfCopiedFields(lines[i]).size(), 2u) << lines[i];
}

// The indexes and the estimate are passed in and not derived from the costs, so a case must give
// figures that agree with each other. Fields not named here keep their defaults.
PcfEarnedValue PcfMeasuresOf(double acwp, double bcwp, double bcws, double bac, double cpi, double eac, double spi) {
  PcfEarnedValue ev;
  ev.acwp = acwp;
  ev.bcwp = bcwp;
  ev.bcws = bcws;
  ev.bac = bac;
  ev.cpi = cpi;
  ev.eac = eac;
  ev.spi = spi;
  return ev;
}

// In the second case the cost variance is 1000 - 1200 = -200 and the schedule variance 1000 - 1500
// = -500, and negative amounts stand in brackets. The cost slippage is 3600 - 3000 = 600. With all
// measures zero the indexes show 0.00, and the slippage in days has no decimals unless it needs
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcfMeasureRows,
    ::testing::Values(
        PcfMeasureCase{"AllZero",
                       PcfEarnedValue{},
                       0.0,
                       {"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "0.00", "0.00", "0",
                        "$0.00"}},
        PcfMeasureCase{"OverspentAndLate",
                       PcfMeasuresOf(1200.0, 1000.0, 1500.0, 3000.0, 1000.0 / 1200.0, 3600.0, 1000.0 / 1500.0),
                       36.0 / 24.0,  // 36 sub-units at 24 a day
                       {"$1,200.00", "$1,500.00", "$1,000.00", "($200.00)", "($500.00)", "$3,000.00", "$3,600.00",
                        "0.83", "0.67", "1.5", "$600.00"}}),
    [](const ::testing::TestParamInfo<PcfMeasureCase>& shown) { return std::string(shown.param.name); });


}  // namespace
}  // namespace quel
