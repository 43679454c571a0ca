// The host port's graph services in the program: pictures on the desktop's
// clipboard, graph pages on the program's printer, and the distribution
// analyzer window.
#include <string>

#include "app/automation/qt_automation_host.h"
#include "app/brenmo_app.h"
#include "app/distribution_graph_command.h"
#include "app/main_frame.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "platform/ui/qt_clipboard.h"
#include "views/common/ui/graph_preview_dialog.h"
#include "views/common/view_print_driver.h"

namespace quel {

bool QtAutomationHost::CopyPictureToClipboard(int width, int height,
                                              const std::function<void(ChartCanvas&)>& paint) {
  GraphPictureSource source;
  source.width = width;
  source.height = height;
  source.paint = paint;
  CopyGraphPicture(ApplicationClipboard(), source);
  return true;
}

bool QtAutomationHost::PrintGraphPage(CBrenmoDoc* plan, CPageSetup& setup,
                                      const std::function<void(ChartCanvas&, const CanvasRect&)>& picture) {
  // With the program on the screen the print goes as from the graph
  // window: the PDF printer, when there is no other, asks for its file.
  CMainFrame* frame = frame_();
  if (frame != nullptr && frame->isVisible()) return PrintGraphWindowOnProgramPrinter(plan, setup, picture, frame);
  return AutomationHost::PrintGraphPage(plan, setup, picture);
}

std::unique_ptr<PrinterPort> QtAutomationHost::OpenPrinter(const CPageSetup& setup) {
  // Without the program on the screen nobody answers where the PDF
  // printer's file goes: only a printer of the system prints.
  const ProgramPrintServices& print = GetProgramPrintServices();
  return print.openPrinter ? print.openPrinter(setup, {}) : nullptr;
}

void QtAutomationHost::ShowDistributionAnalyzer() {
  if (app_ != nullptr) OpenDistributionAnalyzer(*app_, frame_());
}

}  // namespace quel
