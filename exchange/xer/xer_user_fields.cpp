#include "exchange/xer/xer_user_fields.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "model/fields/task_fields.h"

namespace quel {
namespace {

// The index's first size, a power of two.
constexpr std::size_t kFirstSlots = 64;

struct KindOfType {
  std::string_view type;
  int kind;
};

constexpr KindOfType kKinds[] = {
    {"FT_TEXT", 1},  {"FT_START_DATE", 2}, {"FT_END_DATE", 3}, {"FT_INT", 5}, {"FT_FLOAT_2_DECIMALS", 6},
    // An indicator's values are the names of its signs ("UDF_G2"): text.
    {"FT_MONEY", 7}, {"FT_STATICTYPE", 1},
};
constexpr int kOtherKind = 5;

}  // namespace

int XERUserFieldKind(std::string_view logicalDataType) {
  for (const KindOfType& entry : kKinds)
    if (entry.type == logicalDataType) return entry.kind;
  return kOtherKind;
}

void XerUdfValues::Clear() {
  values_.clear();
  slotKeys_.clear();
  slotPositions_.clear();
}

std::uint64_t XerUdfValues::Key(int fkId, int typeId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fkId)) << 32) | static_cast<std::uint32_t>(typeId);
}

std::size_t XerUdfValues::SlotOf(std::uint64_t key) const {
  const std::size_t mask = slotPositions_.size() - 1;
  // Every bit of the key spread over the slot's: ids run in steps and
  // types repeat.
  std::uint64_t mixed = (key ^ (key >> 33)) * 0xFF51AFD7ED558CCDull;
  mixed ^= mixed >> 33;
  std::size_t slot = static_cast<std::size_t>(mixed) & mask;
  while (slotPositions_[slot] != 0 && slotKeys_[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

void XerUdfValues::Rehash(std::size_t slots) {
  slotKeys_.assign(slots, 0);
  slotPositions_.assign(slots, 0);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const std::uint64_t key = Key(values_[i].fkId, values_[i].typeId);
    const std::size_t slot = SlotOf(key);
    slotKeys_[slot] = key;
    slotPositions_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

void XerUdfValues::Reserve(std::size_t count) {
  std::size_t slots = std::max(kFirstSlots, slotPositions_.size());
  while (slots < 2 * count) slots *= 2;
  if (slots > slotPositions_.size()) Rehash(slots);
  values_.reserve(count);
}

void XerUdfValues::Store(XerUdfValue value) {
  // At most half the slots in use; the index grows fourfold, since a file
  // holds tens of thousands of values and each growth places every value
  // again.
  if ((values_.size() + 1) * 2 > slotPositions_.size()) {
    Rehash(std::max(kFirstSlots, slotPositions_.size() * 4));
    // Room for the values the index now takes, so the list grows with it
    // rather than by doubling in between.
    values_.reserve(slotPositions_.size() / 2);
  }
  const std::uint64_t key = Key(value.fkId, value.typeId);
  const std::size_t slot = SlotOf(key);
  if (slotPositions_[slot] != 0) {
    values_[slotPositions_[slot] - 1] = std::move(value);
    return;
  }
  slotKeys_[slot] = key;
  slotPositions_[slot] = static_cast<std::uint32_t>(values_.size() + 1);
  values_.push_back(std::move(value));
}

std::string XerUdfValues::Find(int fkId, int typeId) const {
  if (slotPositions_.empty()) return {};
  const std::size_t slot = SlotOf(Key(fkId, typeId));
  return slotPositions_[slot] == 0 ? std::string() : values_[slotPositions_[slot] - 1].text;
}

int XerUserField::Id(CBrenmoDoc& plan) {
  if (id_ == kUnresolved) id_ = name_.empty() ? -1 : plan.GetTaskFields().FindOrAddUserField(name_, kind_);
  return id_;
}

int XerUserField::SetText(CBrenmoDoc& plan, CTask& task, std::string_view text, bool codeCheck) {
  // A field without a name could never be found again.
  if (name_.empty()) return 1;
  return plan.SetTaskUserFieldText(task, Id(plan), text, codeCheck);
}

void XerUserField::SetInt(CBrenmoDoc& plan, CTask& task, int value) {
  if (!name_.empty()) plan.SetTaskUserFieldInt(task, Id(plan), value);
}

int XerUserField::SetText(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, std::string_view text,
                          bool codeCheck) {
  if (name_.empty()) return 1;
  return batch.SetText(task, Id(plan), text, codeCheck);
}

void XerUserField::SetInt(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, int value) {
  if (!name_.empty()) batch.SetInt(task, Id(plan), value);
}

}  // namespace quel
