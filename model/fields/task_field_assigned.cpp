#include "model/fields/task_field_assigned.h"

#include <cstring>
#include <ostream>
#include <utility>

#include "model/fields/task_field.h"

namespace quel {

void FieldGuidText::Assign(std::string_view text) {
  // The text may be this one's own.
  if (text.size() <= kInlineSize) {
    if (!text.empty()) std::memmove(inline_, text.data(), text.size());
    longText_.reset();
  } else {
    auto block = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    longText_ = std::move(block);
  }
  size_ = text.size();
}

void FieldGuidText::CopyFrom(const FieldGuidText& other) {
  if (other.longText_) return Assign(other);
  longText_.reset();
  std::memcpy(inline_, other.inline_, kInlineSize);
  size_ = other.size_;
}

void FieldGuidText::Take(FieldGuidText& other) noexcept {
  longText_ = std::move(other.longText_);
  if (!longText_) std::memcpy(inline_, other.inline_, kInlineSize);
  size_ = std::exchange(other.size_, 0);
}

std::ostream& operator<<(std::ostream& out, const FieldGuidText& text) { return out << std::string_view(text); }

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
    block = std::make_unique_for_overwrite<char[]>(guid.size() + value.size());
    if (!guid.empty()) std::memcpy(block.get(), guid.data(), guid.size());
    if (!value.empty()) std::memcpy(block.get() + guid.size(), value.data(), value.size());
  }
  Guid = guid.empty() ? std::string_view() : std::string_view(block.get(), guid.size());
  Value = value.empty() ? std::string_view() : std::string_view(block.get() + guid.size(), value.size());
  Type = type;
  texts_ = std::move(block);
}

bool CTaskFieldAssigned::SetValue(std::string_view value) {
  Own(Guid, Type, value);
  return true;
}

}  // namespace quel
