#pragma once
// The plan's windows held by the view layer: one tab view per plan window,
// kept by the plan document through its views port. A new store holds one
// window with the default sheets; loading a view list replaces the windows
// only once the whole list was read.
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
  // Called after the windows were replaced by loaded ones, while the
  // replaced ones still exist: windows showing them make themselves anew.
  void SetReplacedCallback(std::function<void()> replaced) { replaced_ = std::move(replaced); }

  // IPlanViewsStore.
  int CountWindows() const override { return static_cast<int>(windows_.size()); }
  void StoreWindow(int index, CArchive& archive, int source) override;
  void LoadWindows(int count, CArchive& archive, int source) override;
  // Replaces the first window's sheets by the file's: that is the window
  // the plan is shown in.
  bool LoadWorkspaceFile(const std::filesystem::path& path, int type, bool addUndo) override;

 private:
  std::unique_ptr<CQuelTabView> DefaultWindow();

  CBrenmoDoc* document_;
  ViewFactory factory_;
  std::vector<std::unique_ptr<CQuelTabView>> windows_;
  std::function<void()> replaced_;
};

// The plan's windows when they are held by the view layer; null otherwise.
PlanWorkspaces* GetPlanWorkspaces(const CBrenmoDoc& document);
// The active view of the plan's (first) window; null without one.
CViewBase* GetActivePlanView(const CBrenmoDoc& document);

}  // namespace quel
