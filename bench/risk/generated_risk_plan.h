/*
 * The constructor does all the building, in a fixed order: tasks, outline and predecessor links,
 * risks, then the prepared inputs, draw state and applier that depend on the finished risk list.
 * After that, Iterate resets the plan, draws from the plan's own generator and applies the
 * samples, without scheduling. Schedule instead takes samples drawn elsewhere and follows them
 * with the time analysis. Both change the same records and applier state, so each begins with a
 * reset.
 */
#pragma once
// A generated plan with risk inputs for the risk benchmarks: summaries in two
// outline levels, one to three predecessors per task, duration risks on
// 40 % of the work tasks, quantity risks on assignments, probabilistic
// links, branches, existence risks (half of them removing links) and a
// calendar risk with a range that repeats every year. The same task count
// gives the same plan, so several copies of a plan can share one risk list.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "model/dates/plan_number_format.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"
#include "risk/sampling/apply_samples.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace bench {

inline CalendarAxis DayAxis() {
  CalendarAxis axis;
  axis.startYear = 2000;
  return axis;
}

// Acts as the applier's services itself: run errors are dropped and the resource roll-up does
// nothing, so of the three callbacks only the date parsing does work.
class GeneratedRiskPlan final : public IRiskIterationServices {
 public:
  explicit GeneratedRiskPlan(int taskCount) : calendars_(DayAxis()), applier_(records_, calendars_, *this) {
    calendars_.AddCalendar("Standard");
    // One random sequence feeds durations, links and risk choices, so an extra draw anywhere
    // changes everything generated after it.
    std::mt19937 random(static_cast<unsigned>(taskCount));
    std::uniform_int_distribution<int> percent(0, 99);
    resources_.AddResource("R", "R", kLoadingNormal, 1.0, -1, false, true, false);

    std::vector<int> parent(static_cast<std::size_t>(taskCount), -1);
    std::vector<int> work;
    int top = -1;
    int sub = -1;
    for (int t = 0; t < taskCount; ++t) {
      CTask task = records_.GetDefaultTask();
      task.ID = "T" + std::to_string(t);
      task.RemainingDuration = 1 + percent(random) % 20;
      // Each block of 100 holds an outer summary at position 0, inner summaries at 1, 12, 23 up to
      // 89, and ten work tasks after each inner one. Task 113 is at position 13, so its parent is
      // the inner summary 112, whose parent is 100.
      const int position = t % 100;
      if (position == 0) {
        task.TaskType = kTaskSummary;
        top = t;
      } else if ((position - 1) % 11 == 0) {
        task.TaskType = kTaskSummary;
        parent[static_cast<std::size_t>(t)] = top;
        sub = t;
      } else {
        parent[static_cast<std::size_t>(t)] = sub;
        work.push_back(t);
      }
      network_.AppendTask(task, false);
    }
    for (int t = 0; t < taskCount; ++t) {
      const int p = parent[static_cast<std::size_t>(t)];
      if (p < 0) continue;
      // Each link is added as two halves, one from either end, with the flag true on the half that
      // starts at the link's source: the summary for a parent entry, the child for a child entry.
      network_.AddImportedLinkHalf(p, t, 0, kLinkParentEntry, true, 0.0);
      network_.AddImportedLinkHalf(t, p, 0, kLinkParentEntry, false, 0.0);
      network_.AddImportedLinkHalf(p, t, 0, kLinkChildEntry, false, 0.0);
      network_.AddImportedLinkHalf(t, p, 0, kLinkChildEntry, true, 0.0);
    }
    std::vector<std::vector<int>> predecessors(static_cast<std::size_t>(taskCount));
    std::uniform_int_distribution<int> fanIn(1, 3);
    for (std::size_t i = 1; i < work.size(); ++i) {
      // Predecessors come from at most the 300 work tasks before this one, so links run forward
      // only and form no cycle. For i = 500 the pick lies in 200 to 499; for i = 1 it can only be
      // 0.
      const std::size_t window = std::min<std::size_t>(i, 300);
      std::uniform_int_distribution<std::size_t> pick(i - window, i - 1);
      std::vector<int>& list = predecessors[static_cast<std::size_t>(work[i])];
      for (int l = fanIn(random); l > 0; --l) {
        const int from = work[pick(random)];
        // A repeated pick is skipped and not drawn again, so a task may end up with fewer
        // predecessors than fanIn gave, but never with none.
        if (std::find(list.begin(), list.end(), from) != list.end()) continue;
        list.push_back(from);
        network_.AddImportedLinkHalf(from, work[i], 0, kLinkFinishToStart, true, 0.0);
        network_.AddImportedLinkHalf(work[i], from, 0, kLinkFinishToStart, false, 0.0);
      }
    }
    network_.FinishImportedLinks(true);

    // Risks, by task.
    for (const int t : work) {
      // One roll selects at most one of the risk kinds below for this task, and 60 or more selects
      // none. A roll of 42 with a single predecessor also adds nothing, since the links risk needs
      // two.
      const int choice = percent(random);
      CTask& task = *records_.GetTask(t);
      if (choice < 40) {
        CRisk& risk = AddRisk(kRiskKindDuration, kRiskTypeTriangle);
        risk.SetParam(kRiskParamMin, task.RemainingDuration * 0.8);
        risk.SetParam(kRiskParamMostLikely, task.RemainingDuration);
        risk.SetParam(kRiskParamMax, task.RemainingDuration * 1.5);
        risk.m_nTaskIndex = t;
        // The task refers to its risk by position in list_, which is the last one straight after
        // AddRisk.
        task.DurationRisk = static_cast<int>(list_.size()) - 1;
      }
      const std::vector<int>& before = predecessors[static_cast<std::size_t>(t)];
      if (choice >= 40 && choice < 45 && before.size() >= 2) {
        CRisk& risk = AddRisk(kRiskKindLinks, kRiskTypeTriangle);
        risk.m_nTaskIndex = t;
        risk.m_lstLinkExist.emplace_back(before[0], kLinkFinishToStart, 50.0);
        risk.m_lstLinkExist.emplace_back(before[1], kLinkFinishToStart, 50.0);
      }
      if (choice >= 45 && choice < 47 && !before.empty()) {
        CRisk& risk = AddRisk(kRiskKindBranch, kRiskTypeTriangle);
        // The risk belongs to the first predecessor, while its list names this task as the one
        // that may exist.
        risk.m_nTaskIndex = before[0];
        risk.m_lstTaskExist.emplace_back(t, 60.0);
      }
      if (choice >= 47 && choice < 50) {
        CRisk& risk = AddRisk(kRiskKindExistence, kRiskTypeTriangle);
        risk.m_nTaskIndex = t;
        risk.m_lstTaskExist.emplace_back(t, 80.0);
        risk.m_nProbabilityType = choice % 2;
      }
      if (choice >= 50 && choice < 60) {
        // Tasks come in order, so their one-record blocks are appended.
        CAssignment assignment;
        assignment.Amount = 8.0;
        CRisk& risk = AddRisk(kRiskKindAssignment, kRiskTypeUniform);
        risk.SetParam(kRiskParamMin, 6.0);
        risk.SetParam(kRiskParamMax, 10.0);
        assignment.Risk = static_cast<int>(list_.size()) - 1;
        // Read before the append, when the count equals the index the new record will get.
        task.FirstAssignment = records_.GetAssignmentCount();
        task.AssignmentCount = 1;
        records_.AppendAssignment(assignment);
      }
    }
    CRisk& calendar = AddRisk(kRiskKindCalendar, kRiskTypeTriangle);
    calendar.m_nCalendarIndex = 0;
    calendar.m_lstCalendar.emplace_back("2025-03-01", "2025-03-31", 0.3, 0, 1);
    calendar.m_lstCalendar.emplace_back("2025-12-20", "2025-12-31", 0.5, 1, 2);

    // Filled once all risks exist and in the order of list_, so one index means the same risk in
    // both lists and in the draw state.
    for (CRisk& risk : risks_) drawList_.push_back(&risk);
    inputs_.Prepare(list_);
    draws_.Prepare(drawList_.size(), false, 0);
    sameAsDepths_.assign(drawList_.size(), 0);
    values_.dataDate = calendars_.Dates().Date(2025, 1, 1);
    values_.deterministicPlanFinish = calendars_.Dates().Date(2027, 1, 1);
    // Needs the prepared inputs and both dates, so it comes after them.
    applier_.PrepareRun(list_, inputs_, values_);
    analysis_.Settings().DataDate = values_.dataDate;
  }

