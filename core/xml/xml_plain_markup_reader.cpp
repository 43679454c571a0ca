/*
 * Reads XML of a restricted, plain shape straight from its bytes. FindPlainXmlRoot accepts or
 * declines the document's start, and ReadPlainXmlParts then runs a PlainScanner over the whole:
 * root children that the rule takes go into the XmlLightTree record, and the other bytes are
 * copied to `rest`. The scanner's methods share the position at_; RecordChild works on a local
 * pointer and must bring the two into step around each helper. A false or empty result means that
 * the input is outside the plain shape, and record and rest may by then be partly filled.
 */
#include "core/xml/xml_plain_markup_reader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/xml/xml_light_tree.h"

namespace quel {
namespace {

// Sizes well inside the full parser's own limits (nesting 256, names
// 50,000 bytes, values 10,000,000): past them the full parser decides.
constexpr std::size_t kPlainMaxDepth = 200;
constexpr std::size_t kPlainMaxName = 1000;
constexpr std::size_t kPlainMaxValue = 1000000;

// The carriage return is left out on purpose: XML turns it into a line feed, while recorded text
// is copied byte for byte, so a recorded part holding one is declined.
bool IsPlainBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Blanks between markup outside the recorded parts, where the full parser
// reads the bytes itself.
bool IsAnyBlank(char c) { return IsPlainBlank(c) || c == '\r'; }

// A colon or a byte above ASCII is no name character here, so prefixed and non-ASCII names in a
// recorded part end early and make the scan decline.
constexpr bool IsNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

constexpr bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The byte classes of character data: 0 passes as it is; 1 ends or needs a
// closer look.
constexpr std::array<unsigned char, 256> MakeTextClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) classes[static_cast<std::size_t>(c)] = c < 0x20 || c >= 0x80 ? 1 : 0;
  classes['\t'] = 0;
  classes['\n'] = 0;
  classes['<'] = 1;
  classes['&'] = 1;
  // A bracket stops the run because "]]>" is not allowed in character data.
  classes[']'] = 1;
  // Quotes matter only in attribute values, where one of them closes the value; RecordText steps
  // over them. Both readers share this table.
  classes['"'] = 1;
  classes['\''] = 1;
  return classes;
}
constexpr std::array<unsigned char, 256> kTextClasses = MakeTextClasses();

