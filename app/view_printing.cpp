#include "app/view_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/common/ui/print_job_window.h"
#include "views/common/ui/print_preview_window.h"
#include "views/common/view_print_driver.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/res_graph_print.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/view_res_sheet.h"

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

// The program's own PDF printer: A4 in the page setup's orientation.
std::unique_ptr<QPrinter> PdfPrinterFor(const CPageSetup& setup) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kFileResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(OrientationOf(setup));
  return printer;
}

std::unique_ptr<QPrinter> ProgramPrinterFor(const CPageSetup& setup) {
  std::unique_ptr<QPrinter> printer = DefaultPrinterFor(setup);
  return printer != nullptr ? std::move(printer) : PdfPrinterFor(setup);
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
  std::unique_ptr<QPrinter> printer = ProgramPrinterFor(setup);
  QtPrinterPort port(*printer);
  surface = PrintSurfaceOf(port.Page(), PrintMeasurer());
  return true;
}

}  // namespace

void InstallViewPrinting(std::function<QWidget*()> frame) {
  ProgramPrintServices services;
  services.openPrinter = OpenPrinter;
  services.surface = SurfaceFor;
  services.measurer = &PrintMeasurer();
  services.chooseOutputFile = [frame](const CPageSetup&, std::string& outputFile) {
    if (!QPrinterInfo::defaultPrinter().isNull()) return true;
    // The PDF printer on "FILE:" asks where its document goes.
    return AskPdfOutputFile(frame ? frame() : nullptr, outputFile);
  };
  services.openJobWindow = [frame]() -> std::unique_ptr<IPrintJobWindow> {
    return std::make_unique<PrintJobWindow>(frame ? frame() : nullptr);
  };
  SetProgramPrintServices(std::move(services));
}

bool ViewPrints(const CViewBase* view) {
  return dynamic_cast<const CViewPERT*>(view) != nullptr || dynamic_cast<const CViewResGraph*>(view) != nullptr ||
         dynamic_cast<const CViewResSheet*>(view) != nullptr;
}

IViewPrintContent* ViewPrintContent(CViewBase* view) {
  if (auto* pert = dynamic_cast<CViewPERT*>(view)) return pert->PrintContent();
  if (auto* graph = dynamic_cast<CViewResGraph*>(view)) return graph->PrintContent();
  if (auto* sheet = dynamic_cast<CViewResSheet*>(view)) return sheet->PrintContent();
  return nullptr;
}

void ShowPrintPreview(CViewBase& view, QWidget* parent) {
  IViewPrintContent* content = ViewPrintContent(&view);
  if (content == nullptr) return;
  CBrenmoDoc* document = view.GetDocument();
  IPrompt* prompt = document != nullptr ? &document->Context().Prompt() : nullptr;
  PrintPreviewWindow window(*content, ProgramPrinterFor(content->PrintSetup()), PrintMeasurer(), prompt, parent);
  if (!window.Started()) return;
  window.exec();
  if (window.PrintRequested()) view.PrintDirect();
}

}  // namespace quel
