#include "model/fields/task_user_field_values.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {
namespace {

// The order of std::string's compare (bytes as unsigned char, a prefix
// first), without a library call per comparison: GUIDs of random digits
// mostly differ in their first few characters, and a task's values are
// searched several times each as a plan is read.
int CompareGuidTexts(std::string_view left, std::string_view right) {
  const std::size_t common = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto a = static_cast<unsigned char>(left[i]);
    const auto b = static_cast<unsigned char>(right[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return left.size() == right.size() ? 0 : left.size() < right.size() ? -1 : 1;
}

// The order of two GUIDs by their keys, then by their texts.
int CompareKeyedGuids(std::uint64_t leftKey, std::string_view left, std::uint64_t rightKey, std::string_view right) {
  if (leftKey != rightKey) return leftKey < rightKey ? -1 : 1;
  return CompareGuidTexts(left, right);
}

}  // namespace

std::uint64_t TaskUserFieldValues::KeyOf(std::string_view guid) {
  // A GUID text is longer than eight bytes: the compiler reads them as one
  // word in this form.
  if (guid.size() >= 8) {
    const auto byte = [&guid](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(guid[i])}; };
    return byte(0) << 56 | byte(1) << 48 | byte(2) << 40 | byte(3) << 32 | byte(4) << 24 | byte(5) << 16 |
           byte(6) << 8 | byte(7);
  }
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i)
    key = (key << 8) | (i < guid.size() ? static_cast<unsigned char>(guid[i]) : 0u);
  return key;
}

std::size_t TaskUserFieldValues::Place(std::string_view guid, std::uint64_t key, bool& found) const {
  std::size_t low = 0;
  std::size_t high = values_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = CompareKeyedGuids(keys_[middle], values_[middle].Guid, key, guid);
    if (order == 0) {
      found = true;
      return middle;
    }
    if (order < 0)
      low = middle + 1;
    else
      high = middle;
  }
  found = false;
  return low;
}

const CTaskFieldAssigned* TaskUserFieldValues::Find(std::string_view guid) const {
  bool found = false;
  const std::size_t place = Place(guid, KeyOf(guid), found);
  return found ? &values_[place] : nullptr;
}

CTaskFieldAssigned* TaskUserFieldValues::Find(std::string_view guid) {
  return const_cast<CTaskFieldAssigned*>(std::as_const(*this).Find(guid));
}

CTaskFieldAssigned& TaskUserFieldValues::Set(CTaskFieldAssigned value) {
  const std::uint64_t key = KeyOf(value.Guid);
  // Values read from a file come in their order: they go on the end.
  if (values_.empty() || keys_.back() < key ||
      (keys_.back() == key && CompareGuidTexts(values_.back().Guid, value.Guid) < 0)) {
    keys_.push_back(key);
    return values_.emplace_back(std::move(value));
  }
  bool found = false;
  const std::size_t place = Place(value.Guid, key, found);
  if (found) return values_[place] = std::move(value);
  const auto offset = static_cast<std::ptrdiff_t>(place);
  keys_.insert(keys_.begin() + offset, key);
  return *values_.insert(values_.begin() + offset, std::move(value));
}

void TaskUserFieldValues::StoreSorted(const std::vector<Incoming>& sorted) {
  if (sorted.empty()) return;
  if (values_.empty()) {
    values_.reserve(sorted.size());
    keys_.reserve(sorted.size());
    for (const Incoming& value : sorted) {
      keys_.push_back(KeyOf(value.guid));
      values_.emplace_back(value.guid, value.type, std::string(value.value));
    }
    return;
  }
  // One pass over both: a GUID held already takes its new text, and the
  // others are counted, to be merged in.
  std::size_t held = 0;
  std::size_t fresh = 0;
  // Per value of `sorted`: whether it is new here.
  std::vector<bool> isNew(sorted.size(), false);
  for (std::size_t next = 0; next < sorted.size(); ++next) {
    const Incoming& value = sorted[next];
    const std::uint64_t key = KeyOf(value.guid);
    int order = 1;
    while (held < values_.size()) {
      order = CompareKeyedGuids(keys_[held], values_[held].Guid, key, value.guid);
      if (order >= 0) break;
      ++held;
    }
    if (order == 0) {
      values_[held++].SetValue(std::string(value.value));
      continue;
    }
    isNew[next] = true;
    ++fresh;
  }
  if (fresh == 0) return;
  // The new ones merged in from the back, into room made at the end, so
  // that no value moves more than once.
  std::size_t old = values_.size();
  values_.reserve(old + fresh);
  for (std::size_t i = 0; i < fresh; ++i) values_.emplace_back(std::string_view(), 0, std::string());
  keys_.resize(old + fresh);
  std::size_t out = old + fresh;
  std::size_t next = sorted.size();
  while (fresh > 0) {
    while (!isNew[next - 1]) --next;
    const Incoming& value = sorted[next - 1];
    const std::uint64_t key = KeyOf(value.guid);
    --out;
    if (old > 0 && CompareKeyedGuids(keys_[old - 1], values_[old - 1].Guid, key, value.guid) > 0) {
      --old;
      values_[out] = std::move(values_[old]);
      keys_[out] = keys_[old];
    } else {
      --fresh;
      --next;
      CTaskFieldAssigned& made = values_[out];
      made.Guid = value.guid;
      made.Value.assign(value.value);
      made.Type = value.type;
      keys_[out] = key;
    }
  }
}

std::size_t TaskUserFieldValues::erase(std::string_view guid) {
  bool found = false;
  const std::size_t place = Place(guid, KeyOf(guid), found);
  if (!found) return 0;
  const auto offset = static_cast<std::ptrdiff_t>(place);
  keys_.erase(keys_.begin() + offset);
  values_.erase(values_.begin() + offset);
  return 1;
}

}  // namespace quel