// Surrogates, U+FFFE, U+FFFF and most control characters are refused, so "&#0;" and "&#xD800;"
// make the scan decline.
bool IsXmlCharValue(std::uint32_t value) {
  return value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
         (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of an XML character at
// `at` (its first byte 0x80 or above), 0 when there is none.
std::size_t PlainUtf8Length(const unsigned char* at, const unsigned char* end) {
  const unsigned char lead = at[0];
  const auto continuation = [&](std::size_t i, unsigned char low, unsigned char high) {
    return at + i < end && at[i] >= low && at[i] <= high;
  };
  // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, so two-byte sequences start at
  // 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // The narrowed second byte refuses overlong forms after 0xE0, and after 0xED the surrogates:
    // ED A0 80 would be U+D800.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    if (!continuation(1, low, high) || !continuation(2, 0x80, 0xBF)) return 0;
    // U+FFFE and U+FFFF are no XML characters.
    if (lead == 0xEF && at[1] == 0xBF && at[2] >= 0xBE) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After 0xF0 a second byte below 0x90 would be overlong, and after 0xF4 one above 0x8F would
    // pass U+10FFFF.
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, low, high) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// Whether the run (a comment's or a CDATA section's) holds only XML
// characters, no carriage return among them.
bool IsPlainCharRun(std::string_view run) {
  const auto* c = reinterpret_cast<const unsigned char*>(run.data());
  const auto* const end = c + run.size();
  while (c < end) {
    if (*c >= 0x80) {
      const std::size_t length = PlainUtf8Length(c, end);
      if (length == 0) return false;
      c += length;
    } else if (*c < 0x20 && *c != '\t' && *c != '\n') {
      return false;
    } else {
      ++c;
    }
  }
  return true;
}

// A small table from names to the record's numbers: the names of a plan
// file are a few dozen, met millions of times. Hashed on their length and
// three of their bytes, compared whole.
class PlainNameTable {
 public:
  explicit PlainNameTable(XmlLightTree& record) : record_(record), slots_(kSlots) {}

  // The name must hold at least one byte, since its first, last and middle bytes are read.
  XmlLightTree::NameId Find(const char* name, std::size_t size) {
    const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
    // For "Costs" this is 5*131 + 67*31 + 115*7 + 115 = 3652, which starts the probing at slot 580
    // of 1024.
    const std::size_t hash = size * 131 + byte(0) * 31 + byte(size - 1) * 7 + byte(size / 2);
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
      Slot& slot = slots_[(hash + probe) % kSlots];
      // An empty name marks an unused slot. Entries are never removed, so meeting one proves that
      // the name is not in the table yet.
      if (slot.name.empty()) {
        slot = {std::string(name, size), record_.Intern(std::string_view(name, size))};
        return slot.id;
      }
      if (slot.name.size() == size && std::memcmp(slot.name.data(), name, size) == 0) return slot.id;
    }
    // With all slots taken, further names still get their number from the record, only without
    // being remembered here.
    return record_.Intern(std::string_view(name, size));
  }

 private:
  static constexpr std::size_t kSlots = 1024;
  struct Slot {
    std::string name;
    XmlLightTree::NameId id = XmlLightTree::kNoName;
  };
  XmlLightTree& record_;
  std::vector<Slot> slots_;
};

constexpr std::array<unsigned char, 256> MakeNameChars() {
  std::array<unsigned char, 256> chars{};
  for (int c = 0; c < 256; ++c) chars[static_cast<std::size_t>(c)] = IsNameChar(static_cast<unsigned char>(c)) ? 1 : 0;
  return chars;
}
constexpr std::array<unsigned char, 256> kNameChars = MakeNameChars();

// Works at two levels of strictness. Outside the recorded parts it only finds where tags begin and
// end, because those bytes are passed on in `rest`; inside them the Record methods check every
// byte, since only the record keeps the content. The bytes, the rule, the record and `rest` are
// held by reference and must outlive the scanner.
class PlainScanner {
 public:
  PlainScanner(std::string_view bytes, std::size_t at, const XmlPlainPartRule& takes, XmlLightTree& record,
               std::string& rest)
      : bytes_(bytes), at_(at), takes_(takes), record_(record), rest_(rest), names_(record) {}

  bool Run();

 private:
  // Past the end this gives a NUL, which matches none of the markup characters tested for, so
  // callers need no bounds check of their own.
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < bytes_.size() ? bytes_[at_ + ahead] : '\0'; }
  bool Starts(std::string_view text) const { return bytes_.substr(at_).starts_with(text); }
  bool SkipPast(std::string_view end);
  bool SkipOuterStartTag(bool& empty);
  std::string_view OuterName();
  bool Takes(std::string_view name);

  bool RecordChild();
  std::string_view PlainName();
  bool RecordStartTag(std::string_view& name, bool& empty);
  bool CheckAttributeValue(char quote, std::string_view& value);
  bool RecordText();
  bool ReadReference(std::string* out);
  bool RecordComment();
  bool RecordCData();

  std::string_view bytes_;
  std::size_t at_;
  const XmlPlainPartRule& takes_;
  XmlLightTree& record_;
  std::string& rest_;
  PlainNameTable names_;
  // The rule's answers so far, so that it is asked once for each distinct name, however often the
  // name occurs.
  std::vector<std::pair<std::string, bool>> asked_;
  // Reused for each reference in a text, to spare an allocation each time.
  std::string decoded_;
};

bool PlainScanner::SkipPast(std::string_view end) {
  const std::size_t found = bytes_.find(end, at_);
  // On failure the position stays where it was.
  if (found == std::string_view::npos) return false;
  at_ = found + end.size();
  return true;
}

// The name of a start or end tag outside the recorded parts, up to a blank,
// "/" or ">".
std::string_view PlainScanner::OuterName() {
  const std::size_t start = at_;
  while (at_ < bytes_.size()) {
    const char c = bytes_[at_];
    if (IsAnyBlank(c) || c == '/' || c == '>') break;
    ++at_;
  }
  return bytes_.substr(start, at_ - start);
}

