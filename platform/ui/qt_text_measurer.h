#pragma once
// Measures text with Qt's fonts. The fonts made for logical fonts are kept,
// so measuring a text in a font already seen builds nothing.
#include <QFont>
#include <QFontMetricsF>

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
  struct Entry {
    LOGFONT key;
    QFont font;
    QFontMetricsF metrics;
  };
  const Entry& Find(const LOGFONT& font) const;

  mutable std::vector<Entry> entries_;
  mutable std::size_t last_ = 0;
};

}  // namespace quel
