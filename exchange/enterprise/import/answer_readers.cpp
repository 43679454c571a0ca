/*
 * Reads child values from an answer held either as XML nodes or as light records, with the same
 * number and date parsers behind both. Each reader selects the child, takes its text, and turns a
 * missing, empty or unreadable value into a fixed result instead of an error. Node patterns that
 * carry a '[' pass through AnswerPatternToXPath first; records count positions from 0 themselves
 * and get the pattern unchanged. The date parser moves one position through the text with small
 * helpers that check the bounds before they read.
 */
#include "exchange/enterprise/import/answer_readers.h"

#include <cctype>
#include <charconv>

#include "exchange/enterprise/import/answer_records.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::enterprise {

namespace answer_reading {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns a view into the same characters, so the caller's text must outlive the result. The casts
// are needed because isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Reads exactly `count` digits at `pos`; -1 when they are not there.
int FixedDigits(std::string_view text, size_t& pos, size_t count) {
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  // Moved only once every digit has matched, so a failed read leaves pos where it was.
  pos += count;
  return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The zone part after the seconds: nothing, "Z" or "+hh:mm"/"-hh:mm".
bool ValidZone(std::string_view text, size_t pos) {
  // Has to come before the sign test below, which reads text[pos].
  if (pos == text.size()) return true;
  if (text.substr(pos) == "Z") return true;
  if (text[pos] != '+' && text[pos] != '-') return false;
  ++pos;
  const int hours = FixedDigits(text, pos, 2);
  if (hours < 0 || hours > 14 || !Expect(text, pos, ':')) return false;
  const int minutes = FixedDigits(text, pos, 2);
  // The offset is checked but not applied: "09:00:00+02:00" stays nine o'clock. Nothing may follow
  // the minutes.
  return minutes >= 0 && minutes < 60 && pos == text.size();
}

// The number the whole text (blanks around it aside) holds; `absent` when
// it holds none or more than a number.
template <typename Number>
Number ParseWholeNumber(std::string_view text, Number absent) {
  const std::string_view number = Trimmed(text);
  Number value{};
  const char* first = number.data();
  const char* last = number.data() + number.size();
  // from_chars does not accept a leading '+', so it is stepped over here.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars reports success even when it stops early. Without the test of end, "12 days" would
  // read 12, and "3.5" read as an integer would give 3.
  if (first == last || error != std::errc() || end != last) return absent;
  return value;
}

CXmlNodeWrapper SelectAnswerNode(const CXmlNodeWrapper& node, std::string_view pattern) {
  if (!node.IsValid()) return {};
  // Most patterns are a child's name, which has no position to count anew.
  if (pattern.find('[') == std::string_view::npos) return node.FindNode(pattern);
  return node.FindNode(AnswerPatternToXPath(pattern));
}

bool IsNil(const CXmlNodeWrapper& node) {
  // By its local name: the prefix bound to the schema-instance namespace
  // is the writer's choice. The first such attribute counts. Read from the
  // attribute list itself: a date is read for every activity, and an XPath
  // selection for each cost more than the rest of the reading.
  const int count = node.GetAttributeCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = node.GetAttributeName(i);
    const std::size_t colon = name.find(':');
    // "xsi:nil" is compared from behind its colon, a name without a prefix from its start.
    if (std::string_view(name).substr(colon == std::string::npos ? 0 : colon + 1) != "nil") continue;
    const std::string nil = node.GetAttributeValue(i);
    // XML Schema writes a true boolean as "true" or "1". Any other value ends the search with
    // false, even if another nil attribute follows.
    return nil == "true" || nil == "1";
  }
  return false;
}

}  // namespace answer_reading

using namespace answer_reading;

