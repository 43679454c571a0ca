#include "document/editing/undo/view_list.h"

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_bases.h"
#include "model/sorting/task_list.h"

namespace quel {

CViewList::CViewList(CBrenmoDoc& document, IDocumentView& view)
    : m_doc(document), m_nView(document.GetViewNumber(&view)) {
  auto* listView = dynamic_cast<IUndoTaskListView*>(&view);
  const CTaskList* list = listView != nullptr ? listView->GetUndoTaskList() : nullptr;
  if (list != nullptr) m_pTaskList = std::make_unique<CTaskList>(*list);
}

CViewList::~CViewList() = default;

int CViewList::GetSize() const { return m_pTaskList != nullptr ? m_pTaskList->GetSize() : 0; }

bool CViewList::Restore() {
  auto* view = dynamic_cast<IUndoTaskListView*>(m_doc.FindViewByNumber(m_nView));
  CTaskList* list = view != nullptr ? view->GetUndoTaskList() : nullptr;
  if (list == nullptr || m_pTaskList == nullptr) return false;
  *list = *m_pTaskList;
  return true;
}

}  // namespace quel
