// The tornado graph's statistics panel: the texts that say what the bars
// measure against what, and the rows of the grid beside the chart.
#include <algorithm>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "risk/string_ids.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/string_ids.h"
#include "document/string_ids.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

constexpr std::string_view kStatsSensitivitySection = "Sensitivity";
// These tab and mode numbers are repeated under other names in the unnamed namespace of
// tornado_window.cpp, so a change to either set must be made in both.
constexpr int kStatsCriticalityTab = 2;
constexpr int kStatsCrucialityTab = 3;
constexpr int kStatsSsiTab = 4;
constexpr int kStatsRiskMode = 1;
// Lower limit for the width of the second grid column, so it stays visible even when the panel has
// no width.
constexpr int kStatsNarrowColumn = 10;

// Indexed directly by tab number, so the order must follow the tabs: 0 duration, 1 cost, 2
// criticality, 3 cruciality, 4 schedule sensitivity, then the two risk tabs.
constexpr unsigned int kStrDefinitions[kTornadoTabCount] = {
    kStrDefineDurationSensitivity, kStrDefineCostSensitivity,        kStrDefineCriticalityIndex,
    kStrDefineCruciality,          kStrDefineScheduleSensitivity,    kStrDefineRiskDurationSensitivity,
    kStrDefineRiskCostSensitivity};

// The texts of a task set (0 all tasks, 1 logical predecessors, 2 child
// tasks): what the target is correlated with, for duration and cost, and the
// set's own name.
struct TaskSetTexts {
  unsigned int duration;
  unsigned int cost;
  unsigned int name;
};
// The position in the array is the task set number held in the sensitivity state, so entries can't
// be reordered.
constexpr TaskSetTexts kTaskSets[] = {
    {kStrDurationOfEachTask, kStrCostOfEachTask, kStrAllTasks},
    {kStrDurationOfPredecessors, kStrCostOfPredecessors, kStrLogicalPredecessors},
    {kStrDurationOfChildTasks, kStrCostOfChildTasks, kStrChildTasks},
};

// A set number other than 1 or 2 falls back to the all-tasks entry, so a stored -1 or 3 can't
// index outside the array.
const TaskSetTexts& TaskSet(int set) { return kTaskSets[set == 1 || set == 2 ? set : 0]; }

// Measured values 0 to 2 pick their own token and anything else picks token 1, which ComputeTexts
// also uses when no target is set. A stored 5 therefore reads the same as 1.
std::string MeasuredPrefix(int measured) {
  return GetHashToken(LoadResString(kStrMeasuredPartPrefixes), measured < 0 || measured > 2 ? 1 : measured);
}

// Only 1 selects the second method name; every other number gives the first.
std::string MethodText(int method) {
  return GetHashToken(LoadResString(kStrCorrelationMethods), method == 1 ? 1 : 0);
}

}  // namespace

// An empty id means the whole plan. An id that the results plan doesn't hold gives the "not found"
// text, so callers can put the answer straight into a heading.
std::string CTornadoDlgV8::DescribeTask(const std::string& id) const {
  if (id.empty()) return LoadResString(kStrEntirePlan);
  const CTask* task = plan_.ResultsPlan().GetRecords().FindTaskById(id);
  return task == nullptr ? LoadResString(kStrTaskNotFound) : Format("%s - %s", task->ID, task->Description);
}

