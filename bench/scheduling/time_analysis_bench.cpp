// The time analysis on generated plans. The rich plans: 5,000 to 50,000
// tasks with about two predecessors each (all four link types, lags and leads on every lag
// calendar kind), summaries in two outline levels, milestones,
// "As late as possible" tasks, hammocks, splits, resources with calendars,
// progress before a mid-plan data date, 3 or 50 calendars with holidays, in
// day and hour periods. The plain plans: 10,000 and 50,000 tasks without
// summaries, progress or constraints, finish-to-start links without lag,
// every task on the "7 Day" calendar, in day periods.
//
// Counters: ns per task and per link (logical links, hierarchy pairs
// included), a checksum of every date, float and critical mark (so that a
// fast but wrong variant shows), the links the last analysis passed over
// as closing a loop (the plans have none), how often the analysis' working
// storage grew during the timed runs (0: nothing allocated once warm), the
// bytes per task of the plan's records and of the analysis' working data,
// and the time of one analysis as a multiple of a bare forward and
// backward longest-path pass over compressed arrays of the same network
// (x_reference; BM_LongestPathReference shows that pass alone). The full
// analysis runs again on records it analysed before; the after-edit one
// after one task's duration changed. The network-change benchmark times the load that follows a change of the
// links (the link halves paired again, the calendar sets and the passes'
// order built) against the same pass: told the changed halves, and (the
// full-load one) reading every record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/scheduling/longest_path_reference.h"
#include "bench/scheduling/random_forward_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

struct PlanShape {
  int tasks = 5000;
  int unitsPerDay = 1;
  int calendars = 3;
  // 2 % of the tasks "As late as possible": the passes then run twice.
  bool asLateAsPossible = false;
  // Off: the plain plan (see above).
  bool rich = true;
};

// Working hours 08:00-17:00 at hourly periods; whole days otherwise.
void SetWorkWeek(CalendarRecord& record, int unitsPerDay, int workingDays, int firstHour) {
  for (int w = 0; w < 7; ++w) {
    const bool working = w < workingDays;
    record.SetWholeWeekday(w, unitsPerDay, !working);
    if (!working || unitsPerDay == 1) continue;
    for (int p = 0; p < unitsPerDay; ++p) {
      const bool inHours = p >= firstHour && p < firstHour + 9;
      record.SetWorkWeekBit(w, p, !inHours);
    }
  }
}

