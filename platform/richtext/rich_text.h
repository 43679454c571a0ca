#pragma once
// Rich text as header and footer cells hold it: characters with a character
// format each (face, size, bold, italic, underline, colour) and paragraphs
// with an alignment. Each paragraph prints as one line. Positions count
// characters (Unicode code points); paragraph breaks count one each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"

namespace quel {

// Effect bits of a character format.
inline constexpr std::uint32_t kRichBold = 1;
inline constexpr std::uint32_t kRichItalic = 2;
inline constexpr std::uint32_t kRichUnderline = 4;
// The colour is the automatic one (black) rather than a chosen colour.
inline constexpr std::uint32_t kRichAutoColour = 0x40000000;

struct RichCharFormat {
  std::string face = "Arial";
  // Height in twips (1/20 point).
  int height = 200;
  std::uint32_t effects = kRichAutoColour;
  ColourRef colour = 0;
  // Baseline offset in twips; kept, never drawn.
  int offset = 0;
  int charSet = 0;
  int pitchAndFamily = 0;

  bool Has(std::uint32_t effect) const { return (effects & effect) != 0; }
  friend bool operator==(const RichCharFormat&, const RichCharFormat&) = default;
};

enum class RichAlignment : std::uint8_t { left = 1, right = 2, centre = 3 };

// Characters of one format in a line.
struct RichRun {
  std::string text;  // UTF-8
  RichCharFormat format;
};
struct RichLine {
  RichAlignment alignment = RichAlignment::left;
  std::vector<RichRun> runs;
};

class RichText {
 public:
  static constexpr char32_t kParagraphBreak = U'\n';

  RichText() = default;

  int Length() const { return static_cast<int>(text_.size()); }
  bool Empty() const { return text_.empty(); }
  void Clear();
  // The plain text, paragraphs joined by '\n'.
  std::string PlainText() const;
  std::string TextRange(int start, int end) const;

  // Inserts UTF-8 text at `position` in `format`; '\n' (and "\r\n") starts
  // a paragraph that takes the alignment of the one it splits.
  void Insert(int position, std::string_view text, const RichCharFormat& format);
  // Replaces [start, end) by `text` in the format of the first character
  // replaced (or, for an empty range, of the character before it).
  void Replace(int start, int end, std::string_view text);
  void Erase(int start, int end);

  // The format of character `position` (the default format past the end of
  // an empty text; the last character's past the end of others).
  const RichCharFormat& FormatAt(int position) const;
  void SetFormat(int start, int end, const RichCharFormat& format);
  // The format a text typed into an empty control takes.
  const RichCharFormat& DefaultFormat() const { return defaultFormat_; }
  void SetDefaultFormat(const RichCharFormat& format) { defaultFormat_ = format; }

  int ParagraphCount() const { return static_cast<int>(alignments_.size()); }
  int ParagraphOf(int position) const;
  RichAlignment Alignment(int paragraph) const { return alignments_[static_cast<std::size_t>(paragraph)]; }
  void SetAlignment(int paragraph, RichAlignment alignment);

  // The lines (paragraphs) split into runs of equal format.
  std::vector<RichLine> Lines() const;
  // Case-insensitive search (ASCII letters) for `what` from `from`; -1 when
  // it is not there.
  int Find(std::u32string_view what, int from) const;

  const std::u32string& Characters() const { return text_; }
  // Equal characters, formats of the characters shown and alignments
  // (however the formats are kept).
  friend bool operator==(const RichText& a, const RichText& b);

 private:
  int Intern(const RichCharFormat& format);

  std::u32string text_;
  std::vector<std::uint16_t> formatOf_;
  std::vector<RichCharFormat> formats_;
  std::vector<RichAlignment> alignments_{RichAlignment::left};
  RichCharFormat defaultFormat_;
};

// UTF-8 and code points, for positions that count characters.
std::u32string Utf8ToCodePoints(std::string_view text);
std::string CodePointsToUtf8(std::u32string_view text);

}  // namespace quel
