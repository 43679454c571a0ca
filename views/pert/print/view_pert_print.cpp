/*
 * Connects the PERT view to printing and page counting through one print content, built on first
 * use and then kept.
 */
#include <memory>

#include "views/common/view_print_driver.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/view_pert.h"

namespace quel {

PertPrintContent* CViewPERT::PrintContent() {
  if (GetDocument() == nullptr) return nullptr;
  // Pages are cut from the layout, so it is renewed on every request, not just the first.
  if (layoutDirty_) LayoutNetwork(false);
  if (printContent_ == nullptr) {
    printContent_ = std::make_unique<PertPrintContent>(*GetDocument(), state_.layout, settings_, pageSetup_);
    printContent_->SetOwnerView(*this, lastPaint_);
  }
  return printContent_.get();
}

bool CViewPERT::PrintDirect() {
  PertPrintContent* content = PrintContent();
  return content != nullptr && PrintViewWithProgramPrinter(*content, *this);
}

bool CViewPERT::CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) {
  PertPrintContent* content = PrintContent();
  if (content == nullptr) return CPageSetup().CountPages(pagesAcross, pagesDown, message);
  // The qualifier is needed: the member of the same name hides the free function.
  return quel::CountPrintPages(*content, setup, pagesAcross, pagesDown, message);
}

}  // namespace quel
