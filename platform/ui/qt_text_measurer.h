#pragma once
// Measures text with Qt's fonts. The fonts made for logical fonts are kept,
// so measuring a text in a font already seen builds nothing; the widths of
// recent texts are kept per font too, since shaping a text is the dearest
// part of painting it and painters measure the same texts on every paint.
// The shaped glyphs of texts drawn again are kept as well, for canvases that
// draw a text many times (a grid repainted) without shaping it again.
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/drawing/text_measurer.h"

namespace quel {

// A text shaped in a font, placed with the left end of its baseline at 0, 0.
struct QtShapedText {
  // Unique among all shaped texts of the process, so that what is kept of a
  // text's drawing outlives no text but its own.
  std::uint64_t id = 0;
  QList<QGlyphRun> runs;
  // Every pixel drawing the runs may touch.
  QRect ink;
};

class QtTextMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const LOGFONT& font, std::string_view text) const override;
  FontMetrics Metrics(const LOGFONT& font) const override;
  // The Qt font of a logical font, from the cache.
  const QFont& FontFor(const LOGFONT& font) const;
  // The kept glyphs of one line of text (no line breaks) in a logical font.
  // A text is shaped and kept the second time it is asked for; the first
  // time gives none, so that a text drawn once (a page scrolled into view)
  // costs no more than Qt's own drawing of it.
  const QtShapedText* Shaped(const LOGFONT& font, std::string_view text) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Entry {
    LOGFONT key;
    QFont font;
    QFontMetricsF metrics;
    FontMetrics lineMetrics;  // asked of Qt once: each asking looks the font up again
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
    mutable std::unordered_map<std::string, QtShapedText, TextHash, std::equal_to<>> shaped;
    // Texts asked for once, by their hash.
    mutable std::unordered_set<std::size_t> seen;
  };
  const Entry& Find(const LOGFONT& font) const;

  mutable std::vector<Entry> entries_;
  mutable std::size_t last_ = 0;
};

}  // namespace quel
