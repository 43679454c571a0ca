/*
 * Reads and writes legend settings kept as INI text, and draws a legend as a grid of samples with
 * names beside them. DrawPrintLegend takes the font from the settings, measures it, and derives
 * the sizes from line height and average digit width. ComputeLegendGrid then says how many rows
 * and columns fit, and the entries fill them row by row. The PERT layout can put a key box to the
 * left of the grid.
 */
#include "document/print/print_legend.h"

#include <algorithm>
#include <charconv>

#include "core/text/ini_text.h"
#include "platform/drawing/bar_patterns.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

namespace {

constexpr std::string_view kLegendSection = "Legend";
constexpr double kPrintHeightPerPoint = 3.52778;
// Grid measures in average digit widths.
constexpr int kLegendMargin = 4;
// Must equal kLegendTextOffset plus kLegendColumnStep (7 + 24 = 31): the grid counts its columns
// with this width, while drawing advances by the sum of the other two.
constexpr int kLegendColumn = 31;
constexpr int kLegendTextOffset = 7;
constexpr int kLegendColumnStep = 24;
constexpr int kLegendSampleLength = 5;
constexpr int kPertKeyGap = 8;

// A missing key gives the fallback, and so does text that is no number or too large for an int,
// because from_chars then leaves the value untouched. Digits followed by other text count, so 12x
// gives 12.
int ReadLegendInt(std::string_view settings, std::string_view key, int fallback) {
  const std::string text = GetIniTextValue(settings, kLegendSection, key, std::to_string(fallback));
  int value = fallback;
  const char* begin = text.data();
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (!text.empty() && text[0] == '+') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

void WriteLegendInt(std::string& settings, std::string_view key, int value) {
  SetIniTextValue(settings, kLegendSection, key, std::to_string(value));
}

// Band tops and bottoms of the bar styles, in percent of the row height.
struct LegendBand {
  int top;
  int bottom;
};
// Styles 1 to 7 are bands and 8 to 12 are lines with equal top and bottom. Style 3 gives 30 to 70
// and style 9 gives 30 to 30. Any other number, such as a style that is not set, gets the band
// from 10 to 90.
LegendBand BarBand(int barStyle) {
  static constexpr LegendBand kBands[] = {{10, 90}, {10, 50}, {30, 70}, {50, 90}, {10, 30}, {40, 60}, {70, 90}};
  static constexpr int kLineTops[] = {10, 30, 50, 70, 90};
  if (barStyle >= 1 && barStyle <= 7) return kBands[barStyle - 1];
  if (barStyle >= 8 && barStyle <= 12) return {kLineTops[barStyle - 8], kLineTops[barStyle - 8]};
  return kBands[0];
}

// Position and measures of one grid cell, shared by the sample functions. DrawPrintLegend fills it
// by position in braces, so the order of the fields matters.
struct LegendSampleFrame {
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  int charWidth = 0;
  bool preview = false;
};

void DrawLegendSymbol(ChartCanvas& canvas, const ShapeStyle& style, int x, int top, const LegendSampleFrame& f) {
  // A symbol is four fifths of the line height, cut to a whole number: a height of 28 gives 22.
  const int size = static_cast<int>(0.8 * f.lineHeight);
  DrawSymbol(canvas, style, size, size, x, top, kSymbolAlignCentre, true, f.preview, canvas.DeviceResolution());
}

void DrawLegendBar(ChartCanvas& canvas, const ShapeStyle& style, const LegendSampleFrame& f) {
  const LegendBand band = BarBand(style.Value(ShapeStyle::kBarStyle));
  // The product comes before the division to keep precision: with a height of 28 the band 30 to 70
  // runs from y + 8 to y + 19.
  const int top = f.y + f.lineHeight * band.top / 100;
  const int bottom = f.y + f.lineHeight * band.bottom / 100;
  DrawStyledBar(canvas, nullptr, f.x, top, f.x + kLegendSampleLength * f.charWidth, bottom, style, true, f.preview,
                canvas.DeviceResolution());
}

// The symbol and bar cases return at once. The cases that set a pen or brush on the canvas
// themselves break instead, to reach the reset at the end.
void DrawLegendSample(ChartCanvas& canvas, const PrintLegendEntry& entry, const LegendSampleFrame& f) {
  // A tenth of the line above a symbol of eight tenths centres it in the row.
  const int symbolTop = f.y + static_cast<int>(0.1 * f.lineHeight);
  const CanvasRect box{f.x, f.y, f.x + kLegendSampleLength * f.charWidth, f.y + f.lineHeight};
  const int middle = f.y + f.lineHeight / 2;
  switch (entry.sample) {
    case PrintLegendEntry::Sample::symbol:
      DrawLegendSymbol(canvas, entry.style, f.x, symbolTop, f);
      return;
    case PrintLegendEntry::Sample::bar:
      DrawLegendBar(canvas, entry.style, f);
      return;
    case PrintLegendEntry::Sample::customBar:
      DrawLegendBar(canvas, entry.style, f);
      DrawLegendSymbol(canvas, entry.startSymbol, f.x, symbolTop, f);
      DrawLegendSymbol(canvas, entry.finishSymbol, f.x, symbolTop, f);
      return;
    case PrintLegendEntry::Sample::taskSymbol:
      // This symbol starts three digit widths in and at the very top of the row, without the tenth
      // used for the others.
      DrawLegendSymbol(canvas, entry.style, f.x + 3 * f.charWidth, f.y, f);
      return;
    case PrintLegendEntry::Sample::series: {
      CanvasPen pen = CanvasPen::Null();
      // A line style of 0 keeps the null pen, so a patterned series is filled without an outline.
      if (entry.lineStyle != 0) CreateLineStylePen(pen, entry.lineStyle, entry.colour, false);
      canvas.SetPen(pen);
      // A series with a pattern is shown as a filled box, one without as a line through the middle
      // of the row.
      if (entry.pattern != 0) {
        canvas.SetBrush(CreateBarPatternBrush(entry.pattern, entry.colour, entry.colour, 0xFFFFFF));
        canvas.Rectangle(box);
      } else {
        canvas.MoveTo({box.left, middle});
        canvas.LineTo({box.right, middle});
      }
      break;
    }
    case PrintLegendEntry::Sample::pertBox:
    case PrintLegendEntry::Sample::pertLink: {
      CanvasPen pen;
      CreateLineStylePen(pen, entry.lineStyle, entry.colour, false);
      canvas.SetPen(pen);
      // The null brush leaves the box unfilled, so just its outline shows.
      canvas.SetBrush(CanvasBrush::Null());
      if (entry.sample == PrintLegendEntry::Sample::pertBox) {
        canvas.Rectangle(box);
      } else {
        canvas.MoveTo({box.left, middle});
        canvas.LineTo({box.right, middle});
      }
      break;
    }
  }
  // Puts the default pen and an empty brush back, so the next entry does not inherit this one's
  // colours.
  canvas.SetPen({});
  canvas.SetBrush(CanvasBrush::Null());
}

void DrawLegendName(ChartCanvas& canvas, std::string_view name, int x, int y, int lineHeight, ColourRef colour) {
  canvas.SetTextColour(colour);
  // The rectangle is one unit wide because the text is left aligned and not clipped; a long name
  // runs on past it, even into the next column.
  canvas.DrawText({x, y, x + 1, y + lineHeight}, name, kTextLeft | kTextTop | kTextSingleLine | kTextNoClip);
}

// The key box of the PERT legend at (left, top); gives its width.
void DrawPertKey(ChartCanvas& canvas, const PertLegendKey& key, int left, int top, int lineHeight, int charWidth,
                 ColourRef colour) {
  const int width = key.widthCharacters * charWidth;
  // Continued lines count as well, so the box has one row for each element of key.lines.
  const int height = static_cast<int>(key.lines.size()) * lineHeight;
  canvas.SetPen({});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle({left, top, left + width, top + height});
  canvas.SetTextColour(colour);
  int y = top;
  for (const PertLegendKeyLine& line : key.lines) {
    // A continued line makes the cell above it one row taller: it takes up its row but draws
    // neither text nor a separator.
    if (line.continued) {
      y += lineHeight;
      continue;
    }
    // The first line needs no separator, as the outline of the box is already there.
    if (y > top) {
      canvas.MoveTo({left, y});
      canvas.LineTo({left + width, y});
    }
    // A line with no right text takes the full width; otherwise two halves are drawn with a
    // divider between them.
    if (line.right.empty()) {
      canvas.DrawText({left, y, left + width, y + lineHeight}, line.left, kTextCentre | kTextSingleLine);
    } else {
      const int half = left + width / 2;
      canvas.DrawText({left, y, half, y + lineHeight}, line.left, kTextCentre | kTextSingleLine);
      canvas.DrawText({half, y, left + width, y + lineHeight}, line.right, kTextCentre | kTextSingleLine);
      canvas.MoveTo({half, y});
      canvas.LineTo({half, y + lineHeight});
    }
    y += lineHeight;
  }
}

}  // namespace

int ReadLegendAutoGenerate(std::string_view settings) { return ReadLegendInt(settings, "AutoGenerate", 0); }

void WriteLegendAutoGenerate(std::string& settings, int value) { WriteLegendInt(settings, "AutoGenerate", value); }

// Each missing key has its own default, so settings without font keys give plain 8 point Arial in
// colour 0.
LegendFont ReadLegendFont(std::string_view settings) {
  LegendFont font;
  font.detail = static_cast<std::uint8_t>(ReadLegendInt(settings, "FontDetail", 0));
  font.face = GetIniTextValue(settings, kLegendSection, "FontName", "Arial");
  font.pointSize = ReadLegendInt(settings, "FontPointSize", 8);
  font.colour = static_cast<ColourRef>(ReadLegendInt(settings, "FontColor", 0));
  return font;
}

void WriteLegendFont(std::string& settings, const LegendFont& font) {
  WriteLegendInt(settings, "FontDetail", font.detail);
  SetIniTextValue(settings, kLegendSection, "FontName", font.face);
  WriteLegendInt(settings, "FontPointSize", font.pointSize);
  WriteLegendInt(settings, "FontColor", static_cast<int>(font.colour));
}

std::vector<CustomLegendEntry> ReadCustomLegend(std::string_view settings) {
  // The count comes from stored text, so it is clamped before it sizes the list. A count of -3
  // gives an empty list, and a huge one stops at the maximum.
  const int count = std::clamp(ReadLegendInt(settings, "CustomLegendCount", 0), 0, kMaxCustomLegendEntries);
  std::vector<CustomLegendEntry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    CustomLegendEntry& entry = entries[static_cast<std::size_t>(i)];
    // Keys are numbered from 0. A missing text gives an empty name, and the entry still takes its
    // place in the legend.
    entry.name = GetIniTextValue(settings, kLegendSection, "CustomLegendText" + std::to_string(i), "");
    entry.style.FromString(GetIniTextValue(settings, kLegendSection, "CustomLegendVisAtt" + std::to_string(i), ""));
  }
  return entries;
}

