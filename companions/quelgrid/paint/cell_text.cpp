/*
 * Chooses the font, colour and rectangle of a cell's text and measures text for callers that need
 * its size. Drawing and measuring share CanvasFormat, so both break lines by the same flags apart
 * from the word ellipsis. Vertical placement is worked out here from the number of lines, and the
 * canvas gets a rectangle whose top is already moved.
 */
#include "companions/quelgrid/paint/cell_text.h"

#include <algorithm>
#include <cmath>

#include "core/colours/ole_colour.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_layout.h"

namespace quel {

namespace {

constexpr double kTwipsPerPixel = 15.0;

// The alignment flags the canvas lays out itself; vertical placement is the
// painter's.
unsigned CanvasFormat(std::int32_t align) {
  return static_cast<unsigned>(align) &
         (kTextCentre | kTextRight | kTextWordBreak | kTextSingleLine | kTextNoPrefix | kTextWordEllipsis);
}

}  // namespace

LOGFONT GridCellFont(const GridCellLook& look) {
  LOGFONT font;
  // A negative height asks for the character height without the internal leading. A size of 12
  // gives 12 * 20 / 15 = 16, stored as -16.
  font.lfHeight = -static_cast<std::int32_t>(std::nearbyint(look.FontSize * 20.0 / kTwipsPerPixel));
  font.lfWeight = look.FontBold ? 700 : 400;
  font.lfItalic = look.FontItalic ? 1 : 0;
  font.lfUnderline = look.FontUnderline ? 1 : 0;
  font.lfStrikeOut = look.FontStrikeThrough ? 1 : 0;
  font.lfCharSet = static_cast<std::uint8_t>(look.FontCharset);
  font.lfFaceName = look.FontName.substr(0, LOGFONT::kFaceNameMaxLength);
  return font;
}

CanvasRect GridCellTextRect(const ChartCanvas& canvas, const GridCellLook& look, std::string_view text,
                            const GridCellTextFrame& frame) {
  const int w = frame.width;
  const int h = frame.height;
  // Top-aligned text keeps this rectangle; the other alignments change its top.
  CanvasRect rect{look.TextMarginLeft + 4, 2, w - look.TextMarginRight - 4, h - 3};
  const auto flags = static_cast<unsigned>(look.TextAlignment);
  if ((flags & (kTextVCentre | kTextBottom)) == 0) return rect;
  // Only the number of lines counts here, never their widths.
  const TextLayout layout = LayoutText(canvas.Measurer(), GridCellFont(look), text, rect,
                                       CanvasFormat(look.TextAlignment), LineWidths::whenPlaced);
  const int textHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;
  if ((flags & kTextVCentre) != 0) {
    rect.top = (h - (2 + textHeight)) / 2;
  } else {
    rect.top = h - textHeight - frame.gridLineWidth - 2;
  }
  rect.bottom = h - 3;
  return rect;
}

GridTextExtent MeasureGridCellText(const TextMeasurer& measurer, const LOGFONT& font, std::int32_t alignment,
                                   std::string_view text, int boxWidth) {
  GridTextExtent extent;
  if (text.empty()) return extent;
  // An ellipsis would shorten lines to the box, and the extent is meant to tell how wide they
  // really are.
  const unsigned format = CanvasFormat(alignment) & ~kTextWordEllipsis;
  const TextLayout layout = LayoutText(measurer, font, text, {0, 0, boxWidth, 5}, format);
  for (const TextLine& line : layout.lines) extent.width = std::max(extent.width, line.width);
  extent.height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
  return extent;
}

void PaintGridCellText(ChartCanvas& canvas, const GridCellLook& look, std::string_view text,
                       const GridCellTextFrame& frame) {
  if (text.empty() || frame.width <= 0 || frame.height <= 0) return;
  // The selection's text colour applies to ordinary cells only.
  const std::int32_t colour = frame.selected && !frame.captionRow ? frame.foreColorSel : look.ForeColor;
  canvas.SaveState();
  canvas.SetFont(GridCellFont(look));
  canvas.SetTextColour(OleTranslateColor(colour).value_or(0));
  canvas.DrawText(GridCellTextRect(canvas, look, text, frame).Offset(frame.shift, frame.shift), text,
                  CanvasFormat(look.TextAlignment));
  canvas.RestoreState();
}

}  // namespace quel
