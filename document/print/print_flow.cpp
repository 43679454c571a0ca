#include "document/print/print_flow.h"

#include <memory>

#include "document/print/page_setup.h"
#include "document/print/print_options.h"

namespace quel {

int RunPageSetup(int mode, CPageSetup& setup, PrintOptions& options, IPrintFlowDialogs& dialogs) {
  options.copies = 1;
  const PrintOptions keptOptions = options;
  std::unique_ptr<CPageSetup> backup = setup.Clone();
  int returnTo = 0;
  for (;;) {
    int current = mode;
    int result = kPrintFlowCancel;
    switch (mode) {
      case kPrintFlowPrintDialog:
        result = dialogs.RunPrintDialog(setup, options);
        break;
      case kPrintFlowPageSetupDialog: {
        // The dialog's own Cancel puts back what it changed, wherever the
        // flow goes next.
        std::unique_ptr<CPageSetup> before = setup.Clone();
        result = dialogs.RunPageSetupDialog(setup);
        if (result == kPrintFlowCancel) setup.CopyAll(*before);
        break;
      }
      case kPrintFlowPreview:
        if (dialogs.CheckPrinterInstalled() && dialogs.HasView()) dialogs.PrintPreview();
        return 0;
      default:
        current = 0;
        break;
    }
    const bool step = result == kPrintFlowPrintDialog || result == kPrintFlowPageSetupDialog ||
                      result == kPrintFlowPreview;
    if (step && current != 0) {
      returnTo = current;
      mode = result;
      continue;
    }
    if (result == kPrintFlowOk && current == kPrintFlowPrintDialog) {
      if (dialogs.HasView() && !dialogs.PrintDirect()) return kPrintFlowCancel;
      return kPrintFlowOk;
    }
    if ((result == kPrintFlowOk || result == kPrintFlowCancel) && current != 0 && returnTo != 0) {
      mode = returnTo;
      returnTo = 0;
      continue;
    }
    if (result == kPrintFlowOk && current != 0) return kPrintFlowOk;
    // A Cancel in the dialog the flow began with, or a result no dialog
    // gives: undo every change of the flow.
    options = keptOptions;
    setup.CopyAll(*backup);
    return kPrintFlowCancel;
  }
}

}  // namespace quel
