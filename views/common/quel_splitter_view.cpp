/*
 * Stacks plan views in splitter rows and handles adding, removing, moving, resizing, marking and
 * storing them. Three records must agree: the splitter's register maps rows to views, m_nPaneCount
 * says how many rows from the top are in use, and views_ owns the added views until the sheet is
 * destroyed. After a change UpdateRows has to run, to pass the new count to the layout and tell
 * the host. Loading runs from SerializeContents through SerializePane and CreatePaneFromArchive to
 * AddPane, so a loaded pane joins the sheet as a new one does.
 */
#include "views/common/quel_splitter_view.h"

#include <algorithm>
#include <utility>

#include "core/text_format.h"
#include "core/app/text_prompt.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_views_store.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/drawing/chart_canvas.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"
#include "views/common/window_serial.h"

namespace quel {

namespace {

constexpr const char* kCheckModule = "quelsplitterview";
constexpr int kCheckLine = 410;
constexpr const char* kContentsSection = "Tab Contents";
constexpr const char* kPaneSection = "Pane details";
// A pane appended from a file takes this much from the pane above it, down
// to the smallest height it leaves that pane.
constexpr int kAppendedPaneShrink = 100;
constexpr int kShrunkPaneMinimum = 50;

// Rounds the quotient up (towards plus infinity) for a positive divisor.
int CeilingDivide(int numerator, int divisor) {
  // Integer division truncates towards zero, which already rounds a negative quotient up, so a
  // positive numerator with a remainder is the one case to correct: 12 by 5 gives 3, while -12 by
  // 5 gives -2.
  const int quotient = numerator / divisor;
  return numerator % divisor != 0 && numerator > 0 ? quotient + 1 : quotient;
}

}  // namespace

void ThrowIfSectionCut(const CValueArchive& values, const CArchive& archive, const char* section) {
  if (values.IsLoading() && values.LastSectionCut())
    throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName(),
                            Format("Cannot read \"%s\": it ends inside the section \"%s\"", archive.GetFileName(),
                                   section));
}

CQuelSplitterView::CQuelSplitterView(CBrenmoDoc* document, const ViewFactory& factory)
    : document_(document),
      factory_(factory),
      serial_(NextWindowSerial()),
      m_pArchive(std::make_unique<CValueArchive>()) {}

CQuelSplitterView::~CQuelSplitterView() = default;

CViewBase* CQuelSplitterView::GetPane(int row) const { return m_splitter.GetViewAt(row, 0); }

int CQuelSplitterView::GetRowHeight(int row) const { return m_splitter.GetRowHeight(row); }

void CQuelSplitterView::SetRowHeight(int row, int height) { m_splitter.SetRowHeight(row, std::max(height, 0)); }

CViewBase* CQuelSplitterView::GetActivePaneView(bool remembered) const {
  if (!remembered && m_pTabView != nullptr) {
    // The frame's active view may belong to another sheet; IndexOfPane then gives -1 and the
    // remembered row answers instead.
    CViewBase* active = m_pTabView->GetFrameActiveView();
    if (IndexOfPane(active) >= 0) return active;
  }
  return GetPane(m_nActivePane);
}

int CQuelSplitterView::IndexOfPane(const CViewBase* view) const {
  if (view == nullptr) return -1;
  // The search covers the rows in use, so a view that was removed or replaced yields -1 although
  // views_ still owns it.
  for (int row = 0; row < m_nPaneCount; ++row) {
    if (GetPane(row) == view) return row;
  }
  return -1;
}

void CQuelSplitterView::SetActivePane(const CViewBase* view, bool active) {
  m_bActive = active;
  m_nActivePane = std::max(IndexOfPane(view), 0);
  if (host_ != nullptr) host_->InvalidateMargin();
}

