#include "platform/ui/qt_text_measurer.h"

#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <atomic>
#include <cmath>

#include "platform/ui/qt_fonts.h"

namespace quel {
namespace {

// Enough for the texts of a few screens in one font; past it the widths and
// glyphs are made afresh, so memory stays bounded whatever is painted.
constexpr std::size_t kWidthsPerFont = 4096;

std::atomic<std::uint64_t> shapedTexts{0};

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
  const QFontMetricsF metrics(qtFont);
  const int ascent = static_cast<int>(std::ceil(metrics.ascent()));
  const int descent = static_cast<int>(std::ceil(metrics.descent()));
  entries_.push_back({font, qtFont, metrics, {ascent + descent, ascent, descent}, {}, {}, {}});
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

const QtShapedText* QtTextMeasurer::Shaped(const LOGFONT& font, std::string_view text) const {
  const Entry& entry = Find(font);
  if (const auto known = entry.shaped.find(text); known != entry.shaped.end()) return &known->second;
  // A hash met before may be another text's: that text is then shaped a paint early, no more.
  if (entry.seen.size() >= kWidthsPerFont) entry.seen.clear();
  if (entry.seen.insert(TextHash{}(text)).second) return nullptr;
  QTextLayout layout(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), entry.font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QtShapedText shaped;
  shaped.id = ++shapedTexts;
  if (line.isValid()) {
    shaped.runs = line.glyphRuns();
    // The runs stand on the line's baseline; move them onto 0.
    const QPointF baseline(0, line.ascent());
    QRectF ink;
    for (QGlyphRun& run : shaped.runs) {
      QList<QPointF> positions = run.positions();
      const QList<quint32> glyphs = run.glyphIndexes();
      const QRawFont rawFont = run.rawFont();
      for (qsizetype i = 0; i < positions.size(); ++i) {
        positions[i] -= baseline;
        if (i < glyphs.size()) ink |= rawFont.boundingRect(glyphs[i]).translated(positions[i]);
      }
      run.setPositions(positions);
    }
    // The glyphs' boxes are those of the glyphs as drawn, smoothed edges included.
    shaped.ink = ink.toAlignedRect();
    if (entry.widths.size() < kWidthsPerFont) {
      entry.widths.emplace(text, static_cast<int>(std::ceil(line.horizontalAdvance())));
    }
  }
  if (entry.shaped.size() >= kWidthsPerFont) entry.shaped.clear();
  return &entry.shaped.emplace(text, std::move(shaped)).first->second;
}

FontMetrics QtTextMeasurer::Metrics(const LOGFONT& font) const { return Find(font).lineMetrics; }

}  // namespace quel
