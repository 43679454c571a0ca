/*
 * Splits box descriptions into at most two lines and builds labels for hidden links. SplitTwoLines
 * does the fitting on views into the caller's text, and FitTwoLines copies its result into strings
 * that can outlive that text. Text is cut between UTF-8 characters, never inside one.
 */
#include "views/pert/pert_box_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/resource_strings.h"
#include "core/text.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// 0.95 as single precision holds it: 0.949999988079071.
constexpr float kFitShare = 0.95F;
constexpr int kLinkFs = 2;
constexpr std::array<unsigned, 4> kKindTexts{8802, 8803, 0, 8805};  // "ss", "sf", none (FS), "ff"

// The end of the character that starts at `start`.
std::size_t NextCharacter(std::string_view text, std::size_t start) {
  std::size_t length = 1;
  DecodeUtf8At(text, start, &length);
  // At least one byte is passed over, so the loops that call this always move on.
  return start + std::max<std::size_t>(length, 1);
}

// Measures whole prefixes instead of adding up single characters; the result is empty when even
// the first character is too wide.
std::string_view LongestFittingPrefix(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text,
                                      int limit) {
  std::size_t fits = 0;
  for (std::size_t end = 0; end < text.size();) {
    end = NextCharacter(text, end);
    if (measurer.TextWidth(font, text.substr(0, end)) > limit) break;
    fits = end;
  }
  return text.substr(0, fits);
}

}  // namespace

// The product is taken in double on purpose: in single precision 20 times the share would round up
// to 19 instead of being cut to 18.
int FitTwoLinesLimit(int width) { return static_cast<int>(static_cast<double>(width) * static_cast<double>(kFitShare)); }

TwoLineFit FitTwoLines(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text, int width) {
  const TwoLineSplit split = SplitTwoLines(measurer, font, text, width);
  return {split.lineCount, std::string(split.first), std::string(split.second)};
}

TwoLineSplit SplitTwoLines(const TextMeasurer& measurer, const LOGFONT& font, std::string_view text, int width) {
  const int limit = FitTwoLinesLimit(width);
  const int whole = measurer.TextWidth(font, text);
  if (whole <= limit) return {1, text, {}};

  std::size_t split = text.size();
  std::size_t afterLastSpace = 0;  // 0: no space after the first character yet
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = NextCharacter(text, start);
    const int prefix = measurer.TextWidth(font, text.substr(0, end));
    if (prefix > limit) {
      split = afterLastSpace > 0 ? afterLastSpace : end;
      break;
    }
    if (text[start] == ' ') {
      // With a whole width of 100, a space whose prefix ends at 55 splits at once, while one
      // ending at 30 is only remembered. The space stays on the first line.
      if (2 * prefix > whole) {
        split = end;
        break;
      }
      if (start > 0) afterLastSpace = end;
    }
    start = end;
  }
  return {2, text.substr(0, split), LongestFittingPrefix(measurer, font, text.substr(split), limit)};
}

// Called once for each link, it builds a list: "12" followed by an FF link to 15 with lag "2d"
// becomes "12,15[ff,2d]".
void AppendHiddenLinkText(std::string& label, std::string_view otherId, int kind, bool percentageLag,
                          std::string_view lagText) {
  if (!label.empty()) label += ',';
  label += otherId;
  if (kind == kLinkFs && !percentageLag && lagText.empty()) return;
  label += '[';
  if (kind >= 0 && kind < static_cast<int>(kKindTexts.size()) && kKindTexts[static_cast<std::size_t>(kind)] != 0)
    label += LoadResString(kKindTexts[static_cast<std::size_t>(kind)]);
  if (!lagText.empty()) {
    label += ',';
    label += lagText;
  }
  label += ']';
}

}  // namespace quel
