/*
 * Splits a connection text into keyword/value pairs, looks values up in them and quotes values for
 * writing. Parsing keeps keywords as spelled, apart from trimmed ends; spelling differences are
 * levelled only at lookup. IsServerConnectionText joins the two steps to recognise the provider.
 */
#include "exchange/msproject/database/connection_text.h"

#include "core/text.h"

namespace quel {
namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "User Id" and "userid" both become "USERID".
std::string KeywordKey(std::string_view keyword) {
  std::string key;
  for (char c : keyword)
    if (c != ' ' && c != '\t') key += c;
  return MakeUpper(key);
}

}  // namespace

std::string QuoteConnectionValue(std::string_view value) {
  const bool plain = value.find_first_of(";=\"'") == std::string_view::npos && TrimBlanks(value) == value;
  if (plain) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    // An inner double quote is doubled so that the parser does not take it for the end: a"b;c is
    // written as "a""b;c".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseConnectionText(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos) {
      // A last piece without "=" is kept as a keyword with an empty value, unless it is blank.
      if (!TrimBlanks(text.substr(at)).empty()) pairs.emplace_back(std::string(TrimBlanks(text.substr(at))), "");
      break;
    }
    std::string keyword(TrimBlanks(text.substr(at, equals - at)));
    std::size_t cursor = equals + 1;
    while (cursor < text.size() && (text[cursor] == ' ' || text[cursor] == '\t')) ++cursor;
    std::string value;
    if (cursor < text.size() && (text[cursor] == '"' || text[cursor] == '\'')) {
      const char quote = text[cursor++];
      bool closed = false;
      while (cursor < text.size()) {
        if (text[cursor] == quote) {
          // Two quotes in a row stand for one inside the value; a single one closes it. Only the
          // kind of quote that opened the value counts.
          if (cursor + 1 < text.size() && text[cursor + 1] == quote) {
            value += quote;
            cursor += 2;
            continue;
          }
          ++cursor;
          closed = true;
          break;
        }
        value += text[cursor++];
      }
      if (!closed) return std::nullopt;
      // Whatever stands between the closing quote and the next ";" is skipped.
      const std::size_t end = text.find(';', cursor);
      at = end == std::string_view::npos ? text.size() : end + 1;
    } else {
      const std::size_t end = text.find(';', cursor);
      // Without a further ";" the length is npos, which substr cuts to the rest of the text.
      value = std::string(TrimBlanks(text.substr(cursor, end == std::string_view::npos ? end : end - cursor)));
      at = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (!keyword.empty()) pairs.emplace_back(std::move(keyword), std::move(value));
  }
  return pairs;
}

std::string ConnectionValue(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view keyword) {
  const std::string key = KeywordKey(keyword);
  // When a keyword occurs twice, the first pair wins.
  for (const auto& [name, value] : pairs)
    if (KeywordKey(name) == key) return value;
  return {};
}

bool IsServerConnectionText(std::string_view text) {
  const auto pairs = ParseConnectionText(text);
  return pairs && EqualsNoCase(ConnectionValue(*pairs, "Provider"), "SQLOLEDB");
}

}  // namespace quel
