/*
 * Links the sheet to the shared print driver through one print content object, created on first
 * use and then used for both counting and printing pages.
 */
#include <memory>
#include <string>

#include "views/common/view_print_driver.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

ResSheetPrintContent* CViewResSheet::PrintContent() {
  if (GetDocument() == nullptr) return nullptr;
  if (printContent_ == nullptr) printContent_ = std::make_unique<ResSheetPrintContent>(*this);
  return printContent_.get();
}

bool CViewResSheet::CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) {
  ResSheetPrintContent* content = PrintContent();
  // A setup without a time range, or a view without a document, gets the page count of a default
  // CPageSetup instead.
  if (content == nullptr || dynamic_cast<CPageSetupTimeRange*>(&setup) == nullptr)
    return CPageSetup().CountPages(pagesAcross, pagesDown, message);
  return quel::CountPrintPages(*content, setup, pagesAcross, pagesDown, message);
}

bool CViewResSheet::PrintDirect() {
  ResSheetPrintContent* content = PrintContent();
  return content != nullptr && PrintViewWithProgramPrinter(*content, *this);
}

}  // namespace quel
