#include "model/fields/task_user_field_values.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The text room reserve() makes per value: a GUID in braces (38 bytes)
// and a short value.
constexpr std::size_t kReservedBytesPerValue = 48;

}  // namespace

TaskUserFieldValues::TaskUserFieldValues(const TaskUserFieldValues& other) : keys_(other.keys_) {
  if (other.values_.empty()) return;
  values_.reserve(other.values_.size());
  textsCapacity_ = other.textsLive_;
  if (textsCapacity_ > 0) texts_ = std::make_unique_for_overwrite<char[]>(textsCapacity_);
  if (other.textsUsed_ == other.textsLive_) {
    // No replaced texts in between: one copy, and each view moved over.
    if (textsCapacity_ > 0) std::memcpy(texts_.get(), other.texts_.get(), textsCapacity_);
    const auto moved = [this, &other](std::string_view text) {
      return text.empty() ? std::string_view()
                          : std::string_view(texts_.get() + (text.data() - other.texts_.get()), text.size());
    };
    for (const CTaskFieldAssigned& value : other.values_)
      values_.push_back(CTaskFieldAssigned(CTaskFieldAssigned::HeldTexts{}, moved(value.Guid), value.Type,
                                           moved(value.Value)));
    textsUsed_ = textsLive_ = textsCapacity_;
    return;
  }
  for (const CTaskFieldAssigned& value : other.values_) {
    const std::string_view guid = Append(value.Guid);
    values_.push_back(CTaskFieldAssigned(CTaskFieldAssigned::HeldTexts{}, guid, value.Type, Append(value.Value)));
  }
}

TaskUserFieldValues::TaskUserFieldValues(TaskUserFieldValues&& other) noexcept
    : values_(std::move(other.values_)),
      keys_(std::move(other.keys_)),
      texts_(std::move(other.texts_)),
      textsUsed_(std::exchange(other.textsUsed_, 0)),
      textsCapacity_(std::exchange(other.textsCapacity_, 0)),
      textsLive_(std::exchange(other.textsLive_, 0)) {
  other.values_.clear();
  other.keys_.clear();
}

TaskUserFieldValues& TaskUserFieldValues::operator=(const TaskUserFieldValues& other) {
  if (this != &other) *this = TaskUserFieldValues(other);
  return *this;
}

TaskUserFieldValues& TaskUserFieldValues::operator=(TaskUserFieldValues&& other) noexcept {
  if (this == &other) return *this;
  values_ = std::move(other.values_);
  keys_ = std::move(other.keys_);
  texts_ = std::move(other.texts_);
  textsUsed_ = std::exchange(other.textsUsed_, 0);
  textsCapacity_ = std::exchange(other.textsCapacity_, 0);
  textsLive_ = std::exchange(other.textsLive_, 0);
  other.values_.clear();
  other.keys_.clear();
  return *this;
}

void TaskUserFieldValues::clear() {
  values_.clear();
  keys_.clear();
  // The block is kept for the values to come.
  textsUsed_ = 0;
  textsLive_ = 0;
}

void TaskUserFieldValues::reserve(std::size_t count) {
  values_.reserve(count);
  keys_.reserve(count);
  if (count > values_.size()) ReserveTexts((count - values_.size()) * kReservedBytesPerValue, true);
}

std::array<std::size_t, 3> TaskUserFieldValues::CopyBlockSizes() const {
  if (values_.empty()) return {0, 0, 0};
  return {values_.size() * sizeof(CTaskFieldAssigned), keys_.size() * sizeof(std::uint64_t), textsLive_};
}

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

bool TaskUserFieldValues::HoldsText(std::string_view text) const {
  if (text.empty() || !texts_) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  const auto first = reinterpret_cast<std::uintptr_t>(texts_.get());
  return at >= first && at < first + textsCapacity_;
}

