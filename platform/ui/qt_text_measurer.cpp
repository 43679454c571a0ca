#include "platform/ui/qt_text_measurer.h"

#include <QString>

#include <cmath>

#include "platform/ui/qt_fonts.h"

namespace quel {
namespace {

// Enough for the texts of a few screens in one font; past it the widths are
// measured afresh, so memory stays bounded whatever is painted.
constexpr std::size_t kWidthsPerFont = 4096;

}  // namespace

const QtTextMeasurer::Entry& QtTextMeasurer::Find(const LOGFONT& font) const {
  if (last_ < entries_.size() && entries_[last_].key == font) return entries_[last_];
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == font) {
      last_ = i;
      return entries_[i];
    }
  }
  QFont qtFont = ToQFont(font);
  entries_.push_back({font, qtFont, QFontMetricsF(qtFont), {}});
  last_ = entries_.size() - 1;
  return entries_.back();
}

const QFont& QtTextMeasurer::FontFor(const LOGFONT& font) const { return Find(font).font; }

int QtTextMeasurer::TextWidth(const LOGFONT& font, std::string_view text) const {
  const Entry& entry = Find(font);
  if (const auto known = entry.widths.find(text); known != entry.widths.end()) return known->second;
  const QString qtText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const int width = static_cast<int>(std::ceil(entry.metrics.horizontalAdvance(qtText)));
  if (entry.widths.size() >= kWidthsPerFont) entry.widths.clear();
  entry.widths.emplace(text, width);
  return width;
}

FontMetrics QtTextMeasurer::Metrics(const LOGFONT& font) const {
  const QFontMetricsF& metrics = Find(font).metrics;
  const int ascent = static_cast<int>(std::ceil(metrics.ascent()));
  const int descent = static_cast<int>(std::ceil(metrics.descent()));
  return {ascent + descent, ascent, descent};
}

}  // namespace quel
