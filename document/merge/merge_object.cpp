/*
 * Turns a merge entry into one TAB-separated line and reads such a line back. Fields are known by
 * position alone, so the constructor and GetStoredLine must keep the same order. A leading '@'
 * tells the reader which rules hold: with it, texts are unescaped after splitting; without it, the
 * older '#' form is undone before splitting and texts are taken as they stand.
 */
#include "document/merge/merge_object.h"

#include <charconv>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/merge/merge_list_text.h"
#include "platform/text/scrambled_text.h"

namespace quel {

namespace {

constexpr char kCurrentLineMark = '@';
// '%' is in the set because it opens an escape: a text holding "%41" is written as "%2541" and so
// does not come back as "A".
constexpr std::string_view kEscapedCharacters = "%\t|#\r\n";

std::string EscapeMergeText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (kEscapedCharacters.find(c) == std::string_view::npos) {
      escaped += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    escaped += '%';
    escaped += kHex[byte >> 4];
    escaped += kHex[byte & 0x0F];
  }
  return escaped;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A '%' not followed by two hex digits stands for itself.
std::string UnescapeMergeText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a trailing "%4" is kept as it stands, while "%7C"
    // gives '|'.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        plain += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

// from_chars takes no leading '+', so one is stepped over. An unreadable or out-of-range number
// leaves the 0 set at the start.
std::int64_t ParseSeconds(std::string_view text) {
  std::int64_t value = 0;
  const char* first = text.data();
  if (!text.empty() && *first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

}  // namespace

CMergeObject::CMergeObject(std::string_view storedLine) {
  const bool current = !storedLine.empty() && storedLine.front() == kCurrentLineMark;
  const std::string line = current ? std::string(storedLine.substr(1)) : ReplaceAll(storedLine, kOldMergeHashForm, "#");
  int field = 0;
  auto text = [&] {
    // Splitting comes before unescaping: a TAB inside a text is still "%09" here and cannot end
    // the field early.
    const std::string token = GetToken(line, field++, U'\t');
    return current ? UnescapeMergeText(token) : token;
  };
  auto number = [&] { return ParseIntPrefix(GetToken(line, field++, U'\t')); };
  auto flag = [&] { return number() != 0; };

  id = number();
  originalPath = text();
  nameText = text();
  descriptionText = text();
  wbsText = text();
  namePlacement = number();
  descriptionPlacement = number();
  wbsPlacement = number();
  demergePath = text();
  demerge = flag();
  title = text();
  subtitle1 = text();
  subtitle2 = text();
  planner = text();
  company = text();
  manager = text();
  notes = text();
  const std::string storedPassword = text();
  // Earlier plans may carry the password in clear; it is taken as its
  // scrambled form would read back (up to a NUL, as UTF-16 holds it).
  if (!UnscrambleText(storedPassword, password) && !current) {
    const std::u16string units = ToUtf16(storedPassword);
    password = ToUtf8(std::u16string_view(units.c_str()));
  }
  summaryTask = flag();
  // In an earlier line -2147483648 becomes 2147483648 by the addition of 2^32 below.
  originalFileTime = ParseSeconds(GetToken(line, field++, U'\t'));
  // An earlier plan's 32-bit count wrapped below zero after 2038.
  if (!current && originalFileTime < 0) originalFileTime += std::int64_t{1} << 32;
  // A line that ends before these flags reads them as false, although a default-made object has
  // them true.
  restoreNames = flag();
  restoreDescriptions = flag();
  restoreWbs = flag();
}

std::string CMergeObject::GetStoredLine() const {
  std::string line(1, kCurrentLineMark);
  auto put = [&line](std::string_view value) {
    // Size 1 means that only the mark is there. The first field is a number and so never empty,
    // which lets the length tell whether a TAB is due.
    if (line.size() > 1) line += '\t';
    line += value;
  };
  auto text = [&](std::string_view value) { put(EscapeMergeText(value)); };
  auto number = [&](long long value) { put(std::to_string(value)); };

  number(id);
  text(originalPath);
  text(nameText);
  text(descriptionText);
  text(wbsText);
  number(namePlacement);
  number(descriptionPlacement);
  number(wbsPlacement);
  text(demergePath);
  number(demerge ? 1 : 0);
  text(title);
  text(subtitle1);
  text(subtitle2);
  text(planner);
  text(company);
  text(manager);
  text(notes);
  text(password.empty() ? std::string() : ScrambleText(password));
  number(summaryTask ? 1 : 0);
  number(originalFileTime);
  number(restoreNames ? 1 : 0);
  number(restoreDescriptions ? 1 : 0);
  number(restoreWbs ? 1 : 0);
  return line;
}

}  // namespace quel
