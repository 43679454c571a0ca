/*
 * Answers a page setup's requests by asking the plan view, its sheet or two supplied callbacks,
 * and draws one page's header and footer. Nothing is cached, so each request reflects the view's
 * state at that moment.
 */
#include "views/common/print/view_print_owner.h"

#include <utility>

#include "document/print/page_setup.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/view_base.h"
#include "views/common/view_print_grid.h"

namespace quel {

ViewPageSetupOwner::ViewPageSetupOwner(CViewBase& view, EntriesSource entries, KeySource key)
    : view_(view), entries_(std::move(entries)), key_(std::move(key)) {}

std::string ViewPageSetupOwner::PrintSortName() const {
  std::string name;
  view_.GetSortName(&name);
  return name;
}

std::string ViewPageSetupOwner::PrintFilterName() const {
  std::string name;
  view_.GetFilterName(&name);
  return name;
}

std::string ViewPageSetupOwner::PrintViewTitle() const {
  return view_.m_pSplitterView != nullptr ? view_.m_pSplitterView->m_strTitle : std::string{};
}

std::vector<PrintLegendEntry> ViewPageSetupOwner::PrintLegendEntries() const {
  // An unset source is not called and gives an empty legend.
  return entries_ ? entries_() : std::vector<PrintLegendEntry>{};
}

PertLegendKey ViewPageSetupOwner::PrintLegendKey() const { return key_ ? key_() : PertLegendKey{}; }

void DrawPrintHeaderFooter(ChartCanvas& canvas, CPageSetup& setup, const PrintPageGrid& grid, int page,
                           bool preview) {
  // The row index is not checked, so `page` must belong to `grid`; a band of height 0 is left
  // undrawn.
  const PrintDownRecord& row = grid.rows[static_cast<std::size_t>(grid.RowOfPage(page))];
  if (row.headerHeight != 0)
    setup.DrawHeader(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
  if (row.footerHeight != 0)
    setup.DrawFooter(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
}

}  // namespace quel
