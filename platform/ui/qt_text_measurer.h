#pragma once
// Measures text with Qt's fonts. The fonts made for logical fonts are kept,
// so measuring a text in a font already seen builds nothing; the widths of
// recent texts are kept per font too, since shaping a text is the dearest
// part of painting it and painters measure the same texts on every paint.
#include <QFont>
#include <QFontMetricsF>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/drawing/text_measurer.h"

namespace quel {

class QtTextMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const LOGFONT& font, std::string_view text) const override;
  FontMetrics Metrics(const LOGFONT& font) const override;
  // The Qt font of a logical font, from the cache.
  const QFont& FontFor(const LOGFONT& font) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Entry {
    LOGFONT key;
    QFont font;
    QFontMetricsF metrics;
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
  };
  const Entry& Find(const LOGFONT& font) const;

  mutable std::vector<Entry> entries_;
  mutable std::size_t last_ = 0;
};

}  // namespace quel
