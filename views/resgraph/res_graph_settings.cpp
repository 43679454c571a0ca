/*
 * Moves a resource graph's settings to or from an archive, section by section, with the same calls
 * for both directions. The calls pass no field names, so their order is the stored layout and must
 * not change. After a load, values that would stop the drawing are mended; the width factor
 * accessors guard the zoom level themselves, since it can also be set elsewhere.
 */
#include "views/resgraph/res_graph_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/value_archive.h"
#include "views/resgraph/res_timescale_section.h"

namespace quel {

namespace {

constexpr std::string_view kStyleMarker = "Style";

// Goes through an int because the archive has no byte call in use here. The field changes only
// when the call reports success, and just the low eight bits are kept, so 259 becomes 3.
void ExchangeStyleByte(CValueArchive& archive, std::uint8_t& field) {
  int value = field;
  if (archive.SectionInt(value)) field = static_cast<std::uint8_t>(value & 0xFF);
}

void ExchangeFonts(CValueArchive& archive, ResGraphSettings& settings) {
  archive.BeginSection("Fonts");
  // Preset, so that a section without elements reads as carrying the styles.
  std::string marker(kStyleMarker);
  archive.SectionString(marker);
  // Any other marker leaves all six styles as they were.
  if (marker == kStyleMarker) {
    for (ResGraphStyle& style : settings.styles) {
      ExchangeStyleByte(archive, style.type);
      ExchangeStyleByte(archive, style.line);
      ExchangeStyleByte(archive, style.fill);
      ExchangeResColour(archive, style.colour);
    }
  }
  archive.EndSection();
}

// Values a file may hold that would stop the graph from drawing.
void MendAfterLoad(ResGraphSettings& settings) {
  // The label step grows from the minimum scale unit: at 0 or below it
  // never grows past the raw step.
  if (!(settings.minimumScaleUnit > 0.0) || !std::isfinite(settings.minimumScaleUnit))
    settings.minimumScaleUnit = ResGraphSettings().minimumScaleUnit;
  // A level of 0 becomes 1 and one of 9 becomes 5, so it can index the width factors.
  settings.zoomLevel = std::clamp(settings.zoomLevel, 1, ResGraphSettings::kZoomLevels);
  // The negated comparison also catches NaN, which fails every ordering test; 0.05, NaN and
  // infinity all end as 0.1.
  for (double& factor : settings.widthFactors)
    if (!(factor >= 0.1) || !std::isfinite(factor)) factor = 0.1;
}

}  // namespace

double ResGraphSettings::WidthFactor() const {
  if (zoomLevel < 1 || zoomLevel > kZoomLevels) return 1.0;
  return widthFactors[static_cast<std::size_t>(zoomLevel - 1)];
}

// Has to refer to a real element, so a level outside the range is clamped here instead of giving
// 1: writing at level 0 changes the factor of level 1.
double& ResGraphSettings::WidthFactorRef() {
  return widthFactors[static_cast<std::size_t>(std::clamp(zoomLevel, 1, kZoomLevels) - 1)];
}

bool SerializeResGraphSettings(CValueArchive& archive, ResGraphSettings& settings) {
  archive.BeginSection("General");
  archive.SectionInt(settings.firstVisibleDate);
  archive.EndSection();

  archive.BeginSection("Graph/sheet");
  archive.SectionDWord(settings.showSupply);
  archive.SectionDWord(settings.showRemaining);
  archive.SectionDWord(settings.showOverDemand);
  archive.SectionDWord(settings.showActual);
  archive.SectionDWord(settings.showBudget);
  archive.SectionDWord(settings.showUtilisation);
  archive.SectionInt(settings.calculateMode);
  archive.SectionWord(settings.accumulateCode);
  archive.SectionWord(settings.valueKind);
  archive.SectionString(settings.currentResourceId);
  archive.EndSection();

  archive.BeginSection("Graph");
  archive.SectionWord(settings.downtimeCode);
  archive.SectionWord(settings.scaleMode);
  archive.SectionDouble(settings.scaleMinimum);
  archive.SectionDouble(settings.scaleMaximum);
  archive.SectionDWord(settings.ruleLines);
  archive.SectionInt(settings.ruleLinesEvery);
  archive.SectionDWord(settings.useMinimumScaleUnit);
  archive.SectionDouble(settings.minimumScaleUnit);
  archive.SectionInt(settings.leftPaneWidth);
  archive.EndSection();

  ExchangeFonts(archive, settings);
  const bool pageSetupFollows = ExchangeResTimeScale(archive, settings, nullptr);
  // Waits until the last section is read, so no later value slips past it; saving leaves the
  // settings untouched.
  if (archive.IsLoading()) MendAfterLoad(settings);
  return pageSetupFollows;
}

}  // namespace quel
