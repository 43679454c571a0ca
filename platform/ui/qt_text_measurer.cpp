#include "platform/ui/qt_text_measurer.h"

#include <QString>

#include <cmath>

#include "platform/ui/qt_fonts.h"

namespace quel {

const QtTextMeasurer::Entry& QtTextMeasurer::Find(const LOGFONT& font) const {
  if (last_ < entries_.size() && entries_[last_].key == font) return entries_[last_];
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == font) {
      last_ = i;
      return entries_[i];
    }
  }
  QFont qtFont = ToQFont(font);
  entries_.push_back({font, qtFont, QFontMetricsF(qtFont)});
  last_ = entries_.size() - 1;
  return entries_.back();
}

const QFont& QtTextMeasurer::FontFor(const LOGFONT& font) const { return Find(font).font; }

int QtTextMeasurer::TextWidth(const LOGFONT& font, std::string_view text) const {
  const QString qtText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return static_cast<int>(std::ceil(Find(font).metrics.horizontalAdvance(qtText)));
}

FontMetrics QtTextMeasurer::Metrics(const LOGFONT& font) const {
  const QFontMetricsF& metrics = Find(font).metrics;
  const int ascent = static_cast<int>(std::ceil(metrics.ascent()));
  const int descent = static_cast<int>(std::ceil(metrics.descent()));
  return {ascent + descent, ascent, descent};
}

}  // namespace quel
