// What the host port does for the graph objects where the shell adds
// nothing: no clipboard, and printing on the printer OpenPrinter gives.
#include <string>

#include "automation/automation_host.h"
#include "core/application_context.h"
#include "document/print/print_graph_window.h"

namespace quel {

bool AutomationHost::CopyPictureToClipboard(int, int, const std::function<void(ChartCanvas&)>&) { return false; }

std::unique_ptr<PrinterPort> AutomationHost::OpenPrinter(const CPageSetup&) { return nullptr; }

bool AutomationHost::PrintGraphPage(CBrenmoDoc* plan, CPageSetup& setup,
                                    const std::function<void(ChartCanvas&, const CanvasRect&)>& picture) {
  const std::unique_ptr<PrinterPort> printer = OpenPrinter(setup);
  if (printer == nullptr) return false;
  std::string error;
  if (PrintGraphWindow(plan, setup, picture, *printer, error)) return true;
  Context().m_strLastError = error;
  return false;
}

}  // namespace quel