// Past a start tag outside the recorded parts (quoted values may hold ">").
bool PlainScanner::SkipOuterStartTag(bool& empty) {
  char quote = '\0';
  for (; at_ < bytes_.size(); ++at_) {
    const char c = bytes_[at_];
    if (quote != '\0') {
      // Only the same kind of quote closes the value, so an apostrophe between double quotes does
      // not end it.
      if (c == quote) quote = '\0';
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '<') {
      return false;
    } else if (c == '>') {
      // In "<a/>" the byte before ">" is the slash. A slash ending a quoted value does not count,
      // as the quote then stands in between.
      empty = bytes_[at_ - 1] == '/';
      ++at_;
      return true;
    }
  }
  return false;
}

bool PlainScanner::Takes(std::string_view name) {
  // A prefixed name is never offered to the rule; such a child stays in `rest`.
  if (name.find(':') != std::string_view::npos) return false;
  for (const auto& [asked, taken] : asked_)
    if (asked == name) return taken;
  const bool taken = takes_(name);
  asked_.emplace_back(std::string(name), taken);
  return taken;
}

bool PlainScanner::Run() {
  // The root's start tag.
  ++at_;
  // The names are views into the bytes, so nesting costs no string copies.
  std::vector<std::string_view> open{OuterName()};
  bool empty = false;
  if (!SkipOuterStartTag(empty)) return false;
  // An empty root has no content, so the loop is skipped and only what follows the root is
  // checked.
  if (empty) open.clear();
  // Start of the bytes not yet passed to `rest`. With b taken from "<r><a/><b/></r>", bytes 0 to 6
  // are copied before b is recorded, this becomes 11, and the final append adds "</r>", leaving
  // "<r><a/></r>".
  std::size_t copied = 0;
  while (!open.empty()) {
    // Text between tags is jumped over unread here; it reaches `rest` unchanged.
    const std::size_t next = bytes_.find('<', at_);
    if (next == std::string_view::npos) return false;
    at_ = next;
    if (Starts("</")) {
      at_ += 2;
      // An end tag must name the innermost open element, or the depth on which the choice of parts
      // rests would be wrong.
      if (OuterName() != open.back()) return false;
      while (IsAnyBlank(Peek())) ++at_;
      if (Peek() != '>') return false;
      ++at_;
      open.pop_back();
    } else if (Starts("<!--")) {
      // Stepping past the opening first keeps "<!-->" from counting as a closed comment.
      at_ += 4;
      if (!SkipPast("-->")) return false;
    } else if (Starts("<![CDATA[")) {
      if (!SkipPast("]]>")) return false;
    } else if (Starts("<?")) {
      if (!SkipPast("?>")) return false;
    } else if (Starts("<!")) {
      // A DOCTYPE or another declaration ends the attempt, as it could define entities that this
      // reader does not know.
      return false;
    } else {
      const std::size_t tag = at_;
      ++at_;
      const std::string_view name = OuterName();
      if (name.empty()) return false;
      // One open name means that this is a direct child of the root; an element of the same name
      // further down is not recorded on its own.
      if (open.size() == 1 && Takes(name)) {
        // RecordChild expects to stand on the "<", so the step over the name is undone.
        at_ = tag;
        rest_.append(bytes_.substr(copied, tag - copied));
        if (!RecordChild()) return false;
        copied = at_;
        continue;
      }
      if (!SkipOuterStartTag(empty)) return false;
      // Only elements with content are pushed, as an empty one brings no end tag to pop it.
      if (!empty) open.push_back(name);
    }
  }
  // Only blanks, comments and processing instructions may follow the root.
  while (at_ < bytes_.size()) {
    if (IsAnyBlank(Peek())) {
      ++at_;
    } else if (Starts("<!--")) {
      at_ += 4;
      if (!SkipPast("-->")) return false;
    } else if (Starts("<?")) {
      if (!SkipPast("?>")) return false;
    } else {
      return false;
    }
  }
  // The stretch after the last recorded part, or the whole input when none was taken.
  rest_.append(bytes_.substr(copied));
  return true;
}

