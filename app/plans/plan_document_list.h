#pragma once
// The open plans of the program: it owns their documents, hands out the
// numbers of untitled plans, feeds the recent-file list and answers what the
// plan documents ask of the application. The windows of the plans are the
// user interface's (IPlanWindows); without one the plans are headless.
#include <filesystem>
#include <memory>
#include <vector>

#include "document/document_hooks.h"
#include "document/document_shell.h"
#include "document/plan_services/status_bar_owner.h"
#include "views/common/view_factory.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class RecentFileList;

// What the user interface does for the plans.
class IPlanWindows {
 public:
  virtual ~IPlanWindows() = default;
  // The plan was made: it gets its window.
  virtual void ShowPlan(CBrenmoDoc& plan) = 0;
  // The plan is going: the panes let go of it and its window closes without
  // asking. The windows' own end lets go of every plan the same way (the
  // order of teardown is written down in plan_document_list.cpp).
  virtual void RemovePlan(CBrenmoDoc& plan) = 0;
  // The plan's title or modified mark changed.
  virtual void ShowTitle(CBrenmoDoc& plan) = 0;
  virtual IFileDialogSystem* FileDialogs() { return nullptr; }
  virtual FileDialogFolders* RememberedFolders() { return nullptr; }
  // The last plan closed: the status bar is reset.
  virtual void AfterLastPlanClosed() {}
  // The plan's window is the current one (the plan writes the status bar).
  virtual bool IsCurrentPlan(const CBrenmoDoc& /*plan*/) const { return true; }
};

class PlanDocumentList final : public IPlanDocumentShell, public IDocumentFrameHost, public IStatusBarOwner {
 public:
  PlanDocumentList(ApplicationContext& context, RecentFileList& recentFiles);
  ~PlanDocumentList() override;
  PlanDocumentList(const PlanDocumentList&) = delete;
  PlanDocumentList& operator=(const PlanDocumentList&) = delete;

  // Not owned; null: no windows.
  void SetWindows(IPlanWindows* windows) { windows_ = windows; }
  RecentFileList& RecentFiles() { return recentFiles_; }
  // The views each kind of stored view is made as in new plan windows.
  ViewFactory& ViewKinds() { return viewKinds_; }

  // A new, empty document joined to the program, holding its windows in the
  // view layer (the default sheets until a file gives others), and shown.
  CBrenmoDoc& Create();
  // The same, shown only by ShowWindows: a plan being read from its file is
  // not drawn half read (behind its password prompt, say).
  CBrenmoDoc& CreateUnshown();
  void ShowWindows(CBrenmoDoc& plan);
  // The document goes without questions (a failed open).
  void Discard(CBrenmoDoc& plan);
  // The user closes the plan: the close events and the save question first;
  // false when the plan stays open. A plan an import is still filling, or
  // a schedule check is reading, stays: both run event loops in which a
  // close may come.
  bool Close(CBrenmoDoc& plan);
  // Closes every plan, newest last; false as soon as one stays open.
  bool CloseAll();

  const std::vector<std::unique_ptr<CBrenmoDoc>>& Plans() const { return plans_; }
  bool Contains(const CBrenmoDoc* plan) const;
  bool IsAnyPlanRunningRiskAnalysis() const;
  // The plans an import is filling, from its new document to its end.
  void BeginImportOf(const CBrenmoDoc& plan) { beingImported_.push_back(&plan); }
  void EndImportOf(const CBrenmoDoc& plan);
  bool IsAnyPlanBeingImported() const { return !beingImported_.empty() || enterpriseImportRunning_; }
  // While an enterprise import runs no plan window closes.
  void SetEnterpriseImportRunning(bool running) { enterpriseImportRunning_ = running; }

  // IPlanDocumentShell.
  IFileDialogSystem* GetFileDialogSystem() override;
  FileDialogFolders* GetRememberedFolders() override;
  void AddToRecentFileList(const std::filesystem::path& path) override;
  bool IsQuietTemplateOpen() const override { return quietTemplateOpen_; }
  int NextUntitledNumber() override { return ++untitledCount_; }
  void AfterLastPlanClosed() override;
  bool IsAnyPlanOpen() const override { return !plans_.empty(); }

  // IDocumentFrameHost.
  void UpdateFrameTitle(CBrenmoDoc& plan) override;
  bool OwnsStatusBar(const CBrenmoDoc& plan) const override { return windows_ == nullptr || windows_->IsCurrentPlan(plan); }

  // While a template opens as a new plan.
  void SetQuietTemplateOpen(bool quiet) { quietTemplateOpen_ = quiet; }

 private:
  std::unique_ptr<CBrenmoDoc> Detach(CBrenmoDoc& plan);

  ApplicationContext& context_;
  RecentFileList& recentFiles_;
  IPlanWindows* windows_ = nullptr;
  ViewFactory viewKinds_;
  std::vector<std::unique_ptr<CBrenmoDoc>> plans_;
  std::vector<const CBrenmoDoc*> beingImported_;
  bool enterpriseImportRunning_ = false;
  int untitledCount_ = 0;
  bool quietTemplateOpen_ = false;
};

}  // namespace quel
