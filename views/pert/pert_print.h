#pragma once
// How the PERT chart is printed: its layout columns cut into page columns
// by the chart font's character width, its layout rows into page rows by
// the line height, and each page drawn by the chart's painter in print
// mode from the page's first column and row.
#include <string>

#include "document/print/page_setup.h"
#include "views/common/view_print_driver.h"
#include "views/pert/pert_painter.h"

namespace quel {

class CBrenmoDoc;
class PertLayout;
struct PertSettings;

class PertPrintContent final : public IViewPrintContent {
 public:
  // All must outlive the content; the layout must be current when printing.
  PertPrintContent(const CBrenmoDoc& document, const PertLayout& layout, const PertSettings& settings,
                   CPageSetup& pageSetup);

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
};

}  // namespace quel
