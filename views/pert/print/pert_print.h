#pragma once
// How the PERT chart is printed: its layout columns cut into page columns
// by the chart font's character width, its layout rows into page rows by
// the line height, and each page drawn by the chart's painter in print
// mode from the page's first column and row.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_legend.h"
#include "views/common/view_print_driver.h"
#include "views/pert/pert_painter.h"

namespace quel {

class CBrenmoDoc;
class CViewBase;
class PertLayout;
class ViewPageSetupOwner;
struct PertSettings;

// The legend entries of the styles used, in style order: boxes as
// rectangles, links (styles 21-24) as lines.
std::vector<PrintLegendEntry> PertLegendEntries(const PertSettings& settings,
                                                const std::array<bool, kPertStyleUsedCount>& used);
// The key box: the box layout of the contents kind with field names.
PertLegendKey PertLegendKeyBox(const CBrenmoDoc& document, const PertSettings& settings);

class PertPrintContent final : public IViewPrintContent {
 public:
  // All must outlive the content; the layout must be current when printing.
  PertPrintContent(const CBrenmoDoc& document, const PertLayout& layout, const PertSettings& settings,
                   CPageSetup& pageSetup);
  ~PertPrintContent();
  // The view the page setup asks for its tokens and legend; its screen
  // paint's styles count with those the printed pages used.
  void SetOwnerView(CViewBase& view, const PertPaintResult& lastPaint);

  CPageSetup& PrintSetup() override { return pageSetup_; }
  LOGFONT PrintFontFace() const override;
  PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) override;
  PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) override;
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) override;

 private:
  const CBrenmoDoc& document_;
  const PertLayout& layout_;
  const PertSettings& settings_;
  CPageSetup& pageSetup_;
  PertPaintBuffers buffers_;
  std::unique_ptr<ViewPageSetupOwner> owner_;
  std::array<bool, kPertStyleUsedCount> printedStyles_{};
};

}  // namespace quel
