#include "views/resgraph/res_graph_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/value_archive.h"
#include "document/print/page_setup.h"

namespace quel {

namespace {

constexpr std::string_view kStyleMarker = "Style";
constexpr std::string_view kColourMarker = "Color";

// Colours travel as signed 32-bit numbers.
void ExchangeColour(CValueArchive& archive, ColourRef& colour) {
  auto value = static_cast<std::int32_t>(colour);
  if (archive.SectionLong(value)) colour = static_cast<ColourRef>(value);
}

void ExchangeStyleByte(CValueArchive& archive, std::uint8_t& field) {
  int value = field;
  if (archive.SectionInt(value)) field = static_cast<std::uint8_t>(value & 0xFF);
}

void ExchangeFonts(CValueArchive& archive, ResGraphSettings& settings) {
  archive.BeginSection("Fonts");
  // Preset, so that a section without elements reads as carrying the styles.
  std::string marker(kStyleMarker);
  archive.SectionString(marker);
  if (marker == kStyleMarker) {
    for (ResGraphStyle& style : settings.styles) {
      ExchangeStyleByte(archive, style.type);
      ExchangeStyleByte(archive, style.line);
      ExchangeStyleByte(archive, style.fill);
      ExchangeColour(archive, style.colour);
    }
  }
  archive.EndSection();
}

void ExchangeFontFields(CValueArchive& archive, ResGraphFont& font) {
  archive.SectionInt(font.size);
  archive.SectionString(font.face);
  archive.SectionByte(font.style);
}

bool ExchangeTimeScale(CValueArchive& archive, ResGraphSettings& settings) {
  archive.BeginSection("TimeScale");
  for (double& factor : settings.widthFactors) archive.SectionDouble(factor);
  ExchangeColour(archive, settings.topColour);
  ExchangeColour(archive, settings.bottomColour);
  ExchangeColour(archive, settings.minorFont.colour);
  for (ResGraphLine& line : settings.lines) {
    ExchangeColour(archive, line.colour);
    archive.SectionInt(line.style);
  }
  archive.SectionDWord(settings.synchronise);
  archive.SectionInt(settings.zoomLevel);
  archive.SectionWord(settings.displayCode);
  archive.SectionWord(settings.weekNumberKind);
  ExchangeFontFields(archive, settings.minorFont);
  ExchangeFontFields(archive, settings.majorFont);
  const bool pageSetupFollows = ExchangePageSetupMarker(archive);
  std::string colourMarker(kColourMarker);
  if (archive.IsLoading()) colourMarker.clear();
  archive.SectionString(colourMarker);
  if (colourMarker == kColourMarker) {
    ExchangeColour(archive, settings.linesColour);
    ExchangeColour(archive, settings.majorFont.colour);
  }
  archive.EndSection();
  return pageSetupFollows;
}

// Values a file may hold that would stop the graph from drawing.
void MendAfterLoad(ResGraphSettings& settings) {
  // The label step grows from the minimum scale unit: at 0 or below it
  // never grows past the raw step.
  if (!(settings.minimumScaleUnit > 0.0) || !std::isfinite(settings.minimumScaleUnit))
    settings.minimumScaleUnit = ResGraphSettings().minimumScaleUnit;
  settings.zoomLevel = std::clamp(settings.zoomLevel, 1, ResGraphSettings::kZoomLevels);
  for (double& factor : settings.widthFactors)
    if (!(factor >= 0.1) || !std::isfinite(factor)) factor = 0.1;
}

}  // namespace

double ResGraphSettings::WidthFactor() const {
  if (zoomLevel < 1 || zoomLevel > kZoomLevels) return 1.0;
  return widthFactors[static_cast<std::size_t>(zoomLevel - 1)];
}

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
  const bool pageSetupFollows = ExchangeTimeScale(archive, settings);
  if (archive.IsLoading()) MendAfterLoad(settings);
  return pageSetupFollows;
}

}  // namespace quel