class GeneratedPlan {
 public:
  explicit GeneratedPlan(const PlanShape& shape)
      : calendars_(Axis(shape.unitsPerDay)), analysis_(context_, records_, calendars_, splits_) {
    if (!shape.rich) {
      MakePlainPlan(shape);
      return;
    }
    std::mt19937 random(static_cast<unsigned>(shape.tasks * 7 + shape.unitsPerDay * 3 + shape.calendars));
    const int u = shape.unitsPerDay;
    const int planStart = calendars_.Dates().Date(2024, 1, 1);
    const int day = u;  // periods per day
    MakeCalendars(shape, random, planStart);

    ScheduleSettings& settings = analysis_.Settings();
    settings.DataDate = planStart + 200 * day;
    settings.CriticalityMethod = 0;

    // Resources: a third with a calendar of their own.
    std::uniform_int_distribution<int> anyCalendar(0, calendars_.GetCalendarCount() - 1);
    const int resourceCount = 100;
    for (int r = 0; r < resourceCount; ++r) {
      CResource resource;
      if (r % 3 == 0) resource.Calendar = resource.WorkCalendar = anyCalendar(random);
      records_.AppendResource(resource);
    }

    // Tasks in blocks of 100: a top summary, nine summaries of ten tasks.
    const int n = shape.tasks;
    std::vector<CTask> tasks(static_cast<std::size_t>(n));
    std::vector<int> parent(static_cast<std::size_t>(n), -1);
    std::vector<int> workTasks;
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> days(1, 20);
    std::uniform_int_distribution<int> hours(4, 120);
    int top = -1;
    int sub = -1;
    for (int t = 0; t < n; ++t) {
      CTask& task = tasks[static_cast<std::size_t>(t)];
      const int position = t % 100;
      if (position == 0) {
        task.TaskType = kTaskSummary;
        task.RemainingDuration = 0;
        task.SummaryLevel = 0;
        top = t;
        continue;
      }
      if ((position - 1) % 11 == 0) {
        task.TaskType = kTaskSummary;
        task.RemainingDuration = 0;
        task.SummaryLevel = 1;
        parent[static_cast<std::size_t>(t)] = top;
        sub = t;
        continue;
      }
      task.SummaryLevel = 2;
      parent[static_cast<std::size_t>(t)] = sub;
      task.RemainingDuration = u == 1 ? days(random) : hours(random);
      const int kind = percent(random);
      if (kind < 2) {
        task.RemainingDuration = 0;  // scheduled as a finish milestone
      } else if (kind < 3) {
        task.TaskType = kTaskHammock;
      } else if (kind < 5) {
        if (shape.asLateAsPossible) task.ConstraintType = kConstraintAsLateAsPossible;
      } else if (kind < 7) {
        task.ConstraintType = kConstraintStartOnOrAfter;
        task.ConstraintDate = planStart + (t * 400 / n) * day;
      }
      // Tasks early in the plan have progress.
      if (t < n / 4) {
        task.ActualStart = planStart + (t * 150 / n) * day + 1;
        task.ActualFinish = task.ActualStart + 3 * day;
      } else if (t < n * 3 / 10) {
        task.ActualStart = settings.DataDate - 5 * day;
      }
      task.Calendar = percent(random) < 60 ? 0 : anyCalendar(random);
      workTasks.push_back(t);
    }

    // Links: 1 to 3 predecessors among the last 300 work tasks.
    std::vector<std::vector<CLink>> predecessors(static_cast<std::size_t>(n));
    std::vector<std::vector<CLink>> successors(static_cast<std::size_t>(n));
    // A child's parent entry comes first among its predecessors.
    for (int t = 0; t < n; ++t) {
      const int p = parent[static_cast<std::size_t>(t)];
      if (p >= 0) predecessors[static_cast<std::size_t>(t)].push_back(Half(p, kLinkParentEntry, 0, 0));
    }
    std::uniform_int_distribution<int> fanIn(1, 3);
    for (std::size_t i = 1; i < workTasks.size(); ++i) {
      const int successor = workTasks[i];
      if (tasks[static_cast<std::size_t>(successor)].TaskType == kTaskHammock && i + 1 < workTasks.size()) {
        // A hammock spans from one task's start to another's finish.
        AddLink(predecessors, successors, workTasks[i - 1], successor, kLinkStartToStart, 0, 0);
        continue;
      }
      const std::size_t window = std::min<std::size_t>(i, 300);
      std::uniform_int_distribution<std::size_t> pick(i - window, i - 1);
      const int links = fanIn(random);
      for (int l = 0; l < links; ++l) {
        const int predecessor = workTasks[pick(random)];
        const int type = percent(random);
        const int kindOfLink = type < 70   ? kLinkFinishToStart
                               : type < 80 ? kLinkStartToStart
                               : type < 90 ? kLinkFinishToFinish
                                           : kLinkStartToFinish;
        const int lagChoice = percent(random);
        int lag = 0;
        if (lagChoice >= 70 && lagChoice < 95) lag = (1 + percent(random) % 10) * (u == 1 ? 1 : 8);
        if (lagChoice >= 95) lag = -(1 + percent(random) % 3) * (u == 1 ? 1 : 8);
        const int codeChoice = percent(random);
        const int code = codeChoice < 60   ? 0
                         : codeChoice < 75 ? -1
                         : codeChoice < 85 ? -2
                         : codeChoice < 95 ? -3
                                           : 1 + anyCalendar(random);
        AddLink(predecessors, successors, predecessor, successor, kindOfLink, lag, code);
      }
      // Now and then a summary drives later work.
      if (percent(random) < 3 && successor > 200) {
        const int summary = (successor / 100 - 1) * 100 + 1;
        AddLink(predecessors, successors, summary, successor, kLinkFinishToStart, 0, 0);
      }
    }
    // The other hierarchy halves: after the summary's own links.
    for (int t = 0; t < n; ++t) {
      const int p = parent[static_cast<std::size_t>(t)];
      if (p < 0) continue;
      predecessors[static_cast<std::size_t>(p)].push_back(Half(t, kLinkChildEntry, 0, 0));
      successors[static_cast<std::size_t>(p)].push_back(Half(t, kLinkParentEntry, 0, 0));
      successors[static_cast<std::size_t>(t)].push_back(Half(p, kLinkChildEntry, 0, 0));
      ++links_;
    }

    // Lay the records out: every task's link block, assignments and splits.
    std::uniform_int_distribution<int> anyResource(0, resourceCount - 1);
    int linkIndex = 0;
    for (int t = 0; t < n; ++t) {
      CTask& task = tasks[static_cast<std::size_t>(t)];
      task.FirstLink = linkIndex;
      task.PredecessorCount = static_cast<std::int32_t>(predecessors[static_cast<std::size_t>(t)].size());
      task.SuccessorCount = static_cast<std::int32_t>(successors[static_cast<std::size_t>(t)].size());
      for (const CLink& link : predecessors[static_cast<std::size_t>(t)]) records_.AppendLinkRecord(link);
      for (const CLink& link : successors[static_cast<std::size_t>(t)]) records_.AppendLinkRecord(link);
      linkIndex += task.PredecessorCount + task.SuccessorCount;
      if (task.TaskType == kTaskNormal && percent(random) < 20) {
        task.FirstAssignment = records_.GetAssignmentCount();
        task.AssignmentCount = 1 + percent(random) % 2;
        for (int a = 0; a < task.AssignmentCount; ++a) {
          CAssignment assignment;
          assignment.Resource = anyResource(random);
          records_.AppendAssignment(assignment);
        }
      }
      if (task.TaskType == kTaskNormal && percent(random) < 1 && task.ActualStart == 0) {
        const int pause = settings.DataDate + (t % 50) * day;
        task.FirstSplit = splits_.GetSplitCount();
        task.SplitCount = 1;
        splits_.AppendSplit(pause, pause + 4 * day);
      }
      records_.AppendTask(task);
    }
    tasks_ = n;
  }

