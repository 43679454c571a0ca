/*
 * Joins the Gantt view to the shared print functions. Printing and page counting both take their
 * content from PrintContent, which builds it on first use, keeps it in the view and gives null
 * without a document.
 */
#include <memory>
#include <string>

#include "views/barchart/document_cell_plan.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_print_driver.h"

namespace quel {

BarchartPrintContent* CViewBarchart::PrintContent() {
  if (GetDocument() == nullptr) return nullptr;
  if (printContent_ == nullptr) printContent_ = std::make_unique<BarchartPrintContent>(*this);
  return printContent_.get();
}

const FreeTextTasks* CViewBarchart::FreeTextPlan() const { return cellPlan_.get(); }

bool CViewBarchart::PrintDirect() {
  BarchartPrintContent* content = PrintContent();
  return content != nullptr && PrintViewWithProgramPrinter(*content, *this);
}

bool CViewBarchart::CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) {
  BarchartPrintContent* content = PrintContent();
  if (content == nullptr || dynamic_cast<CPageSetupBarchart*>(&setup) == nullptr)
    return CPageSetup().CountPages(pagesAcross, pagesDown, message);
  // The qualifier is needed: inside the member, the plain name would find the member itself.
  return quel::CountPrintPages(*content, setup, pagesAcross, pagesDown, message);
}

}  // namespace quel