CViewBase* CQuelSplitterView::AddPane(std::unique_ptr<CViewBase> view, int row, bool update) {
  if (row < 0) row = m_nPaneCount;
  // The row has to exist before its view is looked up or replaced. With 5 panes in 5 rows, row -1
  // becomes 5 and the splitter grows to 6.
  if (row >= GetRowCount()) GrowRows(std::max(m_nPaneCount + 1, row + 1));
  if (view == nullptr) {
    m_splitter.ReplaceView(row, 0, nullptr);
    return nullptr;
  }
  CViewBase* previous = GetPane(row);
  view->m_pSplitterView = this;
  CViewBase* added = view.get();
  views_.push_back(std::move(view));
  m_splitter.ReplaceView(row, 0, added);
  // The replaced view loses its window here but stays in views_, so pointers to it remain valid.
  if (previous != nullptr) previous->SetHost(nullptr);
  if (row < kStaticRows) UpdateRows();
  if (m_nPaneCount < row + 1)
    ++m_nPaneCount;
  else
    MakeActiveView(added, false);
  if (update) {
    UpdateRows();
    RelayoutTabs();
  }
  return added;
}

CViewBase* CQuelSplitterView::CreatePaneFromArchive(StoredViewKind kind, CArchive& archive, int source, int row,
                                                    bool load) {
  CViewBase* view = AddPane(factory_.Make(kind, document_), row, true);
  if (view == nullptr) return nullptr;
  if (load) view->SerializeWorkspace(archive, source);
  UpdateRows();
  return view;
}

void CQuelSplitterView::RemoveView(CViewBase* view) {
  const int row = IndexOfPane(view);
  if (row < 0) return;
  // Swaps the view down to the last used row, one step at a time, so the others keep their order:
  // removing A from A, B, C passes through B, A, C to B, C, A.
  for (int r = row; r < m_nPaneCount - 1; ++r) {
    m_splitter.SwapViews(r, 0, r + 1, 0);
    SetRowHeight(r, std::max(GetRowHeight(r + 1), kMinimumRowHeight));
  }
  const int last = m_nPaneCount - 1;
  // The register lets go of the view, but views_ keeps it alive, since activating another pane
  // below may still call OnActivateView(false) on it.
  m_splitter.RemoveView(view);
  view->SetHost(nullptr);
  if (m_nPaneCount > 1) SetRowHeight(last - 1, std::max(GetRowHeight(last - 1) + GetRowHeight(last), kMinimumRowHeight));
  --m_nPaneCount;
  MakeActiveView(GetPane(0), true);
  UpdateRows();
  RelayoutTabs();
}

void CQuelSplitterView::MovePaneUp(CViewBase* view) {
  const int row = IndexOfPane(view);
  if (row <= 0) return;
  SwapRowsWithHeights(row, row - 1);
  UpdateRows();
  RelayoutTabs();
  MakeActiveView(view, true);
  // Through the tab view, MakeActiveView notifies nobody if the view was already active, so the
  // remembered row is moved along explicitly.
  m_nActivePane = row - 1;
  MarkPlanModified();
  if (host_ != nullptr) host_->InvalidateMargin();
}

void CQuelSplitterView::MovePaneDown(CViewBase* view) {
  const int row = IndexOfPane(view);
  if (row < 0 || row >= m_nPaneCount - 1) return;
  SwapRowsWithHeights(row, row + 1);
  UpdateRows();
  RelayoutTabs();
  MakeActiveView(view, true);
  m_nActivePane = row + 1;
  MarkPlanModified();
  if (host_ != nullptr) host_->InvalidateMargin();
}

bool CQuelSplitterView::CanMovePaneUp(const CViewBase* view) const { return IndexOfPane(view) > 0; }

bool CQuelSplitterView::CanMovePaneDown(const CViewBase* view) const {
  const int row = IndexOfPane(view);
  return row >= 0 && row < m_nPaneCount - 1;
}

void CQuelSplitterView::SetSheetTitle(const std::string& title) {
  m_strTitle = title;
  if (document_ != nullptr) document_->UpdateFrameTitle();
  MarkPlanModified();
  if (m_pTabView != nullptr) m_pTabView->RefreshTabLabels();
}

void CQuelSplitterView::RenameSheet() {
  TextPromptRequest request;
  request.dialogId = CQuelSplitterView::kSheetTitleDialog;
  request.caption = "Sheet Title";
  request.label = "Title:";
  request.initialText = m_strTitle;
  const TextPromptAnswer answer =
      document_ != nullptr ? AskTextThroughContext(document_->Context(), request) : TextPromptAnswer{};
  if (answer.result == kTextPromptOk)
    SetSheetTitle(answer.text);
  else if (m_pTabView != nullptr)
    m_pTabView->RefreshTabLabels();
}