  TimeAnalysis& Analysis() { return analysis_; }
  PlanRecords& Records() { return records_; }
  const PlanCalendars& Calendars() const { return calendars_; }
  const TaskSplitTable& Splits() const { return splits_; }
  int TaskCount() const { return tasks_; }
  int LinkCount() const { return links_; }

  // Every date, float and critical mark folded into one number (exact in a
  // double).
  double Checksum() const {
    std::uint64_t sum = 0;
    for (int t = 0; t < tasks_; ++t) {
      const CTask& task = *records_.GetTask(t);
      for (const std::int32_t value :
           {task.EarlyStart, task.EarlyFinish, task.LateStart, task.LateFinish, task.Start, task.Finish,
            task.JustInTimeStart, task.JustInTimeFinish, task.TotalFloat, task.TotalStartFloat, task.FreeFloat,
            task.FreeStartFloat, task.CalculatedDuration, static_cast<std::int32_t>(task.Critical)}) {
        sum = sum * 1000003u + static_cast<std::uint32_t>(value);
      }
    }
    return static_cast<double>(sum % (std::uint64_t{1} << 52));
  }

 private:
  static CalendarAxis Axis(int unitsPerDay) {
    CalendarAxis axis;
    axis.subUnitsPerDay = unitsPerDay;
    axis.startYear = 1994;
    axis.startMonth = 1;
    axis.periodMinutes = 1440 / unitsPerDay;
    return axis;
  }

  static CLink Half(int other, int kind, int lag, int code) {
    CLink link;
    link.Task = other;
    link.Kind = kind;
    link.Lag = lag;
    link.LagCalendar = code;
    return link;
  }

  void AddLink(std::vector<std::vector<CLink>>& predecessors, std::vector<std::vector<CLink>>& successors,
               int predecessor, int successor, int kind, int lag, int code) {
    predecessors[static_cast<std::size_t>(successor)].push_back(Half(predecessor, kind, lag, code));
    successors[static_cast<std::size_t>(predecessor)].push_back(Half(successor, kind, lag, code));
    ++links_;
  }

  // Every task on the "7 Day" calendar; each one after the first has one to
  // three finish-to-start predecessors among the 300 tasks before it.
  void MakePlainPlan(const PlanShape& shape) {
    std::mt19937 random(static_cast<unsigned>(shape.tasks * 11 + 1));
    calendars_.CreateDefaultCalendars();
    for (int c = 0; c < calendars_.GetCalendarCount(); ++c) calendars_.RebuildCalendarBitmap(c);
    analysis_.Settings().DataDate = calendars_.Dates().Date(2024, 1, 1);
    analysis_.Settings().CriticalityMethod = 0;
    const int n = shape.tasks;
    std::vector<std::vector<CLink>> predecessors(static_cast<std::size_t>(n));
    std::vector<std::vector<CLink>> successors(static_cast<std::size_t>(n));
    std::uniform_int_distribution<int> fanIn(1, 3);
    for (int t = 1; t < n; ++t) {
      const int window = std::min(t, 300);
      std::uniform_int_distribution<int> pick(t - window, t - 1);
      const int links = fanIn(random);
      for (int l = 0; l < links; ++l) AddLink(predecessors, successors, pick(random), t, kLinkFinishToStart, 0, 0);
    }
    std::uniform_int_distribution<int> days(1, 20);
    int linkIndex = 0;
    for (int t = 0; t < n; ++t) {
      CTask task;
      task.RemainingDuration = days(random);
      task.Calendar = 1;
      task.FirstLink = linkIndex;
      task.PredecessorCount = static_cast<std::int32_t>(predecessors[static_cast<std::size_t>(t)].size());
      task.SuccessorCount = static_cast<std::int32_t>(successors[static_cast<std::size_t>(t)].size());
      for (const CLink& link : predecessors[static_cast<std::size_t>(t)]) records_.AppendLinkRecord(link);
      for (const CLink& link : successors[static_cast<std::size_t>(t)]) records_.AppendLinkRecord(link);
      linkIndex += task.PredecessorCount + task.SuccessorCount;
      records_.AppendTask(task);
    }
    tasks_ = n;
  }