// Fills texts_ for the selected tab. The three fields cleared first are those that some branch
// leaves alone. The target and correlationWith are not cleared: the criticality tab sets neither
// and the risk tabs set no correlationWith, so there they may still hold an earlier tab's text and
// must not be shown.
void CTornadoDlgV8::ComputeTexts() {
  TornadoTexts& t = texts_;
  t.headingDetail.clear();
  t.correlationOf.clear();
  t.taskSet.clear();
  const std::string entirePlan = LoadResString(kStrEntirePlan);
  const TornadoSensitivityState state = plan_.SensitivityState();
  const int tab = SelectedTab();
  switch (tab) {
    case 1: {
      t.heading = LoadResString(kStrTornadoCostSensitivity);
      if (!state.costTarget.empty()) {
        const TaskSetTexts& set = TaskSet(state.costTaskSet);
        // The target keeps the bare id, which the calculation rows print; only the heading detail
        // carries the description as well.
        t.target = state.costTarget;
        t.correlationWith = LoadResString(set.cost);
        t.taskSet = LoadResString(set.name);
        t.headingDetail = Format("\"%s\" - %s", DescribeTask(state.costTarget), t.taskSet);
      } else {
        t.target = entirePlan;
        t.correlationWith = LoadResString(kStrCostOfEachTask);
        t.headingDetail = Format("%s - %s", entirePlan, LoadResString(kStrAllTasks));
      }
      break;
    }
    case kStatsCriticalityTab: {
      t.heading = LoadResString(kStrCriticalityIndex);
      if (!state.durationTarget.empty()) {
        const int set = state.durationTaskSet;
        // Unlike the other tabs, set 0 isn't named through TaskSet here: it reads as each task in
        // the plan, and the heading detail stays empty although a target exists.
        t.taskSet = LoadResString(set == 1 || set == 2 ? TaskSet(set).name : kStrEachTaskInPlan);
        if (set == 1 || set == 2)
          t.headingDetail = Format("%s of \"%s\"", t.taskSet, DescribeTask(state.durationTarget));
      } else {
        t.headingDetail = LoadResString(kStrAllTasks);
        t.taskSet = LoadResString(kStrEachTaskInPlan);
      }
      break;
    }
    case kTornadoRiskDurationTab:
    case kTornadoRiskCostTab: {
      const bool duration = tab == kTornadoRiskDurationTab;
      t.heading = LoadResString(duration ? kStrTornadoDurationSensitivity : kStrTornadoCostSensitivity);
      // The risk tabs take their target from the built plan's own section, not from the
      // sensitivity state that serves the task tabs.
      const std::string target = plan_.BuiltPlanValue(kStatsSensitivitySection, duration ? "DurTask" : "CostTask");
      if (duration)
        t.correlationOf = target.empty() ? MeasuredPrefix(1)
                                         : MeasuredPrefix(ParseIntPrefix(
                                               plan_.BuiltPlanValue(kStatsSensitivitySection, "StartDurFin")));
      else
        t.correlationOf = LoadResString(kStrCostOf);
      t.target = target.empty() ? entirePlan : target;
      break;
    }
    // Tabs 0, 3 and 4 share this branch because all three are described by the duration target;
    // only the heading differs.
    default: {
      t.heading = tab == kStatsCrucialityTab ? TabName(kStatsCrucialityTab)
                  : tab == kStatsSsiTab      ? TabName(kStatsSsiTab)
                                             : LoadResString(kStrTornadoDurationSensitivity);
      if (!state.durationTarget.empty()) {
        const TaskSetTexts& set = TaskSet(state.durationTaskSet);
        t.correlationOf = MeasuredPrefix(state.durationMeasured);
        t.target = state.durationTarget;
        t.correlationWith = LoadResString(set.duration);
        t.taskSet = LoadResString(set.name);
        t.headingDetail = Format("\"%s\" - %s", DescribeTask(state.durationTarget), t.taskSet);
      } else {
        t.correlationOf = MeasuredPrefix(1);
        t.target = entirePlan;
        t.correlationWith = LoadResString(kStrDurationOfEachTask);
        t.headingDetail = Format("%s - %s", entirePlan, LoadResString(kStrAllTasks));
        // Needed even without a target, since the schedule sensitivity tab prints taskSet alone in
        // that case.
        t.taskSet = LoadResString(kStrEachTaskInPlan);
      }
      break;
    }
  }
}

// ComputeTexts has to run first, because the row builders read texts_. The grid is then emptied
// and rebuilt, and the order of the calls below is the order of the sections on the panel.
void CTornadoDlgV8::FillStatistics() {
  ComputeTexts();
  const CTornadoSettings& window = settings_->Window();
  grid_.SetRowCount(0);
  grid_.SetFont(TextToLogFont(window.GetBool(CTornadoSettings::kAutoGridFont)
                                  ? std::string(kHistogramDefaultFontText)
                                  : window.GetValue(CTornadoSettings::kGridFont)));
  const int width = std::max(0, statisticsWidth_);
  // Halving rounds down and the other column takes the odd pixel: 301 gives 150 and 151. A width
  // of 15 gives 7 and 10, because the lower limit replaces the remaining 8.
  grid_.SetColumnWidth(0, width / 2);
  // The last column fills what the first leaves.
  grid_.SetColumnWidth(1, std::max(kStatsNarrowColumn, width - width / 2));
  if (window.GetBool(CTornadoSettings::kShowDefinitionInStats)) AddDefinitionRows();
  if (window.GetBool(CTornadoSettings::kShowAnalysisInStats)) AddAnalysisRows();
  if (window.GetBool(CTornadoSettings::kShowCalculationInStats)) AddCalculationRows();
  if (window.GetBool(CTornadoSettings::kShowDisplayInStats)) AddDisplayRows();
}

void CTornadoDlgV8::AddDefinitionRows() {
  grid_.AddRow(LoadResString(kStrDefinitionOf) + " " + texts_.heading, "", true, false);
  // This is the one row in the panel with the last flag set; the third argument is true just for
  // rows that head a section.
  grid_.AddRow(LoadResString(kStrDefinitions[SelectedTab()]), "", false, true);
}

void CTornadoDlgV8::AddAnalysisRows() {
  grid_.AddRow(LoadResString(kStrAnalysis), "", true, false);
  const bool latin = plan_.ResultsPlan().GetDocumentSettings().useLatinHypercube;
  grid_.AddRow(LoadResString(kStrSimulation), LoadResString(latin ? kStrLatinHypercube : kStrMonteCarlo), false,
               false);
  // The run that made the figures, not the plan's setting since changed.
  CRiskFile results(&plan_.ResultsPlan());
  grid_.AddRow(LoadResString(kStrIterations), Format("%d", results.GetIterationCount()), false, false);
  grid_.AddRow("", "", false, false);
}

