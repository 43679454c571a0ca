#pragma once
// A plan window: one tab per sheet, the window's active view, and its
// workspace as the plan file stores it (the window's placement, the tabs and
// every sheet). A new plan gets two default sheets: "Default Gantt" (a
// barchart above a resource graph) and "Default Gantt 2" (a barchart).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "views/common/window_placement.h"

namespace quel {

class CArchive;
class CBrenmoDoc;
class CQuelSplitterView;
class CValueArchive;
class CViewBase;
class ViewFactory;

// What a plan window's tabs ask of the window that shows them.
class ITabViewHost {
 public:
  virtual ~ITabViewHost() = default;
  // Sheets were added, removed, reordered or renamed: show the tabs again.
  virtual void TabsChanged() = 0;
  virtual void ActiveTabChanged(int tab) = 0;
  // The plan window's frame placement, read when the workspace is stored
  // and set when it is loaded.
  virtual PlanWindowPlacement GetPlacement() const = 0;
  virtual void SetPlacement(const PlanWindowPlacement& placement) = 0;

 protected:
  ITabViewHost() = default;
  ITabViewHost(const ITabViewHost&) = default;
  ITabViewHost& operator=(const ITabViewHost&) = default;
};

class CQuelTabView {
 public:
  CQuelTabView(CBrenmoDoc* document, const ViewFactory& factory);
  ~CQuelTabView();
  CQuelTabView(const CQuelTabView&) = delete;
  CQuelTabView& operator=(const CQuelTabView&) = delete;

  CBrenmoDoc* GetDocument() const { return document_; }
  // A number no other plan window of this run had, so that a handle kept
  // outside the view layer can find the window again, or learn that it went.
  std::uint64_t Serial() const { return serial_; }
  // The factory the window's views are made by.
  const ViewFactory& Factory() const { return factory_; }
  // Not owned; null: no window.
  void SetHost(ITabViewHost* host) { host_ = host; }

  // A new empty sheet with the title at `index` (-1: at the end); returns
  // its index.
  int AddSheet(const std::string& title, int index);
  CQuelSplitterView* NewSheet(const std::string& title);
  int GetTabsNum() const { return static_cast<int>(sheets_.size()); }
  int GetActiveTab() const { return activeTab_; }
  // Activates tab n: its sheet's remembered pane becomes the window's
  // active view. False for an index that names no tab.
  bool SetActiveTab(int tab);
  CQuelSplitterView* GetTabWnd(int tab) const;
  CQuelSplitterView* GetActiveSheet() const { return GetTabWnd(activeTab_); }
  // The active pane of the active sheet; null when there is no active tab.
  CViewBase* GetActivePaneView() const;
  int FindTab(const CQuelSplitterView* sheet) const;
  // The first sheet whose title matches, ignoring case, is activated.
  bool ActivateSheet(std::string_view name);
  bool RemoveSheet(int tab);
  // A tab's label is its sheet's title.
  const std::string& GetTabLabel(int tab) const;
  // Titles changed: the window shows the labels again.
  void RefreshTabLabels();
  void MoveSheetLeft(int tab);
  void MoveSheetRight(int tab);
  void RelayoutTabs();
  void CreateDefaultSheets();

  // The window's active view (the frame's); with `notify` the views hear of
  // their activation.
  CViewBase* GetFrameActiveView() const { return activeView_; }
  void SetFrameActiveView(CViewBase* view, bool notify);

  const PlanWindowPlacement& GetPlacement() const { return placement_; }
  void SetPlacement(const PlanWindowPlacement& placement) { placement_ = placement; }

  CQuelSplitterView* SerializeSheet(CArchive& archive, int tab, int source);
  void SerializeWorkspace(CArchive& archive, int source);

 private:
  void SwapTabs(int a, int b);
  void TabsChanged();

  CBrenmoDoc* document_;
  const ViewFactory& factory_;
  std::uint64_t serial_;
  ITabViewHost* host_ = nullptr;
  std::vector<std::unique_ptr<CQuelSplitterView>> sheets_;
  int activeTab_ = -1;
  CViewBase* activeView_ = nullptr;
  PlanWindowPlacement placement_;
  std::unique_ptr<CValueArchive> m_pArchive;
};

}  // namespace quel
