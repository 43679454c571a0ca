/*
 * Carries out the style and font dialogs' edits on a PertSettings passed in by the caller. Row
 * numbers index the style table, and the functions that take rows skip those outside it, so a
 * selection may contain them. PertFontChoiceOf unpacks the font entries for editing and
 * TakePertFontChoice packs them back.
 */
#include "views/pert/pert_style_edit.h"

#include <algorithm>
#include <cstdlib>

namespace quel {
namespace {

bool ValidStyleRow(int row) { return row >= 0 && row < kPertStyleCount; }

}  // namespace

std::optional<ColourRef> CommonPertStyleColour(const PertSettings& settings, const std::vector<int>& rows) {
  std::optional<ColourRef> common;
  for (const int row : rows) {
    if (!ValidStyleRow(row)) continue;
    const ColourRef colour = settings.styles[static_cast<std::size_t>(row)].colour;
    // With the default styles, rows 2 and 3 are both red and give red, while rows 1 and 2 are blue
    // and red and end here with no colour.
    if (common.has_value() && *common != colour) return std::nullopt;
    common = colour;
  }
  return common;
}

int CommonPertLineStyle(const PertSettings& settings, const std::vector<int>& rows) {
  // 0 can stand for "nothing seen yet" because valid line styles start at 1. Default rows 0 and 1
  // have styles 3 and 1, so together they return 0.
  int common = 0;
  for (const int row : rows) {
    if (!ValidStyleRow(row)) continue;
    const int style = settings.styles[static_cast<std::size_t>(row)].lineStyle;
    if (common != 0 && common != style) return 0;
    common = style;
  }
  return common;
}

void SetPertStyleColour(PertSettings& settings, const std::vector<int>& rows, ColourRef colour) {
  for (const int row : rows)
    if (ValidStyleRow(row)) settings.styles[static_cast<std::size_t>(row)].colour = colour;
}

void SetPertLineStyle(PertSettings& settings, const std::vector<int>& rows, int lineStyle) {
  for (const int row : rows)
    if (ValidStyleRow(row)) settings.styles[static_cast<std::size_t>(row)].lineStyle = ValidPertLineStyle(lineStyle);
}

int ValidPertLineStyle(int lineStyle) {
  return lineStyle >= kPertLineStyleFirst && lineStyle <= kPertLineStyleLast ? lineStyle : kPertLineStyleFirst;
}

int ClampPertCustomWidth(int width) { return std::clamp(width, kPertCustomWidthMin, kPertCustomWidthMax); }

// "12x" reads as 12 and is accepted, as is "abc", which reads as 0; "-3" is refused.
bool PertSpacingAccepted(const std::string& text) { return std::atoi(text.c_str()) >= 0; }

PertFontChoice PertFontChoiceOf(const PertSettings& settings) {
  PertFontChoice choice;
  for (std::size_t n = 0; n < settings.fonts.size(); ++n) {
    const std::uint8_t style = settings.fonts[n].style;
    choice.bold[n] = (style & kPertFontBold) != 0;
    choice.italic[n] = (style & kPertFontItalic) != 0;
    choice.underline[n] = (style & kPertFontUnderline) != 0;
    choice.colour[n] = settings.fonts[n].colour;
  }
  choice.faceName = settings.faceName;
  choice.pointSize = settings.fontSize;
  return choice;
}

bool TakePertFontChoice(PertSettings& settings, const PertFontChoice& choice) {
  for (std::size_t n = 0; n < settings.fonts.size(); ++n) {
    // The three switches are gathered here and then replace the low three bits only. A stored 9
    // with just italic chosen becomes (9 & ~7) | 2 = 10.
    std::uint8_t style = 0;
    if (choice.bold[n]) style |= kPertFontBold;
    if (choice.italic[n]) style |= kPertFontItalic;
    if (choice.underline[n]) style |= kPertFontUnderline;
    // Other bits of the byte are not the dialog's to change.
    settings.fonts[n].style =
        static_cast<std::uint8_t>((settings.fonts[n].style & ~(kPertFontBold | kPertFontItalic | kPertFontUnderline)) |
                                  style);
    settings.fonts[n].colour = choice.colour[n];
  }
  // The comparison has to come before the copying below, since afterwards both sides would be
  // equal and no rebuild would be reported. Changed colours or style bits alone return false.
  const bool rebuild = choice.faceName != settings.faceName || choice.pointSize != settings.fontSize;
  if (rebuild) {
    settings.faceName = choice.faceName;
    settings.fontSize = choice.pointSize;
  }
  return rebuild;
}

}  // namespace quel
