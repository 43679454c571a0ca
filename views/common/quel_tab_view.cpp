/*
 * Keeps a plan window's sheets in tab order, with one active tab and one active view, and stores
 * or loads them together with the window's placement. activeTab_ is -1 while there are no sheets;
 * adding, removing and swapping adjust it so that it goes on naming the same sheet where that
 * still exists, and then tell the host. activeView_ is not owned and points into some sheet, so it
 * must be cleared before that sheet is destroyed. The sheets report changes of the active view
 * through SetFrameActiveView too.
 */
#include "views/common/quel_tab_view.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/view_activation.h"
#include "views/common/view_base.h"
#include "views/common/view_factory.h"
#include "views/common/window_serial.h"

namespace quel {

namespace {

constexpr const char* kCheckModule = "queltabview";
constexpr int kCheckLine = 496;
constexpr const char* kPlacementSection = "Window Placement";
constexpr const char* kTabsSection = "Window Tabs";
constexpr const char* kDefaultSheet = "Default Gantt";
constexpr const char* kDefaultSheet2 = "Default Gantt 2";

// One routine both writes and reads. The fields carry no names, so the order of the calls is the
// stored layout.
void ExchangePlacement(CValueArchive& values, PlanWindowPlacement& placement) {
  values.SectionUInt(placement.flags);
  values.SectionInt(placement.maximisedX);
  values.SectionInt(placement.maximisedY);
  values.SectionInt(placement.minimisedX);
  values.SectionInt(placement.minimisedY);
  values.SectionInt(placement.normalBottom);
  values.SectionInt(placement.normalLeft);
  values.SectionInt(placement.normalRight);
  values.SectionInt(placement.normalTop);
  values.SectionUInt(placement.showCommand);
}

}  // namespace

CQuelTabView::CQuelTabView(CBrenmoDoc* document, const ViewFactory& factory)
    : document_(document),
      factory_(factory),
      serial_(NextWindowSerial()),
      m_pArchive(std::make_unique<CValueArchive>()) {}

CQuelTabView::~CQuelTabView() {
  // The views go with their sheets; nothing may point at them meanwhile.
  activeView_ = nullptr;
}

int CQuelTabView::AddSheet(const std::string& title, int index) {
  auto sheet = std::make_unique<CQuelSplitterView>(document_, factory_);
  sheet->m_pTabView = this;
  sheet->m_strTitle = title;
  const int count = GetTabsNum();
  const int at = index < 0 || index > count ? count : index;
  sheets_.insert(sheets_.begin() + at, std::move(sheet));
  // The first sheet becomes active. Later an insertion at or before the active tab shifts it:
  // inserting at 1 while tab 1 is active makes the index 2, the same sheet as before.
  if (activeTab_ < 0)
    activeTab_ = 0;
  else if (at <= activeTab_)
    ++activeTab_;
  TabsChanged();
  return at;
}

CQuelSplitterView* CQuelTabView::NewSheet(const std::string& title) {
  AddSheet(title, -1);
  CQuelSplitterView* sheet = sheets_.back().get();
  sheet->m_strTitle = title;
  return sheet;
}

bool CQuelTabView::SetActiveTab(int tab) {
  CQuelSplitterView* sheet = GetTabWnd(tab);
  if (sheet == nullptr) return false;
  // Set before the view is activated, so that code called from there already sees the new tab.
  activeTab_ = tab;
  if (CViewBase* pane = sheet->GetActivePaneView(true)) SetFrameActiveView(pane, true);
  if (host_ != nullptr) host_->ActiveTabChanged(tab);
  if (document_ != nullptr) document_->UpdateFrameTitle();
  return true;
}

CQuelSplitterView* CQuelTabView::GetTabWnd(int tab) const {
  return tab >= 0 && tab < GetTabsNum() ? sheets_[static_cast<std::size_t>(tab)].get() : nullptr;
}

CViewBase* CQuelTabView::GetActivePaneView() const {
  const CQuelSplitterView* sheet = GetActiveSheet();
  return sheet != nullptr ? sheet->GetActivePaneView(false) : nullptr;
}

int CQuelTabView::FindTab(const CQuelSplitterView* sheet) const {
  for (int tab = 0; tab < GetTabsNum(); ++tab) {
    if (sheets_[static_cast<std::size_t>(tab)].get() == sheet) return tab;
  }
  return -1;
}

bool CQuelTabView::ActivateSheet(std::string_view name) {
  if (name.empty()) return false;
  for (int tab = 0; tab < GetTabsNum(); ++tab) {
    if (EqualsNoCase(sheets_[static_cast<std::size_t>(tab)]->m_strTitle, name)) return SetActiveTab(tab);
  }
  return false;
}

bool CQuelTabView::RemoveSheet(int tab) {
  CQuelSplitterView* sheet = GetTabWnd(tab);
  if (sheet == nullptr) return false;
  // The view dies with its sheet, so the pointer is dropped without notifying it; otherwise the
  // next activation would call a destroyed view.
  if (activeView_ != nullptr && activeView_->m_pSplitterView == sheet) activeView_ = nullptr;
  // The sheet goes after its window has.
  const std::unique_ptr<CQuelSplitterView> removed = std::move(sheets_[static_cast<std::size_t>(tab)]);
  sheets_.erase(sheets_.begin() + tab);
  // With tabs 0 to 2 and tab 2 active, removing 0 gives 1, the same sheet; removing 2 gives 1, its
  // left neighbour; removing a sole tab gives -1.
  if (tab < activeTab_ || activeTab_ >= GetTabsNum()) --activeTab_;
  TabsChanged();
  return true;
}

// An index that names no tab throws std::out_of_range here, whereas GetTabWnd returns null.
const std::string& CQuelTabView::GetTabLabel(int tab) const { return sheets_.at(static_cast<std::size_t>(tab))->m_strTitle; }

void CQuelTabView::RefreshTabLabels() { TabsChanged(); }

void CQuelTabView::MoveSheetLeft(int tab) {
  if (tab <= 0 || tab >= GetTabsNum()) return;
  SwapTabs(tab - 1, tab);
}

void CQuelTabView::MoveSheetRight(int tab) {
  if (tab < 0 || tab >= GetTabsNum() - 1) return;
  SwapTabs(tab, tab + 1);
}

void CQuelTabView::RelayoutTabs() { TabsChanged(); }

void CQuelTabView::CreateDefaultSheets() {
  CQuelSplitterView* gantt = NewSheet(kDefaultSheet);
  gantt->AddPane(factory_.Make(StoredViewKind::Barchart, document_), -1, false);
  gantt->AddPane(factory_.Make(StoredViewKind::ResourceGraph, document_), -1, false);
  // With m_bSized unset, the first real resize splits the height evenly, 300 each out of 600.
  gantt->m_bSized = false;
  gantt->UpdateRows();
  // AddPane does not activate an appended pane, so the barchart is recorded as active here,
  // without notification.
  SetFrameActiveView(gantt->GetPane(0), false);

  CQuelSplitterView* gantt2 = NewSheet(kDefaultSheet2);
  gantt2->AddPane(factory_.Make(StoredViewKind::Barchart, document_), -1, false);
  gantt2->m_bSized = false;
  gantt2->UpdateRows();
  RelayoutTabs();
}

void CQuelTabView::SetFrameActiveView(CViewBase* view, bool notify) {
  CViewBase* previous = activeView_;
  // The cell being edited belongs to the view the user is leaving.
  if (notify && previous != view) ProgramViewActivation().CommitOpenCellEdit();
  // Changed after the commit, which still finds the old view active, and before the callbacks,
  // which find the new one. A quiet call or an unchanged view ends at the next line.
  activeView_ = view;
  if (!notify || previous == view) return;
  if (previous != nullptr) previous->OnActivateView(false);
  if (view != nullptr) view->OnActivateView(true);
}

CQuelSplitterView* CQuelTabView::SerializeSheet(CArchive& archive, int tab, int source) {
  CQuelSplitterView* sheet = nullptr;
  if (archive.IsStoring()) {
    // Storing needs a `tab` that names a sheet; loading ignores it and appends.
    sheet = GetTabWnd(tab);
  } else {
    sheet = NewSheet({});
  }
  sheet->SerializeContents(archive, source);
  // NewSheet announced the sheet with an empty title, so the tabs are shown again now that its
  // title has been read.
  if (archive.IsLoading()) TabsChanged();
  return sheet;
}

void CQuelTabView::SerializeWorkspace(CArchive& archive, int source) {
  CValueArchive& values = *m_pArchive;
  values.Attach(archive);
  values.Checkpoint(kCheckModule, kCheckLine);
  const bool storing = archive.IsStoring();
  // Without a host the last known placement is written, so loading and storing again keeps it.
  PlanWindowPlacement placement = storing && host_ != nullptr ? host_->GetPlacement() : placement_;
  values.BeginSection(kPlacementSection);
  ThrowIfSectionCut(values, archive, kPlacementSection);
  ExchangePlacement(values, placement);
  values.EndSection();
  placement_ = placement;
  if (!storing && host_ != nullptr) host_->SetPlacement(placement);

  int count = storing ? GetTabsNum() : 0;
  int active = storing ? activeTab_ : 0;
  values.BeginSection(kTabsSection);
  ThrowIfSectionCut(values, archive, kTabsSection);
  values.SectionInt(count);
  values.SectionInt(active);
  values.EndSection();
  // Every sheet takes more than one byte.
  if (!storing && (count < 0 || static_cast<std::size_t>(count) > archive.Remaining()))
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("Cannot read \"%s\": a plan window claims %d sheets", archive.GetFileName(), count));
  for (int tab = 0; tab < count; ++tab) SerializeSheet(archive, tab, source);
  RelayoutTabs();
  if (storing) return;
  // A stored index outside the tabs is brought into range: 7 with 3 sheets becomes 2. With no
  // sheets it becomes 0, which SetActiveTab refuses.
  SetActiveTab(std::clamp(active, 0, std::max(GetTabsNum() - 1, 0)));
  if (const CQuelSplitterView* sheet = GetActiveSheet()) SetFrameActiveView(sheet->GetPane(0), false);
}

void CQuelTabView::SwapTabs(int a, int b) {
  std::swap(sheets_[static_cast<std::size_t>(a)], sheets_[static_cast<std::size_t>(b)]);
  // The active index follows its sheet: swapping 1 and 2 while 1 is active makes it 2.
  if (activeTab_ == a)
    activeTab_ = b;
  else if (activeTab_ == b)
    activeTab_ = a;
  TabsChanged();
}

void CQuelTabView::TabsChanged() {
  if (host_ != nullptr) host_->TabsChanged();
}

}  // namespace quel
