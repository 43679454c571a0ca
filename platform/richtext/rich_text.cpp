/*
 * Keeps rich text as parallel stores: text_ and formatOf_ hold one entry per character, formats_
 * holds the distinct formats those entries index, and alignments_ holds one entry per paragraph.
 * Insert and Erase change these stores together, so that alignments_ has one entry more than there
 * are paragraph breaks. Replace is an Erase followed by an Insert, and Lines turns the stores back
 * into runs for output. Positions out of range are clamped.
 */
#include "platform/richtext/rich_text.h"

#include <algorithm>

#include "core/text.h"

namespace quel {

std::u32string Utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    out.push_back(DecodeUtf8At(text, pos, &length));
    // Moves on by at least one byte, so that a reported length of zero cannot loop for ever.
    pos += std::max<std::size_t>(length, 1);
  }
  return out;
}

std::string CodePointsToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

// Leaves one left-aligned paragraph, since even empty text has one. The default format is kept.
void RichText::Clear() {
  text_.clear();
  formatOf_.clear();
  formats_.clear();
  alignments_.assign(1, RichAlignment::left);
}

std::string RichText::PlainText() const { return CodePointsToUtf8(text_); }

std::string RichText::TextRange(int start, int end) const {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, start, Length());
  return CodePointsToUtf8(std::u32string_view(text_).substr(static_cast<std::size_t>(start),
                                                            static_cast<std::size_t>(end - start)));
}

// Returns the index of an equal format, adding it if there is none. Entries are not removed when
// their characters go, so indices already in formatOf_ stay valid until Clear.
int RichText::Intern(const RichCharFormat& format) {
  for (std::size_t i = 0; i < formats_.size(); ++i)
    if (formats_[i] == format) return static_cast<int>(i);
  formats_.push_back(format);
  return static_cast<int>(formats_.size() - 1);
}

// Counts the breaks before `position`, so a break belongs to the paragraph it ends: in "a\nb",
// positions 0 and 1 give 0, and position 2 gives 1.
int RichText::ParagraphOf(int position) const {
  position = std::clamp(position, 0, Length());
  return static_cast<int>(std::count(text_.begin(), text_.begin() + position, kParagraphBreak));
}

void RichText::Insert(int position, std::string_view text, const RichCharFormat& format) {
  position = std::clamp(position, 0, Length());
  std::u32string inserted = Utf8ToCodePoints(text);
  // CR LF and lone CR end a paragraph as LF does.
  std::u32string clean;
  clean.reserve(inserted.size());
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    if (inserted[i] == U'\r') {
      // Drops the CR of a pair; the LF that follows becomes the single break.
      if (i + 1 < inserted.size() && inserted[i + 1] == U'\n') continue;
      clean.push_back(kParagraphBreak);
    } else {
      clean.push_back(inserted[i]);
    }
  }
  if (clean.empty()) return;
  // Must be found before text_ changes, as it counts the breaks in the old text.
  const int paragraph = ParagraphOf(position);
  const auto breaks = static_cast<std::size_t>(std::count(clean.begin(), clean.end(), kParagraphBreak));
  const RichAlignment alignment = alignments_[static_cast<std::size_t>(paragraph)];
  // Each new break adds one paragraph after the split one. Inserting "x\ny\nz" into paragraph 0
  // adds two entries at index 1, both with its alignment.
  alignments_.insert(alignments_.begin() + paragraph + 1, breaks, alignment);
  const auto index = static_cast<std::uint16_t>(Intern(format));
  text_.insert(static_cast<std::size_t>(position), clean);
  formatOf_.insert(formatOf_.begin() + position, clean.size(), index);
}

void RichText::Erase(int start, int end) {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, start, Length());
  if (start == end) return;
  const int paragraph = ParagraphOf(start);
  // Each erased break removes one following paragraph. Erasing [1, 4) of "a\nb\nc" takes two
  // breaks, so entries 1 and 2 go and entry 0 stays.
  const auto breaks = std::count(text_.begin() + start, text_.begin() + end, kParagraphBreak);
  // The joined paragraph keeps the alignment of the first one.
  alignments_.erase(alignments_.begin() + paragraph + 1, alignments_.begin() + paragraph + 1 + breaks);
  text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  formatOf_.erase(formatOf_.begin() + start, formatOf_.begin() + end);
}

void RichText::Replace(int start, int end, std::string_view text) {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, start, Length());
  // Copied before Erase, after which the same position holds another character or none.
  const RichCharFormat format = start < end ? FormatAt(start) : FormatAt(std::max(start - 1, 0));
  Erase(start, end);
  Insert(start, text, format);
}

const RichCharFormat& RichText::FormatAt(int position) const {
  if (text_.empty()) return defaultFormat_;
  position = std::clamp(position, 0, Length() - 1);
  return formats_[formatOf_[static_cast<std::size_t>(position)]];
}

void RichText::SetFormat(int start, int end, const RichCharFormat& format) {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, start, Length());
  // With no characters to mark, the format becomes the default, which FormatAt returns while the
  // text is empty.
  if (text_.empty()) {
    defaultFormat_ = format;
    return;
  }
  const auto index = static_cast<std::uint16_t>(Intern(format));
  std::fill(formatOf_.begin() + start, formatOf_.begin() + end, index);
}

void RichText::SetAlignment(int paragraph, RichAlignment alignment) {
  if (paragraph < 0 || paragraph >= ParagraphCount()) return;
  alignments_[static_cast<std::size_t>(paragraph)] = alignment;
}

std::vector<RichLine> RichText::Lines() const {
  std::vector<RichLine> lines(alignments_.size());
  for (std::size_t p = 0; p < alignments_.size(); ++p) lines[p].alignment = alignments_[p];
  std::size_t line = 0;
  // No stored index is negative, so -1 makes the first character of a line open a run. Without the
  // reset at each break, the next line could call back() on an empty list of runs.
  int runFormat = -1;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == kParagraphBreak) {
      ++line;
      runFormat = -1;
      continue;
    }
    if (formatOf_[i] != runFormat) {
      runFormat = formatOf_[i];
      lines[line].runs.push_back({std::string{}, formats_[formatOf_[i]]});
    }
    AppendUtf8(lines[line].runs.back().text, text_[i]);
  }
  return lines;
}

int RichText::Find(std::u32string_view what, int from) const {
  if (what.empty()) return -1;
  const auto n = what.size();
  // Adding n on the left avoids the unsigned wrap that size() - n would give when `what` is longer
  // than the text.
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i + n <= text_.size(); ++i) {
    std::size_t k = 0;
    while (k < n && ToLowerChar(text_[i + k]) == ToLowerChar(what[k])) ++k;
    if (k == n) return static_cast<int>(i);
  }
  return -1;
}

// Formats are compared by value, because equal texts built in a different order can hold different
// indices. The default format takes no part.
bool operator==(const RichText& a, const RichText& b) {
  if (a.text_ != b.text_ || a.alignments_ != b.alignments_) return false;
  // A paragraph break's own format is never shown.
  for (std::size_t i = 0; i < a.text_.size(); ++i)
    if (a.text_[i] != RichText::kParagraphBreak && a.formats_[a.formatOf_[i]] != b.formats_[b.formatOf_[i]])
      return false;
  return true;
}

}  // namespace quel
