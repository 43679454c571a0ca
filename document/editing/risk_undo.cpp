/*
 * Holds the undo records for risk edits: quick risks made of several text edits, a risk added, a
 * risk's text or on flag changed, and the plain copy of one risk. List positions shift as risks
 * come and go, so the records find a risk again by its key where it has one and use the stored
 * index otherwise. Plan elements refer to risks by list index, so a risk put back must also have
 * its new index written to its owner. The size functions count the heap memory each record holds.
 */
#include "document/editing/risk_undo.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_record_file.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// The constructor used decides which of the two a record is, and Apply branches on it.
constexpr int kModifyDistribution = 0;
constexpr int kModifyOnFlag = 1;

// What a copy of a risk holds on the heap beyond its own object.
int RiskHeldHeapBytes(const CRisk& risk) {
  // The texts and lists are counted here, but not the CRisk object: callers add its block
  // themselves or already count it as part of their own object.
  int size = TextHeapBytes(risk.m_strKey) + TextHeapBytes(risk.GetNotes()) + TextHeapBytes(risk.m_strClipParent) +
             TextHeapBytes(risk.m_strClipDependants) + VectorHeapBytes(risk.m_vecPreDrawn) +
             VectorHeapBytes(risk.m_lstLinkExist) + VectorHeapBytes(risk.m_lstTaskExist) +
             VectorHeapBytes(risk.m_lstCalendar) + VectorHeapBytes(risk.m_lstPoints);
  // The vectors above cover the entries' own bytes; the texts inside the entries are separate heap
  // blocks.
  for (const CRiskLinkExist& entry : risk.m_lstLinkExist) size += TextHeapBytes(entry.m_strClip);
  for (const CRiskTaskExist& entry : risk.m_lstTaskExist) size += TextHeapBytes(entry.m_strClip);
  for (const CRiskCalendar& entry : risk.m_lstCalendar)
    size += TextHeapBytes(entry.m_strFromDate) + TextHeapBytes(entry.m_strToDate);
  return size + CorrelationMapHeapBytes(risk.m_mapCorrelations);
}

// Fills the copy's owner handle from the plan element that refers to the
// risk at `index`: the handle may not have been bound since the risk was made.
void BindOwnerFromPlan(CBrenmoDoc& document, int index, CRisk& copy) {
  if (index < 0) return;
  PlanRecords& records = document.GetRecords();
  // The first task that refers to the index is taken as the owner. With index 7 in the second
  // assignment of task 3, the copy gets task 3 and position 1; a risk in one of the task's own
  // slots gets position -1.
  for (int t = 0; t < document.GetTaskCount(); ++t) {
    const CTask& task = *document.GetTask(t);
    bool owns = task.DurationRisk == index || task.LinksRisk == index || task.BranchRisk == index ||
                task.ExistenceRisk == index;
    int position = -1;
    for (int a = 0; !owns && records.IsAssignmentBlockInTable(task) && a < task.AssignmentCount; ++a) {
      if (records.GetAssignment(task.FirstAssignment + a)->Risk == index) {
        owns = true;
        position = a;
      }
    }
    if (!owns) continue;
    copy.m_nTaskIndex = t;
    copy.m_nAssignmentIndex = position;
    copy.m_owner.bound = true;
    copy.m_owner.task = t;
    // The ID is kept beside the index because tasks may be moved or deleted before Redo, and
    // StoreRiskIndexOnOwner looks the task up by ID first.
    copy.m_owner.taskKey = task.ID;
    copy.m_owner.assignment = position;
    return;
  }
}

}  // namespace

// An assignment's risk index lives on the assignment, not on the task, so that kind gives null and
// callers go on to search the assignments.
std::int32_t* TaskRiskSlot(CTask& task, int kind) {
  switch (kind) {
    case kRiskKindDuration: return &task.DurationRisk;
    case kRiskKindLinks: return &task.LinksRisk;
    case kRiskKindBranch: return &task.BranchRisk;
    case kRiskKindExistence: return &task.ExistenceRisk;
    default: return nullptr;
  }
}

// Compares addresses, not contents: the risk must be the list's own object, and a copy of it gives
// -1.
int FindRiskIndex(const CBrenmoDoc& document, const CRisk& risk) {
  for (int i = 0; i < document.GetRiskList().GetCount(); ++i)
    if (document.GetRisk(i) == &risk) return i;
  return -1;
}

