#include <memory>

#include "views/common/view_print_driver.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

ResSheetPrintContent* CViewResSheet::PrintContent() {
  if (GetDocument() == nullptr) return nullptr;
  if (printContent_ == nullptr) printContent_ = std::make_unique<ResSheetPrintContent>(*this);
  return printContent_.get();
}

bool CViewResSheet::PrintDirect() {
  ResSheetPrintContent* content = PrintContent();
  return content != nullptr && PrintViewWithProgramPrinter(*content, *this);
}

}  // namespace quel
