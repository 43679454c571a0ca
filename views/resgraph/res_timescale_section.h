#pragma once
// The "TimeScale" section the resource graph and the resource sheet store
// alike: width factors, band and font colours, the vertical lines, the
// synchronise switch, the unit and week display, the two fonts, then the
// page-setup marker and the "Color" pair (lines and major font colour),
// which older blocks lack. The sheet has a reserved value after the width
// factors. True when the page setup follows.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/print/page_setup.h"
#include "platform/value_archive.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

// Colours travel as signed 32-bit numbers.
inline void ExchangeResColour(CValueArchive& archive, ColourRef& colour) {
  auto value = static_cast<std::int32_t>(colour);
  if (archive.SectionLong(value)) colour = static_cast<ColourRef>(value);
}

inline void ExchangeResFontFields(CValueArchive& archive, ResGraphFont& font) {
  archive.SectionInt(font.size);
  archive.SectionString(font.face);
  archive.SectionByte(font.style);
}

template <typename Settings>
bool ExchangeResTimeScale(CValueArchive& archive, Settings& settings, std::uint32_t* reserved) {
  constexpr std::string_view kColourMarker = "Color";
  archive.BeginSection("TimeScale");
  for (double& factor : settings.widthFactors) archive.SectionDouble(factor);
  if (reserved != nullptr) archive.SectionDWord(*reserved);
  ExchangeResColour(archive, settings.topColour);
  ExchangeResColour(archive, settings.bottomColour);
  ExchangeResColour(archive, settings.minorFont.colour);
  for (ResGraphLine& line : settings.lines) {
    ExchangeResColour(archive, line.colour);
    archive.SectionInt(line.style);
  }
  archive.SectionDWord(settings.synchronise);
  archive.SectionInt(settings.zoomLevel);
  archive.SectionWord(settings.displayCode);
  archive.SectionWord(settings.weekNumberKind);
  ExchangeResFontFields(archive, settings.minorFont);
  ExchangeResFontFields(archive, settings.majorFont);
  const bool pageSetupFollows = ExchangePageSetupMarker(archive);
  std::string colourMarker(kColourMarker);
  if (archive.IsLoading()) colourMarker.clear();
  archive.SectionString(colourMarker);
  if (colourMarker == kColourMarker) {
    ExchangeResColour(archive, settings.linesColour);
    ExchangeResColour(archive, settings.majorFont.colour);
  }
  archive.EndSection();
  return pageSetupFollows;
}

}  // namespace quel
