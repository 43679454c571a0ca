#pragma once
// The plan's windows held by the view layer: one tab view per plan window,
// kept by the plan document through its views port, in the order the
// captions number them. A new store holds one window with the default
// sheets; loading a view list replaces the windows only once the whole list
// was read. Further windows are added and closed one by one; the last one
// stays while the plan is open.
#include <functional>
#include <memory>
#include <vector>

#include "document/files/native/plan_views_store.h"
#include "views/common/view_factory.h"

namespace quel {

class CBrenmoDoc;
class CQuelTabView;
class CViewBase;

class PlanWorkspaces final : public IPlanViewsStore {
 public:
  PlanWorkspaces(CBrenmoDoc* document, ViewFactory factory);
  ~PlanWorkspaces() override;
  PlanWorkspaces(const PlanWorkspaces&) = delete;
  PlanWorkspaces& operator=(const PlanWorkspaces&) = delete;

  CQuelTabView* Window(int index) const;
  // The window's place in the list; -1 when it is not one of the plan's.
  int IndexOf(const CQuelTabView* window) const;
  // A new window with the starting sheets of a new plan window, at the end
  // of the list.
  CQuelTabView& AddWindow();
  // An empty window of the plan, not yet in the list, for a file to fill;
  // AdoptWindow puts it at the end of the list.
  std::unique_ptr<CQuelTabView> MakeWindow() const;
  CQuelTabView& AdoptWindow(std::unique_ptr<CQuelTabView> window);
  // The window goes with its views. False, nothing changed, for a window
  // that is not the plan's or for the plan's last window.
  bool RemoveWindow(const CQuelTabView* window);
  // The window the user works in: the one last made active, else the first.
  CQuelTabView* ActiveWindow() const;
  void SetActiveWindow(const CQuelTabView* window);
  // Called after a window was added, with the new window.
  void SetAddedCallback(std::function<void(CQuelTabView&)> added) { added_ = std::move(added); }
  // Called before a window of the list goes, while it still exists.
  void SetRemovingCallback(std::function<void(CQuelTabView&)> removing) { removing_ = std::move(removing); }
  // Called after the windows were replaced by loaded ones, while the
  // replaced ones still exist: windows showing them make themselves anew.
  void SetReplacedCallback(std::function<void()> replaced) { replaced_ = std::move(replaced); }

  // IPlanViewsStore.
  int CountWindows() const override { return static_cast<int>(windows_.size()); }
  void StoreWindow(int index, CArchive& archive, int source) override;
  void LoadWindows(int count, CArchive& archive, int source) override;
  // A workspace opens in a window of its own, which then takes the place of
  // the windows the plan had (the plan is being laid out, as an import
  // does); a sheet file adds its sheet to the active window.
  bool LoadWorkspaceFile(const std::filesystem::path& path, int type, bool addUndo) override;
  // Each stored block becomes a new sheet of the first window. A block that
  // breaks a check throws CArchiveException, as one that ends early does.
  bool LoadVersion7Views(CArchive& archive, int count, int taskCount) override;

 private:
  std::unique_ptr<CQuelTabView> DefaultWindow();

  CBrenmoDoc* document_;
  ViewFactory factory_;
  std::vector<std::unique_ptr<CQuelTabView>> windows_;
  std::function<void()> replaced_;
  std::function<void(CQuelTabView&)> added_;
  std::function<void(CQuelTabView&)> removing_;
  const CQuelTabView* active_ = nullptr;
};

// The plan's windows when they are held by the view layer; null otherwise.
PlanWorkspaces* GetPlanWorkspaces(const CBrenmoDoc& document);
// The active view of the plan's active window; null without one.
CViewBase* GetActivePlanView(const CBrenmoDoc& document);

// A further window on the plan with the starting sheets of a new plan
// window; the plan is marked modified. Null for a plan whose windows are
// not held by the view layer.
CQuelTabView* OpenNewWindow(CBrenmoDoc& document);

}  // namespace quel
