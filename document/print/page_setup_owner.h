#pragma once
// What a page setup asks the view that prints with it: the texts of the
// view tokens and what its legend shows. Views implement it; the page
// setup holds only this interface.
#include <string>
#include <vector>

#include "document/print/print_legend.h"

namespace quel {

class IPageSetupOwner {
 public:
  // "{sortName}", "{filterName}" and "{view}".
  virtual std::string PrintSortName() const = 0;
  virtual std::string PrintFilterName() const = 0;
  virtual std::string PrintViewTitle() const = 0;
  // The legend entries of the styles the view's last paint used.
  virtual std::vector<PrintLegendEntry> PrintLegendEntries() const = 0;
  // The PERT legend's key box; none for other views.
  virtual PertLegendKey PrintLegendKey() const { return {}; }

 protected:
  ~IPageSetupOwner() = default;
};

}  // namespace quel
