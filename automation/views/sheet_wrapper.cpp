#include "automation/views/sheet_wrapper.h"

#include "automation/views/view_handles.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "platform/string_ids.h"
#include "views/common/arrangement_files.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {

namespace {

// The stored arrangement changed: the plan must be saved to keep it.
void MarkArrangementChanged(CBrenmoDoc& plan) { plan.SetModifiedAndUpdate(true, true, false, nullptr, 0); }

}  // namespace

bool CSheetWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

void CSheetWrapper::Clear() {
  errorNumber_ = 0;
  errorText_.clear();
}

std::string CSheetWrapper::GetName() const {
  const CQuelSplitterView* sheet = sheet_.GetSheet();
  return sheet != nullptr ? sheet->m_strTitle : std::string();
}

void CSheetWrapper::SetName(const std::string& name) {
  Clear();
  if (CQuelSplitterView* sheet = sheet_.GetSheet()) sheet->SetSheetTitle(name);
}

void CSheetWrapper::MoveLeft() {
  Clear();
  CQuelTabView* window = nullptr;
  CQuelSplitterView* sheet = sheet_.GetSheet(&window);
  if (sheet == nullptr) return;
  const int tab = window->FindTab(sheet);
  if (tab <= 0) return;
  window->MoveSheetLeft(tab);
  MarkArrangementChanged(*sheet->GetDocument());
}

void CSheetWrapper::MoveRight() {
  Clear();
  CQuelTabView* window = nullptr;
  CQuelSplitterView* sheet = sheet_.GetSheet(&window);
  if (sheet == nullptr) return;
  const int tab = window->FindTab(sheet);
  if (tab < 0 || tab >= window->GetTabsNum() - 1) return;
  window->MoveSheetRight(tab);
  MarkArrangementChanged(*sheet->GetDocument());
}

bool CSheetWrapper::SaveAs(const std::string& path) {
  Clear();
  if (path.empty()) return Refuse(kErrorArrangementFileNotFound, kStrAutomationFileNotFound);
  CQuelTabView* window = nullptr;
  CQuelSplitterView* sheet = sheet_.GetSheet(&window);
  if (sheet == nullptr) return false;
  // The tab's label is the name the file keeps.
  const int tab = window->FindTab(sheet);
  if (tab >= 0) sheet->m_strTitle = window->GetTabLabel(tab);
  if (!SaveSheetFile(*sheet, path, false)) return Refuse(kErrorSheetNotSaved, kStrAutomationSheetNotSaved);
  return true;
}

CViewBase* CSheetWrapper::LoadView(const std::string& path) {
  Clear();
  if (path.empty()) {
    Refuse(kErrorArrangementFileNotFound, kStrAutomationFileNotFound);
    return nullptr;
  }
  CQuelTabView* window = nullptr;
  CQuelSplitterView* sheet = sheet_.GetSheet(&window);
  if (sheet == nullptr) return nullptr;
  // The loader adds to the window's active sheet: this one, as the new pane
  // becomes the window's active view anyway.
  window->SetActiveTab(window->FindTab(sheet));
  const int panes = sheet->GetPaneCount();
  ArrangementLoadRequest request;
  request.path = path;
  request.type = DocTypeGanttView;
  // A file the loader refuses, or one too old that it only reports, adds no
  // pane.
  if (!LoadArrangementFile(*window, request) || sheet_.GetSheet() != sheet || sheet->GetPaneCount() <= panes) {
    Refuse(kErrorSheetNotLoaded, kStrAutomationSheetNotLoaded);
    return nullptr;
  }
  return sheet->GetPane(sheet->GetPaneCount() - 1);
}

void CSheetWrapper::RemoveView(int position) {
  Clear();
  CQuelSplitterView* sheet = sheet_.GetSheet();
  if (sheet == nullptr) return;
  CViewBase* pane = sheet->GetPane(position);
  if (pane == nullptr || sheet->GetPaneCount() < 2) return;
  sheet->RemoveView(pane);
  MarkArrangementChanged(*sheet->GetDocument());
}

bool CSheetWrapper::Remove() {
  Clear();
  CQuelTabView* window = nullptr;
  CQuelSplitterView* sheet = sheet_.GetSheet(&window);
  if (sheet == nullptr) return false;
  if (window->GetTabsNum() < 2) return Refuse(kErrorLastSheet, kStrAutomationLastSheet);
  CBrenmoDoc& plan = *sheet->GetDocument();
  window->RemoveSheet(window->FindTab(sheet));
  // The neighbour that takes the tab's place brings its remembered pane
  // back as the window's active view.
  window->SetActiveTab(window->GetActiveTab());
  MarkArrangementChanged(plan);
  return true;
}

}  // namespace quel
