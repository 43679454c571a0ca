#pragma once
// One user-field value held by a task. A task keeps these by value in its
// TaskUserFieldValues, one per field GUID.
#include <cstddef>
#include <string>
#include <utility>

namespace quel {

class CTaskField;

class CTaskFieldAssigned {
 public:
  // GUID and type taken from the definition.
  CTaskFieldAssigned(const CTaskField& field, std::string value);
  // As a plan file stores it.
  CTaskFieldAssigned(std::string guid, int type, std::string value);

  const std::string& GetValue() const { return Value; }
  // Always true.
  bool SetValue(std::string value);
  int GetType() const { return Type; }

  // GUID text of the user field.
  std::string Guid;
  // The value as text.
  std::string Value;
  // The field's type code when the value was assigned.
  int Type = 0;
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
    return static_cast<const std::string&>(value.Guid);
  else
    return UserFieldValueHandle(value);
}

}  // namespace quel

template <>
struct std::tuple_size<quel::CTaskFieldAssigned> : std::integral_constant<std::size_t, 2> {};
template <>
struct std::tuple_element<0, quel::CTaskFieldAssigned> {
  using type = const std::string;
};
template <>
struct std::tuple_element<1, quel::CTaskFieldAssigned> {
  using type = quel::UserFieldValueHandle;
};
