#pragma once
// Texts of the PERT chart: a description fitted to two lines of a box, and
// the label that lists the links to tasks the view's filter hides.
#include <string>
#include <string_view>

#include "platform/log_font.h"

namespace quel {

class TextMeasurer;

struct TwoLineFit {
  int lineCount = 1;
  std::string first;
  std::string second;
};

// One line when the text fits 95 % of the width (in single precision, so a
// width of 20 allows 18). Otherwise split after the first space past half
// the text's width, or after the last space before the first character past
// the limit (after that character when no space came after the first one);
// the second line keeps its longest prefix within the limit.
TwoLineFit FitTwoLines(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text, int width);

// The same as views into `text`, so a painter fits texts without copies.
struct TwoLineSplit {
  int lineCount = 1;
  std::string_view first;
  std::string_view second;
};
TwoLineSplit SplitTwoLines(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text, int width);

// The widest extent FitTwoLines allows a line of the box width.
int FitTwoLinesLimit(int width);

// Appends ",", when the label is not empty, and the other task's ID; for
// anything but a plain FS link without lag also "[" + the kind ("ss", "sf",
// "ff"; none for FS) + "," + the lag text when there is a lag + "]".
// Kinds: 0 SS, 1 SF, 2 FS, 3 FF. `lagText` is empty when there is no lag.
void AppendHiddenLinkText(std::string& label, std::string_view otherId, int kind, bool percentageLag,
                          std::string_view lagText);

}  // namespace quel
