/*
 * Keeps named texts in one list of strings, where the '#'-separated index in element 0 gives each
 * name the position of its text. Every access by name goes through FindPlanDataIndex, which splits
 * the index afresh each time, so no lookup table has to be kept in step. Code that changes the
 * list must change the index and the elements together.
 */
#include "model/plan_texts.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <unordered_set>
#include <utility>

#include "core/text.h"

namespace quel {

namespace {

constexpr char32_t kNameMark = U'#';

// The pieces of the index split at every '#', a last empty piece included,
// so that piece i is the name of element i ("" gives the one piece "").
StringArray IndexPieces(std::string_view index) {
  StringArray pieces;
  SplitTokensFrom(pieces, index, kNameMark, 0);
  return pieces;
}

}  // namespace

std::string PlanTexts::NormalisePlanDataName(std::string_view name) {
  std::string stripped(name);
  stripped.erase(std::remove(stripped.begin(), stripped.end(), '#'), stripped.end());
  return MakeUpper(stripped);
}

int PlanTexts::FindPlanDataIndex(std::string_view name, bool create) {
  const std::string wanted = NormalisePlanDataName(name);
  // An empty name would match piece 0 and so address the index itself.
  if (wanted.empty()) return -1;
  if (strings_.empty()) strings_.emplace_back();
  const StringArray pieces = IndexPieces(strings_[0]);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i] == wanted) return static_cast<int>(i);
  if (!create) return -1;
  // With the index "#A#B" the pieces are "", "A" and "B", so a new C makes it "#A#B#C" and gets
  // position 3, the piece count taken before the name was added.
  strings_[0] += '#';
  strings_[0] += wanted;
  // The list always holds one element per piece, so this appends one empty text.
  strings_.resize(pieces.size() + 1);
  return static_cast<int>(pieces.size());
}

std::string PlanTexts::GetPlanData(std::string_view name) {
  const int position = FindPlanDataIndex(name, true);
  // Position 0 is the index, so texts start at 1; a refused name arrives here as -1.
  if (position <= 0) return {};
  return strings_[static_cast<std::size_t>(position)];
}

void PlanTexts::SetPlanData(std::string_view name, std::string_view text) {
  const int position = FindPlanDataIndex(name, true);
  if (position <= 0) return;
  strings_[static_cast<std::size_t>(position)] = text;
}

bool PlanTexts::DeletePlanData(std::string_view name) {
  const int position = FindPlanDataIndex(name, false);
  if (position <= 0) return false;
  const auto offset = static_cast<std::ptrdiff_t>(position);
  StringArray pieces = IndexPieces(strings_[0]);
  // Name and text leave at the same offset, which keeps the later pairs matched: taking B out of
  // "#A#B#C" leaves "#A#C", and C's text moves from 3 to 2.
  pieces.erase(pieces.begin() + offset);
  strings_.erase(strings_.begin() + offset);
  std::string index;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    index += '#';
    index += pieces[i];
  }
  strings_[0] = std::move(index);
  return true;
}

std::string PlanTexts::GetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                                        std::string_view defaultValue, std::string_view charsToTrim) {
  if (NormalisePlanDataName(name).empty()) return std::string(defaultValue);
  return GetIniTextValue(GetPlanData(name), section, key, defaultValue, charsToTrim);
}

void PlanTexts::SetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                                 std::string_view value) {
  if (NormalisePlanDataName(name).empty()) return;
  // The edit works on a copy of the whole text; the entry changes only when SetPlanData stores it
  // back.
  std::string text = GetPlanData(name);
  SetIniTextValue(text, section, key, value);
  SetPlanData(name, text);
}

bool PlanTexts::ReplaceStrings(StringArray strings) {
  if (!IsValidList(strings)) return false;
  strings_ = std::move(strings);
  return true;
}

bool PlanTexts::IsValidList(const StringArray& strings) {
  if (strings.empty()) return true;
  // Positions are ints in the interface.
  if (strings.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const StringArray pieces = IndexPieces(strings[0]);
  // An empty index splits into one empty piece, so it is valid only for a list of exactly one
  // element.
  if (pieces.size() != strings.size() || !pieces[0].empty()) return false;
  // The views point into pieces, which must stay unchanged while the set is in use.
  std::unordered_set<std::string_view> seen;
  seen.reserve(pieces.size());
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i].empty() || !seen.insert(pieces[i]).second) return false;
  return true;
}

}  // namespace quel
