#pragma once
// A plan view as the owner its page setup asks for the view tokens (its
// sort, filter and sheet title) and for its legend's entries.
#include <functional>
#include <string>
#include <vector>

#include "document/print/page_setup_owner.h"

namespace quel {

class CViewBase;
struct PrintPageGrid;
class CPageSetup;
class ChartCanvas;

class ViewPageSetupOwner final : public IPageSetupOwner {
 public:
  using EntriesSource = std::function<std::vector<PrintLegendEntry>()>;
  using KeySource = std::function<PertLegendKey()>;
  // `view` must outlive the owner; the sources give the legend.
  ViewPageSetupOwner(CViewBase& view, EntriesSource entries, KeySource key = {});

  std::string PrintSortName() const override;
  std::string PrintFilterName() const override;
  std::string PrintViewTitle() const override;
  std::vector<PrintLegendEntry> PrintLegendEntries() const override;
  PertLegendKey PrintLegendKey() const override;

 private:
  CViewBase& view_;
  EntriesSource entries_;
  KeySource key_;
};

// The header and footer of page `page` where its page row carries them,
// with the canvas origin at the page's top left margin corner.
void DrawPrintHeaderFooter(ChartCanvas& canvas, CPageSetup& setup, const PrintPageGrid& grid, int page,
                           bool preview);

}  // namespace quel
