#include "exchange/xer/xer_project_risks_text.h"

#include <cstddef>
#include <utility>

namespace quel {

namespace {

constexpr char kSeparator = '|';
constexpr char kQuote = '"';
constexpr std::string_view kLineEnd = "\r\n";

bool NeedsQuotes(std::string_view field) {
  return (!field.empty() && field.front() == kQuote) || field.find_first_of("|\r\n") != std::string_view::npos;
}

}  // namespace

void AppendProjectRiskField(std::string& line, std::string_view field) {
  if (!NeedsQuotes(field)) {
    line += field;
    return;
  }
  line += kQuote;
  for (const char c : field) {
    if (c == kQuote) line += kQuote;
    line += c;
  }
  line += kQuote;
}

std::vector<std::vector<std::string>> ReadProjectRisksText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  // Whether the line holds anything yet (a field or a separator).
  bool started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != kQuote) {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == kQuote) {
        field += kQuote;
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == kQuote && field.empty()) {
      quoted = true;
      started = true;
    } else if (c == kSeparator) {
      fields.push_back(std::move(field));
      field.clear();
      started = true;
    } else if (text.substr(i).starts_with(kLineEnd)) {
      fields.push_back(std::move(field));
      field.clear();
      lines.push_back(std::move(fields));
      fields.clear();
      started = false;
      ++i;
    } else {
      field += c;
      started = true;
    }
  }
  if (started) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}

}  // namespace quel
