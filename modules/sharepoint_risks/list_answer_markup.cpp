/*
 * Scans a list answer in one pass and hands the attributes of each z:row tag to a callback. It
 * accepts a plain subset of XML and returns false for the rest, which is left to the general
 * parser. One cursor moves over the text, while a stack of open elements checks the nesting and a
 * stack of prefixes checks the namespaces. Rows are handed over before the rest of the text is
 * checked, so after false the caller must discard the rows it has received.
 */
#include "modules/sharepoint_risks/list_answer_markup.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "core/text.h"

namespace quel::sharepoint {
namespace {

// Below the general parser's own limits, so that what it would refuse for
// size or depth is always left to it.
constexpr std::size_t kMostDepth = 200;
constexpr std::size_t kLongestName = 1000;
constexpr std::size_t kLongestValue = 1'000'000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Names are ASCII only; a letter beyond that makes the reader give up.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The characters XML 1.0 allows: surrogates, FFFE, FFFF and the control characters other than tab,
// LF and CR are out.
bool IsXmlCharacter(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of an XML character at the
// start of `text` (not a plain ASCII one); 0 when there is none.
std::size_t Utf8CharacterLength(std::string_view text) {
  // `text` must not be empty. Leads C0, C1 and F5 upwards are refused, as they could only begin
  // overlong forms or numbers above 10FFFF.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    // Each further byte adds six bits: E2 82 AC starts with 2, becomes 82 and ends as 20AC.
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Refuses overlong forms: E0 80 AF decodes to 2F, which is below 800. Two-byte forms need no
  // test, since their leads start at C2.
  const bool shortest = (length == 3 && cp >= 0x800) || (length == 4 && cp >= 0x10000) || length == 2;
  return shortest && IsXmlCharacter(cp) ? length : 0;
}

// A reference at the start of `text` (after its "&"): the five predefined
// entities or a character number. Its length with the ";", 0 when it is
// anything else.
std::size_t ReadMarkupReference(std::string_view text, std::string* out) {
  // "&lt;" has its ";" at 3, so the name is "lt" and the length 4. The upper bound leaves room for
  // the highest character, "&#x10FFFF;", with its ";" at 9; longer references are refused, even if
  // only zeros pad them.
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end < 2 || end > 12) return 0;
  const std::string_view name = text.substr(1, end - 1);
  struct Predefined {
    std::string_view name;
    char text;
  };
  constexpr Predefined kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const Predefined& entity : kPredefined)
    if (name == entity.name) {
      if (out != nullptr) *out += entity.text;
      return end + 1;
    }
  if (name[0] != '#' || name.size() < 2) return 0;
  // Only a small "x" marks a hexadecimal number; "&#X41;" fails below because "X" is not a digit.
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return 0;
  for (const char c : digits) {
    const bool decimal = c >= '0' && c <= '9';
    if (!decimal && !(hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))) return 0;
  }
  std::uint32_t cp = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
  // Ten digits can still overflow 32 bits: 9999999999 sets the error code and is refused rather
  // than cut short.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || !IsXmlCharacter(cp)) return 0;
  if (out != nullptr) AppendUtf8(*out, static_cast<char32_t>(cp));
  return end + 1;
}

}  // namespace

// Only the first `count_` slots belong to the current tag; those after it are left from earlier
// ones. A missing attribute and an empty one both give an empty text.
std::string_view ListRowAttributes::Get(std::string_view name) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (attributes_[i].name == name) return attributes_[i].value;
  return {};
}

// Serves for one reading: the cursor starts at the beginning and stays where reading stopped. The
// input must outlive the object, since names are views into it.
class ListAnswerMarkup {
 public:
  ListAnswerMarkup(std::string_view bytes, const std::function<void(const ListRowAttributes&)>& row)
      : text_(bytes), handler_(row) {}

  bool Read() {
    if (text_.size() > static_cast<std::size_t>(INT_MAX)) return false;
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    // The blank after "<?xml" tells a declaration from an instruction such as "<?xml-stylesheet",
    // which the loop below refuses.
    if (text_.substr(at_).starts_with("<?xml") && at_ + 5 < text_.size() && IsBlank(text_[at_ + 5]) &&
        !ReadDeclaration())
      return false;
    bool rootDone = false;
    // Each turn reads the text up to a tag and then the tag. Comments, CDATA, DOCTYPE, processing
    // instructions and a second root end the reading with false.
    while (at_ < text_.size()) {
      if (!ReadText(open_.empty())) return false;
      if (at_ >= text_.size()) break;
      // At a "<".
      if (Next(1) == '/') {
        if (!ReadEndTag()) return false;
      } else if (Next(1) == '!' || Next(1) == '?' || rootDone) {
        return false;
      } else if (!ReadStartTag()) {
        return false;
      }
      // The root is done when a tag leaves no element open, which also covers a root written as an
      // empty element.
      rootDone = rootDone || open_.empty();
    }
    return rootDone && open_.empty();
  }

