/*
 * Builds each value's path of sequence numbers and its dotted full code in one pass over the rows,
 * then sorts on the parts of the paths and copies the values out in that order. A map holds the
 * values by ObjectId, while a separate list keeps document order and turns the sorter's tags back
 * into ObjectIds. The deepest path met sets how many integer columns the sort uses, up to the
 * sorter's limit.
 */
#include "exchange/enterprise/import/activity_code_order.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "model/sorting/record_sorter.h"

namespace quel::enterprise {
namespace {

// Part k of a "|"-joined sequence path as a signed number; 0 when the path
// is shorter or the part is no number.
std::int32_t SequencePart(std::string_view path, int k) {
  // With "10|5|20" and k = 1, the loop leaves `at` at 3 and the part is "5"; with k = 3 the
  // separators run out and the result is 0.
  std::size_t at = 0;
  for (int i = 0; i < k; ++i) {
    at = path.find('|', at);
    if (at == std::string_view::npos) return 0;
    ++at;
  }
  const std::size_t end = path.find('|', at);
  const std::string_view part = path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  std::int32_t value = 0;
  const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() ? value : 0;
}

int LevelsOf(std::string_view path) {
  int levels = 1;
  for (char c : path) levels += c == '|' ? 1 : 0;
  return levels;
}

struct StoredCode {
  std::string path;
  std::string fullCode;
  std::string description;
};

}  // namespace

std::vector<FlattenedCode> FlattenActivityCodes(const std::vector<ActivityCodeRow>& rows) {
  std::unordered_map<std::string, StoredCode> stored;
  std::vector<std::string> order;
  order.reserve(rows.size());
  int depth = 0;
  for (const ActivityCodeRow& row : rows) {
    StoredCode code;
    // Only rows already read are in the map, so a parent's path is complete here and one pass is
    // enough. Under a parent with path "10" and code "A", a row with sequence 5 and code "B" gets
    // "10|5" and "A.B".
    const auto parent = stored.find(row.parentObjectId);
    if (parent != stored.end()) {
      code.path = parent->second.path + "|" + row.sequenceNumber;
      code.fullCode = parent->second.fullCode + "." + row.codeValue;
    } else {
      code.path = row.sequenceNumber;
      code.fullCode = row.codeValue;
    }
    code.description = row.description;
    depth = std::max(depth, LevelsOf(code.path));
    stored[row.objectId] = std::move(code);
    order.push_back(row.objectId);
  }
  std::vector<FlattenedCode> flattened;
  if (order.empty()) return flattened;
  // Keys beyond the sorter's columns leave the deepest levels in document order.
  const int columns = std::min(depth, CRecordSorter::kMaxColumns);
  CRecordSorter sorter;
  for (int k = 0; k < columns; ++k) sorter.AddColumn(CRecordSorter::kColumnInt, false);
  sorter.Allocate(static_cast<int>(order.size()));
  for (const std::string& objectId : order) {
    const std::string& path = stored[objectId].path;
    // Short paths are padded with 0, which puts a parent before its children numbered from 1: "10"
    // gives 10, 0 and "10|5" gives 10, 5.
    for (int k = 0; k < columns; ++k) sorter.PutInt(SequencePart(path, k), k);
  }
  sorter.Sort();
  flattened.reserve(order.size());
  for (int position = 0; position < static_cast<int>(order.size()); ++position) {
    const std::string& objectId = order[static_cast<std::size_t>(sorter.GetSortedTag(position))];
    const StoredCode& code = stored[objectId];
    flattened.push_back({objectId, code.fullCode, code.description});
  }
  return flattened;
}

}  // namespace quel::enterprise
