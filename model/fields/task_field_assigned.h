#pragma once
// One user-field value held by a task. A task keeps these in a map keyed by
// the field's GUID text.
#include <string>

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

}  // namespace quel
