// The bar labels' size and shortening: a row too low for more than 8
// points keeps its labels as they are; otherwise every label is cut to half
// the chart's width and, with the automatic font, the size is what the
// widest label allows.
#include "outputs/tornado/tornado_label_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/value_archive.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

constexpr int kFitDpi = 96;
constexpr int kFitPointsPerInch = 72;
// In points, and compared with the height one bar's row offers.
constexpr int kShortenAbovePoints = 8;
// In pixels, unlike the limit above: 15 pixels are 15 * 72 / 96 = 11 whole points, the most an
// automatic font gets once labels are fitted.
constexpr int kLargestFitHeight = 15;

// In UTF-8 the bytes after a character's first have 10 as their top bits: of C3 A9, only A9
// matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A negative lfHeight asks for the height of the characters, without the internal leading of the
// cell.
LOGFONT ArialOfHeight(int pixels) {
  LOGFONT font = TextToLogFont(kHistogramDefaultFontText);
  font.lfHeight = -pixels;
  return font;
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

std::string ShortenToWidth(std::string_view text, int width, const std::function<int(std::string_view)>& widthOf) {
  if (widthOf(text) <= width) return std::string(text);
  // Where each character starts; a start of k characters ends at starts[k].
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsContinuationByte(text[i])) starts.push_back(i);
  // Needs characters < starts.size(), which is why the search below begins at size() - 1.
  const auto cut = [&](std::size_t characters) {
    return std::string(text.substr(0, starts[characters])) + std::string(kLabelEllipsis);
  };
  // Widths grow with the characters kept: find the most that fit.
  std::size_t low = 0;
  std::size_t high = starts.empty() ? 0 : starts.size() - 1;
  while (low < high) {
    // Rounded up so that low = middle makes progress; with low 3 and high 4, rounding down would
    // try 3 for ever. With 10 units per character and a width of 70, "Foundation" tries 5, 2, 3
    // and 4 characters and becomes "Foun...".
    const std::size_t middle = (low + high + 1) / 2;
    if (widthOf(cut(middle)) <= width)
      low = middle;
    else
      high = middle - 1;
  }
  // Without any character start, cut(0) would read past the empty vector. Note that "..." is
  // returned even when it is itself wider than the width.
  return starts.empty() ? std::string(kLabelEllipsis) : cut(low);
}

// Returns the label size in points, and shortens the axis labels in place on the way. The full
// texts are not kept here, so a later call starts from the shortened ones.
int CTornadoDlgV8::FitAxisLabels(const PlotLayout& layout) {
  PlotAxis& position = *plot_.FindAxis(kTornadoPositionAxis);
  if (!sensitivityValid_) {
    position.ClearLabels();
    return kMaxTornadoLabelPoints;
  }
  const CTornadoSettings& window = settings_->Window();
  const bool automatic = window.GetBool(CTornadoSettings::kAutoPlotFont);
  const PlotAxisLayout* axis = layout.Axis(plot_, std::string(kTornadoPositionAxis));
  const double height = axis != nullptr ? axis->mapping.length : 0.0;
  // Row height in points: 400 pixels for 20 bars give 400 * 72 / (20 * 96) = 15. The test on
  // shownBars_ keeps an empty chart from dividing by zero.
  int size = shownBars_ > 0 ? static_cast<int>(std::floor(height * kFitPointsPerInch / (shownBars_ * kFitDpi)))
                            : kMaxTornadoLabelPoints;
  if (size > kShortenAbovePoints) {
    const int room = plotBounds_.Width() / 2;
    const LOGFONT font = automatic ? ArialOfHeight(kShortenAbovePoints * kFitDpi / kFitPointsPerInch)
                                   : window.GetFont(CTornadoSettings::kPlotFont);
    const auto widthOf = [this, &font](std::string_view text) { return measurer_.TextWidth(font, text); };
    const PlotAxisLabel* chosen = nullptr;
    std::size_t longest = 0;
    for (PlotAxisLabel& label : position.labels) {
      const std::size_t before = CountCharacters(label.text);
      label.text = ShortenToWidth(label.text, room, widthOf);
      if (CountCharacters(label.text) > longest) {
        chosen = &label;
        longest = before;
      }
    }
    if (automatic && chosen != nullptr) {
      int pixels = kLargestFitHeight;
      while (pixels > 1 && measurer_.TextWidth(ArialOfHeight(pixels), chosen->text) > room) --pixels;
      size = std::min(size, pixels * kFitPointsPerInch / kFitDpi);
    }
  }
  // A missing axis layout has height 0 and so size 0, which is raised to 1 here.
  size = std::max(size, 1);
  // With a font of the planner's own, the computed size only decided whether to shorten; an
  // lfHeight of -16 returns 12 points.
  if (!automatic) return -window.GetFont(CTornadoSettings::kPlotFont).lfHeight * kFitPointsPerInch / kFitDpi;
  return size;
}

}  // namespace quel