  // The default calendars and, for 50, 47 more with various work weeks;
  // every calendar gets holidays over the plan's years.
  void MakeCalendars(const PlanShape& shape, std::mt19937& random, int planStart) {
    const int u = shape.unitsPerDay;
    calendars_.CreateDefaultCalendars();
    for (int c = 3; c < shape.calendars; ++c) calendars_.AddCalendar("Calendar " + std::to_string(c));
    std::uniform_int_distribution<int> dayOfPlan(0, 4 * 365);
    std::uniform_int_distribution<int> length(1, 3);
    for (int c = 0; c < calendars_.GetCalendarCount(); ++c) {
      CalendarRecord& record = *calendars_.GetCalendar(c);
      if (c == 0 || c >= 3) SetWorkWeek(record, u, c == 0 ? 5 : 4 + c % 3, 7 + c % 3);
      calendars_.RebuildCalendarBitmap(c);
      if (c == 1) continue;  // "7 Day" stays without exceptions
      for (int h = 0; h < 20; ++h) {
        const int first = planStart / u + dayOfPlan(random);
        const int start = first * u;
        const int finish = (first + length(random)) * u - 1;
        calendars_.ApplyCalendarException(c, calendars_.AddCalendarException("Holiday", start, finish, {}), false);
      }
    }
  }

  ApplicationContext context_;
  PlanRecords records_;
  PlanCalendars calendars_;
  TaskSplitTable splits_;
  TimeAnalysis analysis_;
  int tasks_ = 0;
  int links_ = 0;
};

PlanShape ShapeOf(const benchmark::State& state) {
  return PlanShape{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                   state.range(3) != 0, state.range(4) != 0};
}

using Clock = std::chrono::steady_clock;

// Bytes the plan's records and the analysis' working data take per task.
void ReportMemory(benchmark::State& state, GeneratedPlan& plan) {
  const double tasks = plan.TaskCount();
  const PlanRecords& records = plan.Records();
  const double recordBytes = static_cast<double>(records.GetTaskCount()) * sizeof(CTask) +
                             static_cast<double>(records.GetLinkCount()) * sizeof(CLink) +
                             static_cast<double>(records.GetAssignmentCount()) * sizeof(CAssignment);
  const ScheduleData& data = plan.Analysis().Data();
  const double dataBytes = static_cast<double>(data.tasks.capacity()) * sizeof(ScheduleTask) +
                           static_cast<double>(data.rare.capacity()) * sizeof(RareTaskFields) +
                           static_cast<double>(data.recorded.capacity()) * sizeof(TaskResultValues) +
                           static_cast<double>(data.links.capacity()) * sizeof(ScheduleLink) +
                           static_cast<double>(data.gaps.capacity()) * sizeof(SplitPair) +
                           static_cast<double>(data.order.forward.capacity() + data.order.backward.capacity() +
                                               data.order.backwardAgain.capacity() + data.order.floats.capacity()) *
                               sizeof(PassStep);
  state.counters["plan_bytes_per_task"] = recordBytes / tasks;
  state.counters["data_bytes_per_task"] = dataBytes / tasks;
}

// The analysis' time per run (`spent` over the timed runs) as a multiple of
// the reference pass over the same network, timed in the same process.
void ReportAgainstReference(benchmark::State& state, GeneratedPlan& plan, Clock::duration spent) {
  LongestPathReference reference(plan.Records());
  const double referenceSeconds = reference.SecondsPerRun();
  const double seconds = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
  state.counters["reference_us"] = referenceSeconds * 1e6;
  state.counters["x_reference"] = seconds / referenceSeconds;
  benchmark::DoNotOptimize(reference.Sink());
}

