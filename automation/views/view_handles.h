#pragma once
// The handles through which the view, sheet and workspace objects reach
// their windows. None keeps a pointer: a view handle keeps the plan's
// number of its view (never given to another view of the plan), a sheet or
// workspace handle the run-wide number of its sheet or plan window, and
// each use finds the window again among the plan's windows. A view taken
// out of its sheet, a sheet removed or a plan window closed is then simply
// not found, and its objects fail with their validity error.
#include <cstdint>
#include <memory>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
class CQuelSplitterView;
class CQuelTabView;
class CSheetWrapper;
class CViewBarchart;
class CViewBase;
class CViewWrapper;
class CWorkspaceWrapper;

// The plan window with that number among the plan's windows; null: none.
CQuelTabView* FindPlanWindow(const CBrenmoDoc& plan, std::uint64_t serial);
// The sheet with that number in one of the plan's windows (`window`, when
// given, is set to its window); null: none.
CQuelSplitterView* FindPlanSheet(const CBrenmoDoc& plan, std::uint64_t serial, CQuelTabView** window = nullptr);
// The view with that number while it is a pane of one of the plan's sheets.
CViewBase* FindPlanPane(const CBrenmoDoc& plan, int viewNumber);

class CGhostViewBase {
 public:
  CGhostViewBase();
  virtual ~CGhostViewBase();
  CGhostViewBase(const CGhostViewBase&) = delete;
  CGhostViewBase& operator=(const CGhostViewBase&) = delete;

  void Init(PlanDocumentRef plan, const CViewBase& view);
  // Bound to the same view as `other`.
  void InitFrom(const CGhostViewBase& other);
  bool IsValid() const { return GetView() != nullptr; }
  // Null once the view is no pane of the plan's windows.
  CViewBase* GetView() const;
  // The same for a Gantt chart; null for a view of another kind.
  CViewBarchart* GetBarchart() const;
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }
  CViewWrapper* GetWrapper() const { return wrapper_.get(); }

 private:
  PlanDocumentRef document_;
  int viewNumber_ = 0;
  std::unique_ptr<CViewWrapper> wrapper_;
};

class CGhostSheet {
 public:
  CGhostSheet();
  virtual ~CGhostSheet();
  CGhostSheet(const CGhostSheet&) = delete;
  CGhostSheet& operator=(const CGhostSheet&) = delete;

  void Init(PlanDocumentRef plan, const CQuelSplitterView& sheet);
  void InitFrom(const CGhostSheet& other);
  bool IsValid() const { return GetSheet() != nullptr; }
  // Null once the sheet is gone; `window` is set to its plan window.
  CQuelSplitterView* GetSheet(CQuelTabView** window = nullptr) const;
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }
  CSheetWrapper* GetWrapper() const { return wrapper_.get(); }

 private:
  PlanDocumentRef document_;
  std::uint64_t serial_ = 0;
  std::unique_ptr<CSheetWrapper> wrapper_;
};

class CGhostWorkspace {
 public:
  CGhostWorkspace();
  virtual ~CGhostWorkspace();
  CGhostWorkspace(const CGhostWorkspace&) = delete;
  CGhostWorkspace& operator=(const CGhostWorkspace&) = delete;

  void Init(PlanDocumentRef plan, const CQuelTabView& window);
  void InitFrom(const CGhostWorkspace& other);
  bool IsValid() const { return GetWindow() != nullptr; }
  // Null once the plan window closed.
  CQuelTabView* GetWindow() const;
  CBrenmoDoc* GetDocument() const { return document_.Get(); }
  const PlanDocumentRef& GetDocumentRef() const { return document_; }
  CWorkspaceWrapper* GetWrapper() const { return wrapper_.get(); }

 private:
  PlanDocumentRef document_;
  std::uint64_t serial_ = 0;
  std::unique_ptr<CWorkspaceWrapper> wrapper_;
};

}  // namespace quel
