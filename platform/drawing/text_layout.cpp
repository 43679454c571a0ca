#include "platform/drawing/text_layout.h"

#include <cstdlib>

#include "platform/drawing/text_measurer.h"
#include "platform/log_font.h"

namespace quel {
namespace {

constexpr std::string_view kEllipsis = "...";

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::vector<std::string> SplitParagraphs(std::string_view text, bool singleLine) {
  std::vector<std::string> paragraphs(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (singleLine)
        paragraphs.back() += ' ';
      else
        paragraphs.emplace_back();
      continue;
    }
    paragraphs.back() += c;
  }
  return paragraphs;
}

// Greedy word wrap: a line takes words while they fit; a word wider than the
// box stands alone on its line.
void WrapParagraph(const TextMeasurer& measurer, const LOGFONT& font, const std::string& paragraph, int width,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t position = 0;
  while (position < paragraph.size()) {
    std::size_t wordEnd = paragraph.find(' ', position);
    if (wordEnd == std::string::npos) wordEnd = paragraph.size();
    const std::string_view word(paragraph.data() + position, wordEnd - position);
    std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (!line.empty() && measurer.TextWidth(font, candidate) > width) {
      lines.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    position = wordEnd + 1;
  }
  lines.push_back(std::move(line));
}

std::string ShortenWithEllipsis(const TextMeasurer& measurer, const LOGFONT& font, const std::string& line,
                                int width) {
  std::size_t length = line.size();
  while (length > 0) {
    do {
      --length;
    } while (length > 0 && IsUtf8Continuation(line[length]));
    std::string candidate = line.substr(0, length);
    candidate += kEllipsis;
    if (measurer.TextWidth(font, candidate) <= width) return candidate;
  }
  return std::string(kEllipsis);
}

}  // namespace

TextLayout LayoutText(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text,
                      const CanvasRect& box, unsigned format, LineWidths widths) {
  TextLayout layout;
  const FontMetrics metrics = measurer.Metrics(font);
  layout.lineHeight = metrics.height;
  layout.ascent = metrics.ascent;
  const bool singleLine = (format & kTextSingleLine) != 0;
  const bool wordBreak = (format & kTextWordBreak) != 0 && !singleLine;

  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitParagraphs(text, singleLine)) {
    if (wordBreak)
      WrapParagraph(measurer, font, paragraph, box.Width(), lines);
    else
      lines.push_back(paragraph);
  }

  const int total = layout.lineHeight * static_cast<int>(lines.size());
  int y = box.top;
  if ((format & kTextBottom) != 0)
    y = box.bottom - total;
  else if ((format & kTextVCentre) != 0)
    y = box.top + (box.Height() - total) / 2;

  const bool ellipsis = (format & (kTextEndEllipsis | kTextWordEllipsis)) != 0;
  const bool placedByWidth = ellipsis || (format & (kTextRight | kTextCentre)) != 0;
  const bool measure = widths == LineWidths::always || placedByWidth;
  layout.lines.reserve(lines.size());
  for (std::string& line : lines) {
    int width = measure ? measurer.TextWidth(font, line) : 0;
    if (ellipsis && width > box.Width()) {
      line = ShortenWithEllipsis(measurer, font, line, box.Width());
      width = measurer.TextWidth(font, line);
    }
    int x = box.left;
    if ((format & kTextRight) != 0)
      x = box.right - width;
    else if ((format & kTextCentre) != 0)
      x = box.left + (box.Width() - width) / 2;
    layout.lines.push_back({std::move(line), x, y, width});
    y += layout.lineHeight;
  }
  return layout;
}

CanvasRect RotatedTextBox(const CanvasRect& rect, int escapement) {
  int angle = std::abs(escapement) % 1800;
  const bool upright = angle > 450 && angle < 1350;
  if (!upright) return rect;
  const int centreX = rect.left + rect.Width() / 2;
  const int centreY = rect.top + rect.Height() / 2;
  const int width = rect.Height();
  const int height = rect.Width();
  return {centreX - width / 2, centreY - height / 2, centreX - width / 2 + width, centreY - height / 2 + height};
}

}  // namespace quel
