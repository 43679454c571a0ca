// The plan wrapper's operations on the plan's windows.
#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "platform/string_ids.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"

namespace quel {

namespace {

constexpr int kErrorWorkspaceNotLoaded = 5629;

}  // namespace

CQuelTabView* CPlanWrapper::LoadWorkspace(const std::string& path) {
  errorNumber_ = 0;
  errorText_.clear();
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return nullptr;
  PlanWorkspaces* windows = GetPlanWorkspaces(*plan);
  CQuelTabView* active = windows != nullptr ? windows->ActiveWindow() : nullptr;
  const int count = windows != nullptr ? windows->CountWindows() : 0;
  ArrangementLoadRequest request;
  request.path = path;
  request.type = DocTypeWorkspace;
  request.addUndo = false;
  // An empty name opens nothing, as a missing file does; a file too old for
  // the reader is only reported and opens no window either.
  if (active == nullptr || path.empty() || !LoadArrangementFile(*active, request) ||
      windows->CountWindows() <= count) {
    Refuse(kErrorWorkspaceNotLoaded, kStrAutomationWorkspaceNotLoaded);
    return nullptr;
  }
  return windows->Window(windows->CountWindows() - 1);
}

void CPlanWrapper::RemoveWorkspace(const CQuelTabView& window) {
  // A failing analysis is not the removal's failure.
  AfterChange();
  errorNumber_ = 0;
  errorText_.clear();
  CBrenmoDoc* plan = document_.Get();
  PlanWorkspaces* windows = plan != nullptr ? GetPlanWorkspaces(*plan) : nullptr;
  if (windows != nullptr) windows->RemoveWindow(&window);
  if (plan != nullptr) plan->UpdateFrameTitle();
}

}  // namespace quel