std::string_view PlainScanner::PlainName() {
  const std::size_t start = at_;
  if (at_ >= bytes_.size() || !IsNameStart(static_cast<unsigned char>(bytes_[at_]))) return {};
  ++at_;
  while (at_ < bytes_.size() && IsNameChar(static_cast<unsigned char>(bytes_[at_]))) ++at_;
  // An overlong name gives the same empty result as a missing one, and callers decline on both.
  if (at_ - start > kPlainMaxName) return {};
  return bytes_.substr(start, at_ - start);
}

// An attribute's value up to its closing quote, checked as the full parser
// checks it; `value` is the raw text between the quotes.
bool PlainScanner::CheckAttributeValue(char quote, std::string_view& value) {
  const std::size_t start = at_;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  const auto* end = data + bytes_.size();
  for (;;) {
    while (at_ < bytes_.size() && kTextClasses[data[at_]] == 0) ++at_;
    if (at_ >= bytes_.size()) return false;
    const char c = bytes_[at_];
    if (c == quote) break;
    if (c == '"' || c == '\'' || c == ']') {
      // A quote of the other kind or a bracket is ordinary text inside a value.
      ++at_;
    } else if (c == '&') {
      // Without an output string the reference is only checked, not decoded.
      if (!ReadReference(nullptr)) return false;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = PlainUtf8Length(data + at_, end);
      if (length == 0) return false;
      at_ += length;
    } else {
      return false;  // "<", a carriage return or a control character
    }
  }
  value = bytes_.substr(start, at_ - start);
  if (value.size() > kPlainMaxValue) return false;
  ++at_;
  return true;
}

// A start tag inside a recorded part; the reader then stands past it.
bool PlainScanner::RecordStartTag(std::string_view& name, bool& empty) {
  ++at_;
  name = PlainName();
  if (name.empty()) return false;
  // Room for eight attributes, kept only to find duplicates; a ninth makes the scan decline.
  std::string_view attributes[8];
  std::size_t attributeCount = 0;
  for (;;) {
    // Remembers whether a blank came before, since attributes must be set apart: <a b="1"c="2"> is
    // refused at the second name.
    const bool blank = IsPlainBlank(Peek());
    while (IsPlainBlank(Peek())) ++at_;
    if (Peek() == '>') {
      empty = false;
      ++at_;
      return true;
    }
    if (Starts("/>")) {
      empty = true;
      at_ += 2;
      return true;
    }
    if (!blank) return false;
    std::string_view attribute = PlainName();
    if (attribute.empty()) return false;
    const bool space = Starts(":space") && attribute == "xml";
    if (space) {
      at_ += 6;
      // PlainName stopped at the colon, so the view is widened back over the nine bytes of
      // "xml:space"; the duplicate check then sees the full name.
      attribute = bytes_.substr(at_ - 9, 9);
    }
    // A namespace declaration or any other prefix would give elements or attributes more than a
    // plain name, so the part is declined.
    if (attribute.starts_with("xmlns") || Peek() == ':') return false;
    for (std::size_t a = 0; a < attributeCount; ++a)
      if (attributes[a] == attribute) return false;
    if (attributeCount == std::size(attributes)) return false;
    attributes[attributeCount++] = attribute;
    while (IsPlainBlank(Peek())) ++at_;
    if (Peek() != '=') return false;
    ++at_;
    while (IsPlainBlank(Peek())) ++at_;
    const char quote = Peek();
    if (quote != '"' && quote != '\'') return false;
    ++at_;
    std::string_view value;
    // The value is checked and then dropped, since the record keeps no attributes.
    if (!CheckAttributeValue(quote, value)) return false;
    // Every text of a recorded part is kept only while space is preserved.
    if (space && value != "preserve") return false;
  }
}

