#pragma once
// Fonts as the stored formats and the views describe them: the stored font
// text, simple fonts of the views, and the size and name of a plot's font.
#include <string>
#include <string_view>

#include "platform/log_font.h"

namespace quel {

// Fills the font from its stored text: 14 fields separated by commas in the
// order of the logical font (height, width, escapement, orientation, weight,
// italic, underline, strike-out, character set, output precision, clip
// precision, quality, pitch and family, face name), each number read as
// atoi reads it. Missing fields give 0 and an empty face name; a face name
// keeps at most 31 characters.
void LogFontFromText(LOGFONT& font, std::string_view text);

LOGFONT MakeLogFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                    int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                    int pitchAndFamily, std::string_view faceName);

// A view's simple font: weight 700 when bold else 400, default character
// set, default precisions, anti-aliased quality, variable pitch.
bool CreateSimpleFont(LOGFONT& font, int height, bool bold, bool italic, bool underline, bool strikeOut,
                      std::string_view faceName);

// The font of a plot as its settings hold it: a size in points and a face.
struct PlotFont {
  int size = 0;
  std::string name;
};

// Gives the plot font the size of the logical font on a device of
// `pixelsPerInch` (-height x 72 / pixels per inch, rounded) and its face.
void SetOleFontSizeAndName(PlotFont& plotFont, int pixelsPerInch, const LOGFONT& font);

}  // namespace quel