// Entries beyond the maximum are not stored, and the count is written to match. Keys left by an
// earlier, longer list are not removed; the reader stops at the count and does not see them.
void WriteCustomLegend(std::string& settings, const std::vector<CustomLegendEntry>& entries) {
  const int count = std::min(static_cast<int>(entries.size()), kMaxCustomLegendEntries);
  WriteLegendInt(settings, "CustomLegendCount", count);
  for (int i = 0; i < count; ++i) {
    const CustomLegendEntry& entry = entries[static_cast<std::size_t>(i)];
    SetIniTextValue(settings, kLegendSection, "CustomLegendText" + std::to_string(i), entry.name);
    SetIniTextValue(settings, kLegendSection, "CustomLegendVisAtt" + std::to_string(i), entry.style.ToString());
  }
}

LegendGrid ComputeLegendGrid(int width, int height, int lineHeight, int charWidth, LegendLayout layout,
                             int keyWidth) {
  LegendGrid grid;
  grid.lineHeight = lineHeight;
  grid.charWidth = charWidth;
  grid.gap = layout == LegendLayout::barchart ? lineHeight / 3 : lineHeight / 2;
  // The lower limit of 1 here and for the pitch keeps the divisions below from dividing by zero.
  const int column = std::max(kLegendColumn * charWidth, 1);
  const int pitch = std::max(lineHeight + grid.gap, 1);
  switch (layout) {
    // Each layout counts rows its own way. With height 200 and line height 28, a barchart has gap
    // 9 and pitch 37, so 191 / 37 + 1 = 6 rows. A resource graph has gap 14 and pitch 42, so 186 /
    // 42 = 4 rows. PERT has the same gap and pitch but rounds up to 5.
    case LegendLayout::barchart:
      grid.columns = (width - kLegendMargin * charWidth) / column;
      grid.rows = (height - grid.gap) / pitch + 1;
      break;
    case LegendLayout::resourceGraph:
      grid.columns = (width - kLegendMargin * charWidth) / column;
      grid.rows = (height - grid.gap) / pitch;
      break;
    case LegendLayout::pert:
      grid.columns = (width - kPertKeyGap * charWidth - keyWidth) / column;
      grid.rows = (height - grid.gap + pitch - 1) / pitch;
      break;
  }
  // A rectangle smaller than the margins gives negative counts; as zero they make the drawing
  // loops do nothing.
  grid.columns = std::max(grid.columns, 0);
  grid.rows = std::max(grid.rows, 0);
  return grid;
}

