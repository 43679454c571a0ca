/*
 * Ties a plan view to its plan, sheet and window, and gives the default answers for what a view
 * kind does not override. A view enters the plan's list when constructed and leaves it when
 * destroyed. Activation runs from the sheet's pane marking through a repaint to the program-wide
 * activation report. Plan, sheet and host may each be null, and the steps that need them are then
 * skipped.
 */
#include "views/common/view_base.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_activation.h"
#include "views/common/view_host.h"
#include "document/string_ids.h"
#include "views/string_ids.h"

namespace quel {

CViewBase::CViewBase(CBrenmoDoc* document) : document_(document) {
  if (document_ != nullptr) document_->AddView(this);
}

CViewBase::~CViewBase() {
  ProgramViewActivation().ViewDestroyed(*this);
  // The plan is called here, so it has to outlive its views.
  if (document_ != nullptr) document_->RemoveView(this);
}

void CViewBase::SetHost(IViewHost* host) {
  host_ = host;
  if (host_ != nullptr) OnHostAttached();
}

int CViewBase::SerializeSettings(CArchive& /*archive*/, int /*source*/) { return 0; }

std::string* CViewBase::GetSortName(std::string* out) {
  *out = LoadResString(kStrNotApplicable);
  return out;
}

std::string* CViewBase::GetFilterName(std::string* out) {
  *out = LoadResString(kStrNotApplicable);
  return out;
}

PrintOptions* CViewBase::GetPrintOptions(PrintOptions* out) const {
  *out = m_printOptions;
  return out;
}

void CViewBase::OnActivateView(bool activate) {
  if (m_pSplitterView != nullptr) m_pSplitterView->SetActivePane(this, activate);
  if (host_ != nullptr) host_->Invalidate();
  if (activate) ProgramViewActivation().ViewActivated(*this);
}

bool CViewBase::IsFrameActiveView() const {
  if (m_pSplitterView == nullptr || m_pSplitterView->m_pTabView == nullptr) return true;
  return m_pSplitterView->m_pTabView->GetFrameActiveView() == this;
}

bool CViewBase::AcceptsSyncHint(const IDocumentView* sender, bool acceptNoSender) const {
  if (sender == nullptr) return acceptNoSender;
  const auto* other = dynamic_cast<const CViewBase*>(sender);
  // The null test keeps two views outside any sheet from counting as panes of the same one.
  return other != nullptr && other != this && m_bSynchronise && m_pSplitterView != nullptr &&
         other->m_pSplitterView == m_pSplitterView;
}

void CViewBase::SerializeWithClassRecord(CArchive& archive, int source) {
  if (archive.IsLoading()) {
    SerializeSettings(archive, source);
    return;
  }
  // The length stands before the settings in the stream, so they go to a separate archive first,
  // whose size is then known.
  CArchive block = CArchive::ForStoring(archive.GetFileName());
  block.SetContext(archive.GetContext());
  SerializeSettings(block, source);
  CValueArchive values;
  values.Attach(archive);
  int type = GetViewType();
  int length = static_cast<int>(block.GetLength());
  values.SerializeInt(type);
  values.SerializeInt(length);
  archive.WriteBytes(block.GetBytes());
}

}  // namespace quel