void CQuelSplitterView::UpdateRows() {
  m_splitter.SetLayoutRowCount(m_nPaneCount);
  m_nMargin = kMarginWidth;
  RowsChanged();
}

void CQuelSplitterView::Size(int cx, int cy, bool proportional) {
  columnWidth_ = std::max(cx - m_nMargin, 0);
  // Until m_bSized is set, a resize with a real area shares the height evenly: 600 for 3 panes
  // gives 200 each, with kMinimumRowHeight as the floor for several panes. An empty area is passed
  // over, as it would give no usable heights.
  if (!m_bSized && cx > 0 && cy > 0) {
    if (m_nPaneCount > 1) {
      for (int row = 0; row < m_nPaneCount; ++row) SetRowHeight(row, std::max(cy / m_nPaneCount, kMinimumRowHeight));
    } else {
      SetRowHeight(0, cy);
    }
  }
  if (!proportional) {
    RowsChanged();
    return;
  }
  if (m_nPaneCount <= 1) {
    SetRowHeight(0, cy);
  } else if (m_bSized) {
    // lastHeight_ means something once a proportional resize has recorded it, hence the m_bSized
    // test above. Growing from 600 to 612 with 5 splitter rows adds CeilingDivide(12, 5) = 3 to
    // each; when shrinking, SetRowHeight stops at 0.
    const int delta = CeilingDivide(cy - lastHeight_, GetRowCount());
    for (int row = 0; row < GetRowCount(); ++row) SetRowHeight(row, GetRowHeight(row) + delta);
  }
  m_bSized = true;
  RowsChanged();
  lastHeight_ = cy;
}

int CQuelSplitterView::ActivePaneTop() const {
  if (m_nActivePane <= 0) return 0;
  int top = 0;
  for (int row = 0; row < m_nActivePane; ++row) top += GetRowHeight(row) + kRowGap;
  // The band starts in the middle of the gap above the pane: with heights 100 and 150 above it,
  // 108 + 158 - 4 gives 262.
  return top - kRowGap / 2;
}

int CQuelSplitterView::RowAtMarginPoint(int y) const {
  int top = 0;
  for (int row = 0; row < m_nPaneCount; ++row) {
    const int bottom = top + GetRowHeight(row);
    if (y > top && y < bottom) return row;
    top = bottom;
  }
  return -1;
}

void CQuelSplitterView::DrawMargin(ChartCanvas& canvas, int clientHeight) const {
  if (m_nMargin == 0) return;
  canvas.SetBrush(CanvasBrush::Solid(MakeRgb(255, 255, 255)));
  canvas.Rectangle({0, 0, m_nMargin, clientHeight + 1});
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, MakeRgb(128, 128, 128), true, 255});
  canvas.MoveTo({m_nMargin - 1, 0});
  canvas.LineTo({m_nMargin - 1, clientHeight});
  canvas.SetPen(CanvasPen::Null());
  canvas.SetBrush(CanvasBrush::Solid(m_bActive ? MakeRgb(0, 0, 0) : MakeRgb(128, 128, 128)));
  const int top = ActivePaneTop();
  const int bottom = top + GetRowHeight(m_nActivePane);
  // The band runs on into the gap below. For row 1 with heights 100 and 150 it spans 104 to 262,
  // where the band of row 2 would begin.
  canvas.Rectangle({0, top, m_nMargin + 1, bottom + kRowGap});
}

void CQuelSplitterView::SerializeContents(CArchive& archive, int source) {
  CValueArchive& values = *m_pArchive;
  values.Attach(archive);
  values.Checkpoint(kCheckModule, kCheckLine);
  values.BeginSection(kContentsSection);
  ThrowIfSectionCut(values, archive, kContentsSection);
  values.SectionString(m_strTitle);
  int count = archive.IsStoring() ? m_nPaneCount : 0;
  values.SectionInt(count);
  values.EndSection();
  // Every pane takes more than one byte.
  if (archive.IsLoading() && (count < 0 || static_cast<std::size_t>(count) > archive.Remaining()))
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("Cannot read \"%s\": a sheet claims %d panes", archive.GetFileName(), count));
  // The row selects a pane when storing. When loading, mode 0 appends whatever the row, and a row
  // other than -1 keeps the panes' stored heights from being adjusted.
  for (int i = 0; i < count; ++i) SerializePane(archive, i, 0, source);
}

