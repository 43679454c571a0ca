#pragma once
// Replaying a container's records under one time analysis: the analysis is
// held off while they replay (the value found is put back) and runs once at
// the end.
#include <memory>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_size.h"

namespace quel {

// Tells the plan its data changed, running the time analysis unless it is
// held off.
inline void AfterPlanChange(CBrenmoDoc& document) {
  document.OnPlanDataChanged(1, document.Context().IsTimeAnalysisSuspended());
}

template <typename Body>
void ReplayUnderOneAnalysis(CBrenmoDoc& document, Body body) {
  {
    const TimeAnalysisSuspension suspension(document.Context());
    body();
  }
  AfterPlanChange(document);
}

template <typename Record>
void UndoAll(std::vector<std::unique_ptr<Record>>& records, bool newestFirst) {
  if (newestFirst) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->Undo();
  } else {
    for (auto& record : records) record->Undo();
  }
}

template <typename Record>
void RedoAll(std::vector<std::unique_ptr<Record>>& records, bool newestFirst) {
  if (newestFirst) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->Redo();
  } else {
    for (auto& record : records) record->Redo();
  }
}

template <typename Record>
int SizeOfAll(const std::vector<std::unique_ptr<Record>>& records) {
  int size = VectorHeapBytes(records);
  for (const auto& record : records) size += record->GetSize();
  return size;
}

}  // namespace quel
