/*
 * Checks for a printer, then asks the program's print service for a surface; `width` and `height`
 * are written only on success and otherwise stay unchanged.
 */
#include "app/graphs/graph_printer_page.h"

#include "app/brenmo_app.h"
#include "core/app/default_printer.h"
#include "views/common/view_print_driver.h"

namespace quel {

bool GraphPrinterPage(CBrenmoApp& app, const CPageSetup& setup, int& width, int& height) {
  if (!CheckPrinterInstalled(app.Context())) return false;
  const ProgramPrintServices& print = GetProgramPrintServices();
  PrintSurface surface;
  if (!print.surface || !print.surface(setup, surface)) return false;
  width = surface.pageWidth;
  height = surface.pageHeight;
  return true;
}

}  // namespace quel
