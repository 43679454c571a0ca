#pragma once
// What a resource graph takes of a stored version-7 view block: its series,
// calculation, scale, graph styles, pane width, timescale and the Gantt
// chart's filter, as the retrieve-view options let them through.
#include <cstdint>

#include "core/dates/number_conversion.h"
#include "views/common/version7/view_block7.h"

namespace quel {

class CViewBase;
class RetrieveViewOptions;

// `view` is a resource graph view; any other view is left alone.
void ReadVersion7ResGraph(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options);

// The Gantt chart's timescale as the resource views take it: the zoom level,
// the five zoom widths of the settings text and the tier colours (the
// text's, else the last tier's plain code); with `tierValues` (the resource
// sheet) also the tiers' values and their colours from the record.
template <typename ResSettings>
void ReadVersion7ResTimescale(ResSettings& settings, const View7Block& block, const View7Settings& tokens,
                              bool tierValues) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(block.timescale[at]); };
  settings.zoomLevel = View7ZoomLevel(block);
  const int k = tokens.First();
  if (!tokens.Empty() && tokens.Given(k + 31))
    for (std::size_t level = 0; level < settings.widthFactors.size(); ++level)
      settings.widthFactors[level] = ParseDoublePrefix(tokens.At(k + 31 + static_cast<int>(level)));
  const bool coloursGiven = !tokens.Empty() && tokens.Given(k + 52);
  for (std::size_t tier = 0; tier < settings.lines.size(); ++tier) {
    if (tierValues) settings.lines[tier].style = byte(5 + tier);
    if (coloursGiven)
      settings.lines[tier].colour =
          static_cast<std::uint32_t>(ParseIntegerPrefix(tokens.At(k + 52 + static_cast<int>(tier))));
    else if (tierValues)
      settings.lines[tier].colour = View7ShiftedColour(byte(11 + tier));
  }
  if (!coloursGiven) settings.lines[5].colour = View7Colour(byte(16));
}

}  // namespace quel
