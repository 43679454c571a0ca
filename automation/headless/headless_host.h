#pragma once
// The host port without a window: window states and visibility as plain
// values, the status text and wait pointer remembered, the modal flag and the
// start-up flag set by whoever drives it (tests, benchmarks, the headless
// server). Closing asks the event hub's BeforeClose and, unless a sink
// cancels, marks the host closed; a close asked during an event happens when
// the event ends. Plans are real documents without views, opened by the
// native loader and owned by the host; the last one opened or created is the
// active one.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/automation_host.h"
#include "automation/plans/plan_event_relay.h"
#include "core/app/application_events.h"
#include "core/application_context.h"

namespace quel {

class HeadlessHost final : public AutomationHost {
 public:
  // Uses `context` (its prompt, profile and program folder) as it is.
  explicit HeadlessHost(ApplicationContext& context);
  ~HeadlessHost() override;

  ApplicationContext& Context() override { return context_; }
  // The context's hub, where the plans' own events (a risk run's among
  // them) are raised, as in the program.
  ApplicationEventHub& EventHub() override { return context_.events; }

  int MainWindowState() const override { return windowState_; }
  void SetMainWindowState(int state) override { windowState_ = state; }
  bool IsMainWindowVisible() const override { return visible_; }
  void SetMainWindowVisible(bool visible) override { visible_ = visible; }
  void CloseMainWindow() override;
  void CloseMainWindowAfterEvent() override { closeAfterEvent_ = true; }
  void EventsEnded() override;
  std::int32_t MainWindowId() const override { return 0; }
  bool HasChildWindow() const override { return hasChild_; }
  int ChildWindowState() const override { return childState_; }
  void SetChildWindowState(int state) override { childState_ = state; }
  void SetStatusText(const std::string& text) override { statusText_ = text; }
  void SetWaitPointer(bool on) override { waitPointer_ = on; }
  bool IsModalFormShowing() const override { return modal_; }
  bool IsStartupComplete() const override { return context_.events.IsStartupComplete(); }
  void LockServer() override { ++locks_; }
  void UnlockServer() override { --locks_; }
  std::vector<CBrenmoDoc*> OpenPlanDocuments() const override;
  CBrenmoDoc* ActivePlanDocument() const override { return active_; }
  CBrenmoDoc* OpenPlanDocument(const std::string& path) override;
  void RunNewPlanCommand() override;
  void ClosePlanDocument(CBrenmoDoc& plan) override;

  // No clipboard: each picture copied is drawn on a recording canvas and
  // remembered by its size and the drawing commands it issued.
  struct PictureCopy {
    int width = 0;
    int height = 0;
    std::size_t commands = 0;
  };
  bool CopyPictureToClipboard(int width, int height, const std::function<void(ChartCanvas&)>& paint) override;
  const std::vector<PictureCopy>& PictureCopies() const { return pictureCopies_; }
  // The printer graph pages print on; none unless a test gives one.
  using PrinterOpener = std::function<std::unique_ptr<PrinterPort>(const CPageSetup&)>;
  void SetPrinterOpener(PrinterOpener opener) { printerOpener_ = std::move(opener); }
  std::unique_ptr<PrinterPort> OpenPrinter(const CPageSetup& setup) override {
    return printerOpener_ ? printerOpener_(setup) : nullptr;
  }
  // There is no analyzer window: the requests are counted.
  void ShowDistributionAnalyzer() override { ++analyzerShows_; }
  int AnalyzerShows() const { return analyzerShows_; }

  // Called with each plan the host makes, before it is opened or filled: a
  // test gives its plans the windows of the view layer here.
  void SetPlanPreparer(std::function<void(CBrenmoDoc&)> prepare) { prepare_ = std::move(prepare); }
  // Reads a file into the new plan in place of the native reading (a test
  // gives the program's importers here); false when it was not read.
  using PlanOpener = std::function<bool(CBrenmoDoc& plan, const std::string& path)>;
  void SetPlanOpener(PlanOpener opener) { opener_ = std::move(opener); }

  // The new-plan command leaves no plan active (as when it was cancelled).
  void SetNewPlanLeavesNoActivePlan(bool none) { newPlanLeavesNoActivePlan_ = none; }

  void SetModalFormShowing(bool modal) { modal_ = modal; }
  void SetHasChildWindow(bool child) { hasChild_ = child; }
  const std::string& StatusText() const { return statusText_; }
  bool WaitPointer() const { return waitPointer_; }
  bool Closed() const { return closed_; }
  int Locks() const { return locks_; }

 private:
  ApplicationContext& context_;
  int windowState_ = 0;
  bool visible_ = false;
  int childState_ = 0;
  bool hasChild_ = false;
  std::string statusText_;
  bool waitPointer_ = false;
  bool modal_ = false;
  bool closed_ = false;
  bool closeAfterEvent_ = false;
  int locks_ = 0;
  bool newPlanLeavesNoActivePlan_ = false;
  std::vector<PictureCopy> pictureCopies_;
  PrinterOpener printerOpener_;
  int analyzerShows_ = 0;
  std::function<void(CBrenmoDoc&)> prepare_;
  PlanOpener opener_;
  // It leaves the hub when it goes.
  PlanEventRelay relay_{*this};
  // Last: the plans go first, while the relay and the hub still stand.
  std::vector<std::unique_ptr<CBrenmoDoc>> plans_;
  CBrenmoDoc* active_ = nullptr;
};

}  // namespace quel