void Report(benchmark::State& state, GeneratedPlan& plan, int growthBefore) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["ns_per_task"] =
      benchmark::Counter(runs * plan.TaskCount(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_link"] =
      benchmark::Counter(runs * plan.LinkCount(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["links"] = plan.LinkCount();
  state.counters["checksum"] = plan.Checksum();
  state.counters["growths"] = plan.Analysis().GrowthCount() - growthBefore;
  // The plans have no loop: links passed over as closing one are a fault.
  state.counters["loop_links"] = plan.Analysis().Data().LoopLinks;
  state.counters["calendar_sets"] = plan.Analysis().CalendarSets().SetCount();
  ReportMemory(state, plan);
}

// The full analysis: every pass with just-in-time dates, critical marks.
void BM_TimeAnalysisFull(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  plan.Analysis().RunTimeAnalysis(0, 0);  // the first analysis sizes the working data
  const int growth = plan.Analysis().GrowthCount();
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(plan.Analysis().RunTimeAnalysis(0, 0));
    spent += Clock::now() - start;
  }
  Report(state, plan, growth);
  ReportAgainstReference(state, plan, spent);
}

// The full analysis after one edit, as a planner makes them: a task in the
// middle of the plan one period longer, then as it was, in turns; the
// analysis reads again only the changed record and writes only the
// results that moved.
void BM_TimeAnalysisFullAfterEdit(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  plan.Analysis().RunTimeAnalysis(0, 0);
  int edited = plan.TaskCount() / 2;
  while (std::as_const(plan.Records()).GetTask(edited)->TaskType != kTaskNormal) ++edited;
  const std::int32_t duration = std::as_const(plan.Records()).GetTask(edited)->RemainingDuration;
  const int growth = plan.Analysis().GrowthCount();
  Clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    // Taken again for every edit: a write through a pointer taken before
    // the last analysis would not be seen by the next.
    CTask& task = *plan.Records().GetTask(edited);
    task.RemainingDuration = task.RemainingDuration == duration ? duration + 1 : duration;
    state.ResumeTiming();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(plan.Analysis().RunTimeAnalysis(0, 0));
    spent += Clock::now() - start;
  }
  // The checksum is of the plan as generated.
  plan.Records().GetTask(edited)->RemainingDuration = duration;
  plan.Analysis().RunTimeAnalysis(0, 0);
  Report(state, plan, growth);
  ReportAgainstReference(state, plan, spent);
}

// One risk iteration after new durations were sampled for every tenth task
// (the changed tasks named to the analysis), as a run collecting from the
// analysis' working data makes it: the results reach the records once, at
// the end.
void BM_TimeAnalysisRiskIteration(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  plan.Analysis().RunTimeAnalysis(0, 0);
  plan.Analysis().SetKeepRiskResults(true);
  plan.Analysis().RunRiskIterationTimeAnalysis(0);
  const int growth = plan.Analysis().GrowthCount();
  std::mt19937 random(5);
  std::uniform_int_distribution<int> factor(80, 130);
  std::vector<std::int32_t> base;
  for (int t = 0; t < plan.TaskCount(); ++t) base.push_back(plan.Records().GetTask(t)->RemainingDuration);
  int iteration = 0;
  // The tasks each iteration changes, named to the analysis as a risk run
  // names them.
  std::vector<int> changed;
  Clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    changed.clear();
    for (int t = iteration % 10; t < plan.TaskCount(); t += 10) {
      CTask& task = *plan.Records().GetTask(t);
      if (task.TaskType != kTaskNormal) continue;
      task.RemainingDuration = base[static_cast<std::size_t>(t)] * factor(random) / 100;
      changed.push_back(t);
    }
    plan.Analysis().SetRiskIterationChanges({changed, {}});
    state.ResumeTiming();
    const auto start = Clock::now();
    plan.Analysis().RunRiskIterationTimeAnalysis(iteration++);
    spent += Clock::now() - start;
  }
  // The checksum is of one more iteration from fixed durations, so it does
  // not depend on how many iterations ran.
  for (int t = 0; t < plan.TaskCount(); ++t) {
    CTask& task = *plan.Records().GetTask(t);
    const std::int32_t duration = base[static_cast<std::size_t>(t)];
    if (task.TaskType == kTaskNormal) task.RemainingDuration = t % 10 == 0 ? duration * 11 / 10 : duration;
  }
  plan.Analysis().RunRiskIterationTimeAnalysis(iteration);
  plan.Analysis().StoreKeptResults();
  Report(state, plan, growth);
  ReportAgainstReference(state, plan, spent);
}

// A generated plan loaded once into working data of the benchmark's own,
// for timing the loads that follow a change of its records.
struct LoadedGeneratedPlan {
  explicit LoadedGeneratedPlan(const benchmark::State& state)
      : plan(ShapeOf(state)),
        records(plan.Records()),
        calendars(plan.Calendars()),
        splits(plan.Splits()),
        settings(plan.Analysis().Settings()) {
    loader.LoadFull(records, calendars, splits, settings, sets, data);
  }
  GeneratedPlan plan;
  PlanRecords& records;
  const PlanCalendars& calendars;
  const TaskSplitTable& splits;
  const ScheduleSettings& settings;
  ScheduleDataLoader loader;
  CalendarSetTable sets;
  ScheduleData data;
};