 private:
  struct OpenElement {
    std::string_view name;
    // How many entries at the end of `prefixes_` this element declared, so that Close removes just
    // those.
    std::size_t prefixes = 0;
  };

  // Gives a zero character past the end, so callers can compare without a bounds test of their
  // own.
  char Next(std::size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }

  // A name, or a prefix and a name joined by one ":", of ASCII letters,
  // digits and "_-."; empty when there is none.
  std::string_view ReadName() {
    const std::size_t from = at_;
    // Two rounds at most: "z:row" passes, while "a:" and "a:b:c" give an empty name. The cursor
    // may have moved by then, so callers must stop on an empty name.
    for (int part = 0; part < 2; ++part) {
      if (at_ >= text_.size() || !IsNameStart(text_[at_])) return {};
      while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
      if (at_ >= text_.size() || text_[at_] != ':') break;
      if (part == 1) return {};
      ++at_;
    }
    if (at_ - from > kLongestName) return {};
    return text_.substr(from, at_ - from);
  }

  // `<?xml version="1.0" encoding="utf-8" standalone="yes"?>`, the last
  // two optional: only UTF-8 is read here.
  bool ReadDeclaration() {
    at_ += 5;
    const std::string_view kNames[] = {"version", "encoding", "standalone"};
    std::size_t next = 0;
    for (;;) {
      const std::size_t before = at_;
      SkipBlanks();
      if (text_.substr(at_).starts_with("?>")) {
        at_ += 2;
        return next > 0;
      }
      // Without a blank before it, the next item is refused.
      if (at_ == before) return false;
      const std::string_view name = ReadName();
      // Moves on to the name found, skipping optional ones: after version, "standalone" passes
      // over encoding. A repeated or misplaced name runs to 3 and is refused, and a missing
      // version fails at 0.
      while (next < 3 && name != kNames[next]) {
        if (next == 0) return false;
        ++next;
      }
      if (next == 3) return false;
      SkipBlanks();
      if (Next(0) != '=') return false;
      ++at_;
      SkipBlanks();
      const char quote = Next(0);
      if (quote != '"' && quote != '\'') return false;
      const std::size_t end = text_.find(quote, at_ + 1);
      if (end == std::string_view::npos) return false;
      const std::string_view value = text_.substr(at_ + 1, end - at_ - 1);
      at_ = end + 1;
      const bool accepted = next == 0   ? value == "1.0"
                            : next == 1 ? (value == "utf-8" || value == "UTF-8" || value == "Utf-8")
                                        : (value == "yes" || value == "no");
      if (!accepted) return false;
      ++next;
    }
  }

