#pragma once
// Where the lines of a text go inside a rectangle: alignment, word break and
// end ellipsis, computed from a measurer so that every canvas places text the
// same way. Rotated text is laid out unrotated in a box centred on the
// rectangle (sides swapped when the text runs closer to vertical) and turned
// about that centre.
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class TextMeasurer;

struct TextLine {
  std::string text;
  int x = 0;  // left of the line
  int y = 0;  // top of the line
  int width = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int lineHeight = 0;
  int ascent = 0;
};

// The lines of `text` in `box` under the format flags (see canvas_types.h).
// Without word break each paragraph ("\n", "\r\n") is one line; single line
// joins paragraphs with a space. The end and the word ellipsis shorten each
// line wider than the box to its longest beginning that fits with "...".
// `LineWidths::whenPlaced` measures a line only when its place or its
// ellipsis depends on its width and leaves the others' width 0: painters
// that need only the places save shaping every left-aligned text.
enum class LineWidths { always, whenPlaced };
TextLayout LayoutText(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text,
                      const CanvasRect& box, unsigned format, LineWidths widths = LineWidths::always);

// The unrotated box for text turned by `escapement` tenths of a degree
// (counter-clockwise) inside `rect`.
CanvasRect RotatedTextBox(const CanvasRect& rect, int escapement);

}  // namespace quel
