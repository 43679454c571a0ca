/*
 * Reads and repairs the tab-separated list of resource IDs that decides the sheet's rows. Entries
 * are matched to resources by their full ID, and where several resources share an ID the first one
 * wins. A single row can be looked up on its own, while the lookup of all rows builds a map once
 * instead of searching the IDs for each row.
 */
#include "views/ressheet/res_sheet_display_list.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/tokens.h"

namespace quel {

namespace {

constexpr char32_t kSeparator = U'\t';

std::string_view WithoutLeadingTab(std::string_view list) {
  if (!list.empty() && list.front() == '\t') list.remove_prefix(1);
  return list;
}

}  // namespace

std::string NormaliseDisplayList(std::string_view list, const std::vector<std::string>& resourceIds) {
  StringArray entries;
  if (list.empty())
    entries = resourceIds;
  else
    SplitTokens(entries, list, kSeparator);
  std::string normal;
  for (const std::string& id : entries) {
    // Unknown IDs are dropped, while the order and any repeated entries stay as they were.
    if (std::find(resourceIds.begin(), resourceIds.end(), id) == resourceIds.end()) continue;
    if (!normal.empty()) normal += '\t';
    normal += id;
  }
  return normal;
}

int DisplayListRowCount(std::string_view list) {
  if (list.empty()) return 0;
  return CountTokens(list, kSeparator);
}

int DisplayListResource(std::string_view list, int row, const std::vector<std::string>& resourceIds) {
  if (list.empty()) return 0;
  const std::string id = GetToken(WithoutLeadingTab(list), row, kSeparator);
  const auto found = std::find(resourceIds.begin(), resourceIds.end(), id);
  return found == resourceIds.end() ? -1 : static_cast<int>(found - resourceIds.begin());
}

std::vector<int> DisplayListResources(std::string_view list, const std::vector<std::string>& resourceIds) {
  if (list.empty()) return {};
  std::unordered_map<std::string_view, int> first;
  // Filled from the back so that the lowest index is written last and stays: for the IDs A, B, A
  // the entry for A ends as 0, the same answer as the forward search in DisplayListResource.
  for (std::size_t i = resourceIds.size(); i-- > 0;) first[resourceIds[i]] = static_cast<int>(i);
  StringArray entries;
  SplitTokens(entries, WithoutLeadingTab(list), kSeparator);
  std::vector<int> rows;
  rows.reserve(entries.size());
  for (const std::string& id : entries) {
    const auto found = first.find(id);
    rows.push_back(found == first.end() ? -1 : found->second);
  }
  return rows;
}

}  // namespace quel