// Criticality and schedule sensitivity aren't described as correlations, so they only say which
// tasks the values were calculated for. The other tabs spell out a pair, one thing "and" another,
// followed by the method.
void CTornadoDlgV8::AddCalculationRows() {
  const int tab = SelectedTab();
  const TornadoSensitivityState state = plan_.SensitivityState();
  const auto row = [this](const std::string& label) { grid_.AddRow(label, "", false, false); };
  if (tab == kStatsCriticalityTab || tab == kStatsSsiTab) {
    grid_.AddRow(LoadResString(kStrCalculation), "", true, false);
    row(LoadResString(kStrValuesCalculatedFor));
    row(state.durationTarget.empty()
            ? texts_.taskSet
            : texts_.taskSet + " " + LoadResString(kStrOf) + " " + DescribeTask(state.durationTarget));
  } else {
    grid_.AddRow(LoadResString(kStrSensitivityCalculation), "", true, false);
    row(LoadResString(kStrCorrelationBetween));
    const bool risk = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab;
    // ComputeTexts leaves correlationOf empty on the plain cost tab, so the prefix is loaded here.
    // Nothing is put between prefix and target, so any space has to come from the resource text.
    row((tab == kTornadoCostTab ? LoadResString(kStrCostOf) : texts_.correlationOf) + texts_.target);
    row(LoadResString(kStrCorrelationAnd));
    // The risk tabs must not read correlationWith, which ComputeTexts doesn't set for them.
    row(risk ? LoadResString(kStrExistenceOfEachRisk) : texts_.correlationWith);
    // Risks always show method 0; the task tabs show the method stored for cost or for duration.
    row(MethodText(risk ? 0 : tab == kTornadoCostTab ? state.costMethod : state.durationMethod));
  }
  row("");
}

void CTornadoDlgV8::AddDisplayRows() {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  grid_.AddRow(LoadResString(kStrDisplaySection), "", true, false);
  // Decided by the stored mode rather than the tab number; OnTabChanged keeps the two in step.
  if (settings_->Window().GetInt(CTornadoSettings::kTornadoMode) == kStatsRiskMode) {
    grid_.AddRow(LoadResString(kStrRisksOnly), "", false, false);
  } else {
    struct Kind {
      int key;
      unsigned int text;
      bool builtPlanOnly;
    };
    static constexpr Kind kKinds[] = {
        {Key::kShowNormal, kStrNormalTasks, false},      {Key::kShowSummary, kStrSummaryTasks, false},
        {Key::kShowMilestone, kStrMilestoneTasks, false}, {Key::kShowMonitor, kStrMonitorTasks, false},
        {Key::kShowHammock, kStrHammockTasks, false},     {Key::kShowRiskSummary, kStrRiskSummaries, true},
        {Key::kShowBaseTask, kStrBaseTasks, true},        {Key::kShowRiskImpact, kStrRiskImpacts, true},
    };
    // Only the plain task kinds decide the "only" rows.
    const auto onlyShown = [&tab](int key) {
      // True when the asked kind is switched on and the other four plain kinds are off. With
      // normal and milestone both on, the milestone entry breaks the match and the full list is
      // shown; a risk summary switched on as well changes nothing.
      for (const Kind& kind : kKinds)
        if (!kind.builtPlanOnly && tab.GetBool(kind.key) != (kind.key == key)) return false;
      return true;
    };
    if (onlyShown(Key::kShowNormal)) {
      grid_.AddRow(LoadResString(kStrNormalTasksOnly), "", false, false);
    } else if (onlyShown(Key::kShowSummary)) {
      grid_.AddRow(LoadResString(kStrSummaryTasksOnly), "", false, false);
    } else {
      grid_.AddRow(LoadResString(kStrTasksDisplayed), "", false, false);
      // Each shown kind gets its own row in the second column, under the heading row. Register
      // kinds are listed only for a plan built from the risk register, whatever their switches
      // say.
      for (const Kind& kind : kKinds)
        if ((!kind.builtPlanOnly || builtFromRegister_) && tab.GetBool(kind.key))
          grid_.AddRow("", LoadResString(kind.text), false, false);
    }
  }
  // The two limits are reported in either mode, because Filter() applies them to tasks and risks
  // alike.
  if (tab.GetBool(Key::kShowTopNumTasks))
    grid_.AddRow(Format(LoadResString(kStrShowingHighest), tab.GetInt(Key::kNumTasks)), "", false, false);
  if (tab.GetBool(Key::kShowValsHigherThan))
    grid_.AddRow(LoadResString(kStrValuesGreaterThan), Format("%d", tab.GetInt(Key::kValTasks)), false, false);
}

}  // namespace quel
