#pragma once
// The print flow: the user moves between the Print dialog, the Page Setup
// dialog and the print preview, and a Cancel in the dialog the flow began
// with puts back every change made on the way. The dialogs themselves sit
// behind a port, so the flow runs headless under scripted results.

namespace quel {

class CPageSetup;
struct PrintOptions;

// Steps of the flow, and what a dialog ends with: OK, Cancel, or the step to
// move to.
enum PrintFlowStep : int {
  kPrintFlowOk = 1,
  kPrintFlowCancel = 2,
  kPrintFlowPrintDialog = 100,
  kPrintFlowPageSetupDialog = 101,
  kPrintFlowPreview = 102,
};

class IPrintFlowDialogs {
 public:
  // The Print dialog on the options and page setup; one of the steps.
  virtual int RunPrintDialog(CPageSetup& setup, PrintOptions& options) = 0;
  // The Page Setup dialog; one of the steps.
  virtual int RunPageSetupDialog(CPageSetup& setup) = 0;
  // Whether a view prints at the end of the flow.
  virtual bool HasView() const = 0;
  // Whether a printer is installed; tells the user when none is.
  virtual bool CheckPrinterInstalled() = 0;
  // The view's print preview, and its printout (false when it failed).
  virtual void PrintPreview() = 0;
  virtual bool PrintDirect() = 0;

 protected:
  ~IPrintFlowDialogs() = default;
};

// Runs the flow from `mode` (a dialog or the preview step): 0 when the
// preview started or there is no printer, 1 accepted (printed, or the page
// setup accepted), 2 cancelled or printing failed. `copies` starts at 1. A
// dialog result outside the steps ends the flow as a Cancel.
int RunPageSetup(int mode, CPageSetup& setup, PrintOptions& options, IPrintFlowDialogs& dialogs);

}  // namespace quel