// The load after a change of the network: one link switched off or on and
// its type switched between finish-to-start and start-to-start before each
// load, so that the link halves are paired again (the type), the calendar
// sets built and the passes' order built (the active mark). `namedChanges`:
// the load is told the two halves that changed (LoadNetworkChanges);
// otherwise it reads every record (LoadFull).
void RunNetworkChange(benchmark::State& state, bool namedChanges) {
  LoadedGeneratedPlan loaded(state);
  auto& [plan, records, calendars, splits, settings, loader, sets, data] = loaded;
  // The first logic link of the last task that has one, both halves.
  int half = -1;
  int twin = -1;
  for (int t = records.GetTaskCount() - 1; t >= 0 && half < 0; --t) {
    const CTask& task = *records.GetTask(t);
    for (int i = 0; i < task.PredecessorCount && half < 0; ++i) {
      const CLink& link = *records.GetLink(task.FirstLink + i);
      if (link.Kind != kLinkFinishToStart) continue;
      half = task.FirstLink + i;
      twin = data.links[static_cast<std::size_t>(half)].Twin;
    }
  }
  std::vector<int> changedHalves;
  for (const int h : {half, twin})
    if (h >= 0) changedHalves.push_back(h);
  const std::vector<int> changedTasks;
  const auto change = [&] {
    for (const int h : changedHalves) {
      CLink& link = *records.GetLink(h);
      link.Kind = link.Kind == kLinkFinishToStart ? kLinkStartToStart : kLinkFinishToStart;
      link.Ignore = link.Ignore == 0 ? 1 : 0;
    }
  };
  ScheduleCalculation(data, sets, settings).BuildOrder();
  // Warm: once changed and back, as the timed runs do.
  for (int i = 0; i < 2; ++i) {
    change();
    loader.LoadNetworkChanges(records, calendars, splits, settings, sets, data, changedTasks, changedHalves);
    ScheduleCalculation(data, sets, settings).BuildOrder();
  }
  const int growth = loader.GrowthCount() + sets.GrowthCount();
  int changesOnly = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    change();
    const auto start = Clock::now();
    if (namedChanges) {
      changesOnly +=
          loader.LoadNetworkChanges(records, calendars, splits, settings, sets, data, changedTasks, changedHalves) ? 1
                                                                                                                  : 0;
    } else {
      loader.LoadFull(records, calendars, splits, settings, sets, data);
    }
    ScheduleCalculation(data, sets, settings).BuildOrder();
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(data.links.data());
  }
  state.counters["growths"] = loader.GrowthCount() + sets.GrowthCount() - growth;
  state.counters["order_builds"] = static_cast<double>(data.order.builds) / static_cast<double>(state.iterations());
  // Builds that mended the kept order in place instead of sorting.
  state.counters["order_repairs"] = static_cast<double>(data.order.repairs) / static_cast<double>(state.iterations());
  // 1: every load read the named records only.
  state.counters["changes_only"] = static_cast<double>(changesOnly) / static_cast<double>(state.iterations());
  ReportAgainstReference(state, plan, spent);
}

// The load after a link was added or deleted (in turns, the same link
// between two normal tasks, one in the middle of the plan and one near its
// end), told the tasks whose blocks changed and where the halves came or
// went: the halves move to their new places and the kept order is mended.
// The timed step of a link table edit: the load, then the order mended or
// built. Not inlined, so that a profiler can collect this step alone
// (valgrind --toggle-collect='*LoadLinkTableEdit*').
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
bool LoadLinkTableEdit(LoadedGeneratedPlan& loaded, std::span<const int> owners, const LinkTableEdit& edit) {
  const bool changesOnly = loaded.loader.LoadNetworkChanges(loaded.records, loaded.calendars, loaded.splits,
                                                            loaded.settings, loaded.sets, loaded.data, owners, {}, edit);
  ScheduleCalculation(loaded.data, loaded.sets, loaded.settings).BuildOrder();
  return changesOnly;
}

void BM_TimeAnalysisLinkAddedOrDeleted(benchmark::State& state) {
  LoadedGeneratedPlan loaded(state);
  auto& [plan, records, calendars, splits, settings, loader, sets, data] = loaded;
  const int n = records.GetTaskCount();
  const auto normalFrom = [&](int t, int step) {
    while (records.GetTask(t)->TaskType != kTaskNormal) t += step;
    return t;
  };
  const int predecessor = normalFrom(n / 2, 1);
  const int successor = normalFrom(n - 1, -1);
  const std::vector<int> owners{predecessor, successor};
  std::vector<int> inserted;
  std::vector<int> removed;
  bool linked = false;
  // Adds or deletes the link in the records, noting where its halves are.
  const auto change = [&] {
    CTask& from = *records.GetTask(predecessor);
    CTask& to = *records.GetTask(successor);
    inserted.clear();
    removed.clear();
    if (linked) {
      const int toSuccessor = from.FirstLink + from.PredecessorCount;
      const int toPredecessor = to.FirstLink;
      removed = {toSuccessor, toPredecessor};
      records.RemoveLinkRecord(successor, toPredecessor);
      records.RemoveLinkRecord(predecessor, toSuccessor);
      --from.SuccessorCount;
      --to.PredecessorCount;
    } else {
      CLink half;
      half.Kind = kLinkFinishToStart;
      half.Task = successor;
      records.InsertLinkRecord(predecessor, from.FirstLink + from.PredecessorCount, half);
      ++from.SuccessorCount;
      half.Task = predecessor;
      records.InsertLinkRecord(successor, to.FirstLink, half);
      ++to.PredecessorCount;
      inserted = {from.FirstLink + from.PredecessorCount, to.FirstLink};
    }
    linked = !linked;
  };
  ScheduleCalculation(data, sets, settings).BuildOrder();
  for (int i = 0; i < 2; ++i) {
    change();
    loader.LoadNetworkChanges(records, calendars, splits, settings, sets, data, owners, {},
                              LinkTableEdit{inserted, removed});
    ScheduleCalculation(data, sets, settings).BuildOrder();
  }
  const int growth = loader.GrowthCount() + sets.GrowthCount();
  const int repairs = data.order.repairs;
  int changesOnly = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    change();
    state.ResumeTiming();
    const auto start = Clock::now();
    changesOnly += LoadLinkTableEdit(loaded, owners, LinkTableEdit{inserted, removed}) ? 1 : 0;
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(data.links.data());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["growths"] = loader.GrowthCount() + sets.GrowthCount() - growth;
  state.counters["order_repairs"] = static_cast<double>(data.order.repairs - repairs) / runs;
  state.counters["changes_only"] = static_cast<double>(changesOnly) / runs;
  ReportAgainstReference(state, plan, spent);
}