void TaskUserFieldValues::MoveTextsTo(std::size_t capacity) {
  auto block = std::make_unique_for_overwrite<char[]>(capacity);
  if (textsUsed_ == textsLive_) {
    // No replaced texts in between: one copy, and each view moved over.
    if (textsUsed_ > 0) std::memcpy(block.get(), texts_.get(), textsUsed_);
    const char* const old = texts_.get();
    const auto moved = [&block, old](std::string_view text) {
      return text.empty() ? std::string_view() : std::string_view(block.get() + (text.data() - old), text.size());
    };
    for (CTaskFieldAssigned& value : values_) {
      value.Guid = moved(value.Guid);
      value.Value = moved(value.Value);
    }
    texts_ = std::move(block);
    textsCapacity_ = capacity;
    return;
  }
  std::size_t used = 0;
  const auto moved = [&block, &used](std::string_view text) {
    if (text.empty()) return std::string_view();
    std::memcpy(block.get() + used, text.data(), text.size());
    const std::string_view copy(block.get() + used, text.size());
    used += text.size();
    return copy;
  };
  for (CTaskFieldAssigned& value : values_) {
    value.Guid = moved(value.Guid);
    value.Value = moved(value.Value);
  }
  texts_ = std::move(block);
  textsCapacity_ = capacity;
  textsUsed_ = textsLive_ = used;
}

void TaskUserFieldValues::ReserveTexts(std::size_t bytes, bool exact) {
  if (textsCapacity_ - textsUsed_ >= bytes) return;
  // Rebuilt without the replaced texts; values set one by one leave room
  // for more.
  const std::size_t needed = textsLive_ + bytes;
  MoveTextsTo(exact ? needed : needed + needed / 2);
}

std::string_view TaskUserFieldValues::Append(std::string_view text) {
  if (text.empty()) return {};
  char* at = texts_.get() + textsUsed_;
  std::memcpy(at, text.data(), text.size());
  textsUsed_ += text.size();
  textsLive_ += text.size();
  return {at, text.size()};
}

void TaskUserFieldValues::InsertAt(std::size_t place, std::uint64_t key, std::string_view guid, int type,
                                   std::string_view value) {
  ReserveTexts(guid.size() + value.size(), false);
  const std::string_view heldGuid = Append(guid);
  const std::string_view heldValue = Append(value);
  const auto offset = static_cast<std::ptrdiff_t>(place);
  keys_.insert(keys_.begin() + offset, key);
  values_.insert(values_.begin() + offset, CTaskFieldAssigned(CTaskFieldAssigned::HeldTexts{}, heldGuid, type, heldValue));
}

const CTaskFieldAssigned* TaskUserFieldValues::Find(std::string_view guid) const {
  bool found = false;
  const std::size_t place = Place(guid, KeyOf(guid), found);
  return found ? &values_[place] : nullptr;
}

void TaskUserFieldValues::Set(const CTaskFieldAssigned& value) { Set(value.Guid, value.Type, value.Value); }

void TaskUserFieldValues::Set(std::string_view guid, int type, std::string_view value) {
  // Texts of this store's own would move as room is made.
  if (HoldsText(guid) || HoldsText(value)) return Set(std::string(guid), type, std::string(value));
  const std::uint64_t key = KeyOf(guid);
  // Values read from a file come in their order: they go on the end.
  if (values_.empty() || keys_.back() < key ||
      (keys_.back() == key && CompareGuidTexts(values_.back().Guid, guid) < 0))
    return InsertAt(values_.size(), key, guid, type, value);
  bool found = false;
  const std::size_t place = Place(guid, key, found);
  if (!found) return InsertAt(place, key, guid, type, value);
  SetTextAt(place, value);
  values_[place].Type = type;
}

void TaskUserFieldValues::SetText(std::string_view guid, int typeIfAdded, std::string_view text) {
  if (HoldsText(guid) || HoldsText(text)) return SetText(std::string(guid), typeIfAdded, std::string(text));
  const std::uint64_t key = KeyOf(guid);
  bool found = false;
  const std::size_t place = Place(guid, key, found);
  if (found)
    SetTextAt(place, text);
  else
    InsertAt(place, key, guid, typeIfAdded, text);
}

