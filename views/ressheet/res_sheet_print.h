#pragma once
// How the resource sheet is printed: its periods cut into page columns that
// each repeat the fixed columns, its resources into page rows of whole
// resource blocks, and each page drawn by the sheet's painter in print mode
// under its own timescale heading.
#include <memory>
#include <string>

#include "views/common/view_print_driver.h"
#include "views/resgraph/res_graph_print.h"

namespace quel {

class CViewResSheet;
class ResGraphSeriesCache;
class ViewPageSetupOwner;

class ResSheetPrintContent final : public IViewPrintContent {
 public:
  // Becomes the owner of the view's page setup (the sheet draws no legend).
  explicit ResSheetPrintContent(CViewResSheet& view);
  ~ResSheetPrintContent();

  CPageSetup& PrintSetup() override;
  LOGFONT PrintFontFace() const override;
  PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) override;
  PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) override;
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) override;

  // After a fit: the time axis (its label block is the fixed columns), the
  // scale in 0.1 mm per time unit, the heading and the lines of one
  // resource's block.
  const ResGraphPrintSpan& Span() const { return span_; }
  double PrintScale() const { return printScale_; }
  int HeadingHeight() const { return headingHeight_; }
  int LinePitch() const { return pitch_; }
  int LinesPerResource() const { return lines_; }
  // The rows' series of the printout: each computed once per run, however
  // many pages across show it.
  const ResGraphSeriesCache& PrintSeries() const { return *printSeries_; }

 private:
  CViewResSheet& view_;
  std::unique_ptr<ViewPageSetupOwner> owner_;
  std::unique_ptr<ResGraphSeriesCache> printSeries_;
  ResGraphPrintSpan span_;
  double printScale_ = 1.0;
  int headingHeight_ = 0;
  int pitch_ = 0;
  int lines_ = 1;
  // The scaled heights of the heading and the two timescale fonts.
  int columnHeadingHeight_ = 0;
  int minorHeight_ = 0;
  int majorHeight_ = 0;
};

}  // namespace quel
