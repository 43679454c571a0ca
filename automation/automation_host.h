#pragma once
// What the automation objects need of the program's shell: the main window
// and its active child window, the status bar and the wait pointer, the
// modal-form and start-up flags, the server lock, the application context
// (profile, prompt, folders, last error) and the event hub. The Qt program
// implements it; HeadlessHost serves tests, benchmarks and the headless
// server.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/printer_port.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ApplicationContext;
class ApplicationEventHub;
class ApplicationEventRelay;
class CBrenmoDoc;
class CPageSetup;
class ChartCanvas;

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;

  virtual ApplicationContext& Context() = 0;
  virtual ApplicationEventHub& EventHub() = 0;

  // Window states: 0 normal, 1 minimised, 2 maximised.
  virtual int MainWindowState() const = 0;
  virtual void SetMainWindowState(int state) = 0;
  virtual bool IsMainWindowVisible() const = 0;
  virtual void SetMainWindowVisible(bool visible) = 0;
  // Asks the main window to close through the program's close path (which
  // raises BeforeClose and may be cancelled).
  virtual void CloseMainWindow() = 0;
  // The same once the event being raised has ended (a sink's Close): the
  // program goes on with the event, then closes.
  virtual void CloseMainWindowAfterEvent() = 0;
  // Called when the outermost event passed to the Application objects ends.
  virtual void EventsEnded() {}
  virtual std::int32_t MainWindowId() const = 0;
  virtual bool HasChildWindow() const = 0;
  virtual int ChildWindowState() const = 0;
  virtual void SetChildWindowState(int state) = 0;

  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetWaitPointer(bool on) = 0;

  // Set while a modal window of the program disables the main window (not
  // during a risk analysis or a module command).
  virtual bool IsModalFormShowing() const = 0;
  virtual bool IsStartupComplete() const = 0;

  // The open plans, in the order they were opened or created.
  virtual std::vector<CBrenmoDoc*> OpenPlanDocuments() const { return {}; }
  // The plan of the active plan window; null when there is none.
  virtual CBrenmoDoc* ActivePlanDocument() const { return nullptr; }
  // The program's open of a plan file, with its open events; null when no
  // plan opened (the reason was shown or became the last error).
  virtual CBrenmoDoc* OpenPlanDocument(const std::string& /*path*/) { return nullptr; }
  // The program's new-plan command.
  virtual void RunNewPlanCommand() {}
  // Closes the plan and its windows at once: no close events, no question.
  virtual void ClosePlanDocument(CBrenmoDoc& /*plan*/) {}
  // The program's Run Risk Analysis on the plan with its stored options and
  // no dialog: the start events, the run with the program's progress window
  // and messages, the running flag cleared, then the after-analysis events
  // whether or not the run completed. True when it completed. Without a
  // window (automation/risk/automation_risk_run.cpp) the events go to the
  // event hub and the run shows no progress.
  virtual bool RunRiskAnalysis(CBrenmoDoc& plan);
  // Runs a script's writing of risk results into the plan's task fields
  // with the program's progress window and the main window disabled for
  // it; without a window the work runs as it is.
  virtual void WriteRiskResults(CBrenmoDoc& /*plan*/, const std::function<void()>& work) { work(); }

  // Asks for the plan's views to be redrawn once the current turn of the
  // shell's event loop ends, however many changes asked during it; false
  // when the shell has no loop to wait for (the caller redraws at once).
  virtual bool RefreshViewsWhenIdle(CBrenmoDoc& /*plan*/) { return false; }
  // A drawing of `width` x `height` pixels put on the program's clipboard
  // as a picture; headless nothing is copied (false).
  virtual bool CopyPictureToClipboard(int width, int height, const std::function<void(ChartCanvas&)>& paint);
  // A graph's page printed on the program's current printer: `picture`
  // draws the graph over the body it is given, between the page setup's
  // header and footer. False when nothing was printed (no printer, the job
  // given up or failed). The base prints on OpenPrinter's printer.
  virtual bool PrintGraphPage(CBrenmoDoc* plan, CPageSetup& setup,
                              const std::function<void(ChartCanvas&, const CanvasRect&)>& picture);
  // The printer a page setup prints on; null (the base) when there is none.
  virtual std::unique_ptr<PrinterPort> OpenPrinter(const CPageSetup& setup);
  // Opens the distribution analyzer window over the main window and
  // returns when the user closed it; without an active plan window, or
  // without windows at all (the base), nothing happens.
  virtual void ShowDistributionAnalyzer() {}

  // The server lock of the program's module.
  virtual void LockServer() = 0;
  virtual void UnlockServer() = 0;

  // The live Application objects and the listener that passes the events to
  // them, kept for them by the application.
  int m_nLiveApplications = 0;
  std::shared_ptr<ApplicationEventRelay> m_pApplicationEvents;
};

}  // namespace quel
