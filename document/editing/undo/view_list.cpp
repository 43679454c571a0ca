#include "document/editing/undo/view_list.h"

#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_size.h"
#include "model/sorting/task_list.h"

namespace quel {

CViewList::CViewList(CBrenmoDoc& document, IDocumentView& view)
    : m_doc(document), m_nView(document.GetViewNumber(&view)) {
  auto* listView = dynamic_cast<IUndoTaskListView*>(&view);
  const CTaskList* list = listView != nullptr ? listView->GetUndoTaskList() : nullptr;
  if (list == nullptr) return;
  m_pTaskList = std::make_unique<CTaskList>(*list);
  m_nTasks = document.GetTaskCount();
}

CViewList::~CViewList() = default;

int CViewList::GetSize() const {
  if (m_pTaskList == nullptr) return 0;
  // A fresh copy holds its arrays at their length: the rows and visible rows
  // as task indexes, one flag and one mark byte per task of the plan.
  const auto tasks = static_cast<std::size_t>(m_nTasks);
  const auto rows = static_cast<std::size_t>(m_pTaskList->GetCount());
  const auto visible = static_cast<std::size_t>(m_pTaskList->GetVisibleCount());
  int size = HeapBlockBytes(sizeof(CTaskList));
  if (rows > 0) size += HeapBlockBytes(rows * sizeof(int));
  if (visible > 0) size += HeapBlockBytes(visible * sizeof(int));
  if (tasks > 0) size += 2 * HeapBlockBytes(tasks * sizeof(std::uint8_t));
  return size;
}

int CViewList::GetVisibleCount() const { return m_pTaskList != nullptr ? m_pTaskList->GetVisibleCount() : 0; }

bool CViewList::HasSameOutline(const CViewList& other) const {
  if (m_pTaskList == nullptr || other.m_pTaskList == nullptr) return m_pTaskList == other.m_pTaskList;
  if (m_nTasks != other.m_nTasks) return false;
  constexpr std::uint8_t kOutline = kTaskListCollapsed | kTaskListHidden;
  for (int task = 0; task < m_nTasks; ++task) {
    if ((m_pTaskList->GetTaskFlags(task) & kOutline) != (other.m_pTaskList->GetTaskFlags(task) & kOutline)) return false;
  }
  return true;
}

bool CViewList::Restore() {
  auto* view = dynamic_cast<IUndoTaskListView*>(m_doc.FindViewByNumber(m_nView));
  CTaskList* list = view != nullptr ? view->GetUndoTaskList() : nullptr;
  if (list == nullptr || m_pTaskList == nullptr) return false;
  *list = *m_pTaskList;
  // A copy may have been taken between a change of flags and the rebuild of
  // the rows: the rows always follow the flags put back.
  list->BuildVisibleRows();
  view->OnUndoTaskListRestored();
  return true;
}

}  // namespace quel
