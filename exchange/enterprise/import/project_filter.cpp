/*
 * Turns project ObjectIds into a bridge filter or a comma list and reads both forms back. The two
 * readers pass each piece through one digit check and give up on the first piece that fails, so a
 * caller gets the complete list or none.
 */
#include "exchange/enterprise/import/project_filter.h"

#include <charconv>

#include "core/text/text_trim.h"

namespace quel::enterprise {
namespace {

std::optional<int> ProjectIdOf(std::string_view text) {
  // Nine digits at most keep the number within int, so the from_chars result below needs no
  // overflow check.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string BuildProjectFilter(const std::vector<int>& ids) {
  std::string filter;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) filter += "OR ";
    filter += "ObjectId = '" + std::to_string(ids[i]) + "' ";
  }
  return filter;
}

std::optional<std::vector<int>> ParseProjectIdList(std::string_view text) {
  std::vector<int> ids;
  while (true) {
    const std::size_t comma = text.find(',');
    // For the last id comma is npos and substr takes the rest. An empty piece, as in "11,,12" or
    // after a trailing comma, rejects the whole list.
    const std::optional<int> id = ProjectIdOf(TrimView(text.substr(0, comma)));
    if (!id) return std::nullopt;
    ids.push_back(*id);
    if (comma == std::string_view::npos) return ids;
    text.remove_prefix(comma + 1);
  }
}

std::optional<std::vector<int>> ParseProjectFilter(std::string_view text) {
  std::vector<int> ids;
  constexpr std::string_view kOpen = "ObjectId = '";
  constexpr std::string_view kJoin = "OR ";
  while (!text.empty()) {
    if (!ids.empty()) {
      if (text.substr(0, kJoin.size()) != kJoin) return std::nullopt;
      text.remove_prefix(kJoin.size());
    }
    if (text.substr(0, kOpen.size()) != kOpen) return std::nullopt;
    text.remove_prefix(kOpen.size());
    const std::size_t close = text.find("' ");
    if (close == std::string_view::npos) return std::nullopt;
    const std::optional<int> id = ProjectIdOf(text.substr(0, close));
    if (!id) return std::nullopt;
    ids.push_back(*id);
    // Steps over the quote and its blank; whatever remains must then begin with "OR ".
    text.remove_prefix(close + 2);
  }
  if (ids.empty()) return std::nullopt;
  return ids;
}

std::string FormatProjectIdList(const std::vector<int>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i > 0 ? "," : "") + std::to_string(ids[i]);
  return text;
}

}  // namespace quel::enterprise
