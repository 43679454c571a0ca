#include "platform/drawing/text_measurer.h"

#include "core/text.h"

namespace quel {

FixedTextMeasurer::FixedTextMeasurer(int characterWidth, int lineHeight)
    : characterWidth_(characterWidth), lineHeight_(lineHeight) {}

int FixedTextMeasurer::TextWidth(const LOGFONT&, std::string_view text) const {
  return Utf16Length(text) * characterWidth_;
}

FontMetrics FixedTextMeasurer::Metrics(const LOGFONT&) const {
  const int descent = lineHeight_ / 4;
  return {lineHeight_, lineHeight_ - descent, descent};
}

}  // namespace quel
