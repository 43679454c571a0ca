#pragma once
// One user-field value held by a task. A task keeps these in its
// TaskUserFieldValues, one per field GUID.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace quel {

class CTaskField;

class TaskUserFieldValues;

// A user-field value: the field's GUID, the value as text and the field's
// type code when it was assigned. Guid and Value are views: a value made on
// its own holds their bytes in one block of its own (copies too), and a
// value a task holds has them in its TaskUserFieldValues' text block, so
// storing and moving a task's values copies no string. Change a held value
// through its TaskUserFieldValues.
class CTaskFieldAssigned {
 public:
  CTaskFieldAssigned() = default;
  // GUID and type taken from the definition.
  CTaskFieldAssigned(const CTaskField& field, std::string_view value);
  // As a plan file stores it.
  CTaskFieldAssigned(std::string_view guid, int type, std::string_view value);
  // Copies hold their own texts, whoever held the original's.
  CTaskFieldAssigned(const CTaskFieldAssigned& other) { Own(other.Guid, other.Type, other.Value); }
  CTaskFieldAssigned(CTaskFieldAssigned&& other) noexcept { Take(other); }
  CTaskFieldAssigned& operator=(const CTaskFieldAssigned& other) {
    if (this != &other) Own(other.Guid, other.Type, other.Value);
    return *this;
  }
  CTaskFieldAssigned& operator=(CTaskFieldAssigned&& other) noexcept {
    if (this != &other) Take(other);
    return *this;
  }
  ~CTaskFieldAssigned() = default;

  std::string_view GetValue() const { return Value; }
  // Always true.
  bool SetValue(std::string_view value);
  int GetType() const { return Type; }

  // GUID text of the user field.
  std::string_view Guid;
  // The value as text.
  std::string_view Value;
  // The field's type code when the value was assigned.
  int Type = 0;

 private:
  friend class TaskUserFieldValues;
  struct HeldTexts {};

 public:
  // A value whose texts its holder keeps: only a holder names the tag (a
  // vector makes such values in place).
  CTaskFieldAssigned(HeldTexts, std::string_view guid, int type, std::string_view value)
      : Guid(guid), Value(value), Type(type) {}

 private:
  // Copies the texts into a block of this value's own (they may lie in it).
  void Own(std::string_view guid, int type, std::string_view value);
  // The texts stay where they are; `other` is left empty.
  void Take(CTaskFieldAssigned& other) noexcept {
    Guid = std::exchange(other.Guid, {});
    Value = std::exchange(other.Value, {});
    Type = std::exchange(other.Type, 0);
    texts_ = std::move(other.texts_);
  }

  // The GUID's bytes then the value's, for a value made on its own; null
  // for one a task holds.
  std::unique_ptr<char[]> texts_;
};

// A value read through the (GUID, value) pair form, as in
// `for (const auto& [guid, value] : task.UserFieldValues)`: `value` points
// to the value (never null) for reading.
class UserFieldValueHandle {
 public:
  explicit UserFieldValueHandle(const CTaskFieldAssigned& value) : value_(&value) {}
  const CTaskFieldAssigned* get() const { return value_; }
  const CTaskFieldAssigned* operator->() const { return value_; }
  const CTaskFieldAssigned& operator*() const { return *value_; }
  explicit operator bool() const { return true; }
  friend bool operator==(const UserFieldValueHandle& handle, std::nullptr_t) { return handle.value_ == nullptr; }

 private:
  const CTaskFieldAssigned* value_;
};

template <std::size_t I>
decltype(auto) get(const CTaskFieldAssigned& value) {
  static_assert(I < 2);
  if constexpr (I == 0)
    return static_cast<const std::string_view&>(value.Guid);
  else
    return UserFieldValueHandle(value);
}

}  // namespace quel

template <>
struct std::tuple_size<quel::CTaskFieldAssigned> : std::integral_constant<std::size_t, 2> {};
template <>
struct std::tuple_element<0, quel::CTaskFieldAssigned> {
  using type = const std::string_view;
};
template <>
struct std::tuple_element<1, quel::CTaskFieldAssigned> {
  using type = quel::UserFieldValueHandle;
};
