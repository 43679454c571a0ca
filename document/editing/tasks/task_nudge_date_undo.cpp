#include "document/editing/tasks/task_nudge_date_undo.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

CUndoTaskPS::CUndoTaskPS(CBrenmoDoc& document, std::string description)
    : CUndoPlan(document, std::move(description)), m_before(Read()) {}

std::vector<int> CUndoTaskPS::Read() const {
  std::vector<int> dates;
  const PlanRecords& records = GetDocument().GetRecords();
  dates.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  records.Tasks().ForEach([&](const CTask& task) { dates.push_back(task.NudgeDate); });
  return dates;
}

void CUndoTaskPS::SaveAfterState() { m_after = Read(); }

int CUndoTaskPS::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(m_before) + VectorHeapBytes(m_after);
}

bool CUndoTaskPS::Write(const std::vector<int>& dates) {
  CBrenmoDoc& document = GetDocument();
  PlanRecords& records = document.GetRecords();
  if (static_cast<std::size_t>(records.GetTaskCount()) != dates.size()) return false;
  std::size_t i = 0;
  records.Tasks().ForEach([&](CTask& task) { task.NudgeDate = dates[i++]; });
  AfterPlanChange(document);
  return true;
}

bool CUndoTaskPS::Undo() { return Write(m_before); }

bool CUndoTaskPS::Redo() { return Write(m_after); }

}  // namespace quel