void CQuelSplitterView::SerializePane(CArchive& archive, int row, int mode, int source) {
  CValueArchive& values = *m_pArchive;
  if (values.GetArchive() != &archive) values.Attach(archive);
  std::string title = m_strTitle;
  int width = columnWidth_;
  int height = GetRowHeight(row);
  values.BeginSection(kPaneSection);
  ThrowIfSectionCut(values, archive, kPaneSection);
  values.SectionString(title);
  values.SectionInt(width);
  values.SectionInt(height);
  values.EndSection();
  if (archive.IsStoring()) {
    GetPane(row)->SerializeWorkspace(archive, source);
    return;
  }

  int target = -1;
  if (mode == 1) {
    target = m_nActivePane;
    height = GetRowHeight(target);
  }
  StoredViewKind kind = StoredViewKind::Barchart;
  int length = 0;
  if (!ReadViewClassRecord(archive, kind, length)) return;
  // The view reads its block and nothing beyond it, whatever it makes of it.
  CArchive block = CArchive::ForLoading(archive.ReadBytes(static_cast<std::size_t>(length)), archive.GetFileName());
  block.SetContext(archive.GetContext());
  CViewBase* view = CreatePaneFromArchive(kind, block, source, target, true);
  // The block has already been taken from the archive, so a kind that yields no view loses its own
  // pane and reading goes on after it.
  if (view == nullptr) return;
  int last = m_nPaneCount - 1;
  if (source == kViewSourceSeparateFile) {
    if (CTaskList* tasks = view->GetTaskList()) {
      tasks->ApplyFilter(false);
      tasks->Sort();
      view->CancelSpecialMode();
    }
  }
  // A pane added to a shown sheet (row -1) makes room for itself; the panes
  // of a sheet being read keep their stored heights.
  if (row == -1 && mode == 0 && last > 0) {
    // A pane above of height 250 drops to 150, and one of 120 stops at 50 rather than 20.
    SetRowHeight(last - 1, std::max(GetRowHeight(last - 1) - kAppendedPaneShrink, kShrunkPaneMinimum));
  } else if (row == -1 && mode == 1) {
    last = target;
  }
  SetRowHeight(last, height);
  UpdateRows();
  if (view->GetHost() != nullptr) view->GetHost()->Invalidate();
  // Each pane is stored with its sheet's title, so the first pane loaded into an empty sheet can
  // name it.
  if (mode == 0 && m_nPaneCount == 1) m_strTitle = title;
}

void CQuelSplitterView::MakeActiveView(CViewBase* view, bool notify) {
  if (m_pTabView != nullptr)
    m_pTabView->SetFrameActiveView(view, notify);
  else if (notify && view != nullptr)
    view->OnActivateView(true);
}

void CQuelSplitterView::GrowRows(int rows) {
  std::vector<int> heights;
  for (int row = 0; row < GetRowCount(); ++row) heights.push_back(GetRowHeight(row));
  m_splitter.ChangeRowsCols(rows, 1);
  for (int row = 0; row < static_cast<int>(heights.size()); ++row) SetRowHeight(row, heights[static_cast<std::size_t>(row)]);
}

void CQuelSplitterView::SwapRowsWithHeights(int a, int b) {
  m_splitter.SwapViews(a, 0, b, 0);
  // Saved before row a is overwritten. Heights 10 and 200 end as 200 and 20, since both results
  // are raised to the minimum.
  const int heightA = GetRowHeight(a);
  SetRowHeight(a, std::max(GetRowHeight(b), kMinimumRowHeight));
  SetRowHeight(b, std::max(heightA, kMinimumRowHeight));
}

void CQuelSplitterView::RelayoutTabs() {
  if (m_pTabView != nullptr) m_pTabView->RelayoutTabs();
}

void CQuelSplitterView::MarkPlanModified() {
  if (document_ != nullptr) document_->SetModifiedAndUpdate(true, true, true, nullptr, kHintGeneral);
}

void CQuelSplitterView::RowsChanged() {
  if (host_ != nullptr) host_->RowsChanged();
}

}  // namespace quel
