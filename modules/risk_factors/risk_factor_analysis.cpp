/*
 * Runs the plan's factors inside the host's risk analysis. IsRiskFactorPlan clears the state of
 * the last run, PrepareRiskFactorAnalysis builds one pair of sampled amounts per usable factor and
 * lists the tasks they act on, ApplyRiskFactorsToIteration scales those tasks and reschedules, and
 * FinishRiskFactorAnalysis stores the sensitivities. The factor list, usable_ and amounts_ share
 * one index, the factor's number less one, so a factor that cannot be used is marked and not
 * erased. Host calls that may fail are mostly contained, and what the user should know is gathered
 * in problems_.
 */
#include "modules/risk_factors/risk_factor_analysis.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/factor_combination.h"
#include "modules/risk_factors/factor_draws.h"
#include "modules/risk_factors/host_plan.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "modules/risk_factors/risk_statistics.h"

namespace quel::riskfactors {

namespace {

// These names and descriptions are also how RemoveRiskFactorResources recognises what an earlier
// run left in a plan. If they change, resources made under the old ones are no longer found or
// removed.
constexpr const char* kTasksResource = "RISKFACTORTASKS";
constexpr const char* kCostResource = "RISKFACTORCOST";
constexpr const char* kFactorResourcePrefix = "RISKFACTOR";
constexpr const char* kTasksDescription = "Risk Factors";
constexpr const char* kCostDescription = "Risk Factor Costs";
constexpr std::int32_t kNormalTask = 0;
constexpr std::int32_t kSummaryTask = 1;
constexpr std::int32_t kCreateIfNotExist = -1;
constexpr std::int32_t kReturnOnlyIfExists = 0;
constexpr std::int32_t kTriangle = 0;

// A preparation step goes on past a call the program refuses.
bool Attempt(const std::function<void()>& call) {
  // Only a refused automation call is swallowed; any other exception passes through. Variables the
  // call should have set keep their earlier values, which callers use as the sign of failure.
  try {
    call();
    return true;
  } catch (const AutomationFailure&) {
    return false;
  }
}

// The member of a collection by key; null when it has none.
Ref<Dispatch> TryItem(Dispatch& collection, const std::string& key) {
  const InvokeResult found = CallMember(collection, "Item", InvokeKind::PropertyGet, {Variant::Text(key)});
  // Any failed lookup counts as absent, whatever its cause.
  if (Failed(found.hr)) return Ref<Dispatch>();
  return Ref<Dispatch>(found.value.ObjectValue());
}

// Unlike the lookup, a refused Add throws, so callers wrap this in Attempt.
Ref<Dispatch> FindOrAdd(Dispatch& collection, const std::string& key) {
  Ref<Dispatch> found = TryItem(collection, key);
  if (found) return found;
  return Ref<Dispatch>(CallMethod(collection, "Add", {Variant::Text(key)}).ObjectValue());
}

std::string FactorResourceName(std::size_t number) { return kFactorResourcePrefix + std::to_string(number); }

// "RISKFACTOR" followed by digits only: a name the module gives.
bool IsFactorResourceName(const std::string& name) {
  const std::string prefix = kFactorResourcePrefix;
  // "RISKFACTOR12" passes. "RISKFACTOR" alone is too short, and "RISKFACTORTASKS" fails on its
  // letters although it has the same prefix.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Equal values are in order, so the default range of 100, 100, 100 passes.
bool IsOrdered(double low, double likely, double high) { return low <= likely && likely <= high; }

// Every task below the summary, at any depth, in sub-task order.
void CollectSubTasks(Dispatch& summary, std::vector<Ref<Dispatch>>& below) {
  const Ref<Dispatch> subTasks = GetObjectValue(summary, "SubTasks");
  const std::int64_t count = GetLong(*subTasks, "Count");
  for (std::int64_t i = 1; i <= count; ++i) {
    Ref<Dispatch> task = GetObjectValue(*subTasks, "Item", {Variant::I4(static_cast<std::int32_t>(i))});
    // Nested summaries are put in the list too, ahead of their own tasks; the caller has to skip
    // them.
    below.push_back(task);
    if (GetLong(*task, "TaskType") == kSummaryTask) CollectSubTasks(*task, below);
  }
}

// A number the task already has in either group is not added, so the task's own choice of group
// wins over the summary's. A task with 2 in series under a summary with 2 and 5 in parallel gains
// only 5.
void AddMissing(std::vector<std::int32_t>& to, const std::vector<std::int32_t>& numbers,
                const std::vector<std::int32_t>& otherGroup) {
  for (std::int32_t n : numbers) {
    if (std::find(to.begin(), to.end(), n) == to.end() && std::find(otherGroup.begin(), otherGroup.end(), n) == otherGroup.end())
      to.push_back(n);
  }
}

}  // namespace

void RiskFactorAnalysis::Problem(std::string text) { problems_.push_back(std::move(text)); }

void RiskFactorAnalysis::SetAutoTimeAnalyse(bool on) {
  // Only a plan that analyses itself needs switching off and on again.
  if (autoTimeAnalyseFound_ && autoTimeAnalyse_.IsBound()) autoTimeAnalyse_.Put(Variant::Bool(on));
}

// Only the presence of stored data is tested here; whether it can be read is found out in
// LoadAnalysisRiskFactors, which may still turn on_ off. Clearing prepared_ makes
// FinishRiskFactorAnalysis do nothing until a preparation has begun.
bool RiskFactorAnalysis::IsRiskFactorPlan(const Ref<Dispatch>& plan, bool showIterations) {
  plan_ = plan;
  prepared_ = false;
  problems_.clear();
  tasks_.clear();
  amounts_.clear();
  finishDates_.clear();
  costs_.clear();
  timing_ = {};
  on_ = false;
  showIterationTexts_ = showIterations;
  if (!plan_) return false;
  on_ = !HostPlan(plan_).GetCustomData(kRiskFactorsData).empty();
  return on_;
}

void RiskFactorAnalysis::PrepareRiskFactorAnalysis() {
  autoTimeAnalyse_ = BoundMember(plan_, "AutoTimeAnalyse");
  // The setting must be read before it is switched off: the remembered value decides whether
  // SetAutoTimeAnalyse acts at all for the rest of the run.
  autoTimeAnalyseFound_ = autoTimeAnalyse_.Get().BoolValue();
  SetAutoTimeAnalyse(false);
  prepared_ = true;
  // Whatever fails below, the plan analyses itself again as it did.
  struct RestoreAuto {
    RiskFactorAnalysis& analysis;
    // The destructor may run while another exception is on its way, and one more leaving it would
    // end the program; hence the Attempt.
    ~RestoreAuto() { Attempt([this] { analysis.SetAutoTimeAnalyse(true); }); }
  } restore{*this};
  // Leftovers go even when the list then turns out unreadable or empty, so such a plan does not
  // keep the resources of an earlier run.
  RemoveRiskFactorResources();
  LoadAnalysisRiskFactors();
  if (!on_) return;
  for (const char* field : {kRiskFactorsField, kIterationsField})
    Attempt([&] { HostPlan(plan_).EnsureTextField(field); });
  // Resources come before tasks: this step sets each factor's task count to zero and settles which
  // factors are usable, and the task step then filters by usable_ and counts. In the other order
  // the counts would be lost and ApplyRiskData would treat every factor as being on no task.
  CreateRiskFactorResources();
  CollectRiskFactorTasks();
  const Ref<Dispatch> risk = GetObjectValue(*plan_, "RiskAnalysis");
  random_ = BoundMember(risk, "GetRand");
  const Ref<Dispatch> options = GetObjectValue(*risk, "Options");
  levelEachIteration_ = GetValue(*options, "ResourceLevelAfterEachIteration").BoolValue();
  // Room for every iteration's values, so that the iterations allocate
  // nothing.
  std::size_t iterations = 0;
  // A count that cannot be read stays 0; the lists then merely grow as the iterations come.
  Attempt([&] { iterations = static_cast<std::size_t>(std::max<std::int64_t>(0, GetLong(*options, "Iterations"))); });
  finishDates_.reserve(iterations);
  costs_.reserve(iterations);
  for (clsRiskFactor& factor : context_.AnalysisRiskFactors) {
    factor.m_colValues.reserve(iterations);
    factor.m_colValuesC.reserve(iterations);
  }
  // The choice is made once for the run: each iteration's reschedule is a resource levelling when
  // the plan's options ask for one, and a plain time analysis otherwise.
  timeAnalyse_ = BoundMember(plan_, levelEachIteration_ ? "ResourceLevel" : "TimeAnalyse");
  const Ref<Dispatch> information = GetObjectValue(*plan_, "Information");
  finishDate_ = BoundMember(information, "FinishDateCalculated");
  costRemaining_ = BoundMember(information, "CostRemaining");
}

void RiskFactorAnalysis::RemoveRiskFactorResources() {
  const Ref<Dispatch> resources = GetObjectValue(*plan_, "Resources");
  const Ref<Dispatch> tasksResource = TryItem(*resources, kTasksResource);
  // The tasks resource is the way to the factor resources, so without it the plan is left as it
  // is.
  if (!tasksResource) return;
  // The names are copied out before anything is removed, because they are reached through the
  // tasks resource, which is itself the first to go.
  std::vector<std::string> names;
  Attempt([&] {
    const Ref<Dispatch> subs = GetObjectValue(*tasksResource, "SubResources");
    const std::int64_t count = GetLong(*subs, "Count");
    for (std::int64_t i = 1; i <= count; ++i) {
      const Ref<Dispatch> sub = GetObjectValue(*subs, "Item", {Variant::I4(static_cast<std::int32_t>(i))});
      names.push_back(GetText(*GetObjectValue(*sub, "Resource"), "Name"));
    }
  });
  // Only what the module made goes: its two resources with their
  // descriptions and its factor resources, none of them assignable.
  const auto madeByModule = [&](const std::string& name, const char* description) {
    // A resource that is not there is passed over without a message. One whose properties cannot
    // be read counts as not made by the module and is kept, with a message.
    const Ref<Dispatch> resource = TryItem(*resources, name);
    if (!resource) return false;
    bool made = false;
    Attempt([&] {
      made = !GetValue(*resource, "IsAssignable").BoolValue() &&
             (description == nullptr || GetText(*resource, "Description") == description);
    });
    if (!made) Problem("The resource " + name + " was not made for the Risk Factors and is left in the plan.");
    return made;
  };
  for (const auto& [name, description] : {std::pair{std::string(kTasksResource), kTasksDescription},
                                          std::pair{std::string(kCostResource), kCostDescription}}) {
    // A structured binding is not captured by name: the lambda takes a copy.
    if (madeByModule(name, description))
      Attempt([&resources, removed = name] { CallMethod(*resources, "Remove", {Variant::Text(removed)}); });
  }
  for (const std::string& name : names) {
    if (!IsFactorResourceName(name)) {
      Problem("The resource " + name + " was not made for the Risk Factors and is left in the plan.");
      continue;
    }
    if (madeByModule(name, nullptr)) Attempt([&] { CallMethod(*resources, "Remove", {Variant::Text(name)}); });
  }
  Attempt([&] { HostPlan(plan_).TimeAnalyse(); });
}

void RiskFactorAnalysis::LoadAnalysisRiskFactors() {
  // Both lists are emptied first, so a list that cannot be read leaves no factors of an earlier
  // plan behind.
  context_.AnalysisRiskFactors.clear();
  context_.PlanRiskFactors.clear();
  RiskFactorList list = ReadRiskFactorList(HostPlan(plan_).GetCustomData(kRiskFactorsData));
  if (!list.problem.empty()) {
    Problem("The plan's Risk Factors could not be read (" + list.problem + "): the analysis runs without them.");
    on_ = false;
    return;
  }
  usable_.assign(list.factors.size(), true);
  for (std::size_t i = 0; i < list.factors.size(); ++i) {
    clsRiskFactor& factor = list.factors[i];
    factor.strID = std::to_string(i + 1);
    if (!IsOrdered(factor.dblMin, factor.dblML, factor.dblMax) ||
        !IsOrdered(factor.dblCostMin, factor.dblCostML, factor.dblCostMax)) {
      // The factor keeps its place. Taking it out would shift the later numbers, and the task
      // texts and correlations that name them would point at other factors.
      usable_[i] = false;
      Problem("Risk Factor " + factor.strID + " - " + factor.strDescription +
              ": its minimum, most likely and maximum are not in order; it is left out of the analysis.");
    }
  }
  correlatedTo_ = CheckedCorrelations(list.factors, problems_);
  // The analysis gets its own copy, since its sensitivities and recorded values change during the
  // run; the move into the plan's list has to come second.
  context_.AnalysisRiskFactors = list.factors;
  context_.PlanRiskFactors = std::move(list.factors);
  on_ = !context_.AnalysisRiskFactors.empty();
}

void RiskFactorAnalysis::CreateRiskFactorResources() {
  std::vector<clsRiskFactor>& factors = context_.AnalysisRiskFactors;
  amounts_.assign(factors.size(), FactorAmounts());
  const Ref<Dispatch> resources = GetObjectValue(*plan_, "Resources");
  Ref<Dispatch> parents[2];
  const char* parentNames[2] = {kTasksResource, kCostResource};
  const char* parentDescriptions[2] = {kTasksDescription, kCostDescription};
  for (int p = 0; p < 2; ++p) {
    Attempt([&] { parents[p] = FindOrAdd(*resources, parentNames[p]); });
    if (!parents[p]) continue;
    Attempt([&] { PutValue(*parents[p], "Description", {Variant::Text(parentDescriptions[p])}); });
    Attempt([&] { PutValue(*parents[p], "IsAssignable", {Variant::Bool(false)}); });
  }
  for (std::size_t i = 0; i < factors.size(); ++i) {
    clsRiskFactor& factor = factors[i];
    factor.m_nSubResPos = static_cast<std::int32_t>(i + 1);
    // Unusable factors are prepared as well, so that none enters the run with old values or task
    // counts.
    factor.PrepObjForAnalysis();
    if (!usable_[i]) continue;
    // The name follows the position in the list: when factor 2 is left out, factor 3 is still
    // RISKFACTOR3.
    const std::string name = FactorResourceName(i + 1);
    Ref<Dispatch> resource;
    Attempt([&] { resource = FindOrAdd(*resources, name); });
    if (resource) {
      Attempt([&] { PutValue(*resource, "Description", {Variant::Text(factor.strDescription)}); });
      Attempt([&] { PutValue(*resource, "IsAssignable", {Variant::Bool(false)}); });
    }
    // Row 0 goes under the tasks resource and feeds the duration, row 1 goes under the cost
    // resource and feeds the cost; parents and targets use the same index. Percentages are stored
    // times 100, so 125 becomes 12500, which ApplyRiskData divides by 10000 to get 1.25.
    const double ranges[2][3] = {{factor.dblMin, factor.dblML, factor.dblMax},
                                 {factor.dblCostMin, factor.dblCostML, factor.dblCostMax}};
    BoundMember* targets[2] = {&amounts_[i].duration, &amounts_[i].cost};
    for (int p = 0; p < 2; ++p) {
      if (!parents[p]) continue;
      Ref<Dispatch> sub;
      Attempt([&] { sub = FindOrAdd(*GetObjectValue(*parents[p], "SubResources"), name); });
      if (!sub) continue;
      Attempt([&] { PutValue(*sub, "Amount", {Variant::R8(1)}); });
      Attempt([&] {
        const Ref<Dispatch> distribution(CallMethod(*sub, "RiskAmount", {Variant::I4(kCreateIfNotExist)}).ObjectValue());
        if (!distribution) return;
        Attempt([&] { PutValue(*distribution, "DistributionType", {Variant::I4(kTriangle)}); });
        // Widest first, so that no step leaves the minimum above the
        // maximum on its way.
        Attempt([&] { PutValue(*distribution, "Max", {Variant::R8(ranges[p][2] * 100)}); });
        Attempt([&] { PutValue(*distribution, "Min", {Variant::R8(ranges[p][0] * 100)}); });
        // The maximum is put a second time for a distribution that already existed: if an old
        // minimum of 15000 stood in the way of a new maximum of 12000, the new minimum is in place
        // by now.
        Attempt([&] { PutValue(*distribution, "Max", {Variant::R8(ranges[p][2] * 100)}); });
        Attempt([&] { PutValue(*distribution, "MostLikely", {Variant::R8(ranges[p][1] * 100)}); });
        // The amount is taken from the distribution itself, so it matches what the program
        // accepted and not what was sent.
        Attempt([&] { PutValue(*sub, "Amount", {GetValue(*distribution, "MostLikely")}); });
      });
      Attempt([&] { *targets[p] = BoundMember(sub, "Amount"); });
    }
    // ApplyFactor reads both amounts, so a factor with only one of them cannot take part.
    if (!amounts_[i].duration.IsBound() || !amounts_[i].cost.IsBound()) {
      usable_[i] = false;
      Problem("Risk Factor " + factor.strID + " - " + factor.strDescription +
              ": its distributions could not be made; it is left out of the analysis.");
    }
  }
}

// Three passes: read every task's own text, hand the factors of summaries down to the tasks below,
// then bind the members the iterations need for the tasks that ended up with factors.
void RiskFactorAnalysis::CollectRiskFactorTasks() {
  HostPlan host(plan_);
  // The count includes unusable factors. Their numbers are valid in a task's text and are dropped
  // later without a second message, the reason having been given when the factor was marked.
  const std::int32_t count = static_cast<std::int32_t>(context_.AnalysisRiskFactors.size());
  const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
  const std::int64_t taskCount = GetLong(*tasks, "Count");
  struct Found {
    Ref<Dispatch> task;
    std::int32_t type = kNormalTask;
    std::vector<std::int32_t> series;
    std::vector<std::int32_t> parallel;
    bool assigned = false;
  };
  std::vector<Found> found(static_cast<std::size_t>(taskCount));
  std::map<std::string, std::size_t> positions;
  const auto usable = [&](std::vector<std::int32_t>& numbers) {
    // The index needs numbers from 1 to count, so this may run only on groups that
    // ReadAssignmentGroup has checked against the count.
    std::erase_if(numbers, [&](std::int32_t n) { return !usable_[static_cast<std::size_t>(n - 1)]; });
  };
  for (std::int64_t i = 1; i <= taskCount; ++i) {
    Found& entry = found[static_cast<std::size_t>(i - 1)];
    entry.task = GetObjectValue(*tasks, "Item", {Variant::I4(static_cast<std::int32_t>(i))});
    const std::string id = GetText(*entry.task, "ID");
    // Sub-tasks are reached through their summary as separate objects; the ID leads back to the
    // entry read here.
    positions[id] = static_cast<std::size_t>(i - 1);
    entry.type = static_cast<std::int32_t>(GetLong(*entry.task, "TaskType"));
    const std::string text = host.GetTaskField(*entry.task, kRiskFactorsField);
    // The task stays in the list without factors, because a summary above it may still give it
    // some.
    if (text.empty()) continue;
    const AssignmentReading series = ReadAssignmentGroup(ExtractAssignmentGroup(text, true), count);
    const AssignmentReading parallel = ReadAssignmentGroup(ExtractAssignmentGroup(text, false), count);
    entry.series = series.numbers;
    entry.parallel = parallel.numbers;
    // A number in both groups acts in series.
    std::erase_if(entry.parallel, [&](std::int32_t n) {
      return std::find(entry.series.begin(), entry.series.end(), n) != entry.series.end();
    });
    if (!series.invalid.empty() || !parallel.invalid.empty() || series.duplicates + parallel.duplicates > 0) {
      std::string items;
      for (const auto* reading : {&series, &parallel})
        for (const std::string& item : reading->invalid) items += (items.empty() ? "" : ", ") + item;
      Problem("Task " + id + " - " + GetText(*entry.task, "Description") + ": its Risk Factors text \"" + text +
              "\" " + (items.empty() ? "" : "names no Risk Factor with " + items) +
              (items.empty() || series.duplicates + parallel.duplicates == 0 ? "" : " and ") +
              (series.duplicates + parallel.duplicates > 0 ? "repeats a Risk Factor" : "") +
              "; those numbers are left out of the analysis.");
    }
    usable(entry.series);
    usable(entry.parallel);
    entry.assigned = !entry.series.empty() || !entry.parallel.empty();
  }
  // A summary stands for the tasks below it: its factors act on them.
  for (Found& entry : found) {
    if (entry.type != kSummaryTask || !entry.assigned) continue;
    std::vector<Ref<Dispatch>> below;
    CollectSubTasks(*entry.task, below);
    for (const Ref<Dispatch>& task : below) {
      const auto at = positions.find(GetText(*task, "ID"));
      if (at == positions.end()) continue;
      Found& sub = found[at->second];
      // CollectSubTasks has already listed the tasks below a nested summary, and a nested summary
      // with factors of its own gets its own turn in the outer loop.
      if (sub.type == kSummaryTask) continue;
      // Series goes first, so the parallel step also sees the numbers just added and cannot put
      // one in both groups.
      AddMissing(sub.series, entry.series, sub.parallel);
      AddMissing(sub.parallel, entry.parallel, sub.series);
      sub.assigned = true;
    }
    // The summary's factors now act through its tasks. Left assigned, it would be kept as a task
    // itself and counted once more for each factor.
    entry.assigned = false;
  }
  tasks_.clear();
  for (Found& entry : found) {
    if (!entry.assigned) continue;
    FactorTask task;
    task.id = GetText(*entry.task, "ID");
    task.normal = entry.type == kNormalTask;
    task.series = std::move(entry.series);
    task.parallel = std::move(entry.parallel);
    // Tasks of every type are counted here, including those whose duration is not touched, so a
    // factor found only on such tasks still records its values.
    for (const auto* group : {&task.series, &task.parallel})
      for (std::int32_t n : *group) ++context_.AnalysisRiskFactors[static_cast<std::size_t>(n - 1)].m_nTaskCount;
    if (task.normal) {
      task.remainingDuration = BoundMember(entry.task, "RemainingDuration");
      // Taken before the first iteration; it is the duration ApplyToTask starts from when the
      // engine does not sample this task.
      task.originalDuration = static_cast<std::int32_t>(task.remainingDuration.Get().IntValue());
      task.written = task.originalDuration;
      const InvokeResult risk = CallMember(*entry.task, "RiskRemainingDuration", InvokeKind::Method,
                                           {Variant::I4(kReturnOnlyIfExists)});
      // A refused call and a null result both mean that the task has no distribution of its own.
      task.durationSampled = Succeeded(risk.hr) && risk.value.ObjectValue() != nullptr;
      if (showIterationTexts_) task.iterationsText = BoundMember(GetObjectValue(*entry.task, "UserFields"), "UserField");
      const Ref<Dispatch> assignments = GetObjectValue(*entry.task, "ResourceAssignments");
      const std::int64_t assignmentCount = GetLong(*assignments, "Count");
      for (std::int64_t a = 1; a <= assignmentCount; ++a) {
        const Ref<Dispatch> assignment =
            GetObjectValue(*assignments, "Item", {Variant::I4(static_cast<std::int32_t>(a))});
        FactorAssignment kept;
        kept.amount = BoundMember(assignment, "Amount");
        kept.original = kept.amount.Get().RealValue();
        // Starting from the original value means that a factor of 1 causes no write in the first
        // iteration.
        kept.written = kept.original;
        const InvokeResult sampled =
            CallMember(*assignment, "RiskAmount", InvokeKind::Method, {Variant::I4(kReturnOnlyIfExists)});
        kept.sampled = Succeeded(sampled.hr) && sampled.value.ObjectValue() != nullptr;
        task.assignments.push_back(std::move(kept));
      }
    }
    tasks_.push_back(std::move(task));
  }
}

// Numbers start at 1. The reference points into amounts_, which must not change size while an
// iteration is running.
const AppliedFactor& RiskFactorAnalysis::ApplyFactor(std::int32_t number) {
  FactorAmounts& amounts = amounts_[static_cast<std::size_t>(number - 1)];
  // The engine's samples of this iteration, read once, and what the factor
  // then does to every task it is on.
  if (!amounts.read) {
    clsRiskFactor& factor = context_.AnalysisRiskFactors[static_cast<std::size_t>(number - 1)];
    const double sampledDuration = amounts.duration.Get().RealValue();
    const double sampledCost = amounts.cost.Get().RealValue();
    factor.ApplyRiskData(sampledDuration, sampledCost);
    AppliedFactor& applied = amounts.applied;
    factor.GetRiskImpact(applied.duration, applied.cost);
    applied.applied = factor.GetApplied();
    applied.description = factor.strDescription;
    // Set last: if reading a sample fails, the factor stays unread and the next task that has it
    // tries again.
    amounts.read = true;
  }
  return amounts.applied;
}

void RiskFactorAnalysis::ApplyToTask(FactorTask& task) {
  const auto gather = [&](const std::vector<std::int32_t>& numbers, std::vector<AppliedFactor>& applied) {
    applied.clear();
    for (std::int32_t n : numbers) {
      // Called for tasks that are not normal too, since this is what makes the factor record its
      // value; only a normal task has anything to scale.
      const AppliedFactor& one = ApplyFactor(n);
      if (task.normal) applied.push_back(one);
    }
  };
  gather(task.series, series_);
  gather(task.parallel, parallel_);
  if (!task.normal) return;
  CombineTaskFactors(series_, parallel_, showIterationTexts_, combined_);
  // A factor of exactly 1 leaves every duration as it is: the engine's
  // sample is read only when the factors change it or the text shows it.
  const bool durationScaled = combined_.duration != 1;
  // The engine gives a sampled task a new duration in each iteration, so that one has to be read
  // afresh. For an unsampled task the original is known, which saves a call.
  const std::int32_t before = task.durationSampled && (durationScaled || showIterationTexts_)
                                  ? static_cast<std::int32_t>(task.remainingDuration.Get().IntValue())
                                  : task.originalDuration;
  // The engine puts every duration back before an iteration: only a
  // changed one is written.
  if (durationScaled) {
    const std::int32_t after = ScaleDuration(before, combined_.duration);
    if (after != before) task.remainingDuration.Put(Variant::I4(after));
  }
  const double m = combined_.cost;
  for (FactorAssignment& assignment : task.assignments) {
    if (assignment.sampled) {
      // The engine's sample of this iteration, scaled.
      if (m != 1) assignment.amount.Put(Variant::R8(m * assignment.amount.Get().RealValue()));
      continue;
    }
    // Scaling starts from the original and not from the last written amount, so factors do not
    // pile up. An original of 2 with 1.5 is written as 3; with 1.2 in the next iteration it
    // becomes 2.4, not 3.6, and with 1 the 2 is written back.
    const double wanted = m * assignment.original;
    if (wanted != assignment.written) {
      assignment.amount.Put(Variant::R8(wanted));
      assignment.written = wanted;
    }
  }
  if (showIterationTexts_) {
    text_ = std::to_string(before);
    text_ += combined_.durationText;
    if (m != 1 && m != 0 && !task.assignments.empty()) {
      text_ += "\r\nCOST(S) impact(s) ";
      text_ += combined_.costText;
    }
    task.iterationsText.Put(Variant::Text(kIterationsField), Variant::Text(text_));
  }
}

void RiskFactorAnalysis::ApplyRiskFactorsToIteration() {
  if (!on_) return;
  const auto start = std::chrono::steady_clock::now();
  // The destructor counts the iteration and adds its time on every way out, including the early
  // return after a failed draw.
  struct Timed {
    RiskFactorIterationCosts& costs;
    std::chrono::steady_clock::time_point start;
    ~Timed() {
      ++costs.iterations;
      costs.handlerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  } timed{timing_, start};
  std::vector<clsRiskFactor>& factors = context_.AnalysisRiskFactors;
  // Both resets belong before the draw: ResetRisk lets each factor record again, and clearing the
  // read marks makes ApplyFactor fetch the new samples instead of returning the last iteration's
  // impact.
  for (clsRiskFactor& factor : factors) factor.ResetRisk();
  for (FactorAmounts& amounts : amounts_) amounts.read = false;
  try {
    // Off while the tasks are written, so that a plan that analyses itself does not do so after
    // each changed value.
    SetAutoTimeAnalyse(false);
    DrawRiskFactorNumbers(factors, correlatedTo_, [this] { return random_.Call().RealValue(); });
  } catch (const AutomationFailure& error) {
    Problem("The Risk Factors could not be drawn (" + error.Description() + "): the analysis goes on without them.");
    // The factors stay off for the remaining iterations, but the dates and costs gathered so far
    // are kept and FinishRiskFactorAnalysis still uses them.
    on_ = false;
    Attempt([this] { SetAutoTimeAnalyse(true); });
    return;
  }
  for (FactorTask& task : tasks_) {
    try {
      ApplyToTask(task);
    } catch (const AutomationFailure& error) {
      // The task keeps this iteration's own values; it is listed once.
      if (!task.failed) Problem("Task " + task.id + ": the Risk Factors could not be applied (" + error.Description() + ").");
      // The mark only silences further messages; the task is tried again in the next iteration,
      // and the other tasks go on.
      task.failed = true;
    }
  }
  try {
    SetAutoTimeAnalyse(true);
    const auto reschedule = std::chrono::steady_clock::now();
    timeAnalyse_.Call();
    timing_.rescheduleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - reschedule).count();
    // Finish date and cost are read after the reschedule, since before it they would not yet
    // reflect the scaled durations and amounts.
    finishDates_.push_back(finishDate_.Get().RealValue());
    costs_.push_back(costRemaining_.Get().RealValue());
  } catch (const AutomationFailure& error) {
    Attempt([this] { SetAutoTimeAnalyse(true); });
    Problem("The plan could not be rescheduled after the Risk Factors (" + error.Description() +
            "): the analysis goes on without them.");
    on_ = false;
  }
}

// Correlates each factor's recorded multipliers with the finish dates and the costs. Mean and
// deviation of the two result series are the same for every factor and are computed once.
void RiskFactorAnalysis::CalculateRiskFactorSensitivities() {
  Attempt([this] { CallMethod(application_, "MouseWaitPointer", {Variant::Bool(true)}); });
  SeriesStatistics finish;
  finish.mean = SeriesMean(finishDates_);
  finish.stdDev = SeriesStdDev(finishDates_, finish.mean);
  SeriesStatistics cost;
  cost.mean = SeriesMean(costs_);
  cost.stdDev = SeriesStdDev(costs_, cost.mean);
  for (clsRiskFactor& factor : context_.AnalysisRiskFactors) {
    Attempt([&] { CallMethod(application_, "StatusBarMessage", {Variant::Text(factor.strDescription)}); });
    // No recorded values means that the factor acted on no task, and its sensitivity is 0 instead
    // of the default 100.
    factor.dblDurSens = factor.m_colValues.empty() ? 0 : PearsonCorrelation(finishDates_, factor.m_colValues, finish);
    factor.m_dCostSens = factor.m_colValuesC.empty() ? 0 : PearsonCorrelation(costs_, factor.m_colValuesC, cost);
  }
  Attempt([this] { CallMethod(application_, "MouseWaitPointer", {Variant::Bool(false)}); });
}

void RiskFactorAnalysis::FinishRiskFactorAnalysis() {
  if (!prepared_) return;
  // Cleared at once, so that a second call does nothing.
  prepared_ = false;
  HostPlan host(plan_);
  // Without a completed iteration the plan keeps the sensitivities it had stored.
  if (!finishDates_.empty()) {
    CalculateRiskFactorSensitivities();
    // The whole list is written, factors left out of the analysis included, so the numbers in the
    // task texts stay right.
    Attempt([&] { host.SaveCustomData(kRiskFactorsData, WriteRiskFactorList(context_.AnalysisRiskFactors, true)); });
  }
  Attempt([this] { SetAutoTimeAnalyse(false); });
  Attempt([&] {
    for (const HostTask& task : host.Tasks()) {
      // Only tasks that carry an iteration text are written to. The texts describe single
      // iterations and would be out of date once the analysis is over.
      if (!host.GetTaskField(*task.task, kIterationsField).empty())
        host.SetTaskField(*task.task, kIterationsField, "");
    }
  });
  Attempt([this] { SetAutoTimeAnalyse(true); });
  // Comes last, after the texts are cleared, and runs whether or not the plan analyses itself. The
  // module's resources stay in the plan until the next preparation removes them.
  Attempt([&] { host.TimeAnalyse(); });
}

}  // namespace quel::riskfactors