  // ---- A run's sampler and its workers' copies of the plan -----------------
  // The sampler over this plan's risks.
  RiskIterationSampler MakeSampler() const {
    return RiskIterationSampler(drawList_, sameAsDepths_, false, applier_.CalendarDrawCount(), draws_);
  }
  RiskRandomGenerator& Generator() { return generator_; }
  // A copy of the plan (same task count) applies the risks of `plan`.
  void ApplyRisksOf(const GeneratedRiskPlan& plan) { applier_.PrepareRun(plan.list_, plan.inputs_, values_); }
  // One iteration of a run: samples applied, then the time analysis.
  void Schedule(const IterationSamples& samples) {
    applier_.ResetIterationState(false);
    applier_.ApplyRiskSamples(samples);
    analysis_.RunRiskIterationTimeAnalysis(samples.iteration);
  }
  const PlanRecords& Records() const { return records_; }
  int PlanFinish() const { return analysis_.GetPlanFinish(); }

  void Iterate(int iteration) {
    applier_.ResetIterationState(false);
    // The order of the draws matters: all risks share one generator, so another order would give
    // them other samples.
    for (std::size_t r = 0; r < risks_.size(); ++r) draws_.Draw(r, generator_);
    applier_.SetSamples(draws_.Samples());
    applier_.ApplyRiskSamples(iteration, generator_);
  }
  // Reads the state left by the latest iteration, so it must be called before the next reset; a
  // task that meets both conditions counts once.
  int SwitchedOff() {
    int count = 0;
    for (int t = 0; t < records_.GetTaskCount(); ++t)
      if (records_.GetTask(t)->IgnoreTask || applier_.IsTaskRemovedInIteration(t)) ++count;
    return count;
  }
  int TaskCount() const { return records_.GetTaskCount(); }

