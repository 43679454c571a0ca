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

// The point size of a font height in logical units at the resolution.
int FontPointSize(int height, int pixelsPerInch);

// How the font dialogs with an automatic font name the chosen one: "%s, %d
// %s." with the face, the point size at the resolution and "Point"; empty
// for the automatic font.
std::string FontChoiceDescription(bool automatic, const LOGFONT& font, int pixelsPerInch);

}  // namespace quel