bool StoreRiskIndexOnOwner(CBrenmoDoc& document, const CRisk& risk, int index) {
  int task = risk.m_nTaskIndex;
  // A known ID decides alone: if no task carries it any more, this fails and does not fall back to
  // the old index, which may now belong to another task.
  if (!risk.m_owner.taskKey.empty() && !document.LookupTaskIndex(risk.m_owner.taskKey, task)) return false;
  CTask* owner = document.GetRecords().TryGetTask(task);
  if (owner == nullptr) return false;
  if (std::int32_t* slot = TaskRiskSlot(*owner, risk.m_nKind)) {
    *slot = index;
    return true;
  }
  if (risk.m_nKind != kRiskKindAssignment) return false;
  // The bound handle's position comes before the plain index. It counts within the task's block:
  // with FirstAssignment 20 and position 1, assignment 21 is written.
  const int position = risk.m_owner.assignment >= 0 ? risk.m_owner.assignment : risk.m_nAssignmentIndex;
  if (position < 0 || position >= owner->AssignmentCount) return false;
  CAssignment* assignment = document.GetRecords().TryGetAssignment(owner->FirstAssignment + position);
  if (assignment == nullptr) return false;
  assignment->Risk = index;
  return true;
}

// ---- Quick link risk ----

CUndoRiskLinks::CUndoRiskLinks(CBrenmoDoc& document) : CUndoPlan(document, LoadResString(kStrQuickRiskLinks)) {}

// Defined where CUndoTextEdit is a complete type, which destroying the owned edits requires.
CUndoRiskLinks::~CUndoRiskLinks() = default;

int CUndoRiskLinks::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_predecessors) + SizeOfAll(m_successors);
}

bool CUndoRiskLinks::Undo() {
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    // The hold lives inside the lambda, so it ends before ReplayUnderOneAnalysis takes control
    // again. It spans both lists, so deletions in either are settled together.
    const HeldRiskDeletions held(GetDocument().GetRiskList());
    UndoAll(m_predecessors, false);
    UndoAll(m_successors, false);
  });
  return true;
}

bool CUndoRiskLinks::Redo() {
  // Redo takes predecessors first, as Undo does, under the same single analysis and hold.
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    const HeldRiskDeletions held(GetDocument().GetRiskList());
    RedoAll(m_predecessors, false);
    RedoAll(m_successors, false);
  });
  return true;
}

void CUndoRiskLinks::AddPredecessorEdit(std::unique_ptr<CUndoTextEdit> edit) {
  // An absent edit is ignored, so the lists hold no null for UndoAll, RedoAll or SizeOfAll to
  // meet.
  if (edit != nullptr) m_predecessors.push_back(std::move(edit));
}

void CUndoRiskLinks::AddSuccessorEdit(std::unique_ptr<CUndoTextEdit> edit) {
  if (edit != nullptr) m_successors.push_back(std::move(edit));
}

// ---- Quick resource and duration risks ----

CUndoRiskQuickRes::CUndoRiskQuickRes(CBrenmoDoc& document)
    : CUndoPlan(document, LoadResString(kStrQuickRiskResources)) {}

CUndoRiskQuickRes::~CUndoRiskQuickRes() = default;

int CUndoRiskQuickRes::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_edits); }

// The edits of a quick risk may each delete a risk: held, the list
// renumbers once for all of them.
bool CUndoRiskQuickRes::Undo() {
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    const HeldRiskDeletions held(GetDocument().GetRiskList());
    UndoAll(m_edits, false);
  });
  return true;
}

bool CUndoRiskQuickRes::Redo() {
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    const HeldRiskDeletions held(GetDocument().GetRiskList());
    RedoAll(m_edits, false);
  });
  return true;
}

void CUndoRiskQuickRes::AddEdit(std::unique_ptr<CUndoTextEdit> edit) {
  if (edit != nullptr) m_edits.push_back(std::move(edit));
}

// ---- A risk added on a risk page ----

CUndoRiskAdd::CUndoRiskAdd(CBrenmoDoc& document, const CRisk& risk)
    : CUndoPlan(document, Format(LoadResString(kStrAddRisk), quel::GetDescription(risk))),
      m_pRisk(std::make_unique<CRisk>(risk)),
      m_nIndex(FindRiskIndex(document, risk)) {
  // The owner is looked up in the plan at this point, so the risk must already be in the list and
  // referred to by its task or assignment. With index -1 nothing is bound.
  BindOwnerFromPlan(document, m_nIndex, *m_pRisk);
}

CUndoRiskAdd::~CUndoRiskAdd() = default;

int CUndoRiskAdd::GetSize() const {
  // The copied risk is a heap block of its own, so its object size is added besides the texts and
  // lists it holds.
  return RecordHeapBytes(sizeof(*this), GetDescription()) + HeapBlockBytes(sizeof(CRisk)) + RiskHeldHeapBytes(*m_pRisk);
}