void DrawPrintLegend(ChartCanvas& canvas, const CanvasRect& rect, std::string_view settings, LegendLayout layout,
                     const std::vector<PrintLegendEntry>& entries, const PertLegendKey* key, bool preview) {
  const LegendFont legendFont = ReadLegendFont(settings);
  LOGFONT font;
  // The point size becomes a height in print units, cut to a whole number: 8 points give 28.22, so
  // 28.
  CreateSimpleFont(font, static_cast<int>(legendFont.pointSize * kPrintHeightPerPoint),
                   (legendFont.detail & kLegendBold) != 0, (legendFont.detail & kLegendItalic) != 0, false, false,
                   legendFont.face);
  canvas.SaveState();
  canvas.SetFont(font);
  const TextMeasurer& measurer = canvas.Measurer();
  const int lineHeight = std::max(measurer.Metrics(font).height, 1);
  // The average width of the ten digits is the horizontal unit of the whole legend; at least 1
  // keeps tiny fonts from collapsing it.
  const int charWidth = std::max(measurer.TextWidth(font, "0123456789") / 10, 1);

  int left = rect.left + kLegendMargin * charWidth;
  int top = rect.top;
  int keyWidth = 0;
  if (layout == LegendLayout::pert && key != nullptr) {
    keyWidth = key->widthCharacters * charWidth;
    // Halving and doubling rounds the line height down to an even number, so 29 places the key 28
    // below the top.
    const int keyTop = rect.top + 2 * (lineHeight / 2);
    DrawPertKey(canvas, *key, left, keyTop, lineHeight, charWidth, legendFont.colour);
    top = keyTop;
    left += keyWidth + kPertKeyGap * charWidth;
  }
  const LegendGrid grid = ComputeLegendGrid(rect.Width(), rect.Height(), lineHeight, charWidth, layout, keyWidth);
  // PERT entries start level with the top of the key box, the others one gap below the top of the
  // rectangle.
  int y = layout == LegendLayout::pert ? top : top + grid.gap;
  const auto count = static_cast<int>(entries.size());
  for (int row = 0; row < grid.rows; ++row) {
    int x = left;
    for (int column = 0; column < grid.columns; ++column) {
      // Entries run across before they run down: with two columns, row 1 and column 1 show entry
      // 3. Entries that do not fit into the grid are left out without notice.
      const int n = row * grid.columns + column;
      if (n < count) {
        const PrintLegendEntry& entry = entries[static_cast<std::size_t>(n)];
        DrawLegendSample(canvas, entry, {x, y, lineHeight, charWidth, preview});
        DrawLegendName(canvas, entry.name, x + kLegendTextOffset * charWidth, y, lineHeight, legendFont.colour);
      }
      x += kLegendColumnStep * charWidth + kLegendTextOffset * charWidth;
    }
    y += lineHeight + grid.gap;
  }
  // Gives the caller back the font, pen, brush and text colour that were set before the legend.
  canvas.RestoreState();
}

}  // namespace quel