// Copies the pattern from left to right and rewrites just the positions: "a[0]/b[9]" becomes
// "a[1]/b[10]".
std::string AnswerPatternToXPath(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 4);
  size_t i = 0;
  char quote = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Inside a literal everything is copied as it stands, so a "[0]" between quotes keeps its
    // number. The literal ends at the same kind of quote that opened it.
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out += c;
      ++i;
      continue;
    }
    if (c == '[') {
      size_t end = i + 1;
      while (end < pattern.size() && IsDigit(pattern[end])) ++end;
      // Asks for at least one digit directly followed by ']'. A predicate such as "[@Id=3]" fails
      // this and is copied character by character.
      if (end > i + 1 && end < pattern.size() && pattern[end] == ']') {
        unsigned long long index = 0;
        std::from_chars(pattern.data() + i + 1, pattern.data() + end, index);
        out += '[';
        out += std::to_string(index + 1);
        out += ']';
        i = end + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

std::string ReadChildTextPlain(const CXmlNodeWrapper& node, std::string_view pattern) {
  const CXmlNodeWrapper child = SelectAnswerNode(node, pattern);
  return child.IsValid() ? child.GetText() : std::string();
}

int ReadChildInt(const CXmlNodeWrapper& node, std::string_view pattern) {
  // A missing child gives an empty text, which the parser already answers with kAbsentInt.
  return ParseWholeNumber(ReadChildTextPlain(node, pattern), kAbsentInt);
}

double ReadChildDouble(const CXmlNodeWrapper& node, std::string_view pattern) {
  return ParseWholeNumber(ReadChildTextPlain(node, pattern), kAbsentDouble);
}

OleDateTime ParseSchemaDateTime(std::string_view text) {
  text = Trimmed(text);
  size_t pos = 0;
  const int year = FixedDigits(text, pos, 4);
  if (year < 0 || !Expect(text, pos, '-')) return OleDateTime::Null();
  const int month = FixedDigits(text, pos, 2);
  if (month < 0 || !Expect(text, pos, '-')) return OleDateTime::Null();
  const int day = FixedDigits(text, pos, 2);
  if (day < 0) return OleDateTime::Null();
  // A date without a time keeps these zeros and so means midnight.
  int hour = 0, minute = 0, second = 0;
  // The database's own form, "2009-03-02 09:00", reads as its date-time.
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    const bool stored = text[pos] == ' ';
    ++pos;
    hour = FixedDigits(text, pos, 2);
    if (hour < 0 || !Expect(text, pos, ':')) return OleDateTime::Null();
    minute = FixedDigits(text, pos, 2);
    if (minute < 0) return OleDateTime::Null();
    // After a space the seconds may be left out: "2009-03-02 09:00" is finished here with second
    // 0. After a 'T' they are required, so "2009-03-02T09:00" gives the null date.
    if (!stored || pos < text.size()) {
      if (!Expect(text, pos, ':')) return OleDateTime::Null();
      second = FixedDigits(text, pos, 2);
      if (second < 0) return OleDateTime::Null();
    }
    // Fractions of a second: plan times hold whole seconds at most.
    if (pos < text.size() && text[pos] == '.') {
      // The digits are skipped, not rounded: "17:00:05.9" stays 17:00:05. A full stop without a
      // digit behind it makes the whole text no date.
      ++pos;
      const size_t digitsStart = pos;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
      if (pos == digitsStart) return OleDateTime::Null();
    }
  }
  if (!ValidZone(text, pos)) return OleDateTime::Null();
  OleDateTime date;
  // The digit reader lets a month of 13 through; judging the ranges is left to SetDateTime, and
  // its refusal becomes the null date.
  if (!date.SetDateTime(year, month, day, hour, minute, second)) return OleDateTime::Null();
  return date;
}

OleDateTime ReadChildDate(const CXmlNodeWrapper& node, std::string_view pattern) {
  const CXmlNodeWrapper child = SelectAnswerNode(node, pattern);
  if (!child.IsValid() || IsNil(child)) return OleDateTime::Null();
  const std::string text = child.GetText();
  if (Trimmed(text).empty()) return OleDateTime::Null();
  return ParseSchemaDateTime(text);
}

std::string ReadChildTextPlain(const AnswerRecord& record, std::string_view pattern) {
  // Text() is a view into the record's tree; the copy stays usable after the tree is gone.
  return std::string(record.Find(pattern).Text());
}

int ReadChildInt(const AnswerRecord& record, std::string_view pattern) {
  // When Find reaches nothing, its invalid record has an empty text, so the chain needs no test of
  // its own.
  return ParseWholeNumber(record.Find(pattern).Text(), kAbsentInt);
}

double ReadChildDouble(const AnswerRecord& record, std::string_view pattern) {
  return ParseWholeNumber(record.Find(pattern).Text(), kAbsentDouble);
}

OleDateTime ReadChildDate(const AnswerRecord& record, std::string_view pattern) {
  const std::string_view text = Trimmed(record.Find(pattern).Text());
  return text.empty() ? OleDateTime::Null() : ParseSchemaDateTime(text);
}

}  // namespace quel::enterprise
