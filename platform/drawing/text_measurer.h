#pragma once
// How painters learn the size of text without a window system: the width of
// a text and the line metrics of a font, in the units the font's height is
// given in. The Qt canvas brings a measurer of real fonts; tests use the fixed
// measurer, whose characters all have one width.
#include <string_view>

#include "platform/log_font.h"

namespace quel {

struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int TextWidth(const LOGFONT& font, std::string_view text) const = 0;
  virtual FontMetrics Metrics(const LOGFONT& font) const = 0;
};

// Every character (UTF-16 unit) is `characterWidth` wide, every line
// `lineHeight` high, whatever the font.
class FixedTextMeasurer final : public TextMeasurer {
 public:
  explicit FixedTextMeasurer(int characterWidth = 7, int lineHeight = 14);
  int TextWidth(const LOGFONT& font, std::string_view text) const override;
  FontMetrics Metrics(const LOGFONT& font) const override;

 private:
  int characterWidth_;
  int lineHeight_;
};

}  // namespace quel
