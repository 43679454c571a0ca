#include "document/print/page_miniature.h"

#include <algorithm>

#include "core/colour_ref.h"
#include "document/print/page_setup.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr ColourRef kButtonGrey = MakeRgb(128, 128, 128);
constexpr ColourRef kSheetGrey = MakeRgb(220, 220, 220);
constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr ColourRef kBodyBlue = MakeRgb(0, 20, 180);
constexpr std::uint8_t kBodyAlpha = 100;
constexpr int kMessageDrop = 100;

bool ShowsOnRow(const CHeaderFooter& block, int row, int rows) {
  return (row == 0 && block.showOn == CHeaderFooter::kFirstPage) ||
         (row == rows - 1 && block.showOn == CHeaderFooter::kLastPage) || block.showOn == CHeaderFooter::kAllPages;
}

}  // namespace

const PrinterPaper* PrinterPaperTable::Find(int code) const {
  const auto found = std::find_if(papers.begin(), papers.end(), [code](const PrinterPaper& p) { return p.code == code; });
  return found != papers.end() ? &*found : nullptr;
}

std::vector<int> PrinterPaperTable::Codes() const {
  std::vector<int> codes;
  codes.reserve(papers.size());
  for (const PrinterPaper& paper : papers) codes.push_back(paper.code);
  return codes;
}

bool PageSetupPrintsOnePage(int pageSetupKind) {
  return pageSetupKind >= kPageSetupDistributionGraph && pageSetupKind <= kPageSetupDistributionAnalyzer;
}

void PaintPageMiniature(ChartCanvas& canvas, const CanvasRect& button, CPageSetup& setup,
                        const PrinterPaperTable& papers) {
  canvas.SetPen(CanvasPen{});
  canvas.SetBrush(CanvasBrush::Solid(kButtonGrey));
  canvas.Rectangle(button);

  const PrinterPaper* paper = papers.Find(setup.paperSize);
  if (paper == nullptr || paper->width <= 0 || paper->height <= 0) return;
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  const int sheetWidth = portrait ? paper->width : paper->height;
  const int sheetHeight = portrait ? paper->height : paper->width;
  if (!CPageSetup::MarginsLeaveBody(sheetWidth, sheetHeight, setup.leftMargin, setup.rightMargin, setup.topMargin,
                                    setup.bottomMargin))
    return;
  const int printableWidth = sheetWidth - (setup.leftMargin + setup.rightMargin) * 10;
  const int printableHeight = sheetHeight - (setup.topMargin + setup.bottomMargin) * 10;

  int across = 1;
  int down = 1;
  std::string message;
  setup.CountPages(across, down, message);
  const bool onePage = PageSetupPrintsOnePage(setup.pageSetupKind);
  if (setup.scalingMode == CPageSetup::kFitPagesWide || setup.scalingMode == CPageSetup::kScalePercent)
    setup.pagesTall = CPageSetup::ClampFitPages(down);
  if (setup.scalingMode == CPageSetup::kFitPagesTall || setup.scalingMode == CPageSetup::kScalePercent)
    setup.pagesWide = CPageSetup::ClampFitPages(across);
  if (!message.empty()) {
    canvas.SetTextColour(kWhite);
    canvas.DrawText(button.Offset(0, kMessageDrop), message, kTextCentre | kTextWordBreak);
    return;
  }

  const int wide = onePage ? 1 : CPageSetup::ClampFitPages(setup.pagesWide);
  const int tall = onePage ? 1 : CPageSetup::ClampFitPages(setup.pagesTall);
  const double scale = std::min(static_cast<double>(button.Width()) / (static_cast<double>(wide) * sheetWidth),
                                static_cast<double>(button.Height()) / (static_cast<double>(tall) * sheetHeight));
  const int gap = static_cast<int>(sheetWidth * scale * 0.05);
  const int pageWidth = static_cast<int>(sheetWidth * scale - 2 * gap);
  const int pageHeight = static_cast<int>(sheetHeight * scale - 2 * gap);
  if (pageWidth <= 0 || pageHeight <= 0) return;
  const double rx = static_cast<double>(pageWidth) / sheetWidth;
  const double ry = static_cast<double>(pageHeight) / sheetHeight;
  const CanvasBrush body = CanvasBrush::Solid(kBodyBlue, kBodyAlpha);

  for (int row = 0; row < tall; ++row) {
    for (int column = 0; column < wide; ++column) {
      const int x = button.left + (gap + pageWidth) * column + gap;
      const int y = button.top + (gap + pageHeight) * row + gap;
      canvas.SetPen(CanvasPen{});
      canvas.SetBrush(CanvasBrush::Solid(kSheetGrey));
      canvas.Rectangle({x, y, x + pageWidth, y + pageHeight});
      const int bx = x + static_cast<int>(setup.leftMargin * rx * 10);
      const int by = y + static_cast<int>(setup.topMargin * ry * 10);
      canvas.FillRect({bx, by, x + pageWidth - static_cast<int>(rx * setup.rightMargin * 10),
                       y + pageHeight - static_cast<int>(ry * setup.bottomMargin * 10)},
                      CanvasBrush::Solid(kWhite));
      const int bx2 = bx + static_cast<int>(rx * printableWidth);
      const int by2 = by + static_cast<int>(ry * printableHeight);
      canvas.FillRect({bx, by, bx2 + 1, by2 + 1}, body);
      if (ShowsOnRow(setup.header, row, tall))
        canvas.FillRect({bx, by, bx2 + 1, by + static_cast<int>(setup.header.blockHeight * ry) + 1}, body);
      if (ShowsOnRow(setup.footer, row, tall))
        canvas.FillRect(
            {bx, by + static_cast<int>((printableHeight - setup.footer.blockHeight) * ry), bx2 + 1, by2 + 1}, body);
    }
  }
  canvas.SetPen(CanvasPen{});
}

}  // namespace quel
