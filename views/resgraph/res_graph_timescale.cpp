/*
 * Translates between the resource graph's settings and the shared Timescale dialog's fields.
 * ResGraphTimescaleFields fills the fields before the dialog runs, and
 * ApplyResGraphTimescaleFields writes them back once it is accepted. The way back checks several
 * values and keeps the old setting where the new one does not fit.
 */
#include "views/resgraph/res_graph_timescale.h"

#include "views/resgraph/res_graph_settings.h"

namespace quel {

namespace {

TimescaleDialogFont DialogFont(const ResGraphFont& font) {
  TimescaleDialogFont shown;
  shown.face = font.face;
  shown.size = font.size;
  shown.colour = font.colour;
  SetTimescaleFontStyle(shown, font.style);
  return shown;
}

// An empty face or a size outside the limits leaves that part of the font as it was. Only the low
// three style bits are replaced: a stored 12 with shown bits 1 becomes 9.
void TakeFont(const TimescaleDialogFont& shown, ResGraphFont& font) {
  if (!shown.face.empty()) font.face = shown.face;
  if (shown.size >= kTimescaleFontSizeMinimum && shown.size <= kTimescaleFontSizeMaximum) font.size = shown.size;
  font.colour = shown.colour;
  // Bits the dialog does not show are kept.
  font.style = static_cast<std::uint8_t>((font.style & ~7U) | TimescaleFontStyleBits(shown));
}

}  // namespace

TimescaleDialogFields ResGraphTimescaleFields(const ResGraphSettings& settings, int subUnitsPerDay) {
  TimescaleDialogFields fields;
  fields.resourceView = true;
  fields.zoomLevel = settings.zoomLevel;
  fields.hoursAllowed = subUnitsPerDay > 1;
  fields.displayCode = static_cast<char16_t>(settings.displayCode);
  // Any stored kind other than 0 is shown as 1. A stored 2 comes back as 1, still counts as on,
  // and so stays 2 when applied.
  fields.weekNumberKind = settings.weekNumberKind != 0 ? 1 : 0;
  fields.topColour = settings.topColour;
  fields.bottomColour = settings.bottomColour;
  fields.linesColour = settings.linesColour;
  fields.majorFont = DialogFont(settings.majorFont);
  fields.minorFont = DialogFont(settings.minorFont);
  for (int line = 0; line < kTimescaleLineCount; ++line)
    fields.lines[static_cast<std::size_t>(line)] = {settings.lines[static_cast<std::size_t>(line)].colour,
                                                    settings.lines[static_cast<std::size_t>(line)].style};
  return fields;
}

void ApplyResGraphTimescaleFields(const TimescaleDialogFields& fields, ResGraphSettings& settings) {
  // Zoom levels count from 1, so 0 is refused as well.
  if (fields.zoomLevel >= 1 && fields.zoomLevel <= ResGraphSettings::kZoomLevels) settings.zoomLevel = fields.zoomLevel;
  if (fields.displayCode == u'a' || fields.displayCode == u'd' || fields.displayCode == u'w')
    settings.displayCode = fields.displayCode;
  // The dialog only switches week numbers on or off: a stored kind other
  // than 1 is kept while the switch is left as it was.
  if ((fields.weekNumberKind != 0) != (settings.weekNumberKind != 0))
    settings.weekNumberKind = fields.weekNumberKind != 0 ? 1 : 0;
  settings.topColour = fields.topColour;
  settings.bottomColour = fields.bottomColour;
  settings.linesColour = fields.linesColour;
  TakeFont(fields.majorFont, settings.majorFont);
  TakeFont(fields.minorFont, settings.minorFont);
  for (int line = 0; line < kTimescaleLineCount; ++line) {
    const TimescaleDialogLine& shown = fields.lines[static_cast<std::size_t>(line)];
    ResGraphLine& kept = settings.lines[static_cast<std::size_t>(line)];
    // The colour is taken even when the style beside it is refused.
    kept.colour = shown.colour;
    if (shown.style >= 0 && shown.style < kTimescaleLineStyles) kept.style = shown.style;
  }
}

}  // namespace quel