void BM_TimeAnalysisNetworkChange(benchmark::State& state) { RunNetworkChange(state, true); }
void BM_TimeAnalysisNetworkChangeFullLoad(benchmark::State& state) { RunNetworkChange(state, false); }

// The reference alone: one forward and one backward pass over compressed
// arrays of the plan's logic links.
void BM_LongestPathReference(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  LongestPathReference reference(plan.Records());
  for (auto _ : state) benchmark::DoNotOptimize(reference.Run());
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(state.iterations()) * plan.TaskCount(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlanSizes(benchmark::internal::Benchmark* bench) {
  for (const int tasks : {5000, 10000, 50000})
    for (const int units : {1, 24})
      for (const int calendars : {3, 50}) bench->Args({tasks, units, calendars, 0, 1});
  // The same plans with "As late as possible" tasks.
  for (const int tasks : {5000, 50000}) bench->Args({tasks, 24, 50, 1, 1});
  // The plain plans.
  for (const int tasks : {10000, 50000}) bench->Args({tasks, 1, 3, 0, 0});
  bench->ArgNames({"tasks", "units_per_day", "calendars", "alap", "rich"});
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TimeAnalysisFull)->Apply(PlanSizes);
BENCHMARK(BM_TimeAnalysisFullAfterEdit)
    ->Args({10000, 1, 3, 0, 0})
    ->Args({50000, 1, 3, 0, 0})
    ->Args({50000, 1, 3, 0, 1})
    ->ArgNames({"tasks", "units_per_day", "calendars", "alap", "rich"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeAnalysisRiskIteration)->Apply(PlanSizes);
BENCHMARK(BM_TimeAnalysisNetworkChange)->Apply(PlanSizes);
BENCHMARK(BM_TimeAnalysisLinkAddedOrDeleted)->Apply(PlanSizes);
// The same load from every record, on the largest plans.
BENCHMARK(BM_TimeAnalysisNetworkChangeFullLoad)
    ->Args({50000, 24, 50, 0, 1})
    ->Args({50000, 1, 3, 0, 0})
    ->ArgNames({"tasks", "units_per_day", "calendars", "alap", "rich"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestPathReference)->Apply(PlanSizes);

// A full analysis that follows another on the same plan, not inlined, so
// that a profiler can collect these alone, without the first analysis'
// load of every record and build of the order
// (valgrind --tool=callgrind --toggle-collect='*RunFollowingFullAnalysis*').
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
int RunFollowingFullAnalysis(TimeAnalysis& analysis) {
  return analysis.RunTimeAnalysis(0, 0);
}

// BM_TimeAnalysisFull's timed runs through that step, on the rich plans of
// 10,000 and 50,000 tasks with 3 calendars and on the plain plans.
void BM_TimeAnalysisFullFollowing(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  plan.Analysis().RunTimeAnalysis(0, 0);
  const int growth = plan.Analysis().GrowthCount();
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(RunFollowingFullAnalysis(plan.Analysis()));
    spent += Clock::now() - start;
  }
  Report(state, plan, growth);
  ReportAgainstReference(state, plan, spent);
}

BENCHMARK(BM_TimeAnalysisFullFollowing)
    ->Args({10000, 1, 3, 0, 1})
    ->Args({10000, 24, 3, 0, 1})
    ->Args({50000, 1, 3, 0, 1})
    ->Args({50000, 24, 3, 0, 1})
    ->Args({10000, 1, 3, 0, 0})
    ->Args({50000, 1, 3, 0, 0})
    ->ArgNames({"tasks", "units_per_day", "calendars", "alap", "rich"})
    ->Unit(benchmark::kMillisecond);

// The rich and the plain day plans of 10,000 and 50,000 tasks, 3 calendars.
void RichAndPlainDaySizes(benchmark::internal::Benchmark* bench) {
  for (const int rich : {1, 0})
    for (const int tasks : {10000, 50000}) bench->Args({tasks, 1, 3, 0, rich});
  bench->ArgNames({"tasks", "units_per_day", "calendars", "alap", "rich"});
  bench->Unit(benchmark::kMillisecond);
}

// The load alone of a full analysis that follows another on the same
// plan (into working data of its own, which the first load filled): every
// record compared with what the working data holds, its results read.
void BM_TimeAnalysisKeptInputsLoad(benchmark::State& state) {
  GeneratedPlan plan(ShapeOf(state));
  plan.Analysis().RunTimeAnalysis(0, 0);
  const ScheduleSettings& settings = plan.Analysis().Settings();
  ScheduleDataLoader loader;
  ScheduleData data;
  CalendarSetTable sets;
  loader.LoadFull(plan.Records(), plan.Calendars(), plan.Splits(), settings, sets, data);
  const int growth = loader.GrowthCount();
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    loader.LoadFull(plan.Records(), plan.Calendars(), plan.Splits(), settings, sets, data);
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(data.tasks.data());
  }
  state.counters["kept_inputs"] = loader.LastFullLoadKeptInputs() ? 1 : 0;
  state.counters["growths"] = loader.GrowthCount() - growth;
  ReportAgainstReference(state, plan, spent);
}

BENCHMARK(BM_TimeAnalysisKeptInputsLoad)->Apply(RichAndPlainDaySizes);

// The passes alone on working data loaded once: the set-up, forward,
// backward (with the just-in-time form) and float passes, the link floats
// and the critical marks, without the load from the records, the store
// into them, the summaries' roll-ups or the hammocks' placing; so that the
// counters tell the passes' share of a full analysis apart.
void BM_TimeAnalysisPassesAlone(benchmark::State& state) {
  LoadedGeneratedPlan loaded(state);
  auto& [plan, records, calendars, splits, settings, loader, sets, data] = loaded;
  {
    ScheduleCalculation warm(data, sets, settings);
    warm.Run(kScheduleFullMode);
    warm.MarkCriticalTasks(false);
  }
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    ScheduleCalculation calculation(data, sets, settings);
    benchmark::DoNotOptimize(calculation.Run(kScheduleFullMode));
    calculation.MarkCriticalTasks(false);
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(data.tasks.data());
  }
  // The plans have no loop: links passed over as closing one are a fault.
  state.counters["loop_links"] = data.LoopLinks;
  ReportAgainstReference(state, plan, spent);
}

BENCHMARK(BM_TimeAnalysisPassesAlone)->Apply(RichAndPlainDaySizes);

// The document's re-schedule after one edit, as a planner makes them: a
// task in the middle of a plan of random forward links (two per task) one
// day longer, then as it was, in turns, and the document's full analysis
// with its roll-ups and marks. `stamped_tasks`: how many task records the
// next analysis' load finds written since the last one took the records'
// clock (the edited one, and what the document's services wrote).
void BM_DocumentRescheduleAfterEdit(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  CBrenmoDoc doc(context);
  doc.OnNewDocument();
  CTask task = doc.GetRecords().GetDefaultTask();
  task.Calendar = 0;
  for (int t = 0; t < tasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 7;
    task.FirstLink = kStagedFirstLink;
    doc.AppendTask(task, false);
  }
  AddRandomForwardLinks(doc, tasks, 2 * tasks);
  doc.UpdateTaskLinkEnds(-1);
  doc.RunTimeAnalysis(0, 0);
  doc.RunTimeAnalysis(0, 0);
  const int edited = tasks / 2;
  const std::int32_t duration = std::as_const(doc).GetTask(edited)->RemainingDuration;
  const PlanRecords& records = doc.GetRecords();
  double stamped = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    CTask& record = *doc.GetTask(edited);
    record.RemainingDuration = record.RemainingDuration == duration ? duration + 1 : duration;
    state.ResumeTiming();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(doc.RunTimeAnalysis(0, 0));
    spent += Clock::now() - start;
    state.PauseTiming();
    // Since the clock this analysis' load took (the last one taken).
    const std::uint64_t clock = records.TakeChangeClock() - 1;
    int count = 0;
    for (int t = 0; t < records.GetTaskCount(); ++t) count += records.IsTaskChangedSince(t, clock) ? 1 : 0;
    stamped += count;
    state.ResumeTiming();
  }
  doc.GetTask(edited)->RemainingDuration = duration;
  state.counters["stamped_tasks"] = stamped / static_cast<double>(state.iterations());
  state.counters["ms_per_run"] =
      std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
}

BENCHMARK(BM_DocumentRescheduleAfterEdit)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