  // Character data up to the next "<": blanks only outside the root; its
  // characters and references checked, nothing kept.
  bool ReadText(bool outsideRoot) {
    const std::size_t from = at_;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '<') break;
      if (outsideRoot && !IsBlank(c)) return false;
      if (!ReadCharacter(nullptr, false)) return false;
      // XML forbids "]]>" in text. The cursor is already past the ">", so the last three
      // characters are tested, provided they belong to this stretch of text.
      if (c == '>' && at_ - from >= 3 && text_.substr(at_ - 3, 3) == "]]>") return false;
    }
    return at_ - from <= kLongestValue;
  }

  // One character or reference of text or of an attribute value, appended
  // to `out` when given (attribute values: blanks normalised to spaces, a
  // CR LF to one space).
  bool ReadCharacter(std::string* out, bool inAttribute) {
    // The caller makes sure that the cursor is not at the end.
    const char c = text_[at_];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&') {
      // A referenced character is kept as it is: "&#10;" in an attribute stays a line feed, where
      // a literal one becomes a space.
      const std::size_t used = ReadMarkupReference(text_.substr(at_), out);
      at_ += used;
      return used != 0;
    }
    if (byte < 0x80) {
      if (byte < 0x20 && !IsBlank(c)) return false;
      ++at_;
      if (out == nullptr) return true;
      if (inAttribute && IsBlank(c)) {
        // The cursor has already passed the CR, so this looks at the character after it.
        if (c == '\r' && Next(0) == '\n') ++at_;
        *out += ' ';
      } else {
        *out += c;
      }
      return true;
    }
    const std::size_t length = Utf8CharacterLength(text_.substr(at_));
    if (length == 0) return false;
    if (out != nullptr) out->append(text_.substr(at_, length));
    at_ += length;
    return true;
  }

  bool ReadEndTag() {
    at_ += 2;
    const std::string_view name = ReadName();
    SkipBlanks();
    // Names are compared with their prefixes, as written in the start tag.
    if (name.empty() || Next(0) != '>' || open_.empty() || open_.back().name != name) return false;
    ++at_;
    Close();
    return true;
  }

  void Close() {
    // Prefixes declared on the element go out of scope with it.
    prefixes_.resize(prefixes_.size() - open_.back().prefixes);
    open_.pop_back();
  }

  bool Declared(std::string_view prefix) const {
    // XML itself binds this prefix, so it needs no declaration.
    if (prefix == "xml") return true;
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it)
      if (*it == prefix) return true;
    return false;
  }

  static std::string_view PrefixOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  }

  static std::string_view LocalOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
  }

  bool ReadAttributeValue(std::string& value) {
    const char quote = Next(0);
    if (quote != '"' && quote != '\'') return false;
    ++at_;
    value.clear();
    while (at_ < text_.size() && text_[at_] != quote) {
      if (text_[at_] == '<' || !ReadCharacter(&value, true)) return false;
    }
    // The limit applies to the decoded value, not to its length in the markup.
    if (at_ >= text_.size() || value.size() > kLongestValue) return false;
    ++at_;
    return true;
  }

  bool ReadStartTag() {
    ++at_;
    const std::string_view name = ReadName();
    if (name.empty() || open_.size() >= kMostDepth) return false;
    // A fault is read through the general parser, which reports it.
    if (LocalOf(name) == "Fault") return false;
    std::size_t declared = 0;
    // Only the count is reset; the slots and their strings stay, so their storage is reused from
    // tag to tag.
    row_.count_ = 0;
    for (;;) {
      const std::size_t before = at_;
      SkipBlanks();
      if (Next(0) == '>' || (Next(0) == '/' && Next(1) == '>')) break;
      // Attributes must be separated by blanks: a="1"b="2" is refused.
      if (at_ == before) return false;
      const std::string_view attribute = ReadName();
      if (attribute.empty()) return false;
      SkipBlanks();
      if (Next(0) != '=') return false;
      ++at_;
      SkipBlanks();
      // The list grows before the reference is taken, as growing it later could leave the
      // reference dangling.
      if (row_.count_ == row_.attributes_.size()) row_.attributes_.emplace_back();
      ListRowAttributes::Attribute& kept = row_.attributes_[row_.count_];
      if (!ReadAttributeValue(kept.value)) return false;
      // Two attributes of one local name (even in two namespaces) are left
      // to the parser.
      for (std::size_t i = 0; i < row_.count_; ++i)
        if (LocalOf(row_.attributes_[i].name) == LocalOf(attribute)) return false;
      kept.name = attribute;
      // A slot counts only when its value and name are complete, so the comparison above does not
      // meet the attribute itself.
      ++row_.count_;
      // A default namespace is not recorded, because only prefixes are checked.
      if (attribute == "xmlns") continue;
      if (PrefixOf(attribute) == "xmlns") {
        const std::string_view prefix = LocalOf(attribute);
        if (kept.value.empty() || prefix == "xml" || prefix == "xmlns") return false;
        prefixes_.push_back(prefix);
        ++declared;
      }
    }
    open_.push_back({name, declared});
    const std::string_view prefix = PrefixOf(name);
    // Tested after all attributes are read, because a tag may declare the prefix it uses itself.
    if (prefix == "xmlns" || (!prefix.empty() && !Declared(prefix))) return false;
    const bool isRow = name == "z:row";
    for (std::size_t i = 0; i < row_.count_; ++i) {
      const std::string_view attribute = row_.attributes_[i].name;
      const std::string_view attributePrefix = PrefixOf(attribute);
      if (attribute == "xmlns" || attributePrefix == "xmlns" || attributePrefix.empty()) continue;
      // A row's values are found by their local names, whatever their
      // prefix: such a row is left to the parser.
      if (isRow || !Declared(attributePrefix)) return false;
    }
    // The next tag refills `row_`, so the callback must copy the values it wants to keep.
    if (isRow) handler_(row_);
    if (Next(0) == '/') {
      at_ += 2;
      // An empty element has no end tag, so what was pushed for it is taken off here.
      Close();
    } else {
      ++at_;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  // Held by reference: the callback must live until Read returns.
  const std::function<void(const ListRowAttributes&)>& handler_;
  ListRowAttributes row_;
  std::vector<OpenElement> open_;
  std::vector<std::string_view> prefixes_;
};

bool ReadListAnswerMarkup(std::string_view bytes, const std::function<void(const ListRowAttributes&)>& row) {
  return ListAnswerMarkup(bytes, row).Read();
}

}  // namespace quel::sharepoint
