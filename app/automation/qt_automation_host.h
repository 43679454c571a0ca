#pragma once
// The automation host port in the program: the main window, its plan
// windows, status bar and wait pointer through Qt; the modal-form flag from
// the application's modal window; server locks through the module.
#include <functional>
#include <memory>
#include <vector>

#include "automation/automation_host.h"
#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoApp;
class CBrenmoModule;
class CMainFrame;

class QtAutomationHost final : public AutomationHost {
 public:
  QtAutomationHost(ApplicationContext& context, CBrenmoModule& module, std::function<CMainFrame*()> frame,
                   std::function<void(bool)> waitPointer)
      : context_(context), module_(module), frame_(std::move(frame)), waitPointer_(std::move(waitPointer)) {}

  ApplicationContext& Context() override { return context_; }
  ApplicationEventHub& EventHub() override;
  int MainWindowState() const override;
  void SetMainWindowState(int state) override;
  bool IsMainWindowVisible() const override;
  void SetMainWindowVisible(bool visible) override;
  void CloseMainWindow() override;
  void CloseMainWindowAfterEvent() override;
  std::int32_t MainWindowId() const override;
  bool HasChildWindow() const override;
  int ChildWindowState() const override;
  void SetChildWindowState(int state) override;
  void SetStatusText(const std::string& text) override;
  void SetWaitPointer(bool on) override { waitPointer_(on); }
  bool IsModalFormShowing() const override;
  bool IsStartupComplete() const override;
  void LockServer() override;
  void UnlockServer() override;
  std::vector<CBrenmoDoc*> OpenPlanDocuments() const override;
  CBrenmoDoc* ActivePlanDocument() const override;
  CBrenmoDoc* OpenPlanDocument(const std::string& path) override;
  void RunNewPlanCommand() override;
  void ClosePlanDocument(CBrenmoDoc& plan) override;
  // The program's run, with its progress window.
  bool RunRiskAnalysis(CBrenmoDoc& plan) override;
  // Once per turn of the event loop for all plans that asked.
  bool RefreshViewsWhenIdle(CBrenmoDoc& plan) override;
  void WriteRiskResults(CBrenmoDoc& plan, const std::function<void()>& work) override;
  // Graph services (qt_automation_graphs.cpp).
  bool CopyPictureToClipboard(int width, int height, const std::function<void(ChartCanvas&)>& paint) override;
  bool PrintGraphPage(CBrenmoDoc* plan, CPageSetup& setup,
                      const std::function<void(ChartCanvas&, const CanvasRect&)>& picture) override;
  std::unique_ptr<PrinterPort> OpenPrinter(const CPageSetup& setup) override;
  void ShowDistributionAnalyzer() override;

  // The application whose plans automation reaches; null: none.
  void SetApplication(CBrenmoApp* app) { app_ = app; }

 private:
  ApplicationContext& context_;
  CBrenmoModule& module_;
  std::function<CMainFrame*()> frame_;
  std::function<void(bool)> waitPointer_;
  CBrenmoApp* app_ = nullptr;
  void RefreshWaitingViews();
  // The plans whose views wait for the end of the turn, each once; a plan
  // closed meanwhile answers null.
  std::vector<PlanDocumentRef> waitingRefresh_;
  // Lets a refresh posted before the host went find it gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quel
