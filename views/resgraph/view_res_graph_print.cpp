/*
 * Gives the resource graph view its printing. One content object, built on first use and kept by
 * the view, serves both the direct print and the page count. Without a document there is no
 * content: printing returns false, the date range stays 0 to 0 and the page count comes from a
 * default page setup.
 */
#include <memory>
#include <vector>

#include "model/sorting/task_list.h"
#include "views/common/view_print_driver.h"
#include "views/resgraph/res_graph_print.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

ResGraphPrintContent* CViewResGraph::PrintContent() {
  if (GetDocument() == nullptr) return nullptr;
  if (printContent_ == nullptr) printContent_ = std::make_unique<ResGraphPrintContent>(*this);
  return printContent_.get();
}

bool CViewResGraph::PrintDirect() {
  ResGraphPrintContent* content = PrintContent();
  return content != nullptr && PrintViewWithProgramPrinter(*content, *this);
}

void CViewResGraph::GetPrintDateRange(int& first, int& last) {
  first = 0;
  last = 0;
  if (GetDocument() == nullptr) return;
  std::vector<int> visible;
  if (CTaskList* list = GetTaskList()) {
    // The smaller count bounds the loop, so GetTaskAt is not asked for a row beyond either one.
    for (int row = 0; row < std::min(list->GetVisibleCount(), list->GetCount()); ++row)
      visible.push_back(list->GetTaskAt(row));
  }
  const ResGraphPrintRange range = GetResGraphPrintDateRange(*GetDocument(), settings_, pageSetup_, visible);
  first = range.first;
  last = range.last;
}

bool CViewResGraph::CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) {
  ResGraphPrintContent* content = PrintContent();
  if (content == nullptr || dynamic_cast<CPageSetupTimeRange*>(&setup) == nullptr)
    return CPageSetup().CountPages(pagesAcross, pagesDown, message);
  return quel::CountPrintPages(*content, setup, pagesAcross, pagesDown, message);
}

}  // namespace quel
