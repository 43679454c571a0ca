#pragma once
// A sheet of a plan window: plan views stacked in the rows of a splitter,
// with the sheet's title (its tab label), the active pane marked in a strip
// at the left edge, the panes' heights and the sheet's stored form ("Tab
// Contents" with one "Pane details" block per pane).
//
// The splitter has 5 rows from the start and grows one row at a time for a
// sixth and further pane; rows beyond the pane count show placeholders. The
// splitter's register says which view is in which row: moving or swapping
// panes moves their views, and a pane taken out of the sheet stays with it,
// hidden, until the sheet goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/value_archive.h"
#include "views/common/panes/multiple_splitter.h"

namespace quel {

class CArchive;
class CBrenmoDoc;
class CQuelTabView;
class CViewBase;
class ChartCanvas;
class ViewFactory;

// What a sheet asks of its window.
class ISheetHost {
 public:
  virtual ~ISheetHost() = default;
  // Panes, their order or their heights changed: lay the rows out again.
  virtual void RowsChanged() = 0;
  // Repaint the strip that marks the active pane.
  virtual void InvalidateMargin() = 0;

 protected:
  ISheetHost() = default;
  ISheetHost(const ISheetHost&) = default;
  ISheetHost& operator=(const ISheetHost&) = default;
};

class CQuelSplitterView {
 public:
  static constexpr int kStaticRows = 5;
  static constexpr int kMarginWidth = 8;
  static constexpr int kRowGap = 8;
  static constexpr int kMinimumRowHeight = 20;
  // The template of the "Sheet Title" request.
  static constexpr int kSheetTitleDialog = 2605;

  CQuelSplitterView(CBrenmoDoc* document, const ViewFactory& factory);
  ~CQuelSplitterView();
  CQuelSplitterView(const CQuelSplitterView&) = delete;
  CQuelSplitterView& operator=(const CQuelSplitterView&) = delete;

  CBrenmoDoc* GetDocument() const { return document_; }
  // A number no other sheet of this run had (see CQuelTabView::Serial).
  std::uint64_t Serial() const { return serial_; }
  // Not owned; null: no window.
  void SetHost(ISheetHost* host) { host_ = host; }

  CViewBase* GetPane(int row) const;
  int GetPaneCount() const { return m_nPaneCount; }
  // The splitter's rows, in use or not.
  int GetRowCount() const { return m_splitter.GetRowCount(); }
  // Which view is in which row, and the rows' heights.
  CMultipleSplitter& Splitter() { return m_splitter; }
  const CMultipleSplitter& Splitter() const { return m_splitter; }
  int GetRowHeight(int row) const;
  // The height, not below 0.
  void SetRowHeight(int row, int height);
  // remembered: the pane at m_nActivePane; otherwise the splitter's own
  // active pane (the frame's active view when it is one of the panes).
  CViewBase* GetActivePaneView(bool remembered) const;
  int IndexOfPane(const CViewBase* view) const;
  void SetActivePane(const CViewBase* view, bool active);

  // Puts the view in `row` (-1: after the last pane), replacing a pane
  // there; with `update` the rows and tabs are laid out again. Returns the
  // view; null when there is none (a pane it would replace stays).
  CViewBase* AddPane(std::unique_ptr<CViewBase> view, int row, bool update);
  // AddPane of a new view of the kind; with `load` the view reads itself
  // from the archive (its block of settings).
  CViewBase* CreatePaneFromArchive(StoredViewKind kind, CArchive& archive, int source, int row, bool load);
  void RemoveView(CViewBase* view);
  void MovePaneUp(CViewBase* view);
  void MovePaneDown(CViewBase* view);
  bool CanMovePaneUp(const CViewBase* view) const;
  bool CanMovePaneDown(const CViewBase* view) const;
  // The title set without a dialog; the plan is marked modified and the
  // tab labels follow.
  void SetSheetTitle(const std::string& title);
  // "Set View Title" and "Rename Sheet": asks for the title ("Sheet Title");
  // OK sets it as SetSheetTitle does. The labels are shown again either way.
  void RenameSheet();
  void UpdateRows();

  // The window was resized to `cx` by `cy`. With `proportional` false (the
  // plan window is shown normally and its frame asks for it) the rows keep
  // their heights.
  void Size(int cx, int cy, bool proportional = true);
  // The rows laid out in the window from the top, for drawing and clicks:
  // the top of the active pane's band in the strip.
  int ActivePaneTop() const;
  // The row whose band strictly holds `y` (heights without gaps); -1 none.
  int RowAtMarginPoint(int y) const;
  // The strip at the left edge, with the active pane's band black while it
  // is the window's active view and grey otherwise.
  void DrawMargin(ChartCanvas& canvas, int clientHeight) const;

  void SerializeContents(CArchive& archive, int source);
  // Stores pane `row`, or loads a pane: mode 0 adds it, 1 replaces the
  // active pane. A pane loaded with row -1 joins a shown sheet: an added one
  // takes 100 pixels from the pane above it (down to 50), a replacing one
  // keeps the replaced pane's height.
  void SerializePane(CArchive& archive, int row, int mode, int source);

  std::string m_strTitle;
  CQuelTabView* m_pTabView = nullptr;
  int m_nActivePane = 0;
  bool m_bSized = false;
  bool m_bActive = false;
  int m_nPaneCount = 0;
  int m_nMargin = kMarginWidth;

 private:
  // The view becomes the plan window's active view.
  void MakeActiveView(CViewBase* view, bool notify);
  // The splitter made again with `rows` rows, keeping its panes and heights.
  void GrowRows(int rows);
  // The panes and their heights change places.
  void SwapRowsWithHeights(int a, int b);
  void RelayoutTabs();
  void MarkPlanModified();
  void RowsChanged();

  CBrenmoDoc* document_;
  const ViewFactory& factory_;
  std::uint64_t serial_;
  ISheetHost* host_ = nullptr;
  CMultipleSplitter m_splitter{kStaticRows, 1};
  // Every view the sheet made, shown or taken out.
  std::vector<std::unique_ptr<CViewBase>> views_;
  std::unique_ptr<CValueArchive> m_pArchive;
  // The client height seen by this sheet's last proportional resize.
  int lastHeight_ = 0;
  // The width of the panes' column after the last resize.
  int columnWidth_ = 0;
};

// Refuses a stream that ended inside the section just read, which would
// otherwise leave a workspace half read with its defaults.
void ThrowIfSectionCut(const CValueArchive& values, const CArchive& archive, const char* section);

}  // namespace quel
