/*
 * Parses RTF into a RichText in one pass. Read sends braces to the group stack, backslashes
 * through ControlWord to ControlSymbol or Apply, and other bytes to Character, apart from raw line
 * ends and NULs, which it drops. Character then delivers each code to the font name, the colour
 * table or the text, as the current destination says. SetFont and SetColour look up their tables
 * at once, so the tables must come before the words that refer to them. ReadRtf chooses between
 * this parser and plain text.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/text.h"
#include "platform/richtext/rich_text_rtf.h"
#include "platform/text/ansi_code_page.h"

namespace quel {

namespace {

// RTF's own defaults: 12 points in font 0.
constexpr int kRtfDefaultHalfPoints = 24;
constexpr int kTwipsPerHalfPoint = 10;
// No font is larger (3,276 points).
constexpr int kLargestHalfPoints = 6552;

// Text characters the rich text keeps: tabs and everything from the space
// on but the delete character.
bool IsPrintableCharacter(char32_t code) { return code == U'\t' || (code >= 0x20 && code != 0x7F); }

// Says where Character delivers what it is given. It is part of the group state, so the end of a
// group brings back the destination outside it.
enum class RtfDestination { text, fontTable, colourTable, skipped };

struct RtfFont {
  std::string name;
  int charSet = 0;
  int pitchAndFamily = 0;
};

// `set` tells an entry with components from an empty one: "\red0\green0\blue0;" is a chosen black,
// while a bare ";" means the automatic colour.
struct RtfColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool set = false;
};

// What a group scopes: '{' pushes a copy and '}' restores it, so bold set inside a group ends with
// it. Reader fields outside this struct, such as alignment_, carry on past the brace.
struct RtfState {
  RtfDestination destination = RtfDestination::text;
  RichCharFormat format;
  int ucSkip = 1;
  // A font table entry being read.
  int fontNumber = -1;
};

// Destinations whose text is not part of the document.
constexpr std::array<std::string_view, 30> kSkippedDestinations = {
    "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr", "headerf", "footerl",
    "footerr", "footerf", "footnote", "annotation", "xe", "tc", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl",
    "fldinst", "nonshppict", "shpinst"};

bool IsSkippedDestination(std::string_view word) {
  for (const std::string_view skipped : kSkippedDestinations)
    if (word == skipped) return true;
  return false;
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  RichText Read() {
    RtfState state;
    // 24 half-points of 10 twips each make 240 twips, or 12 points, in place of the 200 a new
    // RichCharFormat has.
    state.format.height = kRtfDefaultHalfPoints * kTwipsPerHalfPoint;
    state_ = state;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        stack_.push_back(state_);
        afterOpen_ = true;
        continue;
      }
      if (c == '}') {
        ++pos_;
        if (stack_.empty()) break;  // one brace too many: the document ends
        EndGroup();
        continue;
      }
      // Remembers whether this token directly follows '{', which decides whether \* marks an
      // optional destination.
      const bool groupStart = afterOpen_;
      afterOpen_ = false;
      if (c == '\\') {
        ++pos_;
        ControlWord(groupStart);
        continue;
      }
      ++pos_;
      // Raw line ends only wrap the RTF source; paragraphs come from control words and from a
      // backslash before a line end.
      if (c == '\r' || c == '\n' || c == '\0') continue;
      if (static_cast<unsigned char>(c) >= 0x80) {
        // Raw non-ASCII bytes: the engine's own UTF-8.
        std::size_t length = 1;
        const char32_t code = DecodeUtf8At(in_, pos_ - 1, &length);
        // The first byte is already consumed, so only the rest of the sequence is added.
        pos_ += length - 1;
        Character(code);
      } else {
        Character(static_cast<unsigned char>(c));
      }
    }
    // RTF ends its last paragraph with \par as it does every other.
    if (!text_.Empty() && text_.Characters().back() == RichText::kParagraphBreak) {
      text_.Erase(text_.Length() - 1, text_.Length());
    } else {
      // The last paragraph had no \par, so Break has not given it its alignment yet.
      text_.SetAlignment(text_.ParagraphCount() - 1, alignment_);
    }
    return text_;
  }

 private:
  // The font must be finished before the state is restored, since its number is in the inner
  // state. This also keeps an entry that ends at the brace without a ';'.
  void EndGroup() {
    if (state_.destination == RtfDestination::fontTable) FinishFont();
    state_ = stack_.back();
    stack_.pop_back();
  }

  void FinishFont() {
    // There is no open entry, for example when ';' has already finished the font and the closing
    // brace calls this again.
    if (state_.fontNumber < 0) return;
    RtfFont& font = fonts_[state_.fontNumber];
    std::string name = Trim(fontName_);
    if (!name.empty() && name.back() == ';') name.pop_back();
    font.name = Trim(name);
    fontName_.clear();
    state_.fontNumber = -1;
  }

  void Character(char32_t code) {
    if (skipCount_ > 0) {
      --skipCount_;
      return;
    }
    if (!IsPrintableCharacter(code)) return;
    // A high surrogate waits for the low one that completes it, in a font
    // name as in the text; a surrogate without its partner is no character.
    if (pendingHighSurrogate_ != 0) {
      // For example, 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      if (code >= 0xDC00 && code <= 0xDFFF)
        code = 0x10000 + ((pendingHighSurrogate_ - 0xD800) << 10) + (code - 0xDC00);
      pendingHighSurrogate_ = 0;
    }
    // A joined pair is 0x10000 or more and passes.
    if (code >= 0xD800 && code <= 0xDFFF) return;
    switch (state_.destination) {
      case RtfDestination::skipped:
        return;
      case RtfDestination::fontTable:
        if (code == U';') {
          FinishFont();
        } else {
          AppendUtf8(fontName_, code);
        }
        return;
      case RtfDestination::colourTable:
        if (code == U';') {
          // Each ';' closes an entry, even an empty one, so that list positions match the numbers
          // \cf uses. In "{\colortbl ;\red255;}" entry 0 is unset and entry 1 is red.
          colours_.push_back(pendingColour_);
          pendingColour_ = RtfColour{};
        }
        return;
      case RtfDestination::text:
        break;
    }
    std::string utf8;
    AppendUtf8(utf8, code);
    text_.Insert(text_.Length(), utf8, state_.format);
  }

  // Ends the current paragraph. The alignment is set before the break goes in, because after it
  // the last paragraph is the new one.
  void Break() {
    // Fallback skipping does not run on past the end of a paragraph.
    skipCount_ = 0;
    if (state_.destination != RtfDestination::text) return;
    text_.SetAlignment(text_.ParagraphCount() - 1, alignment_);
    text_.Insert(text_.Length(), "\n", state_.format);
  }

  void ControlWord(bool groupStart) {
    if (pos_ >= in_.size()) return;
    const char first = in_[pos_];
    if (!IsLetter(first)) {
      ++pos_;
      ControlSymbol(first, groupStart);
      return;
    }
    const std::size_t wordStart = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(wordStart, pos_ - wordStart);
    bool hasNumber = false;
    int number = 0;
    const std::size_t numberStart = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
      ++pos_;
      while (pos_ < in_.size() && IsDigit(in_[pos_])) ++pos_;
      const std::string digits(in_.substr(numberStart, pos_ - numberStart));
      // A lone '-' is no number, so the word counts as having none. "\b0" does have one, and its
      // zero turns bold off.
      hasNumber = digits != "-";
      number = static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
    }
    // One space after a control word is its delimiter and not text: "\b x" prints "x", and a
    // second space would print.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    Apply(word, hasNumber, number);
  }

  void ControlSymbol(char symbol, bool groupStart) {
    switch (symbol) {
      case '\\':
      case '{':
      case '}':
        Character(static_cast<unsigned char>(symbol));
        return;
      case '\'': {
        // Fewer than two bytes are left, so the jump to the end finishes the reading with what
        // there is.
        if (pos_ + 2 > in_.size()) {
          pos_ = in_.size();
          return;
        }
        const std::string hex(in_.substr(pos_, 2));
        pos_ += 2;
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        // Both characters must be used up as hex: "\'e9" gives byte 0xE9, but "\'4g" stops after
        // the 4 and prints nothing.
        if (end != hex.c_str() + 2) return;
        const std::string decoded = AnsiToUtf8(std::string(1, static_cast<char>(byte)));
        std::size_t length = 1;
        Character(DecodeUtf8At(decoded, 0, &length));
        return;
      }
      case '*':
        // An optional destination: skipped unless it is one we read.
        pendingOptional_ = groupStart;
        return;
      case '~':
        Character(U' ');
        return;
      case '_':
        Character(U'-');
        return;
      case '\r':
      case '\n':
        Break();
        return;
      default:
        // \- and any other symbol print nothing.
        if (skipCount_ > 0) --skipCount_;
        return;
    }
  }

  void Apply(std::string_view word, bool hasNumber, int number) {
    // Taken and cleared first, so that the mark touches one control word and no later one.
    const bool optional = pendingOptional_;
    pendingOptional_ = false;
    RichCharFormat& format = state_.format;
    // A toggle word without a number, or with a nonzero one, sets the bit; zero clears it.
    const auto effect = [&](std::uint32_t bit) {
      if (!hasNumber || number != 0) {
        format.effects |= bit;
      } else {
        format.effects &= ~bit;
      }
    };
    // The order of the tests matters. The two tables come before the optional test, so
    // "{\*\fonttbl" is still read, and the skipped test comes before the formatting words, so
    // those have no effect in a skipped group.
    if (word == "fonttbl") {
      state_.destination = RtfDestination::fontTable;
    } else if (word == "colortbl") {
      state_.destination = RtfDestination::colourTable;
    } else if (IsSkippedDestination(word) || optional) {
      state_.destination = RtfDestination::skipped;
    } else if (state_.destination == RtfDestination::skipped) {
      return;
    } else if (word == "uc" && hasNumber) {
      state_.ucSkip = std::max(number, 0);
    } else if (word == "u" && hasNumber) {
      // RTF writes code units as signed 16-bit numbers: -10179 + 65536 = 55357, which is 0xD83D.
      char32_t code = static_cast<char32_t>(number < 0 ? number + 65536 : number) & 0xFFFF;
      skipCount_ = 0;
      if (code >= 0xD800 && code <= 0xDBFF) {
        pendingHighSurrogate_ = code;
      } else {
        Character(code);
      }
      // Set after the Character call, which would otherwise count the character itself as its own
      // fallback.
      skipCount_ = state_.ucSkip;
    } else if (word == "tab") {
      Character(U'\t');
    } else if (word == "deff" && hasNumber) {
      // Only stored here; the text takes this font when \plain comes.
      defaultFont_ = number;
    } else if (word == "f" && hasNumber) {
      if (state_.destination == RtfDestination::fontTable) {
        // Finishes an entry still open, for tables that list fonts without a group for each.
        FinishFont();
        state_.fontNumber = number;
        // Creates the entry with an empty name. SetFont passes over it until FinishFont fills the
        // name in.
        fonts_[number];
      } else {
        SetFont(number);
      }
    } else if (word == "fcharset" && state_.destination == RtfDestination::fontTable) {
      if (state_.fontNumber >= 0) fonts_[state_.fontNumber].charSet = number;
    } else if (state_.destination == RtfDestination::fontTable) {
      FontTableWord(word, number);
    } else if (word == "red" || word == "green" || word == "blue") {
      if (state_.destination != RtfDestination::colourTable) return;
      pendingColour_.set = true;
      // Keeps each component within a byte, so the casts in SetColour lose nothing.
      const int value = std::clamp(number, 0, 255);
      (word == "red" ? pendingColour_.red : word == "green" ? pendingColour_.green : pendingColour_.blue) = value;
    } else if (word == "b") {
      effect(kRichBold);
    } else if (word == "i") {
      effect(kRichItalic);
    } else if (word == "ul") {
      effect(kRichUnderline);
    } else if (word == "ulnone") {
      format.effects &= ~kRichUnderline;
    } else if (word == "fs" && hasNumber && number > 0) {
      // The limit is applied before multiplying, so a huge number cannot overflow; the greatest
      // height is 65,520 twips. "\fs24" gives 240.
      format.height = std::min(number, kLargestHalfPoints) * kTwipsPerHalfPoint;
    } else if (word == "cf" && hasNumber) {
      SetColour(number);
    } else if (word == "up") {
      // Without a number the shift is 6 half-points, or 60 twips; \dn stores the same distance as
      // a negative offset.
      format.offset = std::clamp(hasNumber ? number : 6, -kLargestHalfPoints, kLargestHalfPoints) * kTwipsPerHalfPoint;
    } else if (word == "dn") {
      format.offset = -std::clamp(hasNumber ? number : 6, -kLargestHalfPoints, kLargestHalfPoints) * kTwipsPerHalfPoint;
    } else if (word == "plain") {
      const RichCharFormat plain;
      format.effects = plain.effects;
      format.colour = plain.colour;
      format.offset = 0;
      format.height = kRtfDefaultHalfPoints * kTwipsPerHalfPoint;
      // If the default font is not in the table, the current face stays.
      SetFont(defaultFont_);
    } else if (word == "ql" || word == "qj") {
      alignment_ = RichAlignment::left;
    } else if (word == "qc") {
      alignment_ = RichAlignment::centre;
    } else if (word == "qr") {
      alignment_ = RichAlignment::right;
    } else if (word == "pard") {
      alignment_ = RichAlignment::left;
    } else if (word == "par" || word == "line") {
      Break();
    } else if (skipCount_ > 0) {
      // While fallbacks are being passed over, a control word not handled above counts as one of
      // them.
      --skipCount_;
    }
  }

  void FontTableWord(std::string_view word, int number) {
    if (state_.fontNumber < 0) return;
    RtfFont& font = fonts_[state_.fontNumber];
    static constexpr std::array<std::string_view, 6> kFamilies = {"fnil", "froman", "fswiss", "fmodern", "fscript",
                                                                  "fdecor"};
    for (std::size_t family = 0; family < kFamilies.size(); ++family)
      if (word == kFamilies[family]) font.pitchAndFamily = (font.pitchAndFamily & 0x0F) | static_cast<int>(family << 4);
    if (word == "fprq") font.pitchAndFamily = (font.pitchAndFamily & 0xF0) | (number & 0x03);
  }

  void SetFont(int number) {
    const auto found = fonts_.find(number);
    // An unknown or still unnamed font leaves the format as it was.
    if (found == fonts_.end() || found->second.name.empty()) return;
    state_.format.face = found->second.name;
    state_.format.charSet = found->second.charSet;
    state_.format.pitchAndFamily = found->second.pitchAndFamily;
  }

  void SetColour(int number) {
    RichCharFormat& format = state_.format;
    // A number outside the table and an unset entry both fall back to the automatic colour.
    if (number >= 0 && number < static_cast<int>(colours_.size()) && colours_[static_cast<std::size_t>(number)].set) {
      const RtfColour& colour = colours_[static_cast<std::size_t>(number)];
      format.colour = MakeRgb(static_cast<std::uint8_t>(colour.red), static_cast<std::uint8_t>(colour.green),
                              static_cast<std::uint8_t>(colour.blue));
      format.effects &= ~kRichAutoColour;
    } else {
      format.colour = 0;
      format.effects |= kRichAutoColour;
    }
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // A view and not a copy, so the caller's characters must outlive the reader.
  std::string_view in_;
  std::size_t pos_ = 0;
  RtfState state_;
  std::vector<RtfState> stack_;
  std::map<int, RtfFont> fonts_;
  std::string fontName_;
  std::vector<RtfColour> colours_;
  RtfColour pendingColour_;
  int defaultFont_ = 0;
  // Applied to a paragraph when it ends, so the last alignment word before \par decides for all of
  // it.
  RichAlignment alignment_ = RichAlignment::left;
  int skipCount_ = 0;
  char32_t pendingHighSurrogate_ = 0;
  bool pendingOptional_ = false;
  bool afterOpen_ = false;
  RichText text_;
};

}  // namespace

RichText ReadRtf(std::string_view rtf) {
  // For blank text the search returns npos, and std::min turns that into an empty view; substr
  // would throw on npos itself.
  const std::string_view trimmed = rtf.substr(std::min(rtf.find_first_not_of(" \t\r\n"), rtf.size()));
  if (!StartsWithNoCase(trimmed, "{\\rtf")) {
    std::u32string kept;
    // Starts from the untrimmed text, so leading blanks are kept. CR and LF pass the filter
    // because Insert makes paragraph breaks of them.
    for (const char32_t code : Utf8ToCodePoints(rtf))
      if (IsPrintableCharacter(code) || code == U'\n' || code == U'\r') kept.push_back(code);
    RichText plain;
    plain.Insert(0, CodePointsToUtf8(kept), plain.DefaultFormat());
    return plain;
  }
  return RtfReader(trimmed).Read();
}

}  // namespace quel