bool CUndoRiskAdd::Undo() {
  // By key: a deletion undone since may have moved the risk in the list.
  const int byKey = GetDocument().GetRiskList().FindRisk(m_pRisk->m_strKey);
  GetDocument().DeleteRisk(m_pRisk->m_strKey.empty() ? m_nIndex : byKey);
  return true;
}

bool CUndoRiskAdd::Redo() {
  CBrenmoDoc& document = GetDocument();
  // The copy goes back where the risk was added (the end of the list then);
  // its owner must point there, and the next Undo must delete it there.
  m_nIndex = document.GetRiskList().Insert(m_nIndex, std::make_unique<CRisk>(*m_pRisk));
  return StoreRiskIndexOnOwner(document, *m_pRisk, m_nIndex);
}

// ---- A risk's text or on flag changed ----

CUndoRiskModify::CUndoRiskModify(CBrenmoDoc& document, const CRisk& risk, std::string textBefore)
    : CUndoPlan(document, Format(LoadResString(kStrModifyRisk), quel::GetDescription(risk))),
      m_nKind(kModifyDistribution),
      m_nIndex(FindRiskIndex(document, risk)),
      m_strRiskKey(risk.m_strKey),
      m_strBefore(std::move(textBefore)),
      m_strAfter(FormatDistribution(risk)) {}

// No texts are kept: Undo and Redo both pass an empty one, which Apply does not read for this
// kind.
CUndoRiskModify::CUndoRiskModify(CBrenmoDoc& document, const CRisk& risk)
    : CUndoPlan(document, Format(LoadResString(kStrModifyRiskOn), quel::GetDescription(risk))),
      m_nKind(kModifyOnFlag),
      m_nIndex(FindRiskIndex(document, risk)),
      m_strRiskKey(risk.m_strKey) {}

int CUndoRiskModify::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strRiskKey) + TextHeapBytes(m_strBefore) +
         TextHeapBytes(m_strAfter);
}

bool CUndoRiskModify::Apply(const std::string& text) {
  const PlanRiskList& list = GetDocument().GetRiskList();
  // A keyed risk is looked up each time and its position stored again; a key no longer in the list
  // leads to no risk and the step reports false. A risk without a key relies on the stored
  // position.
  if (!m_strRiskKey.empty()) m_nIndex = list.FindRisk(m_strRiskKey);
  CRisk* risk = GetDocument().GetRisk(m_nIndex);
  if (risk == nullptr) return false;
  if (m_nKind == kModifyOnFlag) {
    // Flipping is its own opposite, so the same step serves both ways: a flag of 1 becomes 0 on
    // Undo and 1 again on Redo. This holds because the two alternate.
    risk->m_bRiskOn = risk->m_bRiskOn != 0 ? 0 : 1;
    return true;
  }
  return SetFromText(*risk, text, true);
}

bool CUndoRiskModify::Undo() { return Apply(m_strBefore); }

bool CUndoRiskModify::Redo() { return Apply(m_strAfter); }

// ---- The copy of one risk ----

CUndoRisk::CUndoRisk(const CRisk& risk, std::string key) : m_risk(risk), m_strKey(std::move(key)) {}

// The parent is stored as a list index, which means nothing outside this list, so the descriptions
// of the parent and the dependants are written into the copy while the list is at hand. A risk
// without a parent gets an empty text.
CUndoRisk::CUndoRisk(const CRisk& risk, const CBrenmoDoc& document) : m_risk(risk) {
  const PlanRiskList& list = document.GetRiskList();
  const CRisk* parent = list.GetRisk(risk.m_nCorrelParent);
  m_risk.m_strClipParent = parent != nullptr ? GetDescription(*parent) : std::string();
  m_risk.m_strClipDependants = BuildDependantsText(risk, list);
}

int CUndoRisk::GetSize() const {
  // The copy is a member, so its object is already within sizeof(*this) and only what it holds on
  // the heap is added.
  return HeapBlockBytes(sizeof(*this)) + RiskHeldHeapBytes(m_risk) + TextHeapBytes(m_strKey);
}

int CorrelationMapHeapBytes(const CorrelationMap& correlations) {
  // A node of a keyed entry: its colour and three links, then the entry.
  constexpr std::size_t kNodeBytes = 4 * sizeof(void*) + sizeof(std::pair<const std::string, double>);
  // Memory shared by groups is counted once here, so the loop adds a node and key text just for
  // entries that belong to no group. With 8-byte pointers a node is taken as 32 bytes plus its key
  // and value pair.
  int size = static_cast<int>(correlations.GroupHeapBytes());
  for (auto entry = correlations.begin(); entry != correlations.end(); ++entry)
    if (entry.GetSource().group == nullptr) size += HeapBlockBytes(kNodeBytes) + TextHeapBytes((*entry).first);
  return size;
}

}  // namespace quel
