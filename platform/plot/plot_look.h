#pragma once
// How a plot looks, apart from its data: colours, grid, legend and fonts.
// The look is saved as a configuration text of our own, one "key=value" line
// each after a first line naming the format. Text of another format, or
// damaged text, is refused as a whole and the look stays as it was.
#include <string>
#include <string_view>

#include "core/colour_ref.h"
#include "platform/log_font.h"

namespace quel {

struct PlotLook {
  // Behind everything: a gradient from top to bottom when it is on.
  ColourRef background = MakeRgb(255, 255, 255);
  bool backgroundGradient = true;
  ColourRef gradientTop = MakeRgb(0x94, 0xB7, 0xEA);
  ColourRef gradientBottom = MakeRgb(0xE3, 0xED, 0xFF);
  ColourRef dataBackground = MakeRgb(255, 255, 255);
  ColourRef frameColour = MakeRgb(0, 0, 0);
  bool gridShown = true;
  ColourRef gridColour = MakeRgb(0xD0, 0xD0, 0xD0);
  bool legendShown = false;
  bool titleShown = true;
  LOGFONT titleFont;
  LOGFONT labelFont;
  LOGFONT axisTitleFont;
  LOGFONT legendFont;
  // Gap kept round the data area and between parts, in pixels.
  int margin = 8;

  PlotLook();
  friend bool operator==(const PlotLook&, const PlotLook&) = default;
};

// The look as configuration text.
std::string SavePlotLook(const PlotLook& look);
// Reads configuration text into `look`. False, with the reason in `error`,
// when the text is not ours or is damaged; `look` is then left unchanged.
bool LoadPlotLook(std::string_view text, PlotLook& look, std::string& error);

}  // namespace quel