// "&...;" at the reader: a predefined entity or a character reference,
// appended to `out` when given.
bool PlainScanner::ReadReference(std::string* out) {
  const std::size_t semicolon = bytes_.find(';', at_);
  // The limit keeps a stray "&" from matching a semicolon far away; the longest accepted form,
  // such as "&#x10FFFF;", has its semicolon 9 bytes on.
  if (semicolon == std::string_view::npos || semicolon - at_ > 12) return false;
  const std::string_view name = bytes_.substr(at_ + 1, semicolon - at_ - 1);
  char predefined = '\0';
  if (name == "lt") predefined = '<';
  else if (name == "gt") predefined = '>';
  else if (name == "amp") predefined = '&';
  else if (name == "apos") predefined = '\'';
  else if (name == "quot") predefined = '"';
  if (predefined != '\0') {
    if (out != nullptr) *out += predefined;
  } else {
    // Any other named entity would need a definition from a DTD, so it is declined.
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Seven digits at most keep the value within 32 bits: even FFFFFFF in hex is only 28 bits.
    if (digits.empty() || digits.size() > 7) return false;
    std::uint32_t value = 0;
    for (const char c : digits) {
      std::uint32_t digit = 0;
      if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
      else if (hex && c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
      else if (hex && c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
      // For "&#x41;" the value goes 4, then 4*16 + 1 = 65, the letter A.
      value = value * (hex ? 16 : 10) + digit;
    }
    if (!IsXmlCharValue(value)) return false;
    if (out != nullptr) AppendUtf8(*out, static_cast<char32_t>(value));
  }
  // The position moves only once the reference has proved good.
  at_ = semicolon + 1;
  return true;
}

// Character data up to the next markup, appended to the open element.
bool PlainScanner::RecordText() {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  const auto* end = data + bytes_.size();
  std::size_t start = at_;
  std::size_t total = 0;
  for (;;) {
    while (at_ < bytes_.size() && kTextClasses[data[at_]] == 0) ++at_;
    // The root's end tag must still follow, so running out of bytes inside a text is a failure.
    if (at_ >= bytes_.size()) return false;
    const char c = bytes_[at_];
    if (c == '<') break;
    if (c == '"' || c == '\'') {
      ++at_;
    } else if (c == ']') {
      if (Starts("]]>")) return false;
      ++at_;
    } else if (c == '&') {
      // The run before the reference goes in first, to keep the order: "a&amp;b" adds "a", "&" and
      // then "b".
      record_.AppendText(bytes_.substr(start, at_ - start));
      total += at_ - start;
      decoded_.clear();
      if (!ReadReference(&decoded_)) return false;
      record_.AppendText(decoded_);
      // The next run starts behind the semicolon, so the raw reference is not copied as well.
      start = at_;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = PlainUtf8Length(data + at_, end);
      if (length == 0) return false;
      at_ += length;
    } else {
      return false;  // a carriage return or a control character
    }
  }
  record_.AppendText(bytes_.substr(start, at_ - start));
  total += at_ - start;
  return total <= kPlainMaxValue;
}

bool PlainScanner::RecordComment() {
  at_ += 4;
  // XML allows "--" in a comment only as part of its end, so the first one found must already be
  // "-->".
  const std::size_t close = bytes_.find("--", at_);
  if (close == std::string_view::npos || bytes_.substr(close, 3) != "-->") return false;
  if (!IsPlainCharRun(bytes_.substr(at_, close - at_))) return false;
  if (close - at_ > kPlainMaxValue) return false;
  at_ = close + 3;
  return true;
}

bool PlainScanner::RecordCData() {
  at_ += 9;
  const std::size_t close = bytes_.find("]]>", at_);
  if (close == std::string_view::npos || close - at_ > kPlainMaxValue) return false;
  if (!IsPlainCharRun(bytes_.substr(at_, close - at_))) return false;
  // The content goes in undecoded: "&amp;" inside a CDATA section stays five characters.
  record_.AppendText(bytes_.substr(at_, close - at_));
  at_ = close + 3;
  return true;
}

// The child of the root at the reader, with everything below it, into the
// record; the reader then stands past its end tag. The common shapes (a
// tag without attributes, a text of plain ASCII) are read here on raw
// bytes; anything else goes through the careful steps.
bool PlainScanner::RecordChild() {
  // Points at the name in the input, so that an end tag can be compared without building a string.
  struct OpenName {
    const char* name;
    std::size_t size;
  };
  std::vector<OpenName> open;
  open.reserve(16);
  const char* const end = bytes_.data() + bytes_.size();
  const char* p = bytes_.data() + at_;
  const auto offset = [&](const char* at) { return static_cast<std::size_t>(at - bytes_.data()); };
  for (;;) {
    // A start tag at p.
    const char* name = p + 1;
    const char* after = name;
    if (after == end || !IsNameStart(static_cast<unsigned char>(*after))) return false;
    ++after;
    while (after < end && kNameChars[static_cast<unsigned char>(*after)] != 0) ++after;
    const auto size = static_cast<std::size_t>(after - name);
    if (size > kPlainMaxName) return false;
    bool empty = false;
    if (after < end && *after == '>') {
      p = after + 1;
    } else if (after + 1 < end && after[0] == '/' && after[1] == '>') {
      p = after + 2;
      empty = true;
    } else {
      // p still stands on "<", so the careful reader takes the tag again from its start. It reads
      // the same name, which is why `name` and `size` can be used after it.
      at_ = offset(p);
      std::string_view tagName;
      if (!RecordStartTag(tagName, empty)) return false;
      p = bytes_.data() + at_;
    }
    // The element is opened only after its whole start tag has been accepted. The root is never
    // opened in the record, so a part has no parent there unless the caller left an element open.
    record_.Open(names_.Find(name, size));
    if (empty) {
      record_.Close();
      // The part was a single empty tag, so it is complete.
      if (open.empty()) break;
    } else {
      if (open.size() >= kPlainMaxDepth) return false;
      open.push_back({name, size});
    }
    // Content up to the next start tag, or to the part's end.
    bool startTag = false;
    while (!startTag && !open.empty()) {
      const char* text = p;
      while (p < end && kTextClasses[static_cast<unsigned char>(*p)] == 0) ++p;
      if (p >= end) return false;
      if (*p != '<') {
        // The careful reader starts again from the beginning of the text. Nothing of this run has
        // been recorded yet, so nothing is added twice.
        at_ = offset(text);
        if (!RecordText()) return false;
        p = bytes_.data() + at_;
      } else if (p > text) {
        if (static_cast<std::size_t>(p - text) > kPlainMaxValue) return false;
        // Consists of ASCII without references, so it needs no decoding and goes in as one piece.
        record_.AppendText(std::string_view(text, static_cast<std::size_t>(p - text)));
      }
      if (p + 1 >= end) return false;
      if (p[1] == '/') {
        const OpenName& top = open.back();
        const char* close = p + 2;
        // At least one byte must remain behind the name for the ">". After the name only blanks
        // may come before it, so "</ab>" does not close "a".
        if (static_cast<std::size_t>(end - close) <= top.size || std::memcmp(close, top.name, top.size) != 0)
          return false;
        close += top.size;
        while (close < end && IsPlainBlank(*close)) ++close;
        if (close >= end || *close != '>') return false;
        p = close + 1;
        // Record and stack are closed together; once the stack is empty the part's end tag has
        // been read and the loop ends.
        record_.Close();
        open.pop_back();
      } else if (p[1] == '!') {
        at_ = offset(p);
        if (Starts("<!--")) {
          if (!RecordComment()) return false;
        } else if (Starts("<![CDATA[")) {
          if (!RecordCData()) return false;
        } else {
          return false;
        }
        p = bytes_.data() + at_;
      } else if (p[1] == '?') {
        // A processing instruction inside a part is declined rather than skipped.
        return false;
      } else {
        // p stays on the "<", where the outer loop expects the next start tag.
        startTag = true;
      }
    }
    if (!startTag) break;
  }
  // Hands the position back, so that Run can go on copying behind the part.
  at_ = offset(p);
  return true;
}

// The value of a declaration's pseudo-attribute ("encoding"), empty when
// it has none.
std::string_view PseudoAttribute(std::string_view declaration, std::string_view name) {
  std::size_t at = 0;
  while ((at = declaration.find(name, at)) != std::string_view::npos) {
    std::size_t after = at + name.size();
    // The name must follow a blank, so a longer word that merely ends in it is passed over and the
    // search goes on.
    const bool starts = at > 0 && IsAnyBlank(declaration[at - 1]);
    while (after < declaration.size() && IsAnyBlank(declaration[after])) ++after;
    if (starts && after < declaration.size() && declaration[after] == '=') {
      ++after;
      while (after < declaration.size() && IsAnyBlank(declaration[after])) ++after;
      if (after >= declaration.size()) return {};
      const char quote = declaration[after];
      const std::size_t close = declaration.find(quote, after + 1);
      // A value without quotes, or with its closing quote missing, counts as absent.
      if ((quote != '"' && quote != '\'') || close == std::string_view::npos) return {};
      return declaration.substr(after + 1, close - after - 1);
    }
    at = after;
  }
  return {};
}

bool IsUtf8Name(std::string_view encoding) {
  // Letter case does not matter, but the hyphen does: "Utf-8" passes and "UTF8" does not.
  if (encoding.size() != 5) return false;
  const char lower[] = "utf-8";
  for (std::size_t i = 0; i < 5; ++i) {
    const char c = encoding[i] >= 'A' && encoding[i] <= 'Z' ? static_cast<char>(encoding[i] - 'A' + 'a') : encoding[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view FindPlainXmlRoot(std::string_view bytes, bool declarationNamesEncoding) {
  std::size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // The blank after "<?xml" tells the declaration from an instruction such as "<?xml-stylesheet",
  // which is declined further down.
  if (bytes.substr(at).starts_with("<?xml") && at + 5 < bytes.size() && IsAnyBlank(bytes[at + 5])) {
    const std::size_t close = bytes.find("?>", at);
    if (close == std::string_view::npos) return {};
    const std::string_view declaration = bytes.substr(at, close - at);
    const std::string_view encoding = PseudoAttribute(declaration, "encoding");
    // A named encoding other than UTF-8 declines only when the caller lets the declaration decide;
    // without a name UTF-8 is assumed.
    if (declarationNamesEncoding && !encoding.empty() && !IsUtf8Name(encoding)) return {};
    at = close + 2;
  } else if (at == 0 && !bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 0x80) {
    return {};  // another byte-order mark or encoding
  }
  // Only blanks and comments may stand before the root; a DOCTYPE or a processing instruction
  // there declines.
  while (at < bytes.size()) {
    if (IsAnyBlank(bytes[at])) {
      ++at;
    } else if (bytes.substr(at).starts_with("<!--")) {
      const std::size_t close = bytes.find("-->", at + 4);
      if (close == std::string_view::npos) return {};
      at = close + 3;
    } else if (bytes[at] == '<' && at + 1 < bytes.size() && IsNameStart(static_cast<unsigned char>(bytes[at + 1]))) {
      const std::size_t close = bytes.find('>', at);
      if (close == std::string_view::npos) return {};
      const std::string_view tag = bytes.substr(at, close + 1 - at);
      // Every text kept, no default namespace, nothing to decode in the
      // start tag: the plain form.
      const std::size_t space = tag.find("xml:space=\"preserve\"");
      // The blank in front makes sure that the match is a whole attribute name. The tag begins
      // with "<", so there is always a byte before the match.
      if (space == std::string_view::npos || !IsAnyBlank(tag[space - 1])) return {};
      if (tag.find("xmlns=") != std::string_view::npos || tag.find("xmlns =") != std::string_view::npos) return {};
      // The search starts at 1 to pass over the tag's own "<".
      if (tag.find_first_of("&<'\r", 1) != std::string_view::npos) return {};
      // The view points into `bytes`, which ReadPlainXmlParts relies on to work out where the root
      // begins.
      return tag;
    } else {
      return {};
    }
  }
  return {};
}

bool ReadPlainXmlParts(std::string_view bytes, std::string_view rootStartTag, const XmlPlainPartRule& takes,
                       XmlLightTree& record, std::string& rest) {
  // The start position comes from the distance between the two pointers, so the tag must be a view
  // into these same bytes; an equal text held elsewhere will not do. The empty result of
  // FindPlainXmlRoot ends here too.
  if (rootStartTag.empty() || rootStartTag.data() < bytes.data() ||
      rootStartTag.data() + rootStartTag.size() > bytes.data() + bytes.size())
    return false;
  // Only `rest` is emptied; recorded parts are added behind whatever the record already holds.
  rest.clear();
  PlainScanner scanner(bytes, static_cast<std::size_t>(rootStartTag.data() - bytes.data()), takes, record, rest);
  return scanner.Run();
}

}  // namespace quel
