#pragma once
// The state rules of the "Format Statistics Grid" dialog: the grid font is
// chosen only while the automatic font is off, and the description names the
// chosen font ("Arial, 10 Point.") or is empty under the automatic font. The
// plot font pair passes through unchanged.
#include <string>

#include "platform/log_font.h"

namespace quel {

struct CRiskStatFormatState {
  LOGFONT plotFont;
  bool autoPlotFont = true;
  LOGFONT gridFont;
  bool autoGridFont = true;

  bool IsSetFontEnabled() const { return !autoGridFont; }
  // "%s, %d %s." with the face, the point size at the screen's pixels per
  // inch and "Point"; empty while the automatic font is on.
  std::string FontDescription(int pixelsPerInch) const;
  // The font chosen with "Set Font...".
  void ChooseGridFont(const LOGFONT& font) { gridFont = font; }
};

// The four fonts of a graph window's settings record, kept under the
// record's kPlotFont, kAutoPlotFont, kGridFont and kAutoGridFont keys.
template <typename WindowRecord>
CRiskStatFormatState StatisticsFormatOf(const WindowRecord& window) {
  CRiskStatFormatState format;
  format.plotFont = window.GetFont(WindowRecord::kPlotFont);
  format.autoPlotFont = window.GetBool(WindowRecord::kAutoPlotFont);
  format.gridFont = window.GetFont(WindowRecord::kGridFont);
  format.autoGridFont = window.GetBool(WindowRecord::kAutoGridFont);
  return format;
}

// The point size of a font height in logical units at the resolution.
int FontPointSize(int height, int pixelsPerInch);

// How the font dialogs with an automatic font name the chosen one: "%s, %d
// %s." with the face, the point size at the resolution and "Point"; empty
// for the automatic font.
std::string FontChoiceDescription(bool automatic, const LOGFONT& font, int pixelsPerInch);

}  // namespace quel
