/*
 * Gives a user-field value its own storage: constructors, copies and SetValue all pass through
 * Own, which packs both texts into one heap block and points the views at it.
 */
#include "model/fields/task_field_assigned.h"

#include <cstring>
#include <utility>

#include "model/fields/task_field.h"

namespace quel {

CTaskFieldAssigned::CTaskFieldAssigned(const CTaskField& field, std::string_view value) {
  Own(field.Guid, field.Type, value);
}

CTaskFieldAssigned::CTaskFieldAssigned(std::string_view guid, int type, std::string_view value) {
  Own(guid, type, value);
}

void CTaskFieldAssigned::Own(std::string_view guid, int type, std::string_view value) {
  // Made before the old block goes: the texts may lie in it.
  std::unique_ptr<char[]> block;
  if (!guid.empty() || !value.empty()) {
    // A 38-byte GUID and "Red" take 41 bytes, the value starting at offset 38 without a
    // terminator. A failed allocation throws before any member has changed.
    block = std::make_unique_for_overwrite<char[]>(guid.size() + value.size());
    if (!guid.empty()) std::memcpy(block.get(), guid.data(), guid.size());
    if (!value.empty()) std::memcpy(block.get() + guid.size(), value.data(), value.size());
  }
  Guid = guid.empty() ? std::string_view() : std::string_view(block.get(), guid.size());
  Value = value.empty() ? std::string_view() : std::string_view(block.get() + guid.size(), value.size());
  Type = type;
  // Frees the old block last; moving the pointer leaves the new bytes in place, so both views stay
  // valid.
  texts_ = std::move(block);
}

bool CTaskFieldAssigned::SetValue(std::string_view value) {
  Own(Guid, Type, value);
  return true;
}

}  // namespace quel
