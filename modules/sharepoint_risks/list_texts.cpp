/*
 * Turns the list's raw field texts into the plain forms the import works with. StripHtmlTags makes
 * two passes: it copies what lies around the recognised tags into a new string, then hands that
 * string to DecodeReferences. Encrypt and Decrypt walk the same block table in opposite
 * directions, so a change to the table also changes how passwords already stored are read. The
 * functions share only constant tables and keep nothing between calls.
 */
#include "modules/sharepoint_risks/list_texts.h"

#include <charconv>
#include <cstdint>

#include "core/text.h"

namespace quel::sharepoint {
namespace {

// Each name stands between semicolons, the first and the last included, so a search for ";B;"
// cannot hit inside ";BASE;". A name added at the end of one literal needs its own semicolon,
// since the literals join without one.
constexpr std::string_view kKnownTags =
    ";!--;!DOCTYPE;A;ACRONYM;ADDRESS;APPLET;AREA;B;BASE;BASEFONT;"
    "BGSOUND;BIG;BLOCKQUOTE;BODY;BR;BUTTON;CAPTION;CENTER;CITE;CODE;"
    "COL;COLGROUP;COMMENT;DD;DEL;DFN;DIR;DIV;DL;DT;EM;EMBED;FIELDSET;"
    "FONT;FORM;FRAME;FRAMESET;HEAD;H1;H2;H3;H4;H5;H6;HR;HTML;I;IFRAME;IMG;"
    "INPUT;INS;ISINDEX;KBD;LABEL;LAYER;LAGEND;LI;LINK;LISTING;MAP;MARQUEE;"
    "MENU;META;NOBR;NOFRAMES;NOSCRIPT;OBJECT;OL;OPTION;P;PARAM;PLAINTEXT;"
    "PRE;Q;S;SAMP;SCRIPT;SELECT;SMALL;SPAN;STRIKE;STRONG;STYLE;SUB;SUP;"
    "TABLE;TBODY;TD;TEXTAREA;TFOOT;TH;THEAD;TITLE;TR;TT;U;UL;VAR;WBR;XMP;";
// StripHtmlTags asks kKnownTags first, so a name has an effect here only when it is in that list
// too.
constexpr std::string_view kTagsWithContent = ";APPLET;EMBED;FRAMESET;HEAD;NOFRAMES;NOSCRIPT;OBJECT;SCRIPT;STYLE;";

// Where `needle` (ASCII) first occurs in `text` from `from` on, letters
// compared without regard to case; npos when it does not.
std::size_t FindAsciiNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The bound is written as a sum because text.size() - needle.size() would wrap around for a
  // needle longer than the text.
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(text[i + k]) == lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// An empty name searches for ";;", which neither list holds, so "<>" and "</>" stay in the text.
bool ListHoldsTag(std::string_view list, std::string_view name) {
  return FindAsciiNoCase(list, ";" + std::string(name) + ";", 0) != std::string_view::npos;
}

// One reference at the start of `text` ("&amp;", "&#38;", "&#x26;"): its
// length and what it stands for; 0 when it is none this reader knows.
std::size_t ReadReference(std::string_view text, std::string& out) {
  const std::size_t end = text.find(';');
  // The longest numeric forms, "&#x10FFFF;" and "&#1114111;", have their semicolon at index 9. A
  // semicolon beyond index 10 belongs to later text, and the ampersand is then an ordinary
  // character.
  if (end == std::string_view::npos || end > 10) return 0;
  const std::string_view name = text.substr(1, end - 1);
  struct Named {
    std::string_view name;
    std::string_view text;
  };
  // A non-breaking space reads as a space: the register's texts are plain.
  constexpr Named kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const Named& named : kNamed)
    if (name == named.name) {
      out += named.text;
      return end + 1;
    }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t cp = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
  // All digits must be used up, so "&#12a;" and "&#x;" are refused and stay as written. Nothing
  // has been added to out at this point, which lets the caller copy the ampersand itself.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || cp == 0 || cp > 0x10FFFF) return 0;
  // Surrogate halves are not characters and have no valid UTF-8 form.
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  AppendUtf8(out, static_cast<char32_t>(cp));
  return end + 1;
}

std::string DecodeReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      // Moves past the whole reference without reading its result again, so "&amp;lt;" becomes
      // "&lt;" and not "<".
      if (const std::size_t used = ReadReference(text.substr(i), out); used != 0) {
        i += used;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

struct CharacterBlock {
  char first;
  char last;
  unsigned offset;
};
// Capitals to 168-193, small letters to 194-219, digits to 220-229.
constexpr CharacterBlock kBlocks[] = {{'A', 'Z', 103}, {'a', 'z', 97}, {'0', '9', 172}};

}  // namespace

std::string StripHtmlTags(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    std::string tag(text.substr(open + 1, close - open - 1));
    // The name is cut at the first space, so a line break after it has to count as one. Only the
    // copy in tag is changed.
    for (char& c : tag)
      if (c == '\r' || c == '\n') c = ' ';
    std::string name = tag.substr(0, tag.find(' '));
    const bool closing = !name.empty() && name[0] == '/';
    if (closing) name.erase(0, 1);
    if (!ListHoldsTag(kKnownTags, name)) {
      // Copies just up to the "<" and looks again right behind it, since the ">" found may belong
      // to a later tag: "a < b <i>x</i>" gives "a < b x".
      out.append(text.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    std::size_t cutEnd = close;
    if (!closing && ListHoldsTag(kTagsWithContent, name)) {
      // With no end tag the cut runs to the end of the text: "a<style>b" gives "a".
      cutEnd = text.size() - 1;
      const std::size_t endTag = FindAsciiNoCase(text, "</" + name, open);
      if (endTag != std::string_view::npos) {
        const std::size_t endClose = text.find('>', endTag);
        if (endClose != std::string_view::npos) cutEnd = endClose;
      }
    }
    out.append(text.substr(at, open - at));
    at = cutEnd + 1;
  }
  if (at < text.size()) out.append(text.substr(at));
  return DecodeReferences(out);
}

double LocaleNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  double value = 0.0;
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // A number followed by anything else counts as no number: "12 days" gives 0, not 12.
  if (ec != std::errc() || ptr != end) return 0.0;
  return value;
}

// 'A' (65) becomes 65 + 103 = 168, written in UTF-8 as the bytes C2 A8. Each moved character thus
// takes two bytes, and the stored text is longer than the password.
std::string Encrypt(std::string_view icText) {
  std::string out;
  for (const char c : icText) {
    bool moved = false;
    for (const CharacterBlock& block : kBlocks)
      if (c >= block.first && c <= block.last) {
        AppendUtf8(out, static_cast<char32_t>(static_cast<unsigned char>(c) + block.offset));
        moved = true;
        break;
      }
    if (!moved) out += c;
  }
  return out;
}

std::string Decrypt(std::string_view icText) {
  std::string out;
  for (std::size_t i = 0; i < icText.size(); ++i) {
    const auto lead = static_cast<unsigned char>(icText[i]);
    // The blocks span 168 to 229, and the lead bytes C2 and C3 cover 128 to 255, so no other lead
    // byte needs decoding. For C2 A8 the sum is 2 * 64 + 40 = 168, and 168 - 103 gives 'A' again.
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < icText.size()) {
      const std::uint32_t cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(icText[i + 1]) & 0x3Fu);
      bool moved = false;
      for (const CharacterBlock& block : kBlocks) {
        const std::uint32_t first = static_cast<unsigned char>(block.first) + block.offset;
        const std::uint32_t last = static_cast<unsigned char>(block.last) + block.offset;
        if (cp >= first && cp <= last) {
          out += static_cast<char>(cp - block.offset);
          moved = true;
          break;
        }
      }
      if (moved) {
        // Skips the second byte; the loop's own step skips the first.
        ++i;
        continue;
      }
    }
    out += icText[i];
  }
  return out;
}

}  // namespace quel::sharepoint
