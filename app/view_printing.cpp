#include "app/view_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <string>

#include "document/print/page_setup.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/common/view_print_driver.h"

namespace quel {

namespace {

constexpr int kFileResolution = 600;

QPageLayout::Orientation OrientationOf(const CPageSetup& setup) {
  return setup.orientation == CPageSetup::kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// The default printer set up for the page setup; none without a printer.
std::unique_ptr<QPrinter> DefaultPrinterFor(const CPageSetup& setup) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setPageOrientation(OrientationOf(setup));
  return printer;
}

std::unique_ptr<PrinterPort> OpenPrinter(const CPageSetup& setup, const std::string& outputFile) {
  if (!outputFile.empty())
    return MakePdfPrinter(outputFile, kFileResolution, setup.orientation != CPageSetup::kPortrait);
  std::unique_ptr<QPrinter> printer = DefaultPrinterFor(setup);
  if (printer == nullptr) return nullptr;
  return std::make_unique<QtPrinterPort>(std::move(printer));
}

const QtTextMeasurer& PrintMeasurer() {
  static const QtTextMeasurer measurer;
  return measurer;
}

bool SurfaceFor(const CPageSetup& setup, PrintSurface& surface) {
  std::unique_ptr<QPrinter> printer = DefaultPrinterFor(setup);
  if (printer == nullptr) return false;
  QtPrinterPort port(*printer);
  surface = PrintSurfaceOf(port.Page(), PrintMeasurer());
  return true;
}

}  // namespace

void InstallViewPrinting() {
  ProgramPrintServices services;
  services.openPrinter = OpenPrinter;
  services.surface = SurfaceFor;
  services.measurer = &PrintMeasurer();
  SetProgramPrintServices(std::move(services));
}

}  // namespace quel
