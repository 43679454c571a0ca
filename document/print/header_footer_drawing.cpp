#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_cell_cache.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "platform/richtext/our_rich_edit_ctrl.h"
#include "platform/richtext/rich_text_rtf.h"

namespace quel {

namespace {

constexpr int kTenthsPerMillimetre = 10;
constexpr int kCellInset = 5;
constexpr double kPrintHeightPerPoint = 3.52778;
// The cache of cell texts is dropped when it holds more than this.
constexpr std::size_t kMaxCachedCells = 256;

int PointsToTenths(int points) { return static_cast<int>(points * kPrintHeightPerPoint); }

// Sizes from '#'-joined weights over `total`, in integer arithmetic.
std::vector<int> GridSizes(const std::string& weights, int count, int total) {
  const std::vector<int> parts = ReadGridWeights(weights, count);
  long long sum = 0;
  for (const int part : parts) sum += part;
  std::vector<int> sizes(parts.size(), 0);
  if (sum <= 0) return sizes;
  for (std::size_t i = 0; i < parts.size(); ++i) sizes[i] = static_cast<int>(parts[i] * static_cast<long long>(total) / sum);
  return sizes;
}

LOGFONT RunFont(const RichCharFormat& format) {
  LOGFONT font;
  CreateSimpleFont(font, PointsToTenths(format.height / COurRichEditCtrl::kTwipsPerPoint), format.Has(kRichBold),
                   format.Has(kRichItalic), format.Has(kRichUnderline), false, format.face);
  return font;
}

struct MeasuredRun {
  const RichRun* run;
  LOGFONT font;
  int width;
  int ascent;
};

void DrawRichTextLines(ChartCanvas& canvas, const CanvasRect& rect, const RichText& text) {
  const TextMeasurer& measurer = canvas.Measurer();
  LOGFONT margin;
  CreateSimpleFont(margin, PointsToTenths(8), false, false, false, false, "Arial");
  const int m = measurer.TextWidth(margin, "0");
  const FontMetrics emptyLine = measurer.Metrics(RunFont(text.DefaultFormat()));

  int y = rect.top;
  int previousDescent = 0;
  std::vector<MeasuredRun> measured;
  for (const RichLine& line : text.Lines()) {
    y += previousDescent;
    measured.clear();
    int total = 0;
    int ascent = line.runs.empty() ? emptyLine.ascent : 0;
    int descent = line.runs.empty() ? emptyLine.descent : 0;
    for (const RichRun& run : line.runs) {
      const LOGFONT font = RunFont(run.format);
      const FontMetrics metrics = measurer.Metrics(font);
      const int width = measurer.TextWidth(font, run.text);
      measured.push_back({&run, font, width, metrics.ascent});
      total += width;
      ascent = std::max(ascent, metrics.ascent);
      descent = std::max(descent, metrics.descent);
    }
    const int baseline = y + ascent + 2;
    int x = rect.left + m;
    if (line.alignment == RichAlignment::right) x = rect.right - total - m;
    if (line.alignment == RichAlignment::centre) x = rect.left + rect.Width() / 2 - total / 2;
    for (const MeasuredRun& run : measured) {
      canvas.SetFont(run.font);
      canvas.SetTextColour(run.run->format.Has(kRichAutoColour) ? 0 : run.run->format.colour);
      const int top = baseline - run.ascent;
      canvas.DrawText({x, top, x + run.width, top + ascent + descent + 2}, run.run->text,
                      kTextLeft | kTextTop | kTextSingleLine | kTextNoClip);
      x += run.width;
    }
    y = baseline;
    previousDescent = descent;
    if (y > rect.bottom) break;  // the rest is clipped away
  }
}

}  // namespace

void CPageSetup::DrawHeader(ChartCanvas& canvas, int pageWidth, int /*pageHeight*/, int page, int pageCount,
                            bool preview, int yOrigin) {
  DrawBlock(canvas, header, pageWidth - kTenthsPerMillimetre * (leftMargin + rightMargin), page, pageCount, preview,
            yOrigin);
}

void CPageSetup::DrawFooter(ChartCanvas& canvas, int pageWidth, int pageHeight, int page, int pageCount,
                            bool preview, int yOrigin) {
  // The block ends at the bottom margin, whichever rows the body took.
  const int top = pageHeight - footer.blockHeight - kTenthsPerMillimetre * (topMargin + bottomMargin);
  DrawBlock(canvas, footer, pageWidth - kTenthsPerMillimetre * (leftMargin + rightMargin), page, pageCount, preview,
            yOrigin + top);
}

void CPageSetup::DrawBlock(ChartCanvas& canvas, const CHeaderFooter& block, int bodyWidth, int page, int pageCount,
                           bool preview, int yOrigin) {
  const int rows = block.rowCount;
  const int columns = block.columnCount;
  if (rows <= 0 || columns <= 0 || static_cast<int>(block.cells.size()) < rows * columns) return;
  const std::vector<int> widths = GridSizes(block.columnWidths, columns, bodyWidth);
  const std::vector<int> heights = GridSizes(block.rowHeights, rows, block.blockHeight);

  // The last column and row each owner cell's merge reaches.
  struct Span {
    int lastColumn = -1;
    int lastRow = -1;
  };
  std::vector<Span> spans(static_cast<std::size_t>(rows * columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const CHeaderFooterCell& cell = block.Cell(r, c);
      if (!cell.IsMerged() || cell.mergeRow >= rows || cell.mergeColumn >= columns) continue;
      Span& span = spans[static_cast<std::size_t>(cell.mergeRow * columns + cell.mergeColumn)];
      span.lastColumn = std::max(span.lastColumn, c);
      span.lastRow = std::max(span.lastRow, r);
    }

  canvas.SaveState();
  int y = 0;
  for (int r = 0; r < rows; ++r) {
    int x = 0;
    for (int c = 0; c < columns; ++c) {
      const CHeaderFooterCell& cell = block.Cell(r, c);
      if (cell.mergeRow < 0 && cell.mergeColumn < 0) {
        const Span& span = spans[static_cast<std::size_t>(r * columns + c)];
        CanvasRect rect{x, y, x + widths[static_cast<std::size_t>(c)], y + heights[static_cast<std::size_t>(r)]};
        if (span.lastColumn > 0 || span.lastRow > 0) {
          rect.right = x;
          for (int k = c; k <= std::max(span.lastColumn, c); ++k) rect.right += widths[static_cast<std::size_t>(k)];
          rect.bottom = y;
          for (int k = r; k <= std::max(span.lastRow, r); ++k) rect.bottom += heights[static_cast<std::size_t>(k)];
        }
        rect.top += yOrigin;
        rect.bottom += yOrigin;
        DrawCell(canvas, rect, cell, page, pageCount, preview);
        // Borders go over the content, on the cell's own edges.
        canvas.SetPen({});
        if (cell.borderTop != 0) {
          canvas.MoveTo({rect.left, rect.top});
          canvas.LineTo({rect.right, rect.top});
        }
        if (cell.borderBottom != 0) {
          canvas.MoveTo({rect.left, rect.bottom});
          canvas.LineTo({rect.right, rect.bottom});
        }
        if (cell.borderLeft != 0) {
          canvas.MoveTo({rect.left, rect.top});
          canvas.LineTo({rect.left, rect.bottom});
        }
        if (cell.borderRight != 0) {
          canvas.MoveTo({rect.right, rect.top});
          canvas.LineTo({rect.right, rect.bottom});
        }
      }
      x += widths[static_cast<std::size_t>(c)];
    }
    y += heights[static_cast<std::size_t>(r)];
  }
  canvas.RestoreState();
}

void CPageSetup::DrawCell(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, int page,
                          int pageCount, bool preview) {
  const CanvasRect inner = rect.Inflated(-kCellInset, -kCellInset);
  if (inner.IsEmpty()) return;
  canvas.SaveState();
  canvas.PushClip(inner);
  switch (cell.contentKind) {
    case CHeaderFooterCell::kText: {
      if (cellCache_ == nullptr) cellCache_ = std::make_shared<PrintCellCache>();
      auto found = cellCache_->texts.find(cell.content);
      if (found == cellCache_->texts.end()) {
        if (cellCache_->texts.size() >= kMaxCachedCells) cellCache_->texts.clear();
        found = cellCache_->texts.emplace(cell.content, ReadRtf(cell.content)).first;
      }
      COurRichEditCtrl control;
      control.Text() = found->second;
      ExpandTokens(control, page, pageCount);
      DrawRichTextLines(canvas, inner, control.Text());
      break;
    }
    case CHeaderFooterCell::kPicture: {
      std::string bytes;
      CDIB picture;
      if (!cell.content.empty() && DecodeCellPicture(cell.content, bytes)) {
        if (std::optional<PackedDib> dib = ReadDibFile(bytes)) picture.SetBitmap(std::move(*dib));
      }
      if (!picture.IsNull() && picture.GetWidth() >= 1 && picture.GetHeight() >= 1)
        picture.Paint(canvas, inner, {0, 0, picture.GetWidth(), picture.GetHeight()});
      break;
    }
    case CHeaderFooterCell::kLegend:
      DrawLegend(canvas, inner, cell, preview);
      break;
    default:
      break;
  }
  canvas.PopClip();
  canvas.RestoreState();
}

void CPageSetup::DrawLegend(ChartCanvas&, const CanvasRect&, const CHeaderFooterCell&, bool) {}

}  // namespace quel
