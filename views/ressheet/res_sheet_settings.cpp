/*
 * Supplies the sheet settings' defaults and small lookups, and exchanges the settings with a value
 * archive. Loading and saving run through the same functions, so the order of the calls is the
 * stored layout and changing it would misread blocks already saved. After loading, values the
 * sheet cannot show are brought back into range.
 */
#include "views/ressheet/res_sheet_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/value_archive.h"
#include "views/resgraph/res_timescale_section.h"

namespace quel {

namespace {

ColumnDef DefaultColumn(int field, const char* top, const char* bottom, int width) {
  ColumnDef column;
  column.m_field.FieldId = field;
  column.m_strHeading1 = top;
  column.m_strHeading2 = bottom;
  column.m_chJustify = u'l';
  column.m_nWidth = width;
  return column;
}

void ExchangeGraph(CValueArchive& archive, ResSheetSettings& settings) {
  archive.BeginSection("Graph");
  for (std::uint32_t& shown : settings.showLines) archive.SectionDWord(shown);
  archive.SectionInt(settings.calculateMode);
  archive.SectionWord(settings.accumulateCode);
  archive.SectionWord(settings.valueKind);
  archive.EndSection();
}

void ExchangeColumns(CValueArchive& archive, ResSheetSettings& settings) {
  archive.BeginSection("Columns");
  archive.SectionInt(settings.columnCount);
  // Clamped before it serves as loop bound and index, since a loaded count could exceed the
  // columns array.
  if (archive.IsLoading()) settings.columnCount = std::clamp(settings.columnCount, 1, ResSheetSettings::kMaxColumns);
  // A column head that fails ends the loop, yet the fixed area's width is still exchanged after
  // it.
  for (int i = 0; i < settings.columnCount; ++i)
    if (!ExchangeColumnHead(archive, settings.columns[static_cast<std::size_t>(i)], nullptr)) break;
  archive.SectionInt(settings.fixedAreaWidth);
  archive.EndSection();
}

void ExchangeSheet(CValueArchive& archive, ResSheetSettings& settings) {
  archive.BeginSection("Sheet");
  archive.SectionInt(settings.timescaleWidth);
  archive.SectionInt(settings.decimalPlaces);
  archive.SectionDWord(settings.hideZeros);
  archive.SectionString(settings.displayList);
  archive.EndSection();
}

void ExchangeFonts(CValueArchive& archive, ResSheetSettings& settings) {
  archive.BeginSection("Fonts");
  for (ResSheetLineFont& font : settings.lineFonts) {
    ExchangeResColour(archive, font.colour);
    archive.SectionByte(font.variant);
  }
  archive.SectionInt(settings.sheetFontSize);
  archive.SectionString(settings.sheetFontFace);
  archive.SectionInt(settings.headingFontSize);
  archive.SectionString(settings.headingFontFace);
  archive.SectionByte(settings.headingFontStyle);
  archive.EndSection();
}

// Values a block may hold that the sheet cannot show.
void MendAfterLoad(ResSheetSettings& settings) {
  settings.zoomLevel = std::clamp(settings.zoomLevel, 1, ResSheetSettings::kZoomLevels);
  // The negated comparison also catches NaN, for which >= is false; 0.05, NaN and infinity all
  // become 0.1.
  for (double& factor : settings.widthFactors)
    if (!(factor >= 0.1) || !std::isfinite(factor)) factor = 0.1;
  // Keeps the low three bits, the range the painter indexes its fonts with: 11 becomes 3.
  for (ResSheetLineFont& font : settings.lineFonts) font.variant &= 7;
}

}  // namespace

ResSheetSettings::ResSheetSettings() {
  columns[0] = DefaultColumn(kSheetFieldId, "Resource", "Name", 10);
  columns[1] = DefaultColumn(kSheetFieldRowDescription, "Row", "Description", 13);
}

// A kind out of range counts as not shown and does not reach the array.
bool ResSheetSettings::ShowsLine(int kind) const {
  return kind >= 0 && kind < kSheetLineKinds && showLines[static_cast<std::size_t>(kind)] != 0;
}

// The letter's case holds the switch, upper for on, and a w stays a w: switching on turns w into
// W. Any other code ends up as o or O.
void ResSheetSettings::SetAccumulating(bool on) {
  const bool fromPlanStart = accumulateCode == u'w' || accumulateCode == u'W';
  accumulateCode = fromPlanStart ? (on ? u'W' : u'w') : (on ? u'O' : u'o');
}

// Level 3 reads entry 2. A level out of range gives 1.0 here, whereas WidthFactorRef clamps to the
// nearest level, as it must return an entry that can be written to.
double ResSheetSettings::WidthFactor() const {
  if (zoomLevel < 1 || zoomLevel > kZoomLevels) return 1.0;
  return widthFactors[static_cast<std::size_t>(zoomLevel - 1)];
}

double& ResSheetSettings::WidthFactorRef() {
  return widthFactors[static_cast<std::size_t>(std::clamp(zoomLevel, 1, kZoomLevels) - 1)];
}

bool SerializeResSheetSettings(CValueArchive& archive, ResSheetSettings& settings) {
  archive.BeginSection("General");
  archive.SectionInt(settings.firstVisibleDate);
  archive.EndSection();
  ExchangeGraph(archive, settings);
  ExchangeColumns(archive, settings);
  ExchangeSheet(archive, settings);
  ExchangeFonts(archive, settings);
  const bool pageSetupFollows = ExchangeResTimeScale(archive, settings, &settings.reserved);
  // Mending waits until the last section is read, so a value loaded late is covered too.
  if (archive.IsLoading()) MendAfterLoad(settings);
  return pageSetupFollows;
}

}  // namespace quel
