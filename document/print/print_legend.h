#pragma once
// The legend a header or footer cell prints: its settings (INI text of one
// "Legend" section), the entries a view gives from the styles its last
// paint used, and the grid of samples and names they are drawn in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "core/shape_style.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// A legend holds no more custom entries than this; a count above it reads
// this many.
inline constexpr int kMaxCustomLegendEntries = 50;
inline constexpr std::uint8_t kLegendBold = 1;
inline constexpr std::uint8_t kLegendItalic = 2;

struct LegendFont {
  std::uint8_t detail = 0;
  std::string face = "Arial";
  int pointSize = 8;
  ColourRef colour = 0;
  friend bool operator==(const LegendFont&, const LegendFont&) = default;
};

struct CustomLegendEntry {
  ShapeStyle style;
  std::string name;
  friend bool operator==(const CustomLegendEntry&, const CustomLegendEntry&) = default;
};

int ReadLegendAutoGenerate(std::string_view settings);
void WriteLegendAutoGenerate(std::string& settings, int value);
LegendFont ReadLegendFont(std::string_view settings);
void WriteLegendFont(std::string& settings, const LegendFont& font);
std::vector<CustomLegendEntry> ReadCustomLegend(std::string_view settings);
// Entries beyond kMaxCustomLegendEntries are not written.
void WriteCustomLegend(std::string& settings, const std::vector<CustomLegendEntry>& entries);

// One entry of a printed legend: how its sample is drawn and its name.
struct PrintLegendEntry {
  enum class Sample : std::uint8_t {
    // The style's symbol, centred on the entry's x.
    symbol,
    // The style's bar, 5 characters long.
    bar,
    // A custom bar: its bar, then its start and finish symbols.
    customBar,
    // A task symbol, centred 3 characters in, top at the row's top.
    taskSymbol,
    // A resource graph series: filled rectangle, or a line without fill.
    series,
    // A PERT box style (rectangle outline) or link style (line).
    pertBox,
    pertLink,
  };
  Sample sample = Sample::symbol;
  std::string name;
  ShapeStyle style;
  ShapeStyle startSymbol;
  ShapeStyle finishSymbol;
  // Series and PERT samples.
  int lineStyle = 0;
  int pattern = 0;
  ColourRef colour = 0;
};

// The PERT legend's key box: the task box with field names in place of
// texts, line by line (one name centred, or two side by side).
struct PertLegendKeyLine {
  std::string left;
  std::string right;
  // The second line of a two-line area: no text, no line above it.
  bool continued = false;
};
struct PertLegendKey {
  int widthCharacters = 0;
  std::vector<PertLegendKeyLine> lines;
};

// How the legend of a view kind is laid out.
enum class LegendLayout : std::uint8_t { barchart, resourceGraph, pert };

// Draws the legend in `rect` (0.1 mm): the font of the settings, the
// entries in a grid of 31-character columns after a 4-character margin
// (PERT: right of the key box), each a sample and its name.
void DrawPrintLegend(ChartCanvas& canvas, const CanvasRect& rect, std::string_view settings, LegendLayout layout,
                     const std::vector<PrintLegendEntry>& entries, const PertLegendKey* key, bool preview);

class IPageSetupOwner;
// The barchart legend's entries: the custom ones when "AutoGenerate" is
// set, else those the owner's last paint drew.
std::vector<PrintLegendEntry> BarchartLegendEntries(const std::string& settings, const IPageSetupOwner* owner);

// Columns and rows of the grid, for the layout of the kind.
struct LegendGrid {
  int columns = 0;
  int rows = 0;
  int lineHeight = 0;
  int charWidth = 0;
  int gap = 0;
};
LegendGrid ComputeLegendGrid(int width, int height, int lineHeight, int charWidth, LegendLayout layout,
                             int keyWidth = 0);

}  // namespace quel