void TaskUserFieldValues::SetTextAt(std::size_t index, std::string_view text) {
  if (HoldsText(text)) return SetTextAt(index, std::string(text));
  ReserveTexts(text.size(), false);
  CTaskFieldAssigned& value = values_[index];
  textsLive_ -= value.Value.size();
  value.Value = Append(text);
}

void TaskUserFieldValues::StoreSorted(const std::vector<Incoming>& sorted) {
  if (sorted.empty()) return;
  // Room for every text at once, so the block stays where it is below.
  std::size_t bytes = 0;
  for (const Incoming& value : sorted) bytes += value.guid.size() + value.value.size();
  ReserveTexts(bytes, true);
  // Appends to the block, which has room: one copy per text, no call.
  char* const block = texts_.get();
  const auto appended = [this, block](std::string_view text) {
    if (text.empty()) return std::string_view();
    char* at = block + textsUsed_;
    std::memcpy(at, text.data(), text.size());
    textsUsed_ += text.size();
    textsLive_ += text.size();
    return std::string_view(at, text.size());
  };
  const auto made = [&appended](const Incoming& value) {
    const std::string_view guid = appended(value.guid);
    return CTaskFieldAssigned(CTaskFieldAssigned::HeldTexts{}, guid, value.type, appended(value.value));
  };
  const auto emplaced = [this, &appended](const Incoming& value) {
    const std::string_view guid = appended(value.guid);
    values_.emplace_back(CTaskFieldAssigned::HeldTexts{}, guid, value.type, appended(value.value));
  };
  if (values_.empty()) {
    values_.reserve(sorted.size());
    keys_.reserve(sorted.size());
    for (const Incoming& value : sorted) {
      keys_.push_back(KeyOf(value.guid));
      emplaced(value);
    }
    return;
  }
  // One pass over both: a GUID held already takes its new text, and the
  // others are counted, to be merged in.
  std::size_t held = 0;
  std::size_t fresh = 0;
  for (const Incoming& value : sorted) {
    const std::uint64_t key = KeyOf(value.guid);
    int order = 1;
    while (held < values_.size()) {
      order = CompareKeyedGuids(keys_[held], values_[held].Guid, key, value.guid);
      if (order >= 0) break;
      ++held;
    }
    if (order == 0) {
      textsLive_ -= values_[held].Value.size();
      values_[held].Value = appended(value.value);
      ++held;
    } else {
      ++fresh;
    }
  }
  if (fresh == 0) return;
  // The new ones merged in from the back, into room made at the end, so
  // that no value moves more than once; an incoming GUID met among those
  // held took its text above.
  std::size_t old = values_.size();
  values_.resize(old + fresh);
  keys_.resize(old + fresh);
  std::size_t out = old + fresh;
  std::size_t next = sorted.size();
  while (fresh > 0) {
    const Incoming& value = sorted[next - 1];
    const std::uint64_t key = KeyOf(value.guid);
    const int order = old > 0 ? CompareKeyedGuids(keys_[old - 1], values_[old - 1].Guid, key, value.guid) : -1;
    if (order == 0) {
      --next;
    } else if (order > 0) {
      --old;
      --out;
      values_[out] = std::move(values_[old]);
      keys_[out] = keys_[old];
    } else {
      --fresh;
      --next;
      --out;
      values_[out] = made(value);
      keys_[out] = key;
    }
  }
}

std::size_t TaskUserFieldValues::erase(std::string_view guid) {
  bool found = false;
  const std::size_t place = Place(guid, KeyOf(guid), found);
  if (!found) return 0;
  const auto offset = static_cast<std::ptrdiff_t>(place);
  textsLive_ -= values_[place].Guid.size() + values_[place].Value.size();
  keys_.erase(keys_.begin() + offset);
  values_.erase(values_.begin() + offset);
  if (values_.empty()) textsUsed_ = textsLive_ = 0;
  return 1;
}

}  // namespace quel
