/*
 * Undoes and redoes a templated quick risk pass by wrapping the cell edits' own undo step and
 * handling correlations around it. The constructor snapshots correlation maps before the pass, and
 * KeepStep then logs what each row did. Undo clears the logged tasks' correlations, undoes the
 * edits and puts the snapshot back; Redo redoes the edits and then replays the log. Both name
 * tasks by ID, since risks are remade in between.
 */
#include "document/risk/quick/quick_risk_correlation_undo.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/undo/undo_size.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/correlation/correlation_partner_positions.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

// The duration risks of the tasks with these IDs that have one.
std::vector<CRisk*> DurationRisksOf(CBrenmoDoc& document, const std::vector<std::string>& taskIds) {
  // Looks the risks up afresh at each call. IDs without a task or a duration risk are skipped, so
  // the result can be shorter than the ID list and must not be matched to it by index.
  std::vector<CRisk*> risks;
  for (const std::string& id : taskIds) {
    const CTask* task = document.GetRecords().TryGetTask(document.GetTaskIndexById(id));
    if (CRisk* risk = task != nullptr ? document.GetRisk(task->DurationRisk) : nullptr) risks.push_back(risk);
  }
  return risks;
}

}  // namespace

// `edits` must not be null: the base takes its description before the pointer moves into edits_.
// Construct this before the pass changes anything, or the snapshot is wrong.
CUndoQuickRiskCorrelations::CUndoQuickRiskCorrelations(CBrenmoDoc& document,
                                                       std::unique_ptr<CUndoRiskQuickRes> edits)
    : CUndoPlan(document, edits->GetDescription()), edits_(std::move(edits)) {
  for (int t = 0; t < document.GetTaskCount(); ++t) {
    const CTask& task = *document.GetTask(t);
    const CRisk* risk = document.GetRisk(task.DurationRisk);
    if (risk != nullptr && !risk->m_mapCorrelations.empty()) before_.push_back({task.ID, risk->m_mapCorrelations});
  }
}

CUndoQuickRiskCorrelations::~CUndoQuickRiskCorrelations() = default;

void CUndoQuickRiskCorrelations::KeepStep(std::vector<std::string> taskIds, bool correlates, double coefficient) {
  steps_.push_back({std::move(taskIds), correlates, coefficient});
}

// A pass that only changed correlations still counts as a step to keep.
bool CUndoQuickRiskCorrelations::IsEmpty() const { return edits_->IsEmpty() && steps_.empty(); }

int CUndoQuickRiskCorrelations::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + edits_->GetSize() + VectorHeapBytes(before_) +
             VectorHeapBytes(steps_);
  for (const Before& kept : before_) size += TextHeapBytes(kept.taskId) + CorrelationMapHeapBytes(kept.correlations);
  for (const Step& step : steps_) {
    size += VectorHeapBytes(step.taskIds);
    for (const std::string& id : step.taskIds) size += TextHeapBytes(id);
  }
  return size;
}

void CUndoQuickRiskCorrelations::DoStep(CBrenmoDoc& document, const Step& step) {
  const std::vector<CRisk*> risks = DurationRisksOf(document, step.taskIds);
  if (step.correlates)
    SetGroupCorrelation(risks, step.coefficient);
  else
    document.GetRiskList().RemoveCorrelations(risks);
}

// Every risk the pass touched loses what it has, then takes its maps from
// before; partners outside that set get their side back.
void CUndoQuickRiskCorrelations::PutBackBefore() {
  PlanRiskList& list = GetDocument().GetRiskList();
  std::vector<std::string> ids;
  for (const Step& step : steps_) ids.insert(ids.end(), step.taskIds.begin(), step.taskIds.end());
  for (const Before& kept : before_) ids.push_back(kept.taskId);
  std::vector<CRisk*> touched = DurationRisksOf(GetDocument(), ids);
  // One task can be in several steps and in before_ as well, so duplicates are dropped before the
  // removal.
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  list.RemoveCorrelations(touched);
  const std::unordered_set<const CRisk*> restored(touched.begin(), touched.end());
  CorrelationPartnerPositions positions([&list](const std::string& key) { return list.FindRisk(key); });
  for (const Before& kept : before_) {
    const std::vector<CRisk*> risk = DurationRisksOf(GetDocument(), {kept.taskId});
    if (risk.empty()) continue;
    risk.front()->m_mapCorrelations = kept.correlations;
    const CorrelationMap& map = risk.front()->m_mapCorrelations;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
      CRisk* partner = list.GetRisk(positions.Position(entry));
      // Partners in the restored set get their own map from before_. Others are written here: if
      // the kept map pairs this risk with an outside partner at 0.5, that partner gets this risk's
      // key with 0.5.
      if (partner == nullptr || partner == risk.front() || restored.count(partner) != 0) continue;
      partner->m_mapCorrelations.Set(risk.front()->m_strKey, (*entry).second);
    }
  }
}

bool CUndoQuickRiskCorrelations::Undo() {
  // The risks the edits delete would leave their partners one at a time;
  // all of them leave at once here, and PutBackBefore restores the rest.
  std::vector<std::string> ids;
  for (const Step& step : steps_) ids.insert(ids.end(), step.taskIds.begin(), step.taskIds.end());
  GetDocument().GetRiskList().RemoveCorrelations(DurationRisksOf(GetDocument(), ids));
  // The edits go back before the maps, because PutBackBefore looks for the risks that exist once
  // the edits are undone.
  edits_->Undo();
  PutBackBefore();
  return true;
}

bool CUndoQuickRiskCorrelations::Redo() {
  edits_->Redo();
  // Replayed in the order kept, so where two steps share a task the later one has the last word.
  for (const Step& step : steps_) DoStep(GetDocument(), step);
  return true;
}

}  // namespace quel
