#pragma once
// The time analysis passes as they were before the topological order: depth
// first walks with cursors and a stack. Kept, for the tests only, to show
// that the passes that replaced them give the same answers.
#include <cstdint>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data_io.h"

namespace quel {

class ReferenceCalculation {
 public:
  ReferenceCalculation(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings);

  // Runs the passes of the mode. True when a calendar walk ran out of the
  // time axis (the tasks concerned carry warning bit 1 or 2).
  bool Run(int mode);

  // After the passes (and the summary roll-ups): link floats unless this is
  // a risk iteration under a float criticality method, then the critical
  // marks.
  void MarkCriticalTasks(bool riskIteration);
  // Every predecessor half's relative float from the date the forward pass
  // left in it, copied to its twin.
  void ComputeLinkFloats();
  // Marks the task and, through its driving links, its predecessors
  // critical (the longest path back from it).
  void MarkDrivingPath(int task);
  // Marks the summary and its ancestors critical.
  void MarkSummaryChainCritical(int summary);

 private:
  // The fields of a task of the working data kept apart from its record.
  RareTaskFields& Rare(const ScheduleTask& task) const {
    return data_.rare.Edit()[static_cast<std::size_t>(&task - data_.tasks.data())];
  }
  // The walk cursors of a task of the working data (ScheduleData::cursors).
  WalkCursor& CursorOf(const ScheduleTask& task) const {
    if (data_.cursors.size() != data_.tasks.size()) data_.cursors.resize(data_.tasks.size());
    return data_.cursors[static_cast<std::size_t>(&task - data_.tasks.data())];
  }
  std::int32_t& PushedCursor(const ScheduleTask& task) const { return CursorOf(task).pushed; }
  std::int32_t& PredCursor(const ScheduleTask& task) const { return CursorOf(task).pred; }
  std::int32_t& SuccCursor(const ScheduleTask& task) const { return CursorOf(task).succ; }
  // The float of a half of the working data's table (ScheduleData::linkFloats).
  std::int32_t& FloatOf(const ScheduleLink& link) const {
    return data_.linkFloats[static_cast<std::size_t>(&link - data_.links.data())];
  }
  const FixedTaskFields& Fixed(const ScheduleTask& task) const { return data_.Fixed(task); }
  const TaskInputFields& In(const ScheduleTask& task) const { return data_.Inputs(task); }
  // ---- Walks on the axis, warnings on the task they place -----------------
  WorkingTimeView TaskView(const ScheduleTask& task) const {
    return WorkingTimeView{sets_.Set(Fixed(task).CalendarSet), data_.gaps.data() + Fixed(task).FirstGap,
                           Fixed(task).GapCount};
  }
  WorkingTimeView SetView(int set) const { return WorkingTimeView{sets_.Set(set), nullptr, 0}; }
  // The calendars of a link's lag; false when it has none (plain periods).
  bool LagView(const ScheduleLink& link, const ScheduleTask& successor, const ScheduleTask& predecessor,
               WorkingTimeView& view) const;
  int WalkForward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed);
  int WalkBackward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed);
  int CountWorking(const WorkingTimeView& view, int a, int b) const { return time_.CountWorking(view, a, b); }

  // ---- Set-up pass ---------------------------------------------------------
  void SetUpConstraints();
  void SetUpInitialDates();

  // ---- Forward pass ----------------------------------------------------------
  void ForwardPass();
  void ApplyForwardLink(int x, const ScheduleLink& link);
  int ForwardPredecessorStart(const ScheduleTask& x, const ScheduleTask& p, bool startToFinish);
  void ComputeForwardDates(int x);
  void ComputeSummaryEarlyStart(ScheduleTask& x);

  // ---- Backward pass ---------------------------------------------------------
  void BackwardPass(bool justInTime);
  void SetInitialLateDates(ScheduleTask& x);
  void ApplyBackwardLink(int x, const ScheduleLink& link, bool justInTime);
  void ComputeBackwardDates(ScheduleTask& x);
  // The latest date a link of type 0-3 allows its predecessor x, from the
  // successor's date `base` (start for SS and FS, finish for SF and FF).
  int BackwardRuleDate(int type, int base, int lag, bool lagCalendar, const WorkingTimeView& lagView, ScheduleTask& x);

  // ---- Successor walk (reference_successor_walk.h) ------------------------------------------
  // The depth-first walk of the backward and float passes from `root`: a
  // task is left only after every successor it waits for (pending, not a
  // hammock, not a summary busy with its children) was left.
  // children(x) runs each time x's cursor stands on an entry naming one of
  // its children (the first time before any child is walked), apply(x,
  // link) for every active link whose successor it does not walk into,
  // leave(x) once x's links are through (a summary that goes back to a
  // waiting child is not left yet). Every active link's float is reset on
  // the way.
  template <typename Pending, typename Children, typename Apply, typename Leave>
  void WalkSuccessors(int root, Pending pending, Children children, Apply apply, Leave leave);

  // ---- Float pass --------------------------------------------------------------
  void FloatPass();
  void ComputeFloats(int x, bool delayAsLateAsPossible);
  // The latest date a successor link allows its predecessor, from the
  // successor's scheduled dates (no progress, stretch or just-in-time rules).
  int FreeFloatLimit(ScheduleTask& x, const ScheduleLink& link, int type);
  // Working periods between two dates as the link floats measure them: the
  // end excluded (startExcluded false) or the start excluded; dates after
  // the axis count as 0, and on a task's calendars negative ones too.
  int LinkFloatDuration(const WorkingTimeView& view, int from, int to, bool startExcluded, bool onTask) const;

  // ---- Critical marks ------------------------------------------------------------
  // The longest-path walk from a task, skipping tasks already walked since
  // ScheduleData::visited was cleared.
  void WalkDrivingPath(int start);

  // ---- Shared ----------------------------------------------------------------
  // A link's type 0-3 with the milestone ends applied (a start milestone
  // links through its start, a finish milestone through its finish).
  static int AdjustedType(int kind, std::int32_t predecessorType, std::int32_t successorType);
  void NoteLoop(int task, int other);
  // Whether the summary the walk stands on goes back to the child on top of
  // the stack: it waits for the summary's start (forward) or late finish
  // (successor walks), which the summary now has (schedule_data.h).
  bool GivesStartToWaitingChild(int summary) const;
  bool GivesFinishToWaitingChild(int summary) const;
  void ReserveStack();
  // Asks the cache for the task named by the link half at `index` when it
  // lies before `end`: traversals read it next.
  void PrefetchLinkTask(int index, int end) const {
#if defined(__GNUC__)
    if (index < end)
      __builtin_prefetch(&data_.tasks[static_cast<std::size_t>(data_.links[static_cast<std::size_t>(index)].Task)]);
#else
    (void)index;
    (void)end;
#endif
  }

  ScheduleData& data_;
  const CalendarSetTable& sets_;
  const WorkingTime& time_;
  const ScheduleSettings& settings_;
  int walkFlags_ = 0;
  bool hasAsLateAsPossible_ = false;
  bool projectEndFixed_ = false;
  std::int32_t projectEnd_ = 0;
};

// The same loaded data calculated by the reference passes and by the
// passes that replaced them, each followed by its link floats or critical
// marks (a risk iteration when the settings say a risk analysis runs).
struct PassesBesideReference {
  ScheduleData reference;
  ScheduleData passes;
  bool referenceOut = false;  // Run's answers: a walk ran out of the axis
  bool passesOut = false;
};
PassesBesideReference RunBesideReference(const ScheduleData& loaded, const CalendarSetTable& sets,
                                         const ScheduleSettings& settings);

// A built plan loaded whole once, then calculated beside the reference as a
// full analysis and as a risk iteration: f(run, riskIteration) for each.
template <typename Plan, typename F>
void ForEachRunBesideReference(Plan& plan, F&& f) {
  ScheduleDataLoader loader;
  CalendarSetTable sets;
  ScheduleData loaded;
  loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), sets, loaded);
  for (const bool risk : {false, true}) {
    ScheduleSettings settings = plan.analysis.Settings();
    settings.RiskAnalysisRunning = risk;
    f(RunBesideReference(loaded, sets, settings), risk);
  }
}

}  // namespace quel
