/*
 * Rebuilds each impacted task of a plan copy as a frame: the real task on the outside, a base task
 * with the original work inside, and a risk task for each impact beside it. The phases run in
 * order over one shared state: CheckImpactMappings flags the tasks, BuildTaskFrames replaces each
 * flag with the index of the base task, and AddRiskTasks adds the risk tasks, their links,
 * distributions and correlations. Links and parent changes are queued in a PendingLinks for each
 * phase and must be flushed before a step that needs them in the plan's table. New tasks are
 * appended, so an index below baseTaskCount means the same task in source and copy.
 */
#include "register/build/impacted_plan_frames.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_children.h"
#include "register/build/impacted_plan_contents.h"
#include "register/build/pending_links.h"
#include "register/risk_impact.h"
#include "register/string_ids.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"

namespace quel {
namespace {

constexpr ColourRef kBaseTaskColour = MakeRgb(192, 192, 192);
constexpr double kImpactCorrelation = 0.9;

// The task's logic predecessor entries, copied: adding links moves blocks.
std::vector<CLink> LogicPredecessors(CBrenmoDoc& copy, int task) {
  std::vector<CLink> links;
  const PlanRecords& records = copy.GetRecords();
  const CTask& record = *copy.GetTask(task);
  // The block is read only when it lies in the link table; otherwise the task counts as having no
  // predecessors.
  if (!records.IsLinkBlockInTable(record)) return links;
  for (int i = record.FirstLink; i < record.FirstLink + record.PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    if (!IsHierarchyLinkKind(link.Kind)) links.push_back(link);
  }
  return links;
}

bool HasLogicSuccessors(CBrenmoDoc& copy, int task) {
  const PlanRecords& records = copy.GetRecords();
  const CTask& record = *copy.GetTask(task);
  if (!records.IsLinkBlockInTable(record)) return false;
  // Successors follow the predecessors within the block: with FirstLink 10 and 2 predecessors, the
  // first successor is entry 12.
  const int first = record.FirstLink + record.PredecessorCount;
  for (int i = first; i < first + record.SuccessorCount; ++i)
    if (!IsHierarchyLinkKind(records.GetLink(i)->Kind)) return true;
  return false;
}

// Collects the indexes first, so that a caller can give the children another parent without
// disturbing the walk.
std::vector<int> ChildrenOf(CBrenmoDoc& copy, int task) {
  std::vector<int> children;
  ForEachChildTask(copy.GetRecords(), *copy.GetTask(task), [&](int child) { children.push_back(child); });
  return children;
}

void Link(CBrenmoDoc& copy, int from, int to, int lag, int kind, bool showMessage = false) {
  copy.AddLink(from, to, lag, kind, showMessage);
}

// Task "A100" gets the base task "A100: B". FrameTask uses the same text to find a frame made
// earlier, so the form must not differ between the two uses.
std::string BaseId(std::string_view taskId) { return std::string(taskId) + ": B"; }

// Asks the source plan, using an index of the copy. That fits only for tasks below baseTaskCount,
// which is why callers test the range first.
bool IsComplete(const ImpactedPlanState& state, int task) {
  const CTask* record = state.source.GetTask(task);
  return record != nullptr && record->ActualFinish != 0;
}

// The task a risk input belongs to, after the input moved there.
void RebindTaskRisk(CBrenmoDoc& copy, int risk, int task) {
  CRisk* input = copy.GetRisk(risk);
  if (input == nullptr) return;
  input->m_nTaskIndex = task;
  input->m_owner.task = task;
  input->m_owner.taskKey = copy.GetTask(task)->ID;
}

// Overwrites an input that was just added. A single value becomes a discrete distribution with one
// point that has the whole weight: a most likely value of 12 gives the point (12, 100).
void SetDistribution(CRisk& risk, int shape, double minimum, double mostLikely, double maximum) {
  if (shape == kShapeSingleValue) {
    risk.m_nType = kRiskTypeDiscrete;
    risk.m_lstPoints.assign(1, CRiskPoints(mostLikely, 100.0));
  } else {
    risk.SetTypeFromRegisterCode(shape);
  }
  risk.SetParam(kRiskParamMin, minimum);
  risk.SetParam(kRiskParamMostLikely, mostLikely);
  // The register gives no mean of its own, so the most likely value serves as the mean too.
  risk.SetParam(kRiskParamMean, mostLikely);
  risk.SetParam(kRiskParamMax, maximum);
  risk.m_bRiskOn = 1;
}

// Finds the cost input by way of the assignment that ApplyImpact made. The result is null when the
// risk resource is missing or the impact has no cost.
CRisk* CostRiskOf(ImpactedPlanState& state, int task, bool opportunity) {
  CBrenmoDoc& copy = state.copy;
  const int resource = opportunity ? state.resources.opportunity : state.resources.threat;
  const CAssignment* assignment = resource >= 0 ? copy.FindTaskAssignment(task, resource) : nullptr;
  return assignment != nullptr ? copy.GetRisk(assignment->Risk) : nullptr;
}

// Pairs the input with each one before it and then adds it to the list. Three inputs thus give
// three pairs: second with first, third with first, third with second.
void CorrelateWith(CRisk* risk, std::vector<CRisk*>& earlier) {
  if (risk == nullptr) return;
  for (CRisk* other : earlier) SetCorrelation(*risk, *other, kImpactCorrelation);
  earlier.push_back(risk);
}

// The opportunity node and duration hammock of the task at `task`, made at
// its first opportunity: the node takes the task's predecessors, the
// hammock its resources. Both are new tasks, so their links close no loop.
struct LinkRemoval {
  int from;
  int to;
  int lag;
  int kind;
};

// Returns -1 before anything is queued if the node can't be made; the caller's slot then stays
// negative and the next opportunity on the task tries again. A hammock that can't be made doesn't
// undo the node, and the task then keeps its resources.
int MakeOpportunityNode(ImpactedPlanState& state, PendingLinks& links, std::vector<LinkRemoval>& removals, int task) {
  CBrenmoDoc& copy = state.copy;
  const std::string id = copy.GetTask(task)->ID;
  const int node = AppendBuilderTask(copy, id + ":OPPNODE");
  if (node < 0) return -1;
  {
    // Both records are fetched after the append, and the block ends their use before the hammock
    // is appended.
    const CTask& record = *copy.GetTask(task);
    CTask& made = *copy.GetTask(node);
    made.Calendar = record.Calendar;
    made.RemainingDuration = 0;
    made.TaskType = kTaskFinishMilestone;
    made.Description = LoadResString(kStrOpportunityLinkNode);
  }
  // No pending link ends at the task itself: its predecessors are read from
  // the table, and removed once the phase's links are written.
  const std::vector<CLink> predecessors = LogicPredecessors(copy, task);
  for (const CLink& link : predecessors) removals.push_back({link.Task, task, link.Lag, link.Kind});
  links.Attach(state.realTaskOf[static_cast<std::size_t>(task)], node);
  for (const CLink& link : predecessors) {
    // The node is a finish milestone, so links that would hold a start are turned to hold its
    // finish, with the same lag. A finish-to-start link with lag 8 becomes finish-to-finish with
    // lag 8; a start-to-start link becomes start-to-finish.
    if (link.Kind == kLinkFinishToStart) links.LinkWithoutLoop(link.Task, node, link.Lag, kLinkFinishToFinish);
    if (link.Kind == kLinkStartToStart) links.LinkWithoutLoop(link.Task, node, link.Lag, kLinkStartToFinish);
  }
  const int hammock = AppendBuilderTask(copy, id + ":DUR");
  if (hammock >= 0) {
    const CTask& record = *copy.GetTask(task);
    CTask& made = *copy.GetTask(hammock);
    made.Description = record.Description;
    made.Calendar = record.Calendar;
    made.RemainingDuration = 0;
    made.TaskType = kTaskHammock;
    links.Attach(task, hammock);
    links.LinkWithoutLoop(node, hammock, 0, kLinkStartToStart);
    // The hammock ends with the task's own work: without a finish-side link
    // it would last nothing, and its resources would cost nothing.
    const int base = state.impacted[static_cast<std::size_t>(task)];
    // Where FrameTask made no base task, base is the task itself, which is the hammock's parent
    // here, and no link is made.
    if (base != task) links.LinkWithoutLoop(base, hammock, 0, kLinkFinishToFinish);
    MoveAssignments(copy, task, hammock);
  }
  return node;
}

// BuildTaskFrame with the phase's pending links.
void FrameTask(ImpactedPlanState& state, PendingLinks& links, int& base, int& real);

}  // namespace

void CheckImpactMappings(ImpactedPlanState& state) {
  CBrenmoDoc& copy = state.copy;
  state.progress.SetStatus(LoadResString(kStrCheckingTaskMappings));
  state.progress.SetProgressRange(static_cast<int>(state.risks.size()));
  int done = 0;
  for (CQualitativeRisk* risk : state.risks) {
    bool found = false;
    for (const CRiskImpact& impact : state.AssessmentOf(*risk).TaskImpacts) {
      int task = -1;
      // Tasks from baseTaskCount on are not tasks of the source plan, so an ID that leads to one
      // is reported as missing.
      if (!copy.LookupTaskIndex(impact.TaskID, task) || task >= state.baseTaskCount) {
        state.missingTasks += Format(LoadResString(kStrMissingTaskLine), impact.TaskID, risk->ID);
        continue;
      }
      found = true;
      // A complete task gets no frame, but its impact still counts as found, so the risk isn't
      // listed as unmapped.
      if (IsComplete(state, task)) continue;
      const auto slot = static_cast<std::size_t>(task);
      state.impacted[slot] = 1;
      // One entry is added for each impact, not for each risk: two impacts of R1 and one of R2 on
      // the same task give "R1;R1;R2".
      std::string& ids = state.riskIdsOf[slot];
      if (!ids.empty()) ids += ';';
      ids += risk->ID;
    }
    if (!found) state.unmappedRisks += Format("%s - %s\r\n", risk->ID, risk->Title);
    state.progress.SetProgress(++done);
  }
}

void BuildTaskFrames(ImpactedPlanState& state) {
  CBrenmoDoc& copy = state.copy;
  state.progress.SetStatus(LoadResString(kStrCreatingBaseTasks));
  state.progress.SetProgressRange(state.baseTaskCount);
  state.marks.assign(static_cast<std::size_t>(copy.GetTaskCount()), 0);
  PendingLinks links(copy);
  AssignmentAppendScope appends(copy);
  for (int i = 0; i < state.baseTaskCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // Here 1 is a flag, although the same slot later holds a task index. Round i writes slot i
    // alone, so a base index that happens to be 1 is not read as a flag within this loop.
    if (state.impacted[slot] != 1) continue;
    state.progress.SetProgress(i);
    int base = i;
    int real = i;
    FrameTask(state, links, base, real);
    state.impacted[slot] = base;
    state.realTaskOf[slot] = real;
    SetRiskTaskType(copy, *copy.GetTask(base), kBaseTaskType);
    CTask& realTask = *copy.GetTask(real);
    // Written after the base type on purpose: where no base task was made, both indexes name one
    // task, and it ends up as the real task.
    SetRiskTaskType(copy, realTask, kRealTaskType);
    state.Mark(real);
    const std::string& ids = state.riskIdsOf[slot];
    SetRiskTaskText(copy, realTask, "RiskImpacts", ids);
    // The number of events is the number of separators plus one: "R1;R1;R2" holds two and gives 3.
    const auto count = 1 + std::count(ids.begin(), ids.end(), ';');
    SetRiskTaskText(copy, realTask, "RiskEventCounter", std::to_string(count));
  }
}

// `base` is an input as well: it names the task to frame. The caller sets both arguments to that
// task beforehand, because several exits leave them unchanged.
void BuildTaskFrame(ImpactedPlanState& state, int& base, int& real) {
  PendingLinks links(state.copy);
  FrameTask(state, links, base, real);
}

namespace {

// A marked task hands back the frame it has. A summary without logic successors passes the work on
// to its latest child, and a task of an unsuitable type stays base and real task in one. Otherwise
// the task itself becomes the real task and a new base task below it takes over its work.
void FrameTask(ImpactedPlanState& state, PendingLinks& links, int& base, int& real) {
  CBrenmoDoc& copy = state.copy;
  const int t = base;
  const std::string id = copy.GetTask(t)->ID;
  const std::string baseId = BaseId(id);
  const int type = copy.GetTask(t)->TaskType;
  if (state.IsMarked(t)) {
    int framed = -1;
    // Reached, for example, when a summary's latest child was framed earlier on its own account.
    // The parent is asked of the pending links, since the attachment may not be in the plan yet; a
    // task that merely bears the base ID elsewhere is not accepted.
    if (type == kTaskSummary && copy.LookupTaskIndex(baseId, framed, true) && links.ParentOf(framed) == t) base = framed;
    real = t;
    return;
  }
  if (type == kTaskSummary && !HasLogicSuccessors(copy, t)) {
    int latest = -1;
    for (int child : ChildrenOf(copy, t))
      if (latest < 0 || CBrenmoDoc::GetTaskFinish(*copy.GetTask(child)) >= CBrenmoDoc::GetTaskFinish(*copy.GetTask(latest)))
        latest = child;
    if (latest < 0) return;
    base = real = latest;
    FrameTask(state, links, base, real);
    return;
  }
  if (type != kTaskNormal && type != kTaskStartMilestone && type != kTaskFinishMilestone && type != kTaskSummary) return;

  int made = -1;
  if (!copy.LookupTaskIndex(baseId, made, true)) made = AppendBuilderTask(copy, baseId);
  if (made < 0) return;
  {
    CTask& task = *copy.GetTask(t);
    CTask& baseTask = *copy.GetTask(made);
    baseTask.Description = task.Description;
    baseTask.ActualStart = task.ActualStart;
    baseTask.RemainingDuration = task.RemainingDuration;
    baseTask.TaskType = task.TaskType;
    baseTask.Calendar = task.Calendar;
    baseTask.BudgetCost = task.BudgetCost;
    baseTask.GroupCode = task.GroupCode;
    baseTask.TargetStart = task.TargetStart;
    baseTask.TargetFinish = task.TargetFinish;
    baseTask.ConstraintType = task.ConstraintType;
    baseTask.ConstraintDate = task.ConstraintDate;
    // The constraint moves along with the work; left here as well, it would also bind the real
    // task, which is to follow its contents.
    task.ConstraintType = kConstraintNone;
    task.ConstraintDate = 0;
  }
  // The finish-to-finish predecessors hold the base task's finish too; these
  // are the only links of the build whose loop is reported.
  for (const CLink& link : LogicPredecessors(copy, t)) {
    if (link.Kind != kLinkFinishToFinish) continue;
    // This link goes straight into the plan, so the queued ones are written first and its loop
    // check can take them into account.
    links.Flush();
    Link(copy, link.Task, made, link.Lag, kLinkFinishToFinish, true);
  }
  {
    CTask& task = *copy.GetTask(t);
    CTask& baseTask = *copy.GetTask(made);
    baseTask.DurationRisk = task.DurationRisk;
    // The input is handed over, not copied. The real task must let go of it before it is bound to
    // the base task, or two tasks would refer to one input.
    task.DurationRisk = -1;
    RebindTaskRisk(copy, baseTask.DurationRisk, made);
    SetBuilderTaskColour(baseTask, kBaseTaskColour);
  }
  state.Mark(t);
  state.Mark(made);
  // Taken before the base task is attached, so a newly made one isn't in the list and isn't made
  // its own parent. The flush lets the parent changes below work on a plan without queued links.
  const std::vector<int> children = ChildrenOf(copy, t);
  if (!children.empty()) links.Flush();
  for (int child : children) {
    std::string error;
    int code = 0;
    copy.SetTaskParentFromText(child, baseId, false, false, error, code, false);
  }
  links.Attach(t, made);
  real = t;
  base = made;
  if (state.options.CostsIncludeDur) MoveAssignments(copy, t, made);
}

}  // namespace

void AddRiskTasks(ImpactedPlanState& state) {
  CBrenmoDoc& copy = state.copy;
  state.progress.SetProgressRange(static_cast<int>(state.risks.size()));
  PendingLinks links(copy);
  std::vector<LinkRemoval> removals;
  // Optional, so that the append mode can be ended by hand before links are removed and before the
  // second scope further down begins.
  std::optional<AssignmentAppendScope> appends(std::in_place, copy);
  // Per task: its base task reaches the last risk task in series (through
  // a threat in the series).
  std::vector<char> seriesFromBase(static_cast<std::size_t>(state.baseTaskCount), 0);
  int done = 0;
  for (CQualitativeRisk* risk : state.risks) {
    state.progress.SetStatus(risk->Title);
    const bool opportunity = risk->Type == kRiskOpportunity;
    const double probability = risk->GetProbability(state.IsPostMitigated() ? 1 : 0);
    std::vector<CRisk*> durations;
    std::vector<CRisk*> costs;
    for (const CRiskImpact& impact : state.AssessmentOf(*risk).TaskImpacts) {
      int i = -1;
      if (!copy.LookupTaskIndex(impact.TaskID, i, true) || i >= state.baseTaskCount || IsComplete(state, i)) continue;
      const auto slot = static_cast<std::size_t>(i);
      if (state.realTaskOf[slot] < 0) continue;
      // An impact of risk R7 on task A100 becomes the task "A100:R7".
      const int x = AppendBuilderTask(copy, impact.TaskID + ":" + risk->ID);
      if (x < 0) continue;
      {
        CTask& task = *copy.GetTask(x);
        task.RemainingDuration = 0;
        SetBuilderTaskColour(task, opportunity ? state.options.rgbOpportunity : state.options.rgbThreat);
        task.Description = risk->Title;
        WriteRiskTaskFields(state, task, *risk);
      }
      if (CRisk* existence = copy.AddExistenceRisk(x)) {
        existence->m_lstTaskExist.front().m_dProbability = probability;
        existence->m_bRiskOn = 1;
      }
      // Has to come before the correlation steps below, which look up the duration and cost inputs
      // it makes.
      ApplyImpact(state, x, impact, *risk);
      links.Attach(state.realTaskOf[slot], x);
      copy.GetTask(x)->GroupCode = state.source.GetTask(state.realTaskOf[slot])->GroupCode;
      // Within one task's frame the only loop there can be runs from the
      // base task through a threat and the series into an opportunity,
      // which leads back to the base task; such a series link is dropped,
      // as the loop check would drop it. Every other link here reaches a
      // task that has no links yet at that end.
      if (opportunity) {
        state.madeOpportunityTask = true;
        if (state.oppNodeOf[slot] < 0) state.oppNodeOf[slot] = MakeOpportunityNode(state, links, removals, i);
        if (state.oppNodeOf[slot] >= 0) links.LinkWithoutLoop(state.oppNodeOf[slot], x, 0, kLinkStartToFinish);
        // The opportunity lies ahead of the base task and pulls it forward. If the node falls on
        // day 20 and the opportunity lasts 5 days, its finish is held at 20, so it starts on 15,
        // and the base task may start on 15 too.
        links.LinkWithoutLoop(x, state.impacted[slot], 0, kLinkStartToStart);
      } else {
        links.LinkWithoutLoop(state.impacted[slot], x, 0, kLinkFinishToStart);
      }
      if (impact.LinkInSeries) {
        const bool closesLoop = opportunity && seriesFromBase[slot] != 0;
        if (state.lastInSeries[slot] >= 0 && !closesLoop)
          links.LinkWithoutLoop(state.lastInSeries[slot], x, 0, kLinkFinishToStart);
        // Set by a threat in the series and not cleared again. For a threat followed by an
        // opportunity, the link between them would close the circle from base task to threat to
        // opportunity and back to the base task.
        if (!opportunity) seriesFromBase[slot] = 1;
        state.lastInSeries[slot] = x;
      }
      const auto first = state.firstTaskOfRisk.find(risk->ID);
      CTask& task = *copy.GetTask(x);
      if (first == state.firstTaskOfRisk.end()) {
        state.firstTaskOfRisk.emplace(risk->ID, x);
        SetRiskTaskText(copy, task, "RiskFirstEvent", "Yes");
      } else if (impact.CorrelateExistence) {
        // Its existence follows that of the risk's first task.
        if (CRisk* existence = copy.GetRisk(task.ExistenceRisk)) {
          existence->m_nCorrelParent = copy.GetTask(first->second)->ExistenceRisk;
          existence->m_dCorrelCoef = 1.0;
        }
      } else {
        // "Yes" marks the events whose existence is not tied to another one. If only the second of
        // three impacts has CorrelateExistence, the first and the third carry it.
        SetRiskTaskText(copy, task, "RiskFirstEvent", "Yes");
      }
      if (impact.Correlate) {
        // Both lists begin empty for each risk, so only impacts of the same risk are correlated,
        // durations with durations and costs with costs. An impact without a duration or cost
        // input yields null and is passed over.
        CorrelateWith(copy.GetRisk(copy.GetTask(x)->DurationRisk), durations);
        CorrelateWith(CostRiskOf(state, x, opportunity), costs);
      }
    }
    state.progress.SetProgress(++done);
  }
  links.Flush();
  appends.reset();
  // In one pass: each removal then moves its own block only.
  const bool pass = copy.GetRecords().BeginLinkRemovals();
  for (const LinkRemoval& link : removals) copy.RemoveLink(link.from, link.to, link.lag, link.kind);
  if (pass) copy.GetRecords().EndLinkRemovals();
  // A real task has become a summary, whose own assignments count in no
  // cost sum: what it still holds (a threat's task with CostsIncludeDur
  // off) goes to its base task, so that the built plan costs what the
  // source did plus its risks.
  AssignmentAppendScope moves(copy);
  for (int i = 0; i < state.baseTaskCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const int real = state.realTaskOf[slot];
    const int base = state.impacted[slot];
    if (real < 0 || base < 0 || base == real || copy.GetTask(real)->TaskType != kTaskSummary) continue;
    // Nothing is left to move where the assignments went to the base task during framing or to a
    // hammock at the first opportunity.
    if (copy.GetTask(real)->AssignmentCount > 0) MoveAssignments(copy, real, base);
  }
}

void ApplyImpact(ImpactedPlanState& state, int riskTask, const CRiskImpact& impact, const CQualitativeRisk& risk) {
  CBrenmoDoc& copy = state.copy;
  const bool noDuration = impact.HasNoDurationImpact();
  if (noDuration) {
    copy.MakeMilestoneTask(riskTask, false, kTaskFinishMilestone);
    CTask& task = *copy.GetTask(riskTask);
    task.RemainingDuration = 0;
    task.OriginalDuration = 0;
    // A duration input that the task already has is deleted, so that a milestone without length
    // carries no uncertain duration.
    if (task.DurationRisk >= 0) copy.DeleteRisk(task.DurationRisk);
  } else if (copy.AddQuickTaskRisk(riskTask) != 0) {
    if (CRisk* duration = copy.GetRisk(copy.GetTask(riskTask)->DurationRisk))
      SetDistribution(*duration, impact.DurationShape, impact.DurMin, impact.DurLikely, impact.DurMax);
  }
  // Without a cost shape the impact ends here, with its duration part already in place.
  if (impact.CostShape == kShapeNone) return;
  const bool opportunity = risk.Type == kRiskOpportunity;
  const int resource = opportunity ? state.resources.opportunity : state.resources.threat;
  if (resource < 0) return;
  // The assignment starts with the likely cost even when there is no duration; its amount is
  // cleared only after the risk input has been added.
  const int assignment = AddBuilderAssignment(copy, riskTask, resource, impact.CostLikely);
  if (assignment < 0) return;
  if (copy.AddQuickAssignmentRisk(copy.GetTask(riskTask)->ID, assignment) != 0)
    if (CRisk* cost = copy.GetRisk(copy.GetAssignment(assignment)->Risk))
      SetDistribution(*cost, impact.CostShape, impact.CostMin, impact.CostLikely, impact.CostMax);
  // Without a duration the cost is carried by the risk input alone.
  if (noDuration) copy.GetAssignment(assignment)->Amount = 0.0;
}

}  // namespace quel