  void AddRunError(const std::string& /*text*/) override {}
  void RollUpSubResourceQuantities() override {}
  bool ParseRiskDate(std::string_view text, int& date) const override {
    // Expects ten characters such as 2025-03-01, with the year at 0, the month at 5 and the day at
    // 8. Another length leaves date untouched, whereas a result of 0 or below is stored and still
    // returns false.
    if (text.size() != 10) return false;
    date = calendars_.Dates().Date(static_cast<int>(ParseIntegerPrefix(text.substr(0, 4))),
                                   static_cast<int>(ParseIntegerPrefix(text.substr(5, 2))),
                                   static_cast<int>(ParseIntegerPrefix(text.substr(8, 2))));
    return date > 0;
  }

 private:
  CRisk& AddRisk(int kind, int type) {
    // A deque keeps its elements in place when it grows at the end, so the pointers held in list_
    // and drawList_ stay valid.
    CRisk& risk = risks_.emplace_back(nullptr, kind, type);
    list_.push_back(&risk);
    return risk;
  }

  // Members are initialised in this order, and several take references to earlier ones, so the
  // context, records and calendars must stay ahead of the network, applier and analysis.
  ApplicationContext context_;
  PlanRecords records_;
  PlanNumberFormat numbers_;
  PlanResources resources_{context_, records_, numbers_};
  PlanNetwork network_{context_, records_, resources_};
  PlanCalendars calendars_;
  std::deque<CRisk> risks_;
  std::vector<const CRisk*> list_;
  PreparedRiskInputs inputs_;  // by list position
  std::vector<CRisk*> drawList_;
  std::vector<int> sameAsDepths_;
  RiskDrawState draws_;
  RiskCalendarRunValues values_;
  RiskRandomGenerator generator_{1};
  RiskSampleApplier applier_;
  TaskSplitTable splits_;
  TimeAnalysis analysis_{context_, records_, calendars_, splits_};
};

}  // namespace bench

}  // namespace quel
